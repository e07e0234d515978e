// The sexagenary primitives shared by every layer: year pillars of years and
// the branches of clock hours, on worked values.
#include "calendar/GanZhi.h"

#include <gtest/gtest.h>

#include <string>

namespace tovex {
namespace {

TEST(GanZhi, YearPillarOfYear)
{
    struct Case {
        int year; // astronomical: 0 is 1 BC
        const char* name;
    } cases[] = {
        {1984, "甲子"}, {2024, "甲辰"}, {1983, "癸亥"}, {4, "甲子"}, {1, "辛酉"},
        {0, "庚申"},    {-1, "己未"},   {-2696, "甲子"}, {-4712, "戊子"}, {9999, "己亥"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PillarName(YearPillarOfYear(c.year)), c.name) << c.year;
    EXPECT_EQ(YearPillarOfYear(1983), 0); // 癸亥 is number 0, never 60
    // Across a multiple of 60, and where year + 6897 turns negative.
    EXPECT_EQ(YearPillarOfYear(-897), 0);
    EXPECT_EQ(YearPillarOfYear(-898), 59);
    EXPECT_EQ(YearPillarOfYear(-6897), 0);
    EXPECT_EQ(YearPillarOfYear(-6898), 59);
    EXPECT_EQ(YearPillarOfYear(-4712), 25);
}

TEST(GanZhi, BranchOfEveryClockHour)
{
    // The double hour 子 runs from 23:00 to 00:59, 丑 from 01:00 to 02:59 …
    const char* const branches[24] = {"子", "丑", "丑", "寅", "寅", "卯", "卯", "辰", "辰", "巳", "巳", "午",
                                      "午", "未", "未", "申", "申", "酉", "酉", "戌", "戌", "亥", "亥", "子"};
    for (int h = 0; h < 24; ++h) {
        EXPECT_EQ(kBranchChars[BranchOfHour(h)], branches[h]) << h;
        // The double-hour count starts at 子 = 0 and agrees with the branch.
        EXPECT_EQ(HourOrdinal(BranchOfHour(h)), DoubleHourOfClock(h)) << h;
    }
    EXPECT_EQ(DoubleHourOfClock(0), 0);
    EXPECT_EQ(DoubleHourOfClock(23), 0);
    EXPECT_EQ(DoubleHourOfClock(12), 6);
    EXPECT_EQ(DoubleHourOfClock(22), 11);
}

TEST(GanZhi, PositiveModuloOfNegativeNumbers)
{
    struct Case {
        int n, m, r;
    } cases[] = {{-1, 60, 59}, {-60, 60, 0}, {-61, 60, 59}, {59, 60, 59}, {120, 60, 0}, {-13, 12, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(PositiveMod(c.n, c.m), c.r) << c.n << " mod " << c.m;
}

} // namespace
} // namespace tovex
