#include "calendar/GanZhi.h"
#include "chart/Hexagrams.h"
#include "chart/LuckPeriods.h"
#include "chart/NatalHexagrams.h"

#include <gtest/gtest.h>

#include <string>

namespace tovex {
namespace {

TEST(LuckPillars, StepFromTheMonthPillar)
{
    const std::array<int, 12> forward = LuckPillars(13, true); // 丙子 → 丁丑 …
    EXPECT_EQ(forward[0], 14);
    EXPECT_EQ(forward[11], 25);
    const std::array<int, 12> backward = LuckPillars(13, false);
    EXPECT_EQ(backward[0], 12);
    EXPECT_EQ(backward[11], 1);
    EXPECT_EQ(LuckPillars(5, false)[5], 59); // past 癸亥 (0) back to 壬戌
    EXPECT_EQ(LuckPillars(58, true)[1], 0);
}

TEST(YearRule, FlipsAndLinesOfEachKindOfYear)
{
    struct Case {
        const char* start;
        int u;
        bool yangLine;
        int k;
        bool yangYear;
        const char* after;
        int line;
    };
    const Case cases[] = {
        {"111112", 0, false, 0, true, "111111", 0},  // yin line: flip u + k
        {"111111", 0, false, 1, false, "111121", 1},
        {"111112", 5, false, 3, true, "111212", 2},  // u + k wraps past the top
        {"111112", 1, true, 0, true, "111112", 1},   // yang line, a yang first year keeps the hexagram
        {"111112", 1, true, 0, false, "111122", 1},  // ... a yin one flips u
        {"111122", 1, true, 1, true, "121122", 4},   // then u + 3
        {"121122", 1, true, 2, true, "121112", 1},   // then u
        {"121112", 1, true, 3, false, "121212", 2},  // then u + k − 2
        {"111111", 4, true, 8, true, "121111", 4},   // u + 6 wraps to u
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " u" << c.u << " k" << c.k);
        std::string working = c.start;
        EXPECT_EQ(ApplyYearRule(working, c.u, c.yangLine, c.k, c.yangYear), c.line);
        EXPECT_EQ(working, c.after);
    }
}

// The 2000-01-01 12:00 chart of a man (天风姤 from line 0, then 乾为天 from
// line 3), ganzhi year 1999, luck from age 3, running backward from 丙子.
class LuckPeriodsOfAChart : public testing::Test {
protected:
    void SetUp() override
    {
        NatalInputs in;
        in.pillars = {16, 13, 55, 55};
        in.male = true;
        in.ganzhiYear = 1999;
        for (int i = 0; i < 4; ++i)
            block.pillars[i] = static_cast<std::int16_t>(in.pillars[i]);
        block.ganzhiYear = 1999;
        block.luckStart.age = 3;
        ComputeNatalHexagrams(in, block);
        ComputeLuckPeriods(block, false);
    }
    NatalBlock block;
};

TEST_F(LuckPeriodsOfAChart, PeriodsFollowTheLinesFromTheGoverningLines)
{
    const LuckPeriodRecord& first = block.periods[1];
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.firstAge, 1);
    EXPECT_EQ(first.lastAge, 6);
    EXPECT_EQ(first.year, 1999);
    EXPECT_EQ(first.line, 0);
    EXPECT_EQ(first.yang, 0);
    EXPECT_EQ(kHexagramFullNames[first.hexagram], "乾为天");
    EXPECT_EQ(first.palace, 0);
    const LuckPeriodRecord& second = block.periods[2];
    EXPECT_EQ(second.firstAge, 7);
    EXPECT_EQ(second.lastAge, 15);
    EXPECT_EQ(kHexagramFullNames[second.hexagram], "天山遁");
    const LuckPeriodRecord& seventh = block.periods[7];
    EXPECT_EQ(seventh.firstAge, 52);
    EXPECT_EQ(seventh.line, 3);
    EXPECT_EQ(kHexagramFullNames[seventh.hexagram], "风天小畜");
    EXPECT_EQ(seventh.palace, 4);

    // No gaps: each period starts where the one before ended.
    for (int n = 2; n <= kPeriodCount; ++n)
        EXPECT_EQ(block.periods[n].firstAge, block.periods[n - 1].lastAge + 1) << n;
    EXPECT_EQ(TotalYears(block), 105);
}

TEST_F(LuckPeriodsOfAChart, YearsFollowTheYearRule)
{
    struct Row {
        int age;
        int year;
        const char* pillar;
        const char* hexagram;
        int line;
        bool yang;
    };
    const Row rows[] = {
        {1, 1999, "己卯", "乾为天", 0, true},   // yin period line 0: flip 0
        {2, 2000, "庚辰", "天火同人", 1, false}, // flip 1
        {7, 2005, "乙酉", "天山遁", 1, false},   // yang line 1 in a yin year: flip 1
        {8, 2006, "丙戌", "火山旅", 4, false},   // flip 4
        {9, 2007, "丁亥", "火风鼎", 1, true},    // flip 1 back
        {10, 2008, "戊子", "火水未济", 2, false}, // flip 2
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.age);
        const FlowYearRecord& y = block.years[r.age];
        EXPECT_EQ(y.age, r.age);
        EXPECT_EQ(y.year, r.year);
        EXPECT_EQ(PillarName(y.pillar), r.pillar);
        EXPECT_EQ(kHexagramFullNames[y.hexagram], r.hexagram);
        EXPECT_EQ(y.palace, PalaceOfHexagram(y.hexagram));
        EXPECT_EQ(y.line, r.line);
        EXPECT_EQ(y.yang != 0, r.yang);
    }
    // Every age up to the total has its record, none after it.
    for (int a = 1; a <= 105; ++a)
        EXPECT_EQ(block.years[a].age, a);
    for (int a = 106; a < kYearSlots; ++a)
        EXPECT_EQ(block.years[a].age, 0);
}

// 乾为天's line 3 period starts at 52 (2050, 庚午, a yang year): the first
// year of a yang period in a yang year is the natal hexagram itself.
TEST_F(LuckPeriodsOfAChart, AYangPeriodInAYangYearStartsWithTheNatalHexagram)
{
    const FlowYearRecord& y = block.years[52];
    EXPECT_EQ(PillarName(y.pillar), "庚午");
    EXPECT_EQ(kHexagramFullNames[y.hexagram], "乾为天");
    EXPECT_EQ(y.line, 3);
    EXPECT_EQ(y.yang, 1);
}

TEST_F(LuckPeriodsOfAChart, LuckPillarsChangeEveryTenYearsFromTheStartAge)
{
    EXPECT_EQ(block.years[1].luckPillar, kNoLuckPillar);
    EXPECT_EQ(block.years[2].luckPillar, kNoLuckPillar);
    EXPECT_EQ(block.years[3].luckPillar, 12);  // 乙亥, one back from 丙子
    EXPECT_EQ(block.years[12].luckPillar, 12);
    EXPECT_EQ(block.years[13].luckPillar, 11);
    EXPECT_EQ(block.years[103].luckPillar, 2); // the eleventh
    EXPECT_EQ(block.years[105].luckPillar, 2);
}

} // namespace
} // namespace tovex
