#include "calendar/DateText.h"
#include "calendar/JulianDay.h"
#include "calendar/MCalendarBase.h"
#include "calendar/TimeScale.h"

#include <gtest/gtest.h>

namespace tovex {
namespace {

using Kind = MCalendarBase::EventKind;

// Days from J2000 of a date at 00:00 (Beijing), and the date of a day number.
double daysOf(int year, int month, int day)
{
    return ToJulianDay(year, month, day) - kJ2000;
}
std::string dateOf(int dayNumber)
{
    return FormatDate(JulianDayToRec(dayNumber + kJ2000));
}

TEST(CalendarBase, RegimesOfCalc)
{
    MCalendarBase base;
    // Mean 朔: a new moon near 300-06-01 falls on JD 1830788.
    EXPECT_EQ(base.Calc(daysOf(300, 6, 1), Kind::NewMoon) + kJ2000, 1830788);
    EXPECT_EQ(dateOf(base.Calc(daysOf(300, 6, 1), Kind::NewMoon)), "300-06-04");
    // Mean 气: the March term of 1000 (Julian calendar).
    EXPECT_EQ(dateOf(base.Calc(daysOf(1000, 3, 12), Kind::Term)), "1000-03-17");
    // Modern theory before the mean tables: 春分 of -500 (shown as 501 BC).
    EXPECT_EQ(dateOf(base.Calc(daysOf(-500, 3, 6), Kind::Term)), "-501-03-11");
    // Modern theory after 1960.
    EXPECT_EQ(dateOf(base.Calc(daysOf(2024, 2, 1), Kind::Term)), "2024-02-04");
    EXPECT_EQ(dateOf(base.Calc(daysOf(2000, 1, 1), Kind::NewMoon)), "2000-01-07");
}

// A mean new moon computed on JD 1683460 is kept on the next day.
TEST(CalendarBase, MeanNewMoonMovedADay)
{
    MCalendarBase base;
    double estimate = 1683460 - kJ2000 - 10;
    EXPECT_EQ(base.Calc(estimate, Kind::NewMoon) + kJ2000, 1683461);
}

TEST(CalendarBase, CorrectionsMoveTheLowPrecisionDay)
{
    // The corrected regime starts at JD 1947168 - 14 (new moons) and
    // 2322147.76 - 7 (terms); correction k applies to the k-th event after it.
    MCalendarBase plain("", ""); // without corrections
    double newMoonAt = 1947168 - 14 - kJ2000 + 2;  // first lunation of the regime
    double termAt = 2322147.76 - 7 - kJ2000 + 1;  // first term of the regime
    int moon = plain.Calc(newMoonAt, Kind::NewMoon);
    int term = plain.Calc(termAt, Kind::Term);
    // The low-precision day of that new moon: JD 1947169 (619-01-22), a day
    // after the month start the calendar of the time issued (JD 1947168).
    EXPECT_EQ(moon + kJ2000, 1947169);
    MCalendarBase later("1", "2");
    EXPECT_EQ(later.Calc(newMoonAt, Kind::NewMoon), moon + 1);
    EXPECT_EQ(later.Calc(termAt, Kind::Term), term - 1);
    // The next event has no character: it counts as '0'.
    EXPECT_EQ(later.Calc(newMoonAt + 29.5306, Kind::NewMoon), plain.Calc(newMoonAt + 29.5306, Kind::NewMoon));
    // Low precision and modern theory agree within a day around 1900.
    EXPECT_NEAR(plain.Calc(daysOf(1900, 3, 15), Kind::Term), DayNumber(MCalendarBase::TermHigh(-99 * kTwoPi)), 1);
}

TEST(CalendarBase, ExpandRuns)
{
    EXPECT_EQ(MCalendarBase::Expand(""), "");
    EXPECT_EQ(MCalendarBase::Expand("J1t"), "00102");
    EXPECT_EQ(MCalendarBase::Expand("ja2"), "010100000000012");
    EXPECT_EQ(MCalendarBase::Expand("F"), std::string(10, '0'));
    EXPECT_EQ(MCalendarBase::Expand("AB"), std::string(110, '0'));
    EXPECT_EQ(MCalendarBase::Expand("hgl"), "00100100010000000002");
    EXPECT_EQ(MCalendarBase::Expand("IHGsrqponmkihfedcb"),
              "000" "0000" "00000" "002" "0002" "00002" "000002" "0000002" "00000002" "000000002" "01" "001"
              "001001" "00001" "000001" "0000001" "00000001" "000000001");
    MCalendarBase base("C1", "E");
    EXPECT_EQ(base.NewMoonCorr(), std::string(40, '0') + "1");
    EXPECT_EQ(base.TermCorr(), std::string(20, '0'));
}

} // namespace
} // namespace tovex
