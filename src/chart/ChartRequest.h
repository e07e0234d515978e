#pragma once
#include "calendar/DateTime.h"

#include <cstdint>
#include <string>

namespace tovex {

// The input of a natal chart: who, when and where. It is copied whole into the
// chart engine at the start of every calculation, and it is the leading part
// of the case record TRecordData, which keeps these fields in this order.
struct ChartRequest {
    // Person's name, UTF-8; at most 21 bytes of GBK width (10 characters
    // after cleaning, so it always fits the fixed field of existing files).
    std::string name;
    // Birth moment: year (astronomical, 0 = 1 BC), month 1..12, day 1..31,
    // hour 0..23, minute 0..59. For a lunar date, the lunar month and day.
    TDateTimeRec date;
    std::uint8_t lunar = 0; // 1 when date is a Chinese lunar date
    // For a lunar date, 1 when the month is the leap month; after a
    // calculation it holds the leap flag of the computed lunar date.
    std::uint8_t leap = 0;
    std::uint8_t male = 1;       // 1 for a man (乾造), 0 for a woman (坤造)
    std::int16_t province = 0;   // province index of the place lists; 34 is 未知地
    std::int16_t city = 0;       // city index
    float longitude = 120;       // degrees east
    float latitude = 30;         // degrees north
    // Birthplace text as shown, UTF-8; at most 303 bytes of GBK width.
    std::string placeName;
};

} // namespace tovex
