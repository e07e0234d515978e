/*
 * Checks the four pillars computed by MYiDateEx and the helpers around them. Pillars are numbers 0
 * to 59, shown through PillarName, where 0 is 癸亥 and 1 is 甲子. FourPillars takes its year and month
 * from the first moment, its day and hour from the second, and a mode that decides the day and
 * hour from 23:00 on.
 */
#include "calendar/DateText.h"
#include "calendar/GanZhi.h"
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"

#include <gtest/gtest.h>

namespace tovex {
namespace {

std::string names(const TFourPillars& p)
{
    return PillarName(p.year) + " " + PillarName(p.month) + " " + PillarName(p.day) + " " + PillarName(p.hour);
}

TEST(Pillars, FourPillarsOfMoments)
{
    struct Case {
        TDateTimeRec moment;
        const char* want;
    };
    const Case cases[] = {
        {{2024, 2, 4, 16, 26}, "癸卯 乙丑 戊戌 庚申"}, // a minute before 立春 16:27
        {{2024, 2, 4, 16, 27}, "甲辰 丙寅 戊戌 庚申"},
        {{2000, 1, 1, 12, 0}, "己卯 丙子 戊午 戊午"},
        {{1984, 2, 5, 0, 0}, "甲子 丙寅 己巳 甲子"},
    };
    MYiDateEx cal;
    for (const Case& c : cases)
        EXPECT_EQ(names(cal.FourPillars(c.moment, c.moment, kZiNextDayNextHour)), c.want) << FormatMoment(c.moment);
}

// Year and month pillars change at the minute each jie term is shown at
// (rounded to the minute), whatever the seconds of its instant.
TEST(Pillars, YearAndMonthChangeAtTheMinuteOfTheJieTerm)
{
    MYiDateEx cal;
    for (int year = 1900; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            TDateTimeRec term;
            cal.TermOfMonth(year, month, true, term);
            // One minute earlier (1/1440 of a day), so the two moments sit on either side of the
            // term's displayed minute.
            const TDateTimeRec before = JulianDayToRec(RecToJulianDay(term) - 1.0 / 1440);
            const TFourPillars at = cal.FourPillars(term, term, 0);
            const TFourPillars prev = cal.FourPillars(before, before, 0);
            ASSERT_EQ(FormatMoment(at.jie[0]), FormatMoment(term));
            // Each jie moves the month branch on by one modulo 12 and the month pillar by one
            // modulo 60, but only the jie of month 2 starts a new pillar year.
            ASSERT_EQ(at.monthBranch, (prev.monthBranch + 1) % 12) << FormatMoment(term);
            ASSERT_EQ(at.month, (prev.month + 1) % 60) << FormatMoment(term);
            ASSERT_EQ(at.year, month == 2 ? (prev.year + 1) % 60 : prev.year) << FormatMoment(term);
        }
    }
}

TEST(Pillars, ZiHourModes)
{
    const TDateTimeRec late{2024, 2, 4, 23, 30};
    // At 23:30 on a 戊戌 day, the day is either 戊戌 or the next day, 己亥, and the 子 hour takes its
    // stem from either day: 甲子 follows a 己 day and 壬子 follows a 戊 day.
    const std::pair<int, const char*> cases[] = {
        {kZiNextDayNextHour, "己亥 甲子"},
        {kZiNextDayCurrentHour, "己亥 壬子"},
        {kZiCurrentDayNextHour, "戊戌 甲子"},
        {kZiCurrentDayCurrentHour, "戊戌 壬子"},
    };
    MYiDateEx cal;
    for (auto [mode, want] : cases) {
        TFourPillars p = cal.FourPillars(late, late, mode);
        EXPECT_EQ(PillarName(p.day) + " " + PillarName(p.hour), want) << mode;
    }
    // Before 23:00 the mode changes nothing.
    const TDateTimeRec evening{2024, 2, 4, 22, 59};
    for (int mode = 0; mode < 4; ++mode)
        EXPECT_EQ(names(cal.FourPillars(evening, evening, mode)), "甲辰 丙寅 戊戌 癸亥");
}

TEST(Pillars, YearAndMonthFromOneMomentDayAndHourFromTheOther)
{
    MYiDateEx cal;
    // Year and month come from 16:30, after 立春 at 16:27; day and hour come from 16:10, which is
    // still the 申 hour 庚申.
    TFourPillars p = cal.FourPillars(TDateTimeRec{2024, 2, 4, 16, 30}, TDateTimeRec{2024, 2, 4, 16, 10}, 0);
    EXPECT_EQ(names(p), "甲辰 丙寅 戊戌 庚申");
    EXPECT_EQ(p.pillarYear, 2024);
    EXPECT_EQ(FormatMoment(p.jie[0]), "2024-02-04 16:27");
    EXPECT_EQ(p.monthBranch, 3);
    p = cal.FourPillars(TDateTimeRec{2024, 1, 20, 10, 0}, TDateTimeRec{2024, 1, 20, 10, 0}, 0);
    // Before 立春 the pillar year is still the previous civil year.
    EXPECT_EQ(p.pillarYear, 2023);
}

TEST(Pillars, TenMinutePillar)
{
    MYiDateEx cal;
    // 甲子 hour of a 己 day begins at 23:00: its first ten minutes are 甲子,
    // the block from 00:50 乙亥 ... and 01:00 starts the 丑 hour again at 子.
    struct Case {
        TDateTimeRec moment;
        const char* hour;
        const char* tenMinute;
    };
    // Each ten-minute block moves one pillar on from the hour pillar: 00:55 lies in the twelfth
    // block after 23:00, so 甲子 plus 11 gives 乙亥.
    const Case cases[] = {
        {{2024, 2, 4, 23, 5}, "甲子", "甲子"},
        {{2024, 2, 4, 23, 15}, "甲子", "乙丑"},
        {{2024, 2, 5, 0, 55}, "甲子", "乙亥"},
        {{2024, 2, 5, 1, 0}, "乙丑", "丙子"},
    };
    for (const Case& c : cases) {
        TFourPillars p = cal.FourPillars(c.moment, c.moment, 0);
        EXPECT_EQ(PillarName(p.hour), c.hour) << FormatMoment(c.moment);
        EXPECT_EQ(PillarName(p.tenMinute), c.tenMinute) << FormatMoment(c.moment);
    }
}

TEST(Pillars, NumbersAndDayPillar)
{
    EXPECT_EQ(MYiDateEx::GanZhiNumber(1, 1), 1);
    // Stem and branch count modulo 10 and 12, so stem 0 with branch 2 gives the n with n % 10 = 0
    // and n % 12 = 2, which is 50.
    EXPECT_EQ(MYiDateEx::GanZhiNumber(0, 2), 50);
    EXPECT_EQ(MYiDateEx::GanZhiNumber(0, 0), 0);
    EXPECT_EQ(MYiDateEx::GanZhiNumber(9, 11), 59);
    EXPECT_EQ(MYiDateEx::GanZhiNumber(0, 12), 0);
    EXPECT_EQ(PillarName(0), "癸亥");
    MYiDateEx cal;
    // 55 is 戊午, the same day pillar as the 2000-01-01 noon case above, so 23:59 does not move the
    // day here.
    EXPECT_EQ(cal.DayGanZhi(TDateTimeRec{2000, 1, 1, 23, 59}), 55);
    EXPECT_EQ(cal.WeekDay(TDateTimeRec{2000, 1, 1, 0, 0}), 6);
    // Every pair of stem and branch of the same parity, back and forth.
    for (int n = 0; n < 60; ++n)
        EXPECT_EQ(MYiDateEx::GanZhiNumber(n % 10, n % 12), n);
}

TEST(Pillars, LocalTime)
{
    MYiDateEx cal;
    TDateTimeRec r{2024, 11, 3, 12, 0};
    // At 120 degrees, mode 2 changes nothing and returns 0; mode 1 applies the sundial correction
    // and returns it in seconds.
    EXPECT_EQ(cal.ToLocalTime(120.0F, r, 2), 0);
    EXPECT_EQ(FormatMoment(r), "2024-11-03 12:00");
    int e = cal.ToLocalTime(120.0F, r, 1);
    EXPECT_NEAR(e, 16 * 60 + 25, 30); // the sundial is about 16.4 minutes ahead
    EXPECT_EQ(r.hour, 12);
    EXPECT_EQ(r.minute, 16); // 987 s: 16 minutes, the 27 seconds dropped
    // West of 120 degrees the clock goes back four minutes per degree.
    TDateTimeRec west{2024, 6, 1, 12, 0};
    // 30 degrees west is 120 minutes back, so 12:00 becomes 10:00; 15 degrees east carries 23:30
    // past midnight.
    cal.ToLocalTime(90.0F, west, 2);
    EXPECT_EQ(FormatMoment(west), "2024-06-01 10:00");
    TDateTimeRec east{2024, 6, 1, 23, 30};
    cal.ToLocalTime(135.0F, east, 2);
    EXPECT_EQ(FormatMoment(east), "2024-06-02 00:30");
}

TEST(Pillars, RoundTo)
{
    EXPECT_EQ(MYiDateEx::RoundTo(2.5, 0), 2);
    EXPECT_EQ(MYiDateEx::RoundTo(2.51, 0), 3);
    EXPECT_DOUBLE_EQ(MYiDateEx::RoundTo(1.2345, 2), 1.23);
    EXPECT_DOUBLE_EQ(MYiDateEx::RoundTo(-1.25, 1), -1.3);
    EXPECT_DOUBLE_EQ(MYiDateEx::RoundTo(116.46, 1), 116.5);
}

} // namespace
} // namespace tovex
