/*
 * Casts a six-line chart in two stages and keeps every result in members for the getters and for
 * ChartText. Cast resets those members; PrepareMoment checks the moment, converts a lunar one to a
 * civil date, and derives the lunar date, the five pillars and the bracketing jie terms;
 * PrepareLines checks the line strings, counts moving lines, fills the primary and changed
 * hexagrams and collects hidden spirits. HeadingText and ChartText only read what Cast left, so
 * they belong after a successful Cast; failures store a message through Fail.
 */
#include "charts/MLiuYaoSearchExt.h"

#include "platform/CanvasLayout.h"

#include "calendar/DateText.h"
#include "calendar/JulianDay.h"
#include "chart/Hexagrams.h"
#include "chart/LineAttachments.h"
#include "chart/StemBranch.h"
#include "chart/Trigrams.h"

namespace tovex {

namespace {

// Turns each moving mark into the line it becomes: '3' (moving yang) into yin '2', '4' into yang
// '1'; plain lines stay, so "311242" gives "211212".
std::string WithMovingLinesFlipped(const std::string& primary)
{
    std::string out = primary;
    for (char& c : out) {
        if (c == '3')
            c = '2';
        else if (c == '4')
            c = '1';
    }
    return out;
}

} // namespace

void MLiuYaoSearchExt::SetImage(CanvasImage* image)
{
    image_ = image;
    if (image_)
        image_->font.family = "宋体";
}

bool MLiuYaoSearchExt::Fail(const char* message)
{
    message_ = message;
    return false;
}

bool MLiuYaoSearchExt::Cast(const SixLineRequest& request)
{
    // Every result is reset before the new request is worked out; movingCount_ must start at 0
    // because PrepareLines adds to it.
    message_.clear();
    request_ = request;
    chartMoment_ = clockMoment_ = lunarDate_ = TDateTimeRec{};
    clockJd_ = jieBeforeJd_ = jieAfterJd_ = 0;
    lunarLeap_ = false;
    pillars_ = {};
    primary_ = changed_ = SixLineHexagram{};
    movingCount_ = 0;
    hidden_.clear();

    if (!PrepareMoment() || !PrepareLines())
        return false;
    // Drawing happens only for kOutputDraw; a compute-only request just leaves the results for
    // ChartText.
    if (request_.output == SixLineRequest::kOutputDraw)
        Draw();
    return true;
}

bool MLiuYaoSearchExt::PrepareMoment()
{
    const TDateTimeRec& m = request_.moment;
    if (!InYearRange(m.year))
        return Fail(kYearRangeMessage);
    if (!IsClockTime(m))
        return Fail(kNoSuchDateMessage);
    TDateTimeRec civil = m;
    // A lunar moment is converted first, the converter's own message is passed on when it fails,
    // and the converted year must also lie in range.
    if (request_.lunar) {
        std::string conversionMessage;
        if (!cal_.LunarToSolar(m, civil, request_.leap != 0, conversionMessage)) {
            message_ = conversionMessage;
            return false;
        }
        if (!InYearRange(civil.year))
            return Fail(kConvertedYearRangeMessage);
    } else if (!cal_.IsValidDate(m)) {
        return Fail(kNoSuchDateMessage);
    }
    // The moment is taken as given: the chart moment is the clock moment.
    clockMoment_ = chartMoment_ = civil;
    clockJd_ = cal_.ToJulianDay(civil);

    // From 23:00 the day, and so the lunar date, is the next one.
    TDateTimeRec day = civil;
    // E.g. 23:10 on the 5th takes the lunar date of the 6th; only the lunar date uses this shifted
    // day, the pillars use the moment itself.
    if (day.hour == 23)
        cal_.NextDay(day);
    if (!InYearRange(day.year))
        return Fail(kConvertedYearRangeMessage);
    lunarLeap_ = cal_.SolarToLunar(day, lunarDate_);

    const TFourPillars p = cal_.FourPillars(clockMoment_, chartMoment_, kZiNextDayNextHour);
    pillars_ = {p.year, p.month, p.day, p.hour, p.tenMinute};
    jieBeforeJd_ = cal_.ToJulianDay(p.jie[0]);
    jieAfterJd_ = cal_.ToJulianDay(p.jie[2]);
    return true;
}

bool MLiuYaoSearchExt::PrepareLines()
{
    if (!IsLineString(request_.primary))
        return Fail(kBadLinesMessage);
    // An empty changed string is derived from the primary; a given one is checked only for its
    // form.
    std::string changed = request_.changed.empty() ? WithMovingLinesFlipped(request_.primary) : request_.changed;
    if (!IsLineString(changed))
        return Fail(kBadLinesMessage);
    primaryMarked_ = request_.primary;
    for (char c : primaryMarked_)
        movingCount_ += IsMovingLine(c) ? 1 : 0;

    // -1 makes the primary's relations use its own palace element; the changed hexagram's
    // relations use the primary's element.
    FillHexagram(primaryMarked_, primary_, -1);
    FillHexagram(changed, changed_, primary_.palaceElement);

    for (const HiddenSpirit& h : tovex::HiddenSpirits(primary_.lines))
        hidden_.push_back({6 - h.position, h.branch, h.relation});
    return true;
}

// Palace, generation, 世 and 应, stems, branches and relations of a line
// string. relationElement < 0 takes the hexagram's own palace element.
void MLiuYaoSearchExt::FillHexagram(const std::string& lines, SixLineHexagram& out, int relationElement) const
{
    out.lines = lines;
    PalaceInfo info;
    FindPalace(out.lines, info);
    out.palace = info.palace;
    out.generationNumber = info.generationNumber;
    // The index is palace × 8 + generation − 1, so palace 2 with generation 7 gives 22.
    out.index = info.palace * 8 + info.generationNumber - 1;
    out.shiPosition = info.shiPosition;
    out.yingPosition = YingPosition(info.shiPosition);
    out.palaceElement = kPalaceElements[info.palace];
    out.branches = AttachedBranches(out.lines);
    out.stems = AttachedStems(out.lines);
    const int element = relationElement < 0 ? out.palaceElement : relationElement;
    for (int u = 0; u < 6; ++u)
        out.relations[u] = RelationOf(out.branches[u], element);
}

const SixLineHiddenSpirit* MLiuYaoSearchExt::HiddenAt(int lineNumber) const
{
    for (const auto& h : hidden_)
        if (h.lineNumber == lineNumber)
            return &h;
    return nullptr;
}

std::string MLiuYaoSearchExt::LineLabel(int relation, int stem, int branch)
{
    std::string s(kRelationNames[relation]);
    // Stem and branch are reduced with PositiveMod before picking a character, but the element is
    // taken from the unreduced branch.
    s += kStemChars[PositiveMod(stem, 10)];
    s += kBranchChars[PositiveMod(branch, 12)];
    s += kElementChars[ElementOfBranch(branch)];
    return s;
}

std::string MLiuYaoSearchExt::HeadingText() const
{
    std::string s = "卦名　";
    s += kHexagramFullNames[primary_.index];
    s += "(";
    s += kTrigramNames[primary_.palace];
    s += "宫" + std::to_string(primary_.generationNumber);
    // Only the primary heading marks generations 7 and 8 as 游魂 and 归魂; the changed heading shows
    // the number alone.
    s += primary_.generationNumber == 7 ? "-游魂)" : primary_.generationNumber == 8 ? "-归魂)" : ")";
    if (movingCount_ > 0) {
        s += "  之  ";
        s += kHexagramFullNames[changed_.index];
        s += "(";
        s += kTrigramNames[changed_.palace];
        s += "宫" + std::to_string(changed_.generationNumber) + ")";
    }
    return s;
}

std::string MLiuYaoSearchExt::ChartText() const
{
    std::string s = HeadingText() + "\r\n\r\n";
    const bool moving = movingCount_ > 0;
    // The hidden spirit of a line counts its stem from the palace trigram,
    // the upper one for the top three lines.
    const int upperStem = kUpperAttachedStems[primary_.palace];
    const int lowerStem = LowerAttachedStem(primary_.palace);
    for (int number = 1; number <= 6; ++number) {
        // Lines are walked from the top (number 1, u = 5) down to the bottom (number 6, u = 0).
        const int u = 6 - number;
        if (const SixLineHiddenSpirit* h = HiddenAt(number))
            s += " " + LineLabel(h->relation, number <= 3 ? upperStem : lowerStem, h->branch) + " ";
        else
            s += std::string(hidden_.empty() ? 4 : 12, ' ');

        // A blank after every line keeps a moving mark off the text after it.
        s += LineGlyph(primaryMarked_[LineCharIndex(u)]);
        s += " ";
        s += LineLabel(primary_.relations[u], primary_.stems[u], primary_.branches[u]) + " ";
        s += u == primary_.shiPosition ? "世   " : u == primary_.yingPosition ? "应   " : "     ";
        // With no moving line only the primary column is written.
        if (!moving) {
            s += "\n\n";
            continue;
        }
        s += LineGlyph(changed_.lines[LineCharIndex(u)]);
        s += " ";
        s += LineLabel(changed_.relations[u], changed_.stems[u], changed_.branches[u]) + " ";
        s += u == changed_.shiPosition ? "世 " : u == changed_.yingPosition ? "应 " : "   ";
        s += "\r\n";
        // Lines are separated by a blank line, with none after the bottom one.
        if (number < 6)
            s += "\r\n";
    }
    return s;
}

} // namespace tovex
