#include "calendar/GanZhi.h"
#include "chart/Hexagrams.h"
#include "chart/NatalHexagrams.h"
#include "chart/Trigrams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovex {
namespace {

int Pillar(std::string_view name)
{
    for (int n = 0; n < 60; ++n)
        if (PillarName(n) == name)
            return n;
    return -1;
}

int Slot(std::string_view trigramName)
{
    for (int s = 0; s < 9; ++s)
        if (kNineNames[s] == trigramName)
            return s;
    return -1;
}

TEST(NatalNumbers, SumsReduceToNumbers)
{
    struct Case {
        int sum;
        int heaven;
        int earth;
    };
    const Case cases[] = {
        {1, 1, 1},   {9, 9, 9},   {10, 1, 1},  {19, 9, 9},  {20, 2, 2},  {25, 5, 5},  {26, 1, 6},
        {29, 4, 9},  {30, 5, 3},  {35, 1, 5},  {40, 5, 1},  {45, 2, 5},  {50, 5, 2},  {60, 1, 3},
        {75, 5, 5},  {90, 5, 3}, {100, 5, 1}, {31, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        EXPECT_EQ(HeavenNumber(c.sum), c.heaven);
        EXPECT_EQ(EarthNumber(c.sum), c.earth);
    }
}

// 2000-01-01 12:00: 己卯 丙子 戊午 戊午. Odd numbers to heaven: 己9 卯3 子1 戊1 午7
// 戊1 午7 = 29; even to earth: 卯8 丙8 子6 午2 午2 = 26.
TEST(NatalNumbers, SumsTakeOddNumbersToHeavenAndEvenToEarth)
{
    const NumberSums s = HeavenEarthSums({Pillar("己卯"), Pillar("丙子"), Pillar("戊午"), Pillar("戊午")});
    EXPECT_EQ(s.heaven, 29);
    EXPECT_EQ(s.earth, 26);
    // 癸亥 four times: 癸2 亥(1, 6) → heaven 4, earth 32.
    const NumberSums t = HeavenEarthSums({0, 0, 0, 0});
    EXPECT_EQ(t.heaven, 4);
    EXPECT_EQ(t.earth, 32);
}

TEST(NatalNumbers, EraAndPeriodOfTheGanzhiYear)
{
    struct Case {
        int year;
        int era;
        int period;
    };
    const Case cases[] = {
        {1864, 0, 1}, {1923, 0, 3}, {1924, 1, 4}, {1983, 1, 6}, {1984, 2, 7}, {2003, 2, 7},
        {2004, 2, 8}, {2043, 2, 0}, {2044, 0, 1}, {-1000, 0, 1}, {-898, 1, 6}, {-4713, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(EraOfYear(c.year), c.era);
        EXPECT_EQ(PeriodSlotOfYear(c.year), c.period);
    }
}

TEST(NatalNumbers, NumberFiveTakesItsTrigramBySexOrderAndEra)
{
    struct Case {
        bool male;
        bool forward;
        const char* byEra[3];
    };
    const Case cases[] = {
        {true, false, {"艮", "坤", "离"}},
        {true, true, {"艮", "艮", "离"}},
        {false, false, {"坤", "坤", "兑"}},
        {false, true, {"坤", "艮", "兑"}},
    };
    for (const Case& c : cases)
        for (int era = 0; era < 3; ++era) {
            SCOPED_TRACE(testing::Message() << c.male << c.forward << era);
            EXPECT_EQ(TrigramSlotOfNumber(5, c.male, c.forward, era), Slot(c.byEra[era]));
        }
    // Other numbers keep their own slot whatever the row: 9 is 离 (slot 0).
    EXPECT_EQ(TrigramSlotOfNumber(9, false, true, 2), 0);
    EXPECT_EQ(TrigramSlotOfNumber(1, true, false, 1), Slot("坎"));
}

TEST(NatalNumbers, ForwardOrderIsYangManOrYinWoman)
{
    EXPECT_TRUE(IsForwardOrder(Pillar("甲子"), true));
    EXPECT_FALSE(IsForwardOrder(Pillar("甲子"), false));
    EXPECT_FALSE(IsForwardOrder(Pillar("癸亥"), true));
    EXPECT_TRUE(IsForwardOrder(Pillar("癸亥"), false));
}

// Hour pillars by branch: 子 1, 丑 2 … 亥 0 (branch = pillar mod 12).
TEST(GoverningLine, PureHexagramsCountByHourSexAndHalfYear)
{
    struct Case {
        const char* lines;
        const char* hour;
        bool male;
        bool summerToWinter;
        int expected;
    };
    const Case cases[] = {
        {"111111", "甲子", true, false, 0},  // B 1, c 1, from the bottom
        {"111111", "庚午", true, false, 3},  // B 7, c 1 + 3
        {"111111", "庚午", false, false, 2}, // a woman outside 夏至..冬至 counts from the top
        {"111111", "庚午", false, true, 3},
        {"111111", "癸亥", true, true, 5},   // B 12, c 3 + 3
        {"111111", "癸亥", false, false, 0},
        {"111111", "丙寅", true, false, 2},  // B 3, c 3
        {"222222", "甲子", false, false, 0}, // a woman counts from the bottom
        {"222222", "甲子", true, false, 0},  // a man outside 夏至..冬至 too
        {"222222", "甲子", true, true, 5},   // a man inside counts from the top
        {"222222", "丁卯", true, true, 5},   // B 4, c 1
        {"222222", "癸酉", true, true, 2},   // B 10, c 1 + 3
        {"222222", "癸酉", false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << c.hour << c.male << c.summerToWinter);
        EXPECT_EQ(FormerGoverningLine(c.lines, {Pillar(c.hour), c.male, c.summerToWinter}), c.expected);
    }
}

TEST(GoverningLine, MixedHexagramsCountAlongTheLinesOfTheHour)
{
    struct Case {
        const char* lines;
        const char* hour;
        int expected;
    };
    const Case cases[] = {
        // Three yang lines (positions 3, 4, 5): a yang hour stays on them, twice round.
        {"111222", "甲子", 3},
        {"111222", "丁卯", 3}, // 1 2 3 on the first walk, 4 on the second
        {"111222", "己巳", 5},
        // ... and a yin hour on the three yin lines: 午 7 at the first, 亥 0 at the sixth count.
        {"111222", "庚午", 0},
        {"111222", "癸亥", 2},
        // One yang line (position 0): two walks count 1 and 2, then the yin lines go on from 3.
        {"222221", "丙寅", 1},
        {"222221", "己巳", 4},
        {"222221", "乙丑", 0},
        // Four yang lines (positions 2..5): one walk counts 1..4, then the yin lines 5 and 6.
        {"111122", "戊辰", 0},
        {"111122", "己巳", 1},
        {"111122", "丁卯", 5},
        // Five yin lines and a yin hour: one walk over them (7..11), then the yang line (0).
        {"222221", "庚午", 1},
        {"222221", "壬戌", 5},
        {"222221", "癸亥", 0},
        // 天风姤 at 午: the single yin line takes the first count.
        {"111112", "戊午", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << c.hour);
        EXPECT_EQ(FormerGoverningLine(c.lines, {Pillar(c.hour), true, false}), c.expected);
    }
}

// For every mixed hexagram and hour: the lines in counting order are those of
// the hour's kind (twice over when there are fewer than four), then, unless
// there are exactly three, those of the other kind; the hour takes the place
// b − 1 (子 … 巳) or b − 7 (午 … 亥, 亥 = 0 counting as 12) in that order.
TEST(GoverningLine, EveryMixedHexagramAndHourTakesItsPlaceInTheCount)
{
    for (int h = 0; h < 64; ++h) {
        const std::string lines = HexagramLines(h);
        if (lines == "111111" || lines == "222222")
            continue;
        for (int b = 0; b < 12; ++b) {
            const bool yangHour = b >= 1 && b <= 6;
            std::vector<int> ofKind, others;
            for (int u = 0; u < 6; ++u)
                (IsYangLine(lines[5 - u]) == yangHour ? ofKind : others).push_back(u);
            std::vector<int> order = ofKind;
            if (ofKind.size() < 4)
                order.insert(order.end(), ofKind.begin(), ofKind.end());
            if (ofKind.size() != 3)
                order.insert(order.end(), others.begin(), others.end());
            const int place = yangHour ? b - 1 : (b == 0 ? 12 : b) - 7;
            ASSERT_LT(place, static_cast<int>(order.size())) << lines << " " << b;
            EXPECT_EQ(FormerGoverningLine(lines, {b, true, false}), order[place]) << lines << " hour " << b;
        }
    }
}

TEST(LaterHexagram, ExchangesTheTrigramsAndFlipsTheMovedLine)
{
    struct Case {
        const char* former;
        int governing;
        const char* monthPillar;
        const char* later;
        int laterGoverning;
    };
    const Case cases[] = {
        {"111112", 0, "丙子", "111111", 3}, // 天风姤 → 巽 over 乾, line 3 flipped: 乾为天
        {"111112", 4, "丙子", "112121", 1},
        // 坎为水 with the fifth line: an even month branch keeps the trigrams and flips line 4 (地水师) ...
        {"212212", 4, "丁卯", "222212", 4},
        // ... an odd one exchanges them (the same trigrams) and flips line 1 (水地比).
        {"212212", 4, "丙寅", "212222", 1},
        // The top line: an odd month branch keeps them (风水涣), an even one exchanges (水风井).
        {"212212", 5, "丙寅", "112212", 5},
        {"212212", 5, "丁卯", "212112", 2},
        // 水山蹇 and 水雷屯 follow the same rule.
        {"212122", 4, "丁卯", "222122", 4},
        {"212221", 5, "甲子", "112221", 5},
        // Other governing lines of these hexagrams exchange as usual.
        {"212212", 3, "丁卯", "212211", 0},
        // Other hexagrams exchange whatever the month.
        {"111222", 4, "丁卯", "222121", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.former << c.governing << c.monthPillar);
        const LaterHexagram later = MakeLaterHexagram(c.former, c.governing, Pillar(c.monthPillar));
        EXPECT_EQ(later.lines, c.later);
        EXPECT_EQ(later.governingLine, c.laterGoverning);
    }
}

TEST(LineAges, RunUpwardFromTheGoverningLinesWithoutGaps)
{
    // 天风姤 from its bottom line, then 乾为天 from line 3.
    const NatalHexagram former = MakeNatalHexagram("111112", 0);
    const NatalHexagram later = MakeNatalHexagram("111111", 3);
    const LineAges ages = ComputeLineAges(former, later);
    EXPECT_EQ(ages.former, (std::array<int, 6>{1, 7, 16, 25, 34, 43}));
    EXPECT_EQ(ages.later, (std::array<int, 6>{79, 88, 97, 52, 61, 70}));
    EXPECT_EQ(ages.totalYears, 105);

    EXPECT_EQ(ComputeLineAges(MakeNatalHexagram("222222", 5), MakeNatalHexagram("222222", 2)).totalYears, 72);
    EXPECT_EQ(ComputeLineAges(MakeNatalHexagram("111111", 2), MakeNatalHexagram("111111", 5)).totalYears, 108);
}

TEST(NatalHexagram, RecordsIndexAndPairs)
{
    const NatalHexagram h = MakeNatalHexagram("111112", 0); // 天风姤
    EXPECT_EQ(h.lineString(), "111112");
    EXPECT_EQ(h.index, 1);
    EXPECT_EQ(kHexagramFullNames[h.zhengDui], "地雷复"); // every line flipped: 222221
    EXPECT_EQ(kHexagramFullNames[h.fanDui], "泽天夬");   // reversed: 211111
}

// The whole of the 2000-01-01 12:00 chart of a man, worked by hand: heaven 29 → 4 巽,
// earth 26 → 6 乾; a yin year for a man puts earth above: 天风姤, governing line 0
// (午, the single yin line); later 乾为天 with line 3.
TEST(NatalHexagrams, HandWorkedChart)
{
    NatalInputs in;
    in.pillars = {Pillar("己卯"), Pillar("丙子"), Pillar("戊午"), Pillar("戊午")};
    in.male = true;
    in.ganzhiYear = 1999;
    NatalBlock b;
    ComputeNatalHexagrams(in, b);
    EXPECT_EQ(b.heavenSum, 29);
    EXPECT_EQ(b.earthSum, 26);
    EXPECT_EQ(b.heavenNumber, 4);
    EXPECT_EQ(b.earthNumber, 6);
    EXPECT_EQ(kNineNames[b.heavenSlot], "巽");
    EXPECT_EQ(kNineNames[b.earthSlot], "乾");
    EXPECT_EQ(b.era, 2);
    EXPECT_EQ(b.period, 7);
    EXPECT_EQ(b.former.lineString(), "111112");
    EXPECT_EQ(b.former.governingLine, 0);
    EXPECT_EQ(b.later.lineString(), "111111");
    EXPECT_EQ(b.later.governingLine, 3);
    EXPECT_EQ(b.formerFirstAges[0], 1);
    EXPECT_EQ(b.laterFirstAges[3], 52);

    // A woman of the same moment: a yin year puts heaven above: 风天小畜.
    in.male = false;
    ComputeNatalHexagrams(in, b);
    EXPECT_EQ(b.former.lineString(), "112111");
}

// Heaven number 5 in the 中元 for a man of a yang year becomes 艮; in the 下元
// for a woman of a yin year 兑.
TEST(NatalHexagrams, NumberFiveInTheChart)
{
    // Heaven: 戊辰 1 + 5, twice; 壬申 9; 戊寅 1 + 3: 25. Earth: 10 + 10 + 6 + 4 + 8 = 38 → 8 艮.
    NatalInputs in;
    in.pillars = {Pillar("戊辰"), Pillar("戊辰"), Pillar("壬申"), Pillar("戊寅")};
    in.male = true;
    in.ganzhiYear = 1928;
    NatalBlock b;
    ComputeNatalHexagrams(in, b);
    EXPECT_EQ(b.heavenSum, 25);
    EXPECT_EQ(b.heavenNumber, 5);
    EXPECT_EQ(kNineNames[b.heavenSlot], "艮");
    EXPECT_EQ(b.former.lineString(), "122122"); // heaven above earth: 艮为山

    // Heaven: 己丑 9 + 5; 甲子 1; 戊辰 1 + 5; 戊寅 1 + 3: 25, in a yin year of the 下元.
    in.pillars = {Pillar("己丑"), Pillar("甲子"), Pillar("戊辰"), Pillar("戊寅")};
    in.male = false;
    in.ganzhiYear = 2009;
    ComputeNatalHexagrams(in, b);
    EXPECT_EQ(b.heavenNumber, 5);
    EXPECT_EQ(kNineNames[b.heavenSlot], "兑");
    EXPECT_EQ(b.former.lineString().substr(0, 3), "211"); // a woman of a yin year: heaven above
}

TEST(DerivedTrigrams, ByYearStemBranchAndSeason)
{
    const DerivedTrigrams d = DeriveTrigrams(Pillar("己卯"), Season::Winter);
    EXPECT_EQ(kNineNames[d.tianYuanQi], "离");
    EXPECT_EQ(kNineNames[d.tianYuanFan], "坎");
    EXPECT_EQ(kNineNames[d.diYuanQi], "震");
    EXPECT_EQ(kNineNames[d.diYuanFan], "巽");
    EXPECT_EQ(kNineNames[d.huaGong], "坎");
    EXPECT_EQ(kNineNames[d.huaGongFan], "离");

    const DerivedTrigrams e = DeriveTrigrams(Pillar("癸亥"), Season::Spring);
    EXPECT_EQ(kNineNames[e.tianYuanQi], "坤");
    EXPECT_EQ(kNineNames[e.diYuanQi], "乾");
    EXPECT_EQ(kNineNames[e.huaGong], "震");
    EXPECT_EQ(kNineNames[e.huaGongFan], "巽");
    EXPECT_EQ(kNineNames[DeriveTrigrams(1, Season::Summer).huaGong], "离");
    EXPECT_EQ(kNineNames[DeriveTrigrams(1, Season::Autumn).huaGongFan], "艮");
}

} // namespace
} // namespace tovex
