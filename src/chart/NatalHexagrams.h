#pragma once
#include "chart/ChartBlocks.h"

#include <array>
#include <string>
#include <string_view>

// The natal hexagrams: heaven and earth numbers from the four pillars, their
// trigrams, the former-heaven hexagram (先天卦) with its governing line (元堂),
// the later-heaven hexagram (后天卦), the paired hexagrams and the first age
// of every line. Pure functions of their inputs; the engine supplies what
// needs the calendar.
namespace tovex {

// Heaven (odd) and earth (even) sums of the stem numbers and branch number
// pairs of the four pillars.
struct NumberSums {
    int heaven = 0;
    int earth = 0;
};
NumberSums HeavenEarthSums(const std::array<int, 4>& pillars);

// Heaven number 1..9 of a heaven sum (reduced modulo 25; 25 gives 5), and
// earth number of an earth sum (reduced modulo 30; 30 gives 3).
int HeavenNumber(int sum);
int EarthNumber(int sum);

// Era of a ganzhi year: 0 上元 (1864–1923), 1 中元, 2 下元, repeating every 180 years.
int EraOfYear(int ganzhiYear);
// Twenty-year period of a ganzhi year as a number slot (1984–2003: 7, 兑 七运).
int PeriodSlotOfYear(int ganzhiYear);

// Order flag: true for a man of a yang year or a woman of a yin year (阳男阴女).
// The heaven trigram then stands above, and the luck pillars run forward.
bool IsForwardOrder(int yearPillar, bool male);

// Number slot of the trigram of a heaven or earth number: number mod 9, except
// that 5, which has no trigram, takes one by sex, order flag and era.
int TrigramSlotOfNumber(int number, bool male, bool heavenAbove, int era);

// What the former-heaven governing line depends on besides the hexagram.
struct GoverningInputs {
    int hourPillar = 0;
    bool male = true;
    // Whether the clock moment lies on or after this year's 夏至 and before its 冬至.
    bool summerToWinter = false;
};
// Governing line position 0..5 of the former-heaven hexagram.
int FormerGoverningLine(std::string_view lines, const GoverningInputs& in);

// The later-heaven hexagram and its governing line, from the former one.
struct LaterHexagram {
    std::string lines;
    int governingLine = 0;
};
LaterHexagram MakeLaterHexagram(std::string_view formerLines, int governingLine, int monthPillar);

// A natal hexagram record of a line string and governing line.
NatalHexagram MakeNatalHexagram(std::string_view lines, int governingLine);

// First ages of the lines of both hexagrams: age 1 at the former governing
// line, then upward (5 wraps to 0), 9 years per yang and 6 per yin line, and
// on through the later hexagram from its governing line.
struct LineAges {
    std::array<int, 6> former{};
    std::array<int, 6> later{};
    int totalYears = 0; // 72..108
};
LineAges ComputeLineAges(const NatalHexagram& former, const NatalHexagram& later);

// Years a line governs: 9 for a yang line, 6 for a yin one.
constexpr int LineYears(bool yang) { return yang ? 9 : 6; }

// Everything the natal hexagrams need.
struct NatalInputs {
    std::array<int, 4> pillars{}; // year, month, day, hour
    bool male = true;
    int ganzhiYear = 0;
    bool summerToWinter = false; // see GoverningInputs
};
// Fills the natal-hexagram fields of the block (sums through the first ages).
void ComputeNatalHexagrams(const NatalInputs& in, NatalBlock& block);

// The derived trigrams the report prints, as number slots.
enum class Season { Spring, Summer, Autumn, Winter };
struct DerivedTrigrams {
    int tianYuanQi = 0;  // 天元气, by the year stem
    int tianYuanFan = 0; // 天元反
    int diYuanQi = 0;    // 地元气, by the year branch
    int diYuanFan = 0;   // 地元反
    int huaGong = 0;     // 化工, by the season of birth
    int huaGongFan = 0;  // 化工反
};
DerivedTrigrams DeriveTrigrams(int yearPillar, Season season);

} // namespace tovex
