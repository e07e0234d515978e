/*
 * Derives the flow hexagrams by flipping one line at a time. FlipStep is the only primitive: it
 * turns an index into its line string, flips one position, and looks the result back up with its
 * palace. TwelveSteps, DayStep and HourStep chain FlipStep calls, each taking the hexagram and
 * line left by the previous flip.
 */
#include "chart/FlowHexagrams.h"

#include "chart/Hexagrams.h"

#include <string>

namespace tovex {

FlowStep FlipStep(int hexagram, int position)
{
    const int flipped = HexagramIndexOf(FlipLine(HexagramLines(hexagram), position));
    return {flipped, position, PalaceOfHexagram(flipped)};
}

std::array<FlowStep, 13> TwelveSteps(int hexagram, int line)
{
    std::array<FlowStep, 13> steps{};
    steps[1] = FlipStep(hexagram, (line + 1) % 6);
    for (int m = 2; m <= 12; ++m) {
        const FlowStep& from = m % 2 == 1 ? steps[m - 2] : steps[m - 1];
        steps[m] = FlipStep(from.hexagram, (from.line + (m % 2 == 1 ? 1 : 3)) % 6);
    }
    return steps;
}

int FlowMonthOfBranch(int branch)
{
    // With branches numbered 1..12, branch 3 gives 1, 12 gives 10, 1 gives 11 and 2 gives 12.
    const int m = branch - 2;
    return m < 1 ? m + 12 : m;
}

FlowStep DayStep(const FlowStep& month, int n, int rule)
{
    if (rule == 0) {
        FlowStep day = FlipStep(month.hexagram, (month.line + n / 6) % 6);
        day.line = n % 6;
        return day;
    }
    FlowStep day = month;
    int line = n / 5 % 6;
    for (int i = 0; i < n % 5 + 1; ++i) {
        line = (line + 1) % 6;
        day = FlipStep(day.hexagram, line);
    }
    return day;
}

FlowStep HourStep(const FlowStep& day, int hourBranch, int rule)
{
    if (rule == 1)
        return TwelveSteps(day.hexagram, day.line)[hourBranch];
    const bool upward = hourBranch <= 6;
    const int count = upward ? hourBranch : hourBranch - 6;
    FlowStep hour = day;
    int line = day.line;
    for (int i = 0; i < count; ++i) {
        line = (line + (upward ? 1 : -1) + 6) % 6;
        hour = FlipStep(hour.hexagram, line);
    }
    return hour;
}

} // namespace tovex
