#pragma once
#include "calendar/DateTime.h"
#include "calendar/MCalendarBase.h"
#include "calendar/SolarTerms.h"

#include <array>

namespace tovex {

// The calendar object every date-computing part of the program owns: the
// conversions of the time-scale layer, the solar terms to the minute, and
// (built on MCalendarBase) the days of terms and new moons of the lunar
// calendar. Records are Beijing civil time, astronomical years. An instance
// must not serve two computations at once.
class MYiDateEx : public MCalendarBase {
public:
    MYiDateEx() = default;

    // Julian day of a record (the instant hh:mm:01) and back, rounded to the minute.
    double ToJulianDay(const TDateTimeRec& rec) const;
    void FromJulianDay(double jd, TDateTimeRec& rec) const;
    bool IsValidDate(const TDateTimeRec& rec) const;
    void NextDay(TDateTimeRec& rec) const;
    int WeekDay(const TDateTimeRec& rec) const; // 0 = Sunday ... 6 = Saturday

    // Beijing civil Julian day of the instant at which the Sun's apparent
    // longitude reaches the term at angleDeg degrees counted from the March
    // equinox of the year (-75 = 小寒 of January, -45 = 立春, 270 = 冬至 of
    // December), from the accurate series.
    static double TermInstant(int year, int angleDeg);

    // Instant, rounded to the minute, of the jie (isJie) or qi term of a
    // Gregorian month: month 1 gives 小寒 / 大寒 ... month 12 大雪 / 冬至.
    void TermOfMonth(int year, int month, bool isJie, TDateTimeRec& out) const;

    // The jie term at or before the moment, the qi term after it and the next
    // jie term (out[0], out[1], out[2], rounded to the minute). Returns the
    // earthly branch of the sexagenary month: 1 = 子 ... 11 = 戌, 0 = 亥.
    int JieBracket(const TDateTimeRec& moment, std::array<TDateTimeRec, 3>& out) const;

    // The solar terms whose minute falls in the Gregorian year, in time order,
    // closed by an entry of year kTermListEnd. Returns the number of terms: 24,
    // fewer at the limits of the supported years.
    int YearTerms(int year, TTermList& out) const;
};

} // namespace tovex
