#pragma once
#include <cstdint>

namespace tovex {

// The date-time record passed between every part of the program: five signed
// 16-bit fields. Civil Beijing standard time (UTC+8) unless the holder says
// otherwise. The year is astronomical (year 0 is 1 BC); seconds are never
// stored, a record stands for the instant hh:mm:01. The same fields carry a
// lunar date, whose leap-month flag is kept beside the record.
struct TDateTimeRec {
    std::int16_t year = 2000;
    std::int16_t month = 1;
    std::int16_t day = 1;
    std::int16_t hour = 0;
    std::int16_t minute = 0;

    friend bool operator==(const TDateTimeRec&, const TDateTimeRec&) = default;
};

// The working date of the time-scale layer, with seconds. Defaults to
// 2000-01-01 12:00:00.
struct TDateParts {
    std::int32_t year = 2000;
    std::int32_t month = 1;
    std::int32_t day = 1;
    std::int32_t hour = 12;
    std::int32_t minute = 0;
    std::int32_t second = 0;

    friend bool operator==(const TDateParts&, const TDateParts&) = default;
};

// Constants of the whole calendar engine. Pi is deliberately the eight-decimal
// value 3.14159265: the solar-term and new-moon instants are fixed to the
// minute with it, and a different value moves them by fractions of a second.
inline constexpr double kPi = 3.14159265;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kDegPerRad = 180 / kPi;
inline constexpr double kArcsecPerRad = 648000 / kPi; // "RAD": arcseconds per radian
inline constexpr double kJ2000 = 2451545;             // Julian day of 2000-01-01 12:00
inline constexpr double kDaysPerCentury = 36525;      // Julian century
inline constexpr double kBeijingOffsetDays = 8.0 / 24; // UTC+8

// Supported internal (astronomical) years.
inline constexpr int kMinYear = -4712;
inline constexpr int kMaxYear = 9999;

// Whether an internal year lies in the supported range.
constexpr bool InYearRange(int year) { return year >= kMinYear && year <= kMaxYear; }
// Whether the record's hour and minute name a clock time, 00:00 ... 23:59.
constexpr bool IsClockTime(const TDateTimeRec& r) { return r.hour >= 0 && r.hour <= 23 && r.minute >= 0 && r.minute <= 59; }

} // namespace tovex
