#pragma once
#include "calendar/DateTime.h"

namespace tovex {

// Julian day: days counted from -4712-01-01 12:00, in the time scale of the
// date given (normally Beijing civil time). Dates before 1582-10-15 are in the
// Julian calendar, later ones in the Gregorian; 1582-10-05 ... 1582-10-14 do not
// exist. Pure arithmetic, defined for any finite input.

// Julian day of an astronomical year, month and day; the day may carry a
// fraction (day 1.5 is the 1st at 12:00).
double ToJulianDay(int year, int month, double day);
// The same with the clock time of the parts added as a fraction of the day.
double ToJulianDay(const TDateParts& parts);
// Calendar date and clock time (seconds truncated) of a Julian day.
TDateParts FromJulianDay(double jd);

// Julian day of a record, taken as the instant hh:mm:01.
double RecToJulianDay(const TDateTimeRec& rec);
// Record of a Julian day rounded to the minute: 31 seconds or more past a
// minute give the next minute.
TDateTimeRec JulianDayToRec(double jd);

// Day of the week of the record's date: 0 = Sunday ... 6 = Saturday.
int WeekDay(const TDateTimeRec& rec);
// Days of a civil month (month 1 ... 12): 28 ... 31, and 21 for October 1582.
int CivilMonthDays(int year, int month);
// Whether the record's year, month and day name an existing civil date.
bool IsValidDate(const TDateTimeRec& rec);
// The same clock time one day later, across month, year and calendar-reform
// boundaries.
void NextDay(TDateTimeRec& rec);

// Day number of a count of days from J2000: the day whose noon is nearest,
// floor(days + 0.5). Day 0 is 2000-01-01.
int DayNumber(double daysFromJ2000);

} // namespace tovex
