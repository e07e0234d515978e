#pragma once
#include "calendar/GanZhi.h"
#include "chart/ChartBlocks.h"

#include <array>
#include <string>

// The line periods (大运) and years of age (流年) of the two natal hexagrams,
// and the ten-year luck pillars. Pure functions; the start of luck, which needs
// the calendar, is in LuckStartRules.h.
namespace tovex {

// The twelve ten-year luck pillars after the month pillar, forward or backward.
std::array<int, 12> LuckPillars(int monthPillar, bool forward);

// The distance of a birth to its jie term, in minutes, as a span of life
// before the luck pillars start: three days count as a year, so 4320 minutes
// are a year, 360 a month and 12 a day (the rest is dropped).
struct LuckSpan {
    int years = 0;
    int months = 0; // 0..11
    int days = 0;   // 0..29
};
LuckSpan SplitLuckMinutes(long minutes);

// The year rule: moves the working hexagram of a period on to the year k
// (0 = first year) of the period whose line is u, and returns the year's line.
//   yin line: flip u + k;
//   yang line: k = 0 flips u only in a yin year (a yang year keeps the natal
//   hexagram), k = 1 flips u + 3, k = 2 flips u, k = 3..8 flip u + k − 2.
// Positions are taken mod 6.
int ApplyYearRule(std::string& working, int u, bool yangLine, int k, bool yangYear);

// Fills the twelve period records and the year records of all ages of the
// block, from its natal hexagrams, first ages, ganzhi year, month pillar and
// start-of-luck age. `forward` is the direction of the luck pillars.
void ComputeLuckPeriods(NatalBlock& block, bool forward);

// Total years of both hexagrams (the last age of the last period), 72..108.
int TotalYears(const NatalBlock& block);

} // namespace tovex
