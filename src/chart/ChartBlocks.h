#pragma once
#include "calendar/DateTime.h"

#include <array>
#include <cstdint>
#include <string_view>

// The result blocks of the chart engine. They are plain values: the flow
// grid copies them whole after each calculation. Years are astronomical
// (0 = 1 BC); ages are nominal (the year of birth is age 1); line positions
// count 0..5 from the bottom.
namespace tovex {

// One line period (大运) of the two natal hexagrams.
struct LuckPeriodRecord {
    std::uint8_t firstAge = 0;
    std::uint8_t lastAge = 0;   // first + 8 for a yang line, first + 5 for a yin one
    std::int16_t year = 0;      // calendar year of the first age
    std::uint8_t number = 0;    // 1..12
    std::uint8_t hexagram = 0;  // the owning natal hexagram with this line flipped
    std::uint8_t palace = 0;    // palace of that hexagram
    std::uint8_t line = 0;      // position of the period's line
    std::uint8_t yang = 0;      // 1 when that line is yang in the natal hexagram

    friend bool operator==(const LuckPeriodRecord&, const LuckPeriodRecord&) = default;
};

// One year of age (流年).
struct FlowYearRecord {
    std::uint8_t age = 0;        // 0: no record in this slot
    std::int16_t year = 0;       // calendar year
    std::uint8_t pillar = 0;     // pillar number of that year
    std::uint8_t hexagram = 0;   // hexagram of the year
    std::uint8_t palace = 0;
    std::uint8_t line = 0;       // the year's line
    std::uint8_t yang = 0;       // 1 when the year's line is yang in the year's hexagram
    std::uint8_t luckPillar = 0; // ten-year luck pillar, or kNoLuckPillar before the start of luck

    friend bool operator==(const FlowYearRecord&, const FlowYearRecord&) = default;
};
inline constexpr std::uint8_t kNoLuckPillar = 100;

// A natal hexagram: its line string (top line first), index, governing line
// (元堂) and the indexes of its two paired hexagrams.
struct NatalHexagram {
    std::array<char, 7> lines{}; // six characters '1'/'2' and a NUL
    std::uint8_t index = 0;
    std::uint8_t governingLine = 0;
    std::uint8_t zhengDui = 0; // every line flipped
    std::uint8_t fanDui = 0;   // line string reversed

    std::string_view lineString() const { return {lines.data(), 6}; }

    friend bool operator==(const NatalHexagram&, const NatalHexagram&) = default;
};

// Start of the ten-year luck pillars (起运).
struct LuckStart {
    std::uint8_t age = 0;
    std::int16_t referenceYear = 0; // the chart year, or the lunar year of birth for the lunar rules
    // Start date: Gregorian, or lunar for 农历精算; (year, 1, 1) for the short rules.
    std::int16_t year = 0;
    std::int16_t month = 0;
    std::int16_t day = 0;
    // 1 when the start date is a lunar date. 农历精算 falls back to the
    // Gregorian count when the lunar month it reaches does not exist (the
    // renumbered months of some historical years).
    std::uint8_t lunarDate = 0;

    friend bool operator==(const LuckStart&, const LuckStart&) = default;
};

inline constexpr int kPeriodCount = 12;
inline constexpr int kYearSlots = 112;

// Every natal result. Cleared to zero at the start of each natal calculation.
struct NatalBlock {
    std::array<std::int16_t, 4> pillars{}; // year, month, day, hour
    double jieBeforeJd = 0;                // Julian days of the jie terms around the clock moment
    double jieAfterJd = 0;
    double birthJd = 0; // the clock moment

    std::uint8_t heavenSum = 0;    // 天数
    std::uint8_t earthSum = 0;     // 地数
    std::uint8_t heavenSlot = 0;   // trigram of the heaven number, as a number slot 0..8
    std::uint8_t earthSlot = 0;
    std::uint8_t heavenNumber = 0; // 1..9
    std::uint8_t earthNumber = 0;
    std::uint8_t era = 0;    // 0 上元, 1 中元, 2 下元
    std::uint8_t period = 0; // twenty-year period as a number slot (0 = 九运 离 … 8 = 八运 艮)
    NatalHexagram former;    // 先天卦
    NatalHexagram later;     // 后天卦
    std::array<std::int16_t, 6> formerFirstAges{}; // by line position
    std::array<std::int16_t, 6> laterFirstAges{};

    std::array<std::int16_t, 2> verseNumbers{}; // 顺数, 逆数

    std::array<LuckPeriodRecord, kPeriodCount + 1> periods{}; // by period number, slot 0 unused
    std::array<FlowYearRecord, kYearSlots> years{};           // by age, slot 0 unused

    std::int16_t ganzhiYear = 0;                // the year whose pillar is the year pillar
    std::array<std::int16_t, 4> pillarsCopy{};  // the four pillars again, where the flow grid reads them
    std::array<std::uint8_t, 4> soundElements{}; // element 0..4 of each pillar's sound element
    LuckStart luckStart;

    friend bool operator==(const NatalBlock&, const NatalBlock&) = default;
};

// The results of a flow moment (filled by the flow calculation).
struct FlowBlock {
    TDateTimeRec moment;     // as picked, Gregorian
    TDateTimeRec lunarDate;
    std::uint8_t leap = 0;
    std::int16_t ganzhiYear = 0;
    std::int16_t age = 0;
    std::array<std::int16_t, 4> pillars{};
    double jieJd = 0; // jie term at or before the moment
    double qiJd = 0;  // the qi term after that jie
    std::array<std::uint8_t, 3> hexagrams{}; // month, day, hour
    std::array<std::uint8_t, 3> lines{};
    std::array<std::uint8_t, 3> palaces{};
};

} // namespace tovex
