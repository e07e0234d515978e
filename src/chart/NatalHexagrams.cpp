#include "chart/NatalHexagrams.h"

#include "chart/Hexagrams.h"
#include "chart/StemBranch.h"
#include "chart/TableLookup.h"
#include "chart/Trigrams.h"

#include <algorithm>

namespace tovex {

namespace {

// Number slot of a trigram name of the nine-name table.
constexpr int Slot(std::string_view name) { return IndexOfName(kNineNames, name); }

// Trigram of the number 5 by sex and order flag (rows) and era (columns).
constexpr std::array<std::array<int, 3>, 4> kFiveSlots = {{
    {Slot("艮"), Slot("坤"), Slot("离")}, // man, heaven below
    {Slot("艮"), Slot("艮"), Slot("离")}, // man, heaven above
    {Slot("坤"), Slot("坤"), Slot("兑")}, // woman, heaven below
    {Slot("坤"), Slot("艮"), Slot("兑")}, // woman, heaven above
}};

// Derived trigrams, by year stem (癸 first) and year branch (亥 first).
constexpr std::array<std::string_view, 10> kTianYuanQi = {"坤", "乾", "坤", "艮", "兑", "坎", "离", "震", "巽", "乾"};
constexpr std::array<std::string_view, 10> kTianYuanFan = {"乾", "坤", "乾", "兑", "艮", "离", "坎", "巽", "震", "坤"};
constexpr std::array<std::string_view, 12> kDiYuanQi = {
    "乾", "坎", "艮", "艮", "震", "巽", "巽", "离", "坤", "坤", "兑", "乾"};
constexpr std::array<std::string_view, 12> kDiYuanFan = {
    "坤", "离", "兑", "兑", "巽", "震", "震", "坎", "乾", "乾", "艮", "坤"};
// 化工 and 化工反 by season, spring first.
constexpr std::array<std::string_view, 4> kHuaGong = {"震", "离", "兑", "坎"};
constexpr std::array<std::string_view, 4> kHuaGongFan = {"巽", "坎", "艮", "离"};

// Hexagrams whose later-heaven hexagram may keep its trigrams in place when
// the governing line is the fifth or the top one: 水山蹇, 坎为水, 水雷屯.
constexpr std::array<int, 3> kKeepInPlaceHexagrams = {12, 40, 42};

bool YangAt(std::string_view lines, int position) { return IsYangLine(lines[LineCharIndex(position)]); }

int CountYang(std::string_view lines) { return static_cast<int>(std::count(lines.begin(), lines.end(), '1')); }

// Governing line of a pure hexagram: the hour branch B (子 = 1 … 亥 = 12)
// picks a line c = 1..6 counted from the bottom or from the top.
int PureGoverningLine(int hourBranch1To12, bool fromBottom)
{
    int c = hourBranch1To12 % 3;
    if (c == 0)
        c = 3;
    if (hourBranch1To12 > 6)
        c += 3;
    return fromBottom ? c - 1 : 6 - c;
}

// Governing line of a mixed hexagram. The hour b (亥 = 0 … 戌 = 11) is yang
// for 子 to 巳. A yang hour counts 1, 2 … along the yang lines from the
// bottom, a yin hour 7, 8 … 11, 0 along the yin lines; the line where the
// count meets b governs. Lines of the counted kind are walked twice when
// there are fewer than four of them, and the other kind once more after that
// unless there are exactly three.
int MixedGoverningLine(std::string_view lines, int b)
{
    const bool yangHour = b >= 1 && b <= 6;
    auto counted = [&](int position) { return YangAt(lines, position) == yangHour; };
    const int n = yangHour ? CountYang(lines) : 6 - CountYang(lines);
    int counter = yangHour ? 0 : 6;
    auto walk = [&](bool overCounted) {
        for (int position = 0; position < 6; ++position) {
            if (counted(position) != overCounted)
                continue;
            counter = (counter + 1) % 12;
            if (counter == b)
                return position;
        }
        return -1;
    };
    for (int pass = 0; pass < (n < 4 ? 2 : 1); ++pass)
        if (int found = walk(true); found >= 0)
            return found;
    if (n != 3)
        if (int found = walk(false); found >= 0)
            return found;
    return 0; // not reached: the walks reach every hour for every mixed hexagram
}

} // namespace

NumberSums HeavenEarthSums(const std::array<int, 4>& pillars)
{
    NumberSums sums;
    auto add = [&](int number) { (number % 2 == 1 ? sums.heaven : sums.earth) += number; };
    for (int pillar : pillars) {
        add(kStemNumbers[StemOfPillar(pillar)]);
        for (int number : kBranchNumberPairs[BranchOfPillar(pillar)])
            add(number);
    }
    return sums;
}

namespace {

// A sum reduced to 1..cycle; a full cycle gives `full`, a multiple of ten
// its tens digit, anything else its last digit.
int ReduceSum(int sum, int cycle, int full)
{
    const int r = sum - ((sum - 1) / cycle) * cycle;
    if (r == cycle)
        return full;
    return r % 10 == 0 ? r / 10 : r % 10;
}

} // namespace

int HeavenNumber(int sum) { return ReduceSum(sum, 25, 5); }
int EarthNumber(int sum) { return ReduceSum(sum, 30, 3); }

int EraOfYear(int ganzhiYear) { return PositiveMod((ganzhiYear + 5336) / 60, 3); }
int PeriodSlotOfYear(int ganzhiYear) { return PositiveMod((ganzhiYear + 5356) / 20, 9); }

bool IsForwardOrder(int yearPillar, bool male) { return IsYangPillar(yearPillar) == male; }

int TrigramSlotOfNumber(int number, bool male, bool heavenAbove, int era)
{
    if (number != 5)
        return NumberSlot(number);
    return kFiveSlots[(male ? 0 : 2) + (heavenAbove ? 1 : 0)][era];
}

int FormerGoverningLine(std::string_view lines, const GoverningInputs& in)
{
    int hourBranch = BranchOfPillar(in.hourPillar);
    const int yang = CountYang(lines);
    if (yang == 6 || yang == 0) {
        if (hourBranch == 0)
            hourBranch = 12;
        // From the bottom for a man of 乾 (or a woman born between 夏至 and 冬至),
        // for a woman of 坤 (or a man born outside that half-year).
        const bool fromBottom = yang == 6 ? in.male || in.summerToWinter : !in.male || !in.summerToWinter;
        return PureGoverningLine(hourBranch, fromBottom);
    }
    return MixedGoverningLine(lines, hourBranch);
}

LaterHexagram MakeLaterHexagram(std::string_view formerLines, int governingLine, int monthPillar)
{
    const int index = HexagramIndexOf(formerLines);
    const bool oddMonthBranch = BranchOfPillar(monthPillar) % 2 == 1;
    const bool mayKeep = std::find(kKeepInPlaceHexagrams.begin(), kKeepInPlaceHexagrams.end(), index)
                             != kKeepInPlaceHexagrams.end()
                         && (governingLine == 4 || governingLine == 5);
    const bool exchange = !mayKeep || (governingLine == 4 && oddMonthBranch) || (governingLine == 5 && !oddMonthBranch);
    if (!exchange)
        return {FlipLine(formerLines, governingLine), governingLine};
    // The trigrams change places and the governing line moves with its trigram.
    const std::string swapped = std::string(formerLines.substr(3, 3)) + std::string(formerLines.substr(0, 3));
    const int moved = governingLine >= 3 ? governingLine - 3 : governingLine + 3;
    return {FlipLine(swapped, moved), moved};
}

NatalHexagram MakeNatalHexagram(std::string_view lines, int governingLine)
{
    NatalHexagram h;
    std::copy_n(lines.begin(), 6, h.lines.begin());
    h.index = static_cast<std::uint8_t>(HexagramIndexOf(lines));
    h.governingLine = static_cast<std::uint8_t>(governingLine);
    h.zhengDui = static_cast<std::uint8_t>(HexagramIndexOf(OppositeLines(lines)));
    h.fanDui = static_cast<std::uint8_t>(HexagramIndexOf(ReversedLines(lines)));
    return h;
}

LineAges ComputeLineAges(const NatalHexagram& former, const NatalHexagram& later)
{
    LineAges ages;
    int age = 1;
    auto layOut = [&](const NatalHexagram& h, std::array<int, 6>& first) {
        int position = h.governingLine;
        for (int i = 0; i < 6; ++i) {
            first[position] = age;
            age += LineYears(YangAt(h.lineString(), position));
            position = (position + 1) % 6;
        }
    };
    layOut(former, ages.former);
    layOut(later, ages.later);
    ages.totalYears = age - 1;
    return ages;
}

void ComputeNatalHexagrams(const NatalInputs& in, NatalBlock& block)
{
    const NumberSums sums = HeavenEarthSums(in.pillars);
    const int era = EraOfYear(in.ganzhiYear);
    const bool heavenAbove = IsForwardOrder(in.pillars[0], in.male);
    const int heavenNumber = HeavenNumber(sums.heaven);
    const int earthNumber = EarthNumber(sums.earth);
    const int heavenSlot = TrigramSlotOfNumber(heavenNumber, in.male, heavenAbove, era);
    const int earthSlot = TrigramSlotOfNumber(earthNumber, in.male, heavenAbove, era);

    block.heavenSum = static_cast<std::uint8_t>(sums.heaven);
    block.earthSum = static_cast<std::uint8_t>(sums.earth);
    block.heavenSlot = static_cast<std::uint8_t>(heavenSlot);
    block.earthSlot = static_cast<std::uint8_t>(earthSlot);
    block.heavenNumber = static_cast<std::uint8_t>(heavenNumber);
    block.earthNumber = static_cast<std::uint8_t>(earthNumber);
    block.era = static_cast<std::uint8_t>(era);
    block.period = static_cast<std::uint8_t>(PeriodSlotOfYear(in.ganzhiYear));

    const int upper = heavenAbove ? heavenSlot : earthSlot;
    const int lower = heavenAbove ? earthSlot : heavenSlot;
    const std::string formerLines = std::string(kNineSlotLines[upper]) + std::string(kNineSlotLines[lower]);
    const int governing = FormerGoverningLine(formerLines, {in.pillars[3], in.male, in.summerToWinter});
    block.former = MakeNatalHexagram(formerLines, governing);
    const LaterHexagram later = MakeLaterHexagram(formerLines, governing, in.pillars[1]);
    block.later = MakeNatalHexagram(later.lines, later.governingLine);

    const LineAges ages = ComputeLineAges(block.former, block.later);
    for (int i = 0; i < 6; ++i) {
        block.formerFirstAges[i] = static_cast<std::int16_t>(ages.former[i]);
        block.laterFirstAges[i] = static_cast<std::int16_t>(ages.later[i]);
    }
}

DerivedTrigrams DeriveTrigrams(int yearPillar, Season season)
{
    const int stem = StemOfPillar(yearPillar);
    const int branch = BranchOfPillar(yearPillar);
    const auto s = static_cast<std::size_t>(season);
    return {Slot(kTianYuanQi[stem]), Slot(kTianYuanFan[stem]), Slot(kDiYuanQi[branch]),
            Slot(kDiYuanFan[branch]), Slot(kHuaGong[s]),         Slot(kHuaGongFan[s])};
}

} // namespace tovex
