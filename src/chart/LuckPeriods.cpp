/*
 * Lays out the luck periods and the flow years of a natal block. ComputeLuckPeriods builds the
 * twelve ten-year pillars once, then runs LayOutHexagram for the former hexagram into periods 1..6
 * and for the later one into periods 7..12. Each period flips its line of the natal hexagram.
 * Within a period, ApplyYearRule moves a working copy on year by year, and each year record takes
 * the pillar of its decade counted from startAge.
 */
#include "chart/LuckPeriods.h"

#include "calendar/GanZhi.h"
#include "chart/Hexagrams.h"
#include "chart/NatalHexagrams.h"

#include <algorithm>

namespace tovex {

std::array<int, 12> LuckPillars(int monthPillar, bool forward)
{
    std::array<int, 12> pillars{};
    const int step = forward ? 1 : -1;
    for (int i = 1; i <= 12; ++i)
        pillars[i - 1] = PositiveMod(monthPillar + i * step, 60);
    return pillars;
}

LuckSpan SplitLuckMinutes(long minutes)
{
    // For 10000 minutes: 2 years, a rest of 1360, then 3 months, and 280 / 12 = 23 days.
    const long rest = minutes % 4320;
    return {static_cast<int>(minutes / 4320), static_cast<int>(rest / 360), static_cast<int>(rest % 360 / 12)};
}

int ApplyYearRule(std::string& working, int u, bool yangLine, int k, bool yangYear)
{
    int line = u;
    bool flip = true;
    // When k == 2 no branch matches, so a yang line keeps line u and flips it.
    if (!yangLine)
        line = u + k;
    else if (k == 0)
        flip = !yangYear;
    else if (k == 1)
        line = u + 3;
    else if (k >= 3)
        line = u + k - 2;
    // For u = 4, k = 4 on a yang line: 4 + 2 = 6, which wraps to 0.
    line %= 6;
    if (flip)
        working = FlipLine(working, line);
    return line;
}

namespace {

// The periods of one natal hexagram, from its governing line upward.
void LayOutHexagram(NatalBlock& block, const NatalHexagram& h, const std::array<std::int16_t, 6>& firstAges,
                    int firstPeriod, const std::array<int, 12>& luckPillars)
{
    const int y0 = block.ganzhiYear - 1; // the calendar year of age a is y0 + a
    const int startAge = block.luckStart.age;
    int u = h.governingLine;
    for (int n = firstPeriod; n < firstPeriod + 6; ++n, u = (u + 1) % 6) {
        const bool yang = IsYangLine(h.lines[LineCharIndex(u)]);
        const int first = firstAges[u];
        const int last = first + LineYears(yang) - 1;

        // The period hexagram is only recorded; the years below are not derived from it.
        const int periodHexagram = HexagramIndexOf(FlipLine(h.lineString(), u));
        LuckPeriodRecord& p = block.periods[n];
        p.firstAge = static_cast<std::uint8_t>(first);
        p.lastAge = static_cast<std::uint8_t>(last);
        p.year = static_cast<std::int16_t>(y0 + first);
        p.number = static_cast<std::uint8_t>(n);
        p.hexagram = static_cast<std::uint8_t>(periodHexagram);
        p.palace = static_cast<std::uint8_t>(PalaceOfHexagram(periodHexagram));
        p.line = static_cast<std::uint8_t>(u);
        p.yang = yang ? 1 : 0;

        // The years start from the owning natal hexagram, not from the period's.
        std::string working(h.lineString());
        // Working persists across the loop, so each year's flip builds on the previous year's
        // hexagram.
        for (int a = first; a <= last; ++a) {
            FlowYearRecord& r = block.years[a];
            const int pillar = YearPillarOfYear(y0 + a);
            const int line = ApplyYearRule(working, u, yang, a - first, IsYangPillar(pillar));
            const int yearHexagram = HexagramIndexOf(working);
            r.age = static_cast<std::uint8_t>(a);
            r.year = static_cast<std::int16_t>(y0 + a);
            r.pillar = static_cast<std::uint8_t>(pillar);
            r.hexagram = static_cast<std::uint8_t>(yearHexagram);
            r.palace = static_cast<std::uint8_t>(PalaceOfHexagram(yearHexagram));
            r.line = static_cast<std::uint8_t>(line);
            r.yang = IsYangLine(working[LineCharIndex(line)]) ? 1 : 0;
            // The decade index is capped at 11, so ages 110 or more past the start reuse the
            // twelfth pillar.
            r.luckPillar = a < startAge ? kNoLuckPillar
                                        : static_cast<std::uint8_t>(luckPillars[std::min((a - startAge) / 10, 11)]);
        }
    }
}

} // namespace

void ComputeLuckPeriods(NatalBlock& block, bool forward)
{
    // block.pillars[1] is passed as the month pillar.
    const std::array<int, 12> luckPillars = LuckPillars(block.pillars[1], forward);
    LayOutHexagram(block, block.former, block.formerFirstAges, 1, luckPillars);
    LayOutHexagram(block, block.later, block.laterFirstAges, 7, luckPillars);
}

// Periods are indexed 1..kPeriodCount, so this reads the last age of the final period.
int TotalYears(const NatalBlock& block) { return block.periods[kPeriodCount].lastAge; }

} // namespace tovex
