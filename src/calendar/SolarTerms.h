#pragma once
#include "calendar/DateTime.h"

#include <array>
#include <cstdint>

namespace tovex {

// The 24 solar terms, index k = 0 (小寒, 285 degrees) ... 23 (冬至, 270
// degrees); term k is reached when the Sun's apparent longitude is
// (285 + 15 k) mod 360 degrees. Even indices are the jie terms that open a
// month of the sexagenary calendar, odd indices the qi terms.
inline constexpr std::array<const char*, 24> kTermNames = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至",
};

// One entry of a list of solar terms: the instant rounded to the minute
// (Beijing time) and the term index. A list ends with an entry of year -5000.
struct TTermRec {
    TDateTimeRec time;
    std::int16_t reserved = 0;
    std::int16_t index = 0;
};
inline constexpr std::int16_t kTermListEnd = -5000;

// Room for the terms of one year: at most 25 entries and the end entry.
inline constexpr int kYearTermsCapacity = 26;
using TTermList = std::array<TTermRec, kYearTermsCapacity>;

} // namespace tovex
