/*
 * Checks the steps that derive flow hexagrams by flipping one line at a time. FlipStep flips one
 * position and reports the resulting index, the flipped line and that result's palace.
 * TwelveSteps, DayStep and HourStep are each checked against the chain of FlipStep calls they
 * should equal. Expectations compare full names or rebuild the same flips by hand, so any change
 * to FlipStep shows up in every test here.
 */
#include "chart/FlowHexagrams.h"

#include "chart/Hexagrams.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovex {
namespace {

// Turns a step's hexagram index into its full name so expectations read as names; the index must
// be valid for kHexagramFullNames.
std::string Name(const FlowStep& s) { return std::string(kHexagramFullNames[s.hexagram]); }

TEST(FlowHexagrams, FlipStepFindsIndexAndPalace)
{
    const FlowStep s = FlipStep(0, 0); // 乾为天, bottom line
    EXPECT_EQ(Name(s), "天风姤");
    EXPECT_EQ(s.palace, 0);
    EXPECT_EQ(s.line, 0);
    // The palace reported is that of the resulting hexagram: 坤为地 at index 56 flips to 山地剥, which
    // is counted in palace 0.
    const FlowStep t = FlipStep(56, 5); // 坤为地, top line
    EXPECT_EQ(Name(t), "山地剥");
    EXPECT_EQ(t.palace, 0);
}

TEST(FlowHexagrams, TwelveMonthsFromTheYearHexagram)
{
    const auto m = TwelveSteps(0, 0); // 乾为天 with line 0
    EXPECT_EQ(Name(m[1]), "天火同人"); // line 1 flipped
    EXPECT_EQ(Name(m[2]), "离为火");   // from month 1, line 1 + 3
    EXPECT_EQ(Name(m[3]), "天雷无妄"); // from month 1, line 2
    EXPECT_EQ(Name(m[4]), "泽雷随");   // from month 3, line 5
    // Odd months walk the lines upward, even months take the line three on.
    const int oddLines[6] = {1, 2, 3, 4, 5, 0};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(m[2 * k + 1].line, oddLines[k]);
        EXPECT_EQ(m[2 * k + 2].line, (oddLines[k] + 3) % 6);
        EXPECT_EQ(m[2 * k + 2].hexagram, FlipStep(m[2 * k + 1].hexagram, m[2 * k + 2].line).hexagram);
    }
    EXPECT_EQ(m[11].hexagram, FlipStep(m[9].hexagram, 0).hexagram);
}

TEST(FlowHexagrams, FlowMonthOfEveryBranch)
{
    // Branch indices start at 亥, so 寅 at index 3 opens flow month 1 and 卯 at index 4 is month 2.
    const int expected[12] = {10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9}; // 亥 子 丑 寅 …
    for (int b = 0; b < 12; ++b)
        EXPECT_EQ(FlowMonthOfBranch(b), expected[b]) << b;
}

TEST(FlowHexagrams, SixDayRuleKeepsTheHexagramForSixDays)
{
    const FlowStep month = FlipStep(0, 2); // 天泽履, line 2
    // Rule 0 shares one hexagram across each block of six days; block n / 6 flips line (month.line
    // + n / 6) % 6, and the stored line counts the day within the block.
    const FlowStep first = DayStep(month, 0, 0);
    EXPECT_EQ(first.hexagram, FlipStep(month.hexagram, 2).hexagram);
    for (int n = 0; n < 6; ++n) {
        const FlowStep d = DayStep(month, n, 0);
        EXPECT_EQ(d.hexagram, first.hexagram) << n;
        EXPECT_EQ(d.line, n);
    }
    const FlowStep seventh = DayStep(month, 6, 0);
    EXPECT_EQ(seventh.hexagram, FlipStep(month.hexagram, 3).hexagram);
    EXPECT_EQ(seventh.line, 0);
    // Day 35 falls in block 35 / 6 = 5, so the flip is line (2 + 5) % 6 = 1.
    EXPECT_EQ(DayStep(month, 35, 0).hexagram, FlipStep(month.hexagram, (2 + 5) % 6).hexagram);
}

TEST(FlowHexagrams, FiveDayRuleFlipsOneMoreLineEachDay)
{
    const FlowStep month = FlipStep(0, 2);
    struct Case {
        int n;
        std::vector<int> flips;
    } cases[] = {{0, {1}}, {1, {1, 2}}, {4, {1, 2, 3, 4, 5}}, {5, {2}}, {9, {2, 3, 4, 5, 0}}, {31, {1, 2}}};
    for (const Case& c : cases) {
        int h = month.hexagram;
        for (int line : c.flips)
            h = FlipStep(h, line).hexagram;
        const FlowStep d = DayStep(month, c.n, 1);
        EXPECT_EQ(d.hexagram, h) << c.n;
        EXPECT_EQ(d.line, c.flips.back()) << c.n;
    }
}

TEST(FlowHexagrams, HourRuleByYinAndYangHours)
{
    FlowStep day = FlipStep(0, 2);
    // The day line is set apart from the flipped line so the walk starts from 4. Branches run
    // 1..12 from 子. Rule 0 flips B lines upward from day.line + 1 for 子..巳, and B − 6 lines
    // downward from day.line − 1 for 午..亥. The last flip is the reported line.
    day.line = 4;
    struct Case {
        int branch;
        std::vector<int> flips;
    } cases[] = {
        {1, {5}},                  // 子: one line up from the day line
        {3, {5, 0, 1}},            // 寅
        {6, {5, 0, 1, 2, 3, 4}},   // 巳: every line once
        {7, {3}},                  // 午: one line down
        {12, {3, 2, 1, 0, 5, 4}},  // 亥
    };
    for (const Case& c : cases) {
        int h = day.hexagram;
        for (int line : c.flips)
            h = FlipStep(h, line).hexagram;
        const FlowStep s = HourStep(day, c.branch, 0);
        EXPECT_EQ(s.hexagram, h) << c.branch;
        EXPECT_EQ(s.line, c.flips.back()) << c.branch;
    }
}

TEST(FlowHexagrams, HourRuleAsTheMonths)
{
    FlowStep day = FlipStep(24, 3);
    // Rule 1 gives hour B entry B of TwelveSteps started from the day hexagram and line, the same
    // walk as the months.
    const auto hours = TwelveSteps(day.hexagram, day.line);
    for (int b = 1; b <= 12; ++b) {
        EXPECT_EQ(HourStep(day, b, 1).hexagram, hours[b].hexagram) << b;
        EXPECT_EQ(HourStep(day, b, 1).line, hours[b].line) << b;
    }
}

} // namespace
} // namespace tovex
