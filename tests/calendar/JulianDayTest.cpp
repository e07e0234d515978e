/*
 * Checks conversion between civil dates and Julian days both ways, using astronomical years and
 * the Julian calendar up to 1582-10-04, then the Gregorian from 1582-10-15. ToJulianDay takes a
 * fractional day, so day 1.5 is noon. FromJulianDay returns exact parts, while JulianDayToRec and
 * RecToJulianDay work on minute records and round to the nearest minute.
 */
#include "calendar/JulianDay.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tovex {
namespace {

TEST(JulianDay, KnownDates)
{
    EXPECT_DOUBLE_EQ(ToJulianDay(2000, 1, 1.5), 2451545.0);
    // Julian day 0 is noon of -4712-01-01, so day 1.5 of that month gives exactly 0.
    EXPECT_DOUBLE_EQ(ToJulianDay(-4712, 1, 1.5), 0.0);
    // The day after 1582-10-04 (Julian) is 1582-10-15 (Gregorian).
    EXPECT_DOUBLE_EQ(ToJulianDay(1582, 10, 4), 2299159.5);
    EXPECT_DOUBLE_EQ(ToJulianDay(1582, 10, 15), 2299160.5);
    // Year 0 is 1 BC and a leap year in the Julian calendar.
    EXPECT_DOUBLE_EQ(ToJulianDay(0, 3, 1) - ToJulianDay(0, 2, 28), 2.0);
    TDateParts p{1987, 6, 19, 12, 30, 0};
    // 2446966.0 is noon of 1987-06-19, and the extra half hour adds 0.5/24 of a day.
    EXPECT_DOUBLE_EQ(ToJulianDay(p), 2446966.0 + 0.5 / 24);
}

TEST(JulianDay, FromJulianDayKnownInstants)
{
    EXPECT_EQ(FromJulianDay(2299160.5), (TDateParts{1582, 10, 15, 0, 0, 0}));
    EXPECT_EQ(FromJulianDay(0.0), (TDateParts{-4712, 1, 1, 12, 0, 0}));
    // 0.1 of a day before midnight is 21:36, but the stored value lies a hair below it, and the
    // expected 21:35:59 shows that seconds are cut, not rounded.
    EXPECT_EQ(FromJulianDay(2299160.4), (TDateParts{1582, 10, 4, 21, 35, 59}));
    EXPECT_EQ(FromJulianDay(2451545.25), (TDateParts{2000, 1, 1, 18, 0, 0}));
}

// Every civil day of the supported range maps to a Julian day and back.
TEST(JulianDay, EveryDayRoundTrips)
{
    double first = ToJulianDay(kMinYear, 1, 1.5);
    double last = ToJulianDay(kMaxYear, 12, 31.5);
    // The record starts at noon, like first, so each step checks hour 12 and a whole-day round
    // trip.
    TDateTimeRec rec{static_cast<std::int16_t>(kMinYear), 1, 1, 12, 0};
    for (double jd = first; jd <= last; jd += 1) {
        TDateParts p = FromJulianDay(jd);
        ASSERT_EQ(p.year, rec.year) << jd;
        ASSERT_EQ(p.month, rec.month) << jd;
        ASSERT_EQ(p.day, rec.day) << jd;
        ASSERT_EQ(p.hour, 12) << jd;
        ASSERT_DOUBLE_EQ(ToJulianDay(p.year, p.month, p.day + 0.5), jd);
        NextDay(rec);
    }
    // One step past the last day of kMaxYear must land on 10000-01-01, which shows that no day was
    // skipped or repeated.
    EXPECT_EQ(rec, (TDateTimeRec{10000, 1, 1, 12, 0}));
}

TEST(JulianDay, RecordRoundsToTheMinute)
{
    double jd = RecToJulianDay(TDateTimeRec{2024, 2, 4, 16, 27});
    // Starting one second before 16:27:00, case s lands at s - 0.8 seconds past 16:27: 31 gives
    // 16:27:30.2, which rounds up to 16:28. The 0.2 keeps each instant off an exact half-minute.
    double minuteStart = jd - 1.0 / 86400;
    struct Case {
        int seconds;
        TDateTimeRec expected;
    };
    const Case cases[] = {
        {0, {2024, 2, 4, 16, 27}},  {30, {2024, 2, 4, 16, 27}}, {31, {2024, 2, 4, 16, 28}},
        {59, {2024, 2, 4, 16, 28}}, {60, {2024, 2, 4, 16, 28}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JulianDayToRec(minuteStart + (c.seconds + 0.2) / 86400), c.expected) << c.seconds;
    // Rounding up carries across the end of a year.
    EXPECT_EQ(JulianDayToRec(ToJulianDay(1999, 12, 31) + (86400 - 20) / 86400.0), (TDateTimeRec{2000, 1, 1, 0, 0}));
}

TEST(JulianDay, RecordRoundTrip)
{
    const TDateTimeRec recs[] = {{2024, 2, 4, 16, 27}, {-4712, 1, 1, 0, 0}, {9999, 12, 31, 23, 59},
                                 {1582, 10, 4, 23, 59}, {1582, 10, 15, 0, 0}, {0, 2, 29, 13, 7},
                                 {-119, 3, 5, 10, 30}};
    for (const auto& r : recs)
        EXPECT_EQ(JulianDayToRec(RecToJulianDay(r)), r) << r.year << "-" << r.month << "-" << r.day;
}

TEST(JulianDay, WeekDay)
{
    EXPECT_EQ(WeekDay(TDateTimeRec{2000, 1, 1, 0, 0}), 6);   // Saturday
    EXPECT_EQ(WeekDay(TDateTimeRec{2024, 2, 4, 23, 59}), 0); // Sunday, whatever the hour
    EXPECT_EQ(WeekDay(TDateTimeRec{1582, 10, 4, 0, 0}), 4);  // Thursday before the reform ...
    EXPECT_EQ(WeekDay(TDateTimeRec{1582, 10, 15, 0, 0}), 5); // ... Friday after it
    EXPECT_EQ(WeekDay(TDateTimeRec{-4712, 1, 1, 0, 0}), 1);  // Julian day 0 was a Monday
}

TEST(JulianDay, DateValidity)
{
    struct Case {
        TDateTimeRec rec;
        bool valid;
    };
    const Case cases[] = {
        {{1900, 2, 29, 0, 0}, false}, // Gregorian century
        {{2000, 2, 29, 0, 0}, true},  {{1500, 2, 29, 0, 0}, true}, // Julian leap year
        {{1582, 10, 4, 0, 0}, true},  {{1582, 10, 5, 0, 0}, false},  {{1582, 10, 10, 0, 0}, false},
        {{1582, 10, 14, 0, 0}, false}, {{1582, 10, 15, 0, 0}, true}, {{1582, 10, 31, 0, 0}, true},
        {{1582, 10, 32, 0, 0}, false}, {{2023, 4, 31, 0, 0}, false}, {{2023, 12, 31, 0, 0}, true},
        {{0, 2, 29, 0, 0}, true},     {{-1, 2, 29, 0, 0}, false},  {{2023, 13, 1, 0, 0}, false},
        {{2023, 1, 0, 0, 0}, false},
        // Last days of ancient months whose two month starts lie a hair
        // under a whole number of days apart in floating point.
        {{-4694, 4, 30, 0, 0}, true}, {{-4627, 7, 31, 0, 0}, true}, {{-1846, 9, 30, 0, 0}, true},
        {{-1846, 9, 31, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidDate(c.rec), c.valid) << c.rec.year << "-" << c.rec.month << "-" << c.rec.day;
}

TEST(JulianDay, NextDayCrossesBoundaries)
{
    struct Case {
        TDateTimeRec from, to;
    };
    const Case cases[] = {
        {{1582, 10, 4, 8, 15}, {1582, 10, 15, 8, 15}}, {{1999, 12, 31, 23, 59}, {2000, 1, 1, 23, 59}},
        {{2024, 2, 28, 0, 0}, {2024, 2, 29, 0, 0}},    {{1900, 2, 28, 0, 0}, {1900, 3, 1, 0, 0}},
        {{-1, 12, 31, 6, 0}, {0, 1, 1, 6, 0}},
    };
    // c is a copy, so NextDay can change it while the case table stays const.
    for (Case c : cases) {
        NextDay(c.from);
        EXPECT_EQ(c.from, c.to);
    }
}

TEST(JulianDay, DayNumber)
{
    // The cases round to the nearest day with halves going up: 0.5 gives 1, -0.5 gives 0 and -0.51
    // gives -1.
    EXPECT_EQ(DayNumber(0.0), 0);
    EXPECT_EQ(DayNumber(-0.5), 0);
    EXPECT_EQ(DayNumber(0.49), 0);
    EXPECT_EQ(DayNumber(0.5), 1);
    EXPECT_EQ(DayNumber(-0.51), -1);
}

TEST(JulianDay, AbsurdInputStaysDefined)
{
    // Values far outside any calendar need only return and give a non-negative hour; the record
    // conversion is called just to run it.
    for (double jd : {1e300, -1e300, 1e18, -1e18}) {
        TDateParts p = FromJulianDay(jd);
        (void)JulianDayToRec(jd);
        EXPECT_GE(p.hour, 0);
    }
    // Year and month at the int maximum, with a day of 1e300, must still give a finite Julian day.
    EXPECT_TRUE(std::isfinite(ToJulianDay(2147483647, 2147483647, 1e300)));
}

} // namespace
} // namespace tovex
