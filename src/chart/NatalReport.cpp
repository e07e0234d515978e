// The natal report: the birth data, the numbers, the pillars, the two
// hexagram charts, the period grid and the annotations, then the verse and
// luck sections.
#include "chart/MTovexPan.h"

#include "calendar/DateText.h"
#include "calendar/SolarTerms.h"
#include "chart/Corpus.h"
#include "chart/CorpusIds.h"
#include "chart/Hexagrams.h"
#include "chart/LineAttachments.h"
#include "chart/LuckPeriods.h"
#include "chart/ReportText.h"
#include "chart/StemBranch.h"
#include "chart/Trigrams.h"
#include "platform/ReportWriter.h"
#include "platform/TextEncoding.h"

#include <cmath>

namespace tovex {

namespace {

// These are indexed by the natal block's era 0..2. Each text opens a parenthesis that the period
// name and "运)" close in the lunar line, so era 2 with period slot 7 prints "(下元兑运)".
constexpr const char* kEraOpenings[] = {"(上元", "(中元", "(下元"};

// "%d年%d月%d日%d时%d分" with the year as users read it.
std::string MomentText(const TDateTimeRec& r)
{
    ReportText t;
    t << ToUserYear(r.year) << "年" << r.month << "月" << r.day << "日" << r.hour << "时" << r.minute << "分";
    return t.str();
}

// "%d度%d分" of a longitude or latitude: whole degrees and the rest in
// rounded minutes (60 minutes carried into the degrees). West and south are
// written with a minus sign before the magnitude, so -33.5 reads -33度30分.
std::string DegreesText(const MYiDateEx& cal, float value)
{
    const double magnitude = std::fabs(double(value));
    int degrees = static_cast<int>(std::floor(magnitude));
    int minutes = static_cast<int>(cal.RoundTo((magnitude - degrees) * 60.0, 0));
    // Rounding can reach 60. For example, 116.9999 has 59.994 minutes, which round to 60, so it
    // prints 117度0分 rather than 116度60分.
    if (minutes == 60) {
        ++degrees;
        minutes = 0;
    }
    ReportText t;
    // The sign is dropped when both parts round to zero, so -0.004 prints 0度0分 rather than -0度0分.
    if (value < 0 && (degrees != 0 || minutes != 0))
        t << "-";
    t << degrees << "度" << minutes << "分";
    return t.str();
}

// An age in the period grid: " 100", "　16", "　 5" (all four bytes wide).
std::string GridAge(int age)
{
    ReportText t;
    // Three-digit ages take an ASCII space, two-digit ages a full-width space, and one-digit ages
    // both. The head and body rows of the period grid both use this form.
    if (age >= 100)
        t << " " << age;
    else if (age >= 10)
        t << "　" << age;
    else
        t << "　 " << age;
    return t.str();
}

// A year in the period grid: right-aligned to four characters, then 年, or
// a longer year padded to six.
std::string GridYear(int year)
{
    std::string text = std::to_string(ToUserYear(year));
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), ' ');
    if (text.size() < 5)
        text += "年";
    else if (text.size() < 6)
        text.append(6 - text.size(), ' ');
    return text + "　";
}

// A short name padded to two characters: "　乾" after the line name, "乾　" before it.
std::string ShortNamePadded(int hexagram, bool padFirst)
{
    const std::string_view name = kHexagramShortNames[hexagram];
    ReportText t;
    // Only one-character names are padded. The period heads pass true because the line name comes
    // first; the flow-year rows pass false because the line name follows.
    const bool pad = codePointCount(name) == 1;
    t << (pad && padFirst ? "　" : "") << name << (pad && !padFirst ? "　" : "");
    return t.str();
}

} // namespace

double MTovexPan::NormalSize() const { return report_->paneFormat().pointSize; }
// This is two points below the pane size and is used for the annotation blocks.
double MTovexPan::SmallSize() const { return NormalSize() - 2; }

// An attached corpus takes precedence; without one, the program's own corpus supplies every text.
const TextCorpus& MTovexPan::Corpus() const { return corpus_ ? *corpus_ : ProgramCorpus(); }

// Rebuilds the whole report from in_ and the already filled natal_ block: clears the writer, sets
// the pane format in black, writes the five opening paragraphs, then the hexagram, verse and luck
// sections in that order. Without a writer it does nothing.
void MTovexPan::WriteNatalReport()
{
    if (!report_)
        return;
    ReportWriter& w = *report_;
    const ChartRequest& rq = in_.request;
    const auto& b = natal_;

    w.clear();
    CharFormat base = w.paneFormat();
    base.color = kBlack;
    w.setDefaultFormat(base);
    w.setAlignment(Align::Left);
    // The left margin moves every line of the report, the lines after a
    // line break as well as the first: the columns of the multi-line blocks
    // (pillars over branches, the period grid) stay aligned.
    w.setFirstIndent(0);
    w.setLeftIndent(in_.settings.leftpos);

    // Who, where and when.
    ReportText p1;
    p1 << "命主姓名:" << rq.name << "  出生地:";
    ReportText weekdayText;
    // The weekday text is built once because both branches below print it.
    weekdayText << "星期" << kWeekdayChars[cal_.WeekDay(in_.chartMoment)] << "。\r\n";
    const std::string& weekday = weekdayText.str();
    // iDate 0 prints only the chart moment as Beijing time. Any other value also prints the
    // coordinates and the clock moment, then labels the chart moment as true solar time for 1 and
    // as local time otherwise.
    if (in_.settings.iDate == 0) {
        p1 << rq.placeName << "。\r\n";
        p1 << "公历：" << MomentText(in_.chartMoment) << "(北京时间)，" << weekday;
    } else {
        p1 << rq.placeName << ",";
        p1 << "经度:" << DegreesText(cal_, rq.longitude) << ",";
        p1 << "纬度:" << DegreesText(cal_, rq.latitude) << "。\r\n";
        p1 << "公历：" << MomentText(in_.clockMoment) << "(北京时间)。\r\n";
        p1 << "公历：" << MomentText(in_.chartMoment) << (in_.settings.iDate == 1 ? "（真太阳时），" : "（地方时），")
           << weekday;
    }
    const TDateTimeRec& lunar = in_.lunarDate;
    p1 << "农历：" << MYiDateEx::ChineseNumber(ToUserYear(lunar.year)) << "年" << kEraOpenings[b.era]
       << kNineNames[b.period] << "运)";
    p1 << " " << MYiDateEx::LunarMonthName(lunar.month, rq.leap != 0) << " ";
    p1 << MYiDateEx::LunarDayName(lunar.day) << "日";
    p1 << " " << kBranchChars[BranchOfHour(in_.chartMoment.hour)] << "时";
    // Only a count of exactly 29 is printed as a short month; every other count reads as a long
    // month.
    p1 << (in_.lunarMonthDays == 29 ? "（小月）" : "（大月）") << "\r\n";
    // Term index of the 节 before birth, from the month pillar's branch: a branch of 2 gives 2 ×
    // ((2+10) mod 12) = 0. The following term is printed two entries on, wrapping at 24.
    const int jieBefore = 2 * PositiveMod(BranchOfPillar(b.pillars[1]) + 10, 12);
    TDateTimeRec jie;
    // One record is reused for both term moments, converted from the Julian days stored in the
    // natal block.
    cal_.FromJulianDay(b.jieBeforeJd, jie);
    p1 << "节气：" << kTermNames[jieBefore] << ":" << PlainMomentText(jie) << "，";
    cal_.FromJulianDay(b.jieAfterJd, jie);
    p1 << kTermNames[(jieBefore + 2) % 24] << ":" << PlainMomentText(jie);
    w.addParagraph(p1.str());

    // The numbers and the derived trigrams.
    w.setColor(kBlue);
    const DerivedTrigrams d = DerivedTrigramsOfBirth();
    ReportText p2;
    p2 << "天数:" << b.heavenSum << "，地数:" << b.earthSum << "，天卦:" << kNineNames[b.heavenSlot] << "("
       << b.heavenNumber << ")，地卦:" << kNineNames[b.earthSlot] << "(" << b.earthNumber << ")。\r\n";
    p2 << "天元气:" << kNineNames[d.tianYuanQi] << "，天元反:" << kNineNames[d.tianYuanFan] << "，地元气:"
       << kNineNames[d.diYuanQi] << "，地元反:" << kNineNames[d.diYuanFan] << "，";
    p2 << "化工:" << kNineNames[d.huaGong] << "，化工反:" << kNineNames[d.huaGongFan] << "。" << "\r\n";
    w.addParagraph(p2.str());

    // The four pillars with their stem numbers, sound elements and branch numbers.
    ReportText p3;
    // The three leading full-width spaces match the width of the 乾造/坤造 label below. Each column is
    // one character plus five spaces, so stem numbers, stems and branches stand in the same
    // six-character columns.
    p3 << "　　　";
    for (int p : b.pillars)
        p3 << kFullWidthDigits[kStemNumbers[StemOfPillar(p)]] << "　　　　　";
    w.addParagraph(p3.str());

    w.setColor(kRed);
    ReportText p4;
    p4 << (rq.male ? "乾造　" : "坤造　");
    for (int p : b.pillars)
        p4 << kStemChars[StemOfPillar(p)] << "　　　　　";
    p4 << "\r\n" << "　　　";
    for (int p : b.pillars)
        p4 << kBranchChars[BranchOfPillar(p)] << "　　　　　";
    w.addParagraph(p4.str());

    ReportText p5;
    // The sound-element names are three characters plus three spaces, so they keep the
    // six-character column width, shifted one character left.
    p5 << "　　";
    for (int p : b.pillars)
        p5 << kSoundElementNames[SoundElementIndex(p)] << "　　　";
    p5 << "\r\n" << "　　";
    for (int p : b.pillars) {
        const auto& pair = kBranchNumberPairs[BranchOfPillar(p)];
        ReportText numbers;
        numbers << kFullWidthDigits[pair[0]] << "、" << kFullWidthDigits[pair[1]];
        // The pairs are three or four characters wide ("１、６", "５、１０"), so padding to a GBK width
        // of 12 keeps every pair in a six-character column.
        p5 << padToGbkWidth(numbers.str(), 12, "　");
    }
    p5 << "\r\n";
    w.addParagraph(p5.str());

    WriteHexagramSection();
    WriteVerseSection();
    WriteLuckSection();
}

void MTovexPan::WriteHexagramSection()
{
    WriteHexagramChart("先天卦：", natal_.former, natal_.formerFirstAges);
    WriteHexagramChart("后天卦：", natal_.later, natal_.laterFirstAges);
    WritePeriodGrid();
    WriteAnnotation("先天卦注解：", natal_.former);
    WriteAnnotation("后天卦注解：", natal_.later);
}

// Writes a header with palace, 游魂/归魂 generation and the two paired hexagrams. Then it writes one
// row per line from the top (u = 5) down, followed by a blank line: spirit, any hidden spirit,
// line glyph, attached relation, stem, branch and element, 世 or 应, 元 at the governing line, and
// the age span.
void MTovexPan::WriteHexagramChart(const char* title, const NatalHexagram& h,
                                   const std::array<std::int16_t, 6>& firstAges)
{
    ReportWriter& w = *report_;
    const int palace = PalaceOfHexagram(h.index);
    const int generation = GenerationOfHexagram(h.index);
    w.setColor(kBlue);
    ReportText header;
    header << title << kHexagramFullNames[h.index] << "(" << kTrigramNames[palace] << "宫"
           << (generation == 6 ? "-游魂)" : generation == 7 ? "-归魂)" : ")");
    header << "　　正对：" << kHexagramFullNames[h.zhengDui] << "，反对：" << kHexagramFullNames[h.fanDui] << "\r\n";
    w.addParagraph(header.str());

    const std::string_view lines = h.lineString();
    const std::array<int, 6> branches = AttachedBranches(lines);
    const std::array<int, 6> stems = AttachedStems(lines);
    std::vector<HiddenSpirit> hidden = HiddenSpirits(lines);
    if (hidden.size() > 2)
        hidden.resize(2); // the first two, by relation and then from the bottom
    const int palaceElement = kPalaceElements[palace];
    const int shi = ShiPositionOfGeneration(generation);
    const int dayStem = StemOfPillar(natal_.pillars[2]);

    ReportText chart;
    for (int u = 5; u >= 0; --u) {
        chart << kSpiritNames[SpiritOfLine(dayStem, u)];
        // With no hidden spirits the column is four spaces wide. With any, rows that carry none
        // are padded with twelve spaces.
        if (hidden.empty()) {
            chart << "    ";
        } else {
            const HiddenSpirit* here = nullptr;
            for (const HiddenSpirit& s : hidden)
                if (s.position == u)
                    here = &s;
            if (!here) {
                chart << "            ";
            } else {
                const int stem = u >= 3 ? kUpperAttachedStems[palace] : LowerAttachedStem(palace);
                chart << " " << kRelationNames[here->relation] << kStemChars[stem] << kBranchChars[here->branch]
                      << kElementChars[ElementOfBranch(here->branch)] << " ";
            }
        }
        const char c = lines[LineCharIndex(u)];
        chart << LineGlyph(c);
        chart << kRelationNames[RelationOf(branches[u], palaceElement)] << kStemChars[stems[u]]
              << kBranchChars[branches[u]] << kElementChars[ElementOfBranch(branches[u])] << " ";
        chart << (u == shi ? "世" : u == YingPosition(shi) ? "应" : "　") << "　　";
        chart << (u == h.governingLine ? "元　" : "　　");
        const int first = firstAges[u];
        const int last = first + LineYears(IsYangLine(c)) - 1;
        chart << (first < 10 ? " " : "") << first << "--" << (last < 10 ? " " : "") << last << "岁";
        chart << "\r\n\r\n";
    }
    w.addParagraph(chart.str());
}

// Lays the luck periods side by side. After a numbering line come three head lines (line and
// hexagram, palace and first age, first year), then nine rounds of three rows. Round i shows each
// period's flow year at firstAge + i.
void MTovexPan::WritePeriodGrid()
{
    ReportWriter& w = *report_;
    const auto& b = natal_;
    w.setColor(kBlue);
    ReportText numbers;
    for (int n = 1; n <= kPeriodCount; ++n)
        numbers << (n <= 10 ? "第" : "") << MYiDateEx::ChineseNumber(n) << "运　";
    w.addParagraph(numbers.str());

    ReportText heads[3];
    for (int n = 1; n <= kPeriodCount; ++n) {
        // Periods are read at 1..kPeriodCount, so entry 0 of periods never appears in the grid.
        const LuckPeriodRecord& p = b.periods[n];
        heads[0] << kLinePositionNames[p.line] << ShortNamePadded(p.hexagram, true) << "　";
        heads[1] << kTrigramNames[p.palace] << GridAge(p.firstAge) << "　";
        heads[2] << GridYear(p.year);
    }
    w.addParagraph(heads[0].str() + "\r\n" + heads[1].str() + "\r\n" + heads[2].str() + "\r\n");

    w.setColor(kRed);
    // There are nine rounds because a yang period lasts 9 years. A yin period with ages 10..15
    // fills rounds 0..5, and its column stays blank in rounds 6..8.
    for (int i = 0; i <= 8; ++i) {
        ReportText rows[3];
        for (int n = 1; n <= kPeriodCount; ++n) {
            const LuckPeriodRecord& p = b.periods[n];
            const int age = p.firstAge + i;
            if (age > p.lastAge) {
                for (ReportText& row : rows)
                    row << "　　　　";
                continue;
            }
            // Flow years are indexed by age, and the check above keeps the age within the period's
            // span.
            const FlowYearRecord& y = b.years[age];
            rows[0] << PillarName(y.pillar) << "　　";
            rows[1] << ShortNamePadded(y.hexagram, false) << kLinePositionNames[y.line] << "　";
            rows[2] << kTrigramNames[y.palace] << GridAge(age) << "　";
        }
        w.addParagraph(rows[0].str());
        w.addParagraph(rows[1].str());
        // The extra line break after the third row separates one round from the next.
        w.addParagraph(rows[2].str() + "\r\n");
    }
}

// Prints, in small blue text with the style switched on, the judgement, 彖 and 象 parts of the
// hexagram's corpus text. It then quotes only the governing line, chosen by its yin or yang
// character.
void MTovexPan::WriteAnnotation(const char* title, const NatalHexagram& h)
{
    ReportWriter& w = *report_;
    w.setColor(kBlue);
    w.setSize(SmallSize());
    w.setStyle(true);
    w.addParagraph(title);

    const HexagramTextParts parts = SplitHexagramText(Corpus().text(HexagramTextId(h.index)));
    const int u = h.governingLine;
    ReportText body;
    body << "◆" << kHexagramFullNames[h.index] << "：";
    body << parts.judgement << "\r\n　" << parts.tuan << "\r\n" << "　" << parts.xiang << "\r\n";
    body << LineQuote(h.index, u, IsYangLine(h.lines[LineCharIndex(u)])) << "\r\n\r\n";
    w.addParagraph(body.str());
}

} // namespace tovex
