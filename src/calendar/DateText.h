#pragma once
#include "calendar/DateTime.h"

#include <string>

namespace tovex {

// Dates and moments as users type and read them. Years are historical: there
// is no year 0 and -120 is 120 BC (astronomical year -119). Dates before
// 1582-10-15 are Julian-calendar dates.

// The messages shown for a typed year outside the range and for a date that
// does not exist.
inline constexpr const char* kYearRangeMessage =
    "年份必须在-4713到9999年之间，并且没有公元0年\n注意：公元前用负数，比如公元前120年，就输入-120";
inline constexpr const char* kNoSuchDateMessage = "不存在这个日期";

// Typed (historical) year to internal (astronomical) year: a < 0 becomes a + 1.
int ToInternalYear(int typedYear);
// Internal year to the year shown: a <= 0 becomes a - 1.
int ToUserYear(int internalYear);
// Whether a typed year lies in the supported range -4713 ... 9999 (no year 0).
bool IsSupportedUserYear(int typedYear);

// "YYYY-MM-DD", e.g. "2024-01-06", "-120-03-05".
std::string FormatDate(const TDateTimeRec& rec);
// "YYYY-MM-DD HH:MM", e.g. "2024-01-06 04:49", "-120-03-05 10:30".
std::string FormatMoment(const TDateTimeRec& rec);
// The same with nothing padded, as the reports write term instants:
// "2024-1-6 4:49", "-120-3-5 10:30".
std::string PlainMomentText(const TDateTimeRec& rec);

// Reads "YYYY-MM-DD" (time 00:00) into an internal record. False with a
// message when the text is not such a date or the date does not exist.
bool ParseDate(const std::string& text, TDateTimeRec& out, std::string& error);
// Reads "YYYY-MM-DD" as three numbers without asking whether the day exists
// in the civil calendar (a lunar date, say); the year must be in range.
bool ParseDateNumbers(const std::string& text, TDateTimeRec& out, std::string& error);
// Reads "YYYY-MM-DD HH:MM" (or "YYYY-MM-DD", meaning 00:00).
bool ParseMoment(const std::string& text, TDateTimeRec& out, std::string& error);

} // namespace tovex
