#include "chart/VerseNumbers.h"

#include "calendar/GanZhi.h"

namespace tovex {

namespace {

// Offset c and element number t by the sound element of the year pillar (水 木 火 土 金).
constexpr std::array<int, 5> kElementOffsets = {27, 0, 27, 50, 0};
constexpr std::array<int, 5> kElementNumbers = {1, 3, 2, 5, 4};

} // namespace

VerseNumbers ComputeVerseNumbers(int a, int b, int soundElement)
{
    const int x = BranchOfPillar(a);
    const int y = BranchOfPillar(b);
    const int xFull = x == 0 ? 12 : x;
    const int yFull = y == 0 ? 12 : y;
    const int e = PositiveMod(soundElement, 5);
    const int d = 2000 + xFull + yFull + kElementOffsets[e] + kElementNumbers[e];
    return {PositiveMod(y - x, 12) * 100 + 100 + d, PositiveMod(x - y, 12) * 100 + 100 + d};
}

} // namespace tovex
