#pragma once
#include <string_view>

namespace tovex {

// The traditional festival that falls on a lunar day, named as the calendar
// page shows it under the lunar date: 春节 (the 1st of the first month), 元宵
// (1-15), 端午 (5-5), 七夕 (7-7), 中秋 (8-15), 重阳 (9-9), 腊八 (12-8) and 除夕
// (the last day of the year, the eve of the next 春节: the 29th or 30th of the
// twelfth month). A leap month carries no festival. Empty when the day has none.
// lastDayOfYear: whether the next day is the 1st of the (non-leap) first month.
std::string_view TraditionalFestival(int lunarMonth, int lunarDay, bool leap, bool lastDayOfYear);

} // namespace tovex
