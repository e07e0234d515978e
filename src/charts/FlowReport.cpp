// The flow report: the moment, its lunar date, terms and pillars, the five
// flow hexagrams with their moving lines, and a six-line chart of each.
#include "charts/MXianLiuPan.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"
#include "calendar/JulianDay.h"
#include "calendar/SolarTerms.h"
#include "chart/Hexagrams.h"
#include "chart/Trigrams.h"
#include "platform/ReportWriter.h"
#include "platform/TextEncoding.h"

namespace tovex {

namespace {

// Row labels of the five flow hexagrams, in the order FlowHexagrams fills them: luck period, year,
// month, day, hour.
constexpr std::array<const char*, 5> kFlowLabels = {"大运", "流年", "流月", "流日", "流时"};
constexpr Color kDarkGreen{0, 128, 0};
// Every line chart is cast at this fixed moment: only the lines matter.
constexpr TDateTimeRec kLineChartMoment{2021, 6, 6, 6, 6};

// "　乾为天 初九(乾)": the name (three-character names padded to four), the
// moving line and the palace.
std::string HexagramPhrase(const FlowHexagram& h)
{
    // The hexagram number indexes the name table directly, and the moving line's yin or yang is
    // read from the unmarked line string at that line's character, for LineName.
    const std::string_view name = kHexagramFullNames[h.hexagram];
    const bool yang = IsYangLine(HexagramLines(h.hexagram)[LineCharIndex(h.line)]);
    // A full-width space in front of a three-character name lines it up with the four-character
    // names in the report.
    std::string s = codePointCount(name) == 3 ? "　" : "";
    s += name;
    s += " " + LineName(h.line, yang) + "(" + std::string(kTrigramNames[h.palace]) + ")";
    return s;
}

} // namespace

bool MXianLiuPan::FlowHexagrams(std::array<FlowHexagram, 5>& out) const
{
    const int age = flow_.age;
    // Age 0, an age past the year table, or a year slot whose record has age 0 yields no
    // hexagrams, and WriteReport then writes nothing.
    if (age <= 0 || age >= kYearSlots || natal_.years[age].age == 0)
        return false;
    const LuckPeriodRecord* period = nullptr;
    // Luck periods are numbered from 1, and the first period whose age range holds the age is
    // taken.
    for (int p = 1; p <= kPeriodCount && !period; ++p)
        if (natal_.periods[p].firstAge <= age && age <= natal_.periods[p].lastAge)
            period = &natal_.periods[p];
    if (!period)
        return false;
    const FlowYearRecord& year = natal_.years[age];
    out[0] = {period->hexagram, period->line, period->palace};
    out[1] = {year.hexagram, year.line, year.palace};
    for (int i = 0; i < 3; ++i)
        out[2 + i] = {flow_.hexagrams[i], flow_.lines[i], flow_.palaces[i]};
    return true;
}

void MXianLiuPan::WriteReport()
{
    std::array<FlowHexagram, 5> five{};
    if (!FlowHexagrams(five))
        return;
    const FlowBlock& f = flow_;
    std::string s = PlainMomentText(f.moment) + " 星期" + std::string(kWeekdayChars[cal_.WeekDay(f.moment)]) + " （"
                    + std::to_string(f.age) + "岁）\r\n";

    s += MYiDateEx::ChineseNumber(ToUserYear(f.lunarDate.year)) + "年 ";
    s += MYiDateEx::LunarMonthName(f.lunarDate.month, f.leap != 0) + " ";
    s += MYiDateEx::LunarDayName(f.lunarDate.day) + "\r\n";

    // The jie that opened the month and the qi in its middle.
    const int c = (BranchOfPillar(f.pillars[1]) + 10) % 12;
    // The shift maps the month branch to a term pair: 寅 (3) gives c = 1, which reads term names 2
    // and 3; their moments come from the flow block's jie and qi Julian days.
    s += std::string(kTermNames[2 * c]) + ":" + PlainMomentText(JulianDayToRec(f.jieJd)) + "，";
    s += std::string(kTermNames[2 * c + 1]) + ":" + PlainMomentText(JulianDayToRec(f.qiJd)) + "\r\n\r\n";

    // The hour unit carries the blank line that separates the pillars from the hexagram lines.
    const char* units[4] = {"年　", "月　", "日　", "时\r\n\r\n"};
    for (int i = 0; i < 4; ++i)
        s += PillarName(f.pillars[i]) + units[i];

    std::array<int, 5> hexagrams{};
    std::array<int, 5> lines{};
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            s += "\r\n\r\n";
        s += std::string(kFlowLabels[i]) + "：" + HexagramPhrase(five[i]);
        // Only the hexagram and its moving line go on to the line charts; the palace appears only
        // in the phrase.
        hexagrams[i] = five[i].hexagram;
        lines[i] = five[i].line;
    }
    WriteLineCharts(s, hexagrams, lines);
}

void MXianLiuPan::WriteLineCharts(const std::string& text, const std::array<int, 5>& hexagrams,
                                  const std::array<int, 5>& lines)
{
    // Without a report writer nothing is cleared and no chart is cast.
    if (!report_)
        return;
    ReportWriter& w = *report_;
    w.clear();
    CharFormat pane = w.paneFormat();
    // The pane's own format is kept but made plain, so the report inherits no bold, italic or
    // underline.
    pane.bold = pane.italic = pane.underline = false;
    w.setDefaultFormat(pane);
    w.setAlignment(Align::Left);

    w.setColor(kDarkGreen);
    w.addParagraph(text);
    for (int i = 0; i < 5; ++i) {
        w.setColor(kBlue);
        w.addParagraph(std::string("-------------------------") + kFlowLabels[i] + "卦-------------------------");

        // The hexagram with its moving line marked, and the one it changes into.
        std::string marked = HexagramLines(hexagrams[i]);
        const int at = LineCharIndex(lines[i]);
        SixLineRequest request;
        // The same name, question, method and moment go into every chart; only the lines differ.
        request.name = "某人";
        request.question = "求测某事！";
        request.method = "时间起卦";
        request.moment = kLineChartMoment;
        // The changed hexagram is taken from the string before the mark is set on the next line,
        // where a yang '1' becomes '3' and a yin becomes '4', the marks the six-line chart reads
        // as moving.
        request.changed = FlipLine(marked, lines[i]);
        marked[at] = marked[at] == '1' ? '3' : '4';
        request.primary = marked;
        // Compute only: Cast fills the chart without drawing, and ChartText then gives it as text.
        request.output = SixLineRequest::kOutputCompute;
        if (sixLine_.Cast(request)) {
            w.setColor(pane.color);
            w.addParagraph(sixLine_.ChartText());
        } else {
            // A failed cast writes the six-line chart's message in red in place of that chart, and
            // the remaining hexagrams still follow.
            w.setColor(kRed);
            w.addParagraph(sixLine_.Message());
        }
    }
    w.scrollToTop();
}

} // namespace tovex
