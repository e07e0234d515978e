/*
 * Converts dates with clock times to Julian days and back. The return path works in whole days and
 * undoes the Gregorian offset for days from the reform on. Records go to a Julian day at one
 * second past their minute and come back rounded to the minute. The weekday, month-length,
 * validity and next-day helpers build on that round trip.
 */
#include "calendar/JulianDay.h"

#include <cmath>
#include <limits>

namespace tovex {

namespace {

// A whole-valued double as int, saturated so that absurd input stays defined.
std::int32_t toInt(double v)
{
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Written as a negated comparison so that NaN, which fails every comparison, takes this
    // branch.
    if (!(v >= lo)) // also NaN
        return std::numeric_limits<std::int32_t>::min();
    if (v > hi)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

} // namespace

double ToJulianDay(int year, int month, double day)
{
    double y = year;
    double m = month;
    // Decided on the date as given, before January and February move to the
    // previous year: 1582-10-15 and later are Gregorian.
    bool gregorian = 372 * y + 31 * m + std::floor(day) >= 588829;
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    double n = 0;
    if (gregorian) {
        double c = std::trunc(y / 100);
        // Gregorian offset from the century of the shifted year. Example: 2000-01-01 becomes year
        // 1999, month 13, so c = 19 and n = 2 - 19 + 4 = -13. The sum is then 2452653 + 428 + 1 -
        // 13 - 1524.5 = 2451544.5.
        n = 2 - c + std::trunc(c / 4);
    }
    return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + day + n - 1524.5;
}

double ToJulianDay(const TDateParts& p)
{
    double dayFraction = ((p.second / 60.0 + p.minute) / 60 + p.hour) / 24;
    return ToJulianDay(p.year, p.month, p.day + dayFraction);
}

TDateParts FromJulianDay(double jd)
{
    // d is the whole day starting at midnight, and f is the fraction of it elapsed.
    double d = std::floor(jd + 0.5);
    double f = jd + 0.5 - d;
    // 2299161 is floor(2299160.5 + 0.5), the day of 1582-10-15 as ToJulianDay gives it. From that
    // day on, the Gregorian offset is removed.
    if (d >= 2299161) {
        double c = std::floor((d - 1867216.25) / 36524.25);
        d += 1 + c - std::floor(c / 4);
    }
    d += 1524;
    double year = std::floor((d - 122.1) / 365.25);
    d -= std::floor(365.25 * year);
    double month = std::floor(d / 30.601);
    d -= std::floor(30.601 * month);
    TDateParts p;
    p.day = toInt(d);
    // Months 14 and 15 are January and February, counted at the end of the previous year, so they
    // move to month 1 or 2 of the next year.
    if (month > 13) {
        p.month = toInt(month - 13);
        p.year = toInt(year - 4715);
    } else {
        p.month = toInt(month - 1);
        p.year = toInt(year - 4716);
    }
    f *= 24;
    double hour = std::floor(f);
    f = 60 * (f - hour);
    double minute = std::floor(f);
    p.hour = toInt(hour);
    p.minute = toInt(minute);
    p.second = toInt(std::trunc(60 * (f - minute)));
    return p;
}

double RecToJulianDay(const TDateTimeRec& r)
{
    // The extra 1/60 of a minute places the instant at hh:mm:01. A floor-based conversion back
    // therefore lands in minute mm, not a hair before it.
    return ToJulianDay(r.year, r.month, r.day + ((1.0 / 60 + r.minute) / 60 + r.hour) / 24);
}

TDateTimeRec JulianDayToRec(double jd)
{
    TDateParts p = FromJulianDay(jd);
    // Example: for 10:20:45, jd - 45 s + 60 s + 5 s is 10:21:05, which truncates to 10:21. The 5 s
    // keep the recomputation from falling back to 10:20:59.
    if (p.second > 30) // drop the seconds, add a minute and five seconds of margin
        p = FromJulianDay(jd - p.second / 86400.0 + 1.0 / 1440 + 1.0 / 17280);
    TDateTimeRec r;
    r.year = static_cast<std::int16_t>(p.year);
    r.month = static_cast<std::int16_t>(p.month);
    r.day = static_cast<std::int16_t>(p.day);
    r.hour = static_cast<std::int16_t>(p.hour);
    r.minute = static_cast<std::int16_t>(p.minute);
    return r;
}

int WeekDay(const TDateTimeRec& rec)
{
    TDateTimeRec noon = rec;
    noon.hour = 12;
    noon.minute = 0;
    // Noon makes the floor the date's own integer day whatever the record's clock time. Example:
    // 2000-01-01 gives (2451545 + 1) mod 7 = 6, Saturday.
    double w = std::fmod(std::floor(RecToJulianDay(noon)) + 1, 7.0);
    // fmod keeps the sign of a negative day, so 7 is added back.
    return toInt(w < 0 ? w + 7 : w);
}

int CivilMonthDays(int year, int month)
{
    const bool december = month == 12;
    const TDateTimeRec first{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), 1, 12, 1};
    const TDateTimeRec next{static_cast<std::int16_t>(december ? year + 1 : year),
                            static_cast<std::int16_t>(december ? 1 : month + 1), 1, 12, 1};
    // The two instants lie a whole number of days apart; rounding keeps a
    // difference that falls a hair short of it from losing a day.
    return static_cast<int>(std::lround(RecToJulianDay(next) - RecToJulianDay(first)));
}

bool IsValidDate(const TDateTimeRec& rec)
{
    if (rec.month < 1 || rec.month > 12 || rec.day < 1)
        return false;
    int day = rec.day;
    if (rec.year == 1582 && rec.month == 10) {
        if (day >= 5 && day <= 14)
            return false;
        // Days 15 to 31 of that month are shifted onto 5 to 21 so they can be compared with its
        // length.
        if (day >= 15)
            day -= 10; // October 1582 has 21 days
    }
    return CivilMonthDays(rec.year, rec.month) >= day;
}

void NextDay(TDateTimeRec& rec)
{
    // The record's hh:mm:01 instant plus one day converts back to the same hour and minute.
    rec = JulianDayToRec(RecToJulianDay(rec) + 1);
}

int DayNumber(double daysFromJ2000)
{
    // Days from -0.5 up to but not including 0.5 give day 0; 0.5 gives day 1.
    return toInt(std::floor(daysFromJ2000 + 0.5));
}

} // namespace tovex
