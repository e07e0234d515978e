#include "calendar/DateText.h"
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace tovex {
namespace {

struct Lunar {
    int year, month, day;
    bool leap;
    int monthDays;
};

class LunarCalendar : public ::testing::Test {
protected:
    MYiDateEx cal;

    Lunar toLunar(int y, int m, int d)
    {
        TDateTimeRec lunar;
        int days = 0;
        bool leap = cal.SolarToLunar(TDateTimeRec{static_cast<std::int16_t>(y), static_cast<std::int16_t>(m),
                                                  static_cast<std::int16_t>(d), 0, 0},
                                     lunar, days);
        return {lunar.year, lunar.month, lunar.day, leap, days};
    }
    // "" when the lunar date does not exist.
    std::string toSolar(int y, int m, int d, bool leap)
    {
        TDateTimeRec civil;
        std::string message;
        if (!cal.LunarToSolar(TDateTimeRec{static_cast<std::int16_t>(y), static_cast<std::int16_t>(m),
                                           static_cast<std::int16_t>(d), 0, 0},
                              civil, leap, message)) {
            EXPECT_EQ(message, MYiDateEx::kNoSuchLunarDateMessage);
            return "";
        }
        return FormatDate(civil);
    }
};

TEST_F(LunarCalendar, SolarToLunar)
{
    struct Case {
        int y, m, d;
        Lunar want;
    };
    const Case cases[] = {
        {2024, 2, 10, {2024, 1, 1, false, 29}},
        {2024, 2, 9, {2023, 12, 30, false, 30}},
        {2000, 1, 1, {1999, 11, 25, false, 30}},
        {2023, 3, 22, {2023, 2, 1, true, 29}},
        {2023, 3, 21, {2023, 2, 30, false, 30}},
        {2025, 7, 25, {2025, 6, 1, true, 29}},
        {2033, 12, 22, {2033, 11, 1, true, 29}},
        {2034, 1, 20, {2033, 12, 1, false, 30}},
    };
    for (const Case& c : cases) {
        Lunar got = toLunar(c.y, c.m, c.d);
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(got.year, c.want.year);
        EXPECT_EQ(got.month, c.want.month);
        EXPECT_EQ(got.day, c.want.day);
        EXPECT_EQ(got.leap, c.want.leap);
        EXPECT_EQ(got.monthDays, c.want.monthDays);
    }
}

TEST_F(LunarCalendar, LayoutOfALeapYear)
{
    const TYearLayout& y = cal.CalcYear(static_cast<int>(ToJulianDay(2023, 3, 22) + 0.5 - kJ2000));
    EXPECT_EQ(y.LeapIndex, 4);
    const std::array<int, 14> numbers = {11, 12, 1, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(y.MonthNo, numbers);
    EXPECT_EQ(&y, &cal.Layout());
}

TEST_F(LunarCalendar, LunarToSolar)
{
    EXPECT_EQ(toSolar(2023, 2, 1, true), "2023-03-22");
    EXPECT_EQ(toSolar(2023, 2, 1, false), "2023-02-20");
    EXPECT_EQ(toSolar(2024, 2, 30, false), "2024-04-08");
    EXPECT_EQ(toSolar(2024, 1, 1, false), "2024-02-10");
    EXPECT_EQ(toSolar(2023, 12, 30, false), "2024-02-09");
    EXPECT_EQ(toSolar(1999, 11, 25, false), "2000-01-01");
    EXPECT_EQ(toSolar(2033, 11, 1, true), "2033-12-22");
    // Dates that do not exist: a leap month the year lacks, day 30 of a short month.
    EXPECT_EQ(toSolar(2024, 6, 1, true), "");
    EXPECT_EQ(toSolar(2024, 1, 30, false), "");
    EXPECT_EQ(toSolar(2024, 14, 1, false), "");
}

TEST_F(LunarCalendar, LunarToSolarKeepsTheClockAndLeavesFailuresUntouched)
{
    TDateTimeRec civil{1, 2, 3, 4, 5};
    std::string message;
    ASSERT_TRUE(cal.LunarToSolar(TDateTimeRec{2024, 1, 1, 23, 45}, civil, false, message));
    EXPECT_EQ(FormatMoment(civil), "2024-02-10 23:45");
    TDateTimeRec lunar;
    cal.SolarToLunar(civil, lunar);
    EXPECT_EQ(lunar, (TDateTimeRec{2024, 1, 1, 23, 45}));

    const TDateTimeRec before = civil;
    EXPECT_FALSE(cal.LunarToSolar(TDateTimeRec{2024, 6, 1, 8, 0}, civil, true, message));
    EXPECT_EQ(civil, before);
}

// The search day by day: from the civil date with the same numbers up to 180
// days in the direction the ordering key gives, then the other way. The
// month-wise walk must find the same day.
std::string searchDayByDay(MYiDateEx& cal, const TDateTimeRec& lunar, bool leap)
{
    auto key = [](const TDateTimeRec& r, bool l) {
        return static_cast<int>(std::floor(29.5 * r.month)) + 354 * r.year + r.day + (l ? 30 : 0);
    };
    const double start =
        ToJulianDay(lunar.year, lunar.month, lunar.month == 2 ? std::min<int>(lunar.day, 28) : lunar.day) + 0.5;
    TDateTimeRec got;
    bool gotLeap = cal.SolarToLunar(JulianDayToRec(start), got);
    const int step = key(lunar, leap) >= key(got, gotLeap) ? 1 : -1;
    for (int direction : {step, -step}) {
        double j = start;
        for (int i = 0; i <= 180; ++i, j += direction) {
            gotLeap = cal.SolarToLunar(JulianDayToRec(j), got);
            if (got.year == lunar.year && got.month == lunar.month && got.day == lunar.day && gotLeap == leap)
                return FormatDate(JulianDayToRec(j));
        }
    }
    return "";
}

TEST_F(LunarCalendar, LunarToSolarFindsWhatTheDayByDaySearchFinds)
{
    // Years of every regime: ancient rules with thirteenth and post-ninth
    // months, mean new moons, the renumbered periods, corrected and modern.
    const int years[] = {-2000, -721, -720, -500, -300, -221, -220, -150, -104, -103, 10, 22, 238, 500,
                         690, 700, 761, 762, 1200, 1645, 1900, 2023, 2057, 9998};
    for (int year : years) {
        for (int month = 1; month <= 13; ++month) {
            for (int day : {1, 15, 29, 30}) {
                for (bool leap : {false, true}) {
                    const TDateTimeRec lunar{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                                             static_cast<std::int16_t>(day), 0, 0};
                    ASSERT_EQ(toSolar(year, month, day, leap), searchDayByDay(cal, lunar, leap))
                        << year << "-" << month << "-" << day << (leap ? " leap" : "");
                }
            }
        }
    }
}

TEST_F(LunarCalendar, EveryDayConvertsBack)
{
    // Stretches of every regime where each lunar date names one day: the
    // 春秋 and 战国 rules with their thirteenth months, mean new moons, the
    // renumbered 9-23, the calendar reform, the last years.
    const std::pair<int, int> ranges[] = {{-720, -680}, {-420, -380}, {-100, -80}, {8, 22}, {1580, 1584}, {9990, 9999}};
    for (auto [from, to] : ranges) {
        for (double jd = ToJulianDay(from, 1, 1) + 0.5; jd < ToJulianDay(to + 1, 1, 1); ++jd) {
            const TDateTimeRec day = JulianDayToRec(jd);
            TDateTimeRec lunar, back;
            int monthDays = 0;
            const bool leap = cal.SolarToLunar(day, lunar, monthDays);
            ASSERT_TRUE(lunar.day >= 1 && lunar.day <= monthDays && (monthDays == 29 || monthDays == 30))
                << FormatDate(day);
            std::string message;
            ASSERT_TRUE(cal.LunarToSolar(lunar, back, leap, message)) << FormatDate(day);
            ASSERT_EQ(FormatDate(back), FormatDate(day));
        }
    }
}

TEST_F(LunarCalendar, RenumberedPeriods)
{
    // 9-23 and 237-239: the month holding the winter solstice is numbered 12
    // and the one after it 1; the months beginning on JD 1729794 and 1808699
    // are both 12.
    for (double jd : {1729794.0, 1808699.0}) {
        TDateTimeRec civil = JulianDayToRec(jd);
        TDateTimeRec lunar;
        cal.SolarToLunar(civil, lunar);
        EXPECT_EQ(lunar.month, 12) << FormatDate(civil);
        EXPECT_EQ(lunar.day, 1) << FormatDate(civil);
    }
    struct Case {
        int y, m, d;
        int lunarYear, month;
        bool leap;
    };
    const Case cases[] = {
        {10, 10, 27, 10, 10, true}, // 9-23: a leap 10 ...
        {10, 11, 25, 10, 11, false}, // ... then 11 ...
        {10, 12, 25, 10, 12, false}, // ... and the winter solstice month is 12
        {11, 1, 24, 11, 1, false},
        {23, 12, 2, 23, 12, false}, // JD 1729794: 12 as the month after it
        {24, 1, 1, 23, 12, false},
        // 689-700: the winter solstice month is 正月, the next 十二月, the 寅
        // month 一月.
        {691, 11, 26, 692, 1, false},
        {691, 12, 25, 691, 12, false},
        {692, 1, 24, 692, 1, false},
        {761, 12, 2, 762, 1, false}, // 761-762: the 子 month becomes month 1 of 762
        {762, 3, 30, 762, 5, false},
        {762, 4, 29, 762, 4, false}, // and the old numbering returns with a second 4
    };
    for (const Case& c : cases) {
        Lunar l = toLunar(c.y, c.m, c.d);
        EXPECT_EQ(l.year, c.lunarYear) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(l.month, c.month) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(l.leap, c.leap) << c.y << "-" << c.m << "-" << c.d;
    }
    // The month after the leap 10 of 10 lies ahead of the civil date 10-11-01
    // although the ordering key points back: it is found all the same.
    EXPECT_EQ(toSolar(10, 11, 1, false), "10-11-25");
    // Under the 秦汉 rule a year opens with month 10; an ancient year may have a
    // thirteenth month (春秋 and 战国 rules) or a second month 10.
    bool sawThirteen = false;
    for (int y = -700; y < -400 && !sawThirteen; ++y)
        sawThirteen = toSolar(y, 13, 1, false) != "";
    EXPECT_TRUE(sawThirteen);
}

TEST(LunarNames, ChineseNumber)
{
    const std::pair<int, const char*> cases[] = {
        {1, "一"}, {9, "九"}, {10, "十"}, {13, "十三"}, {20, "二十"}, {21, "廿一"}, {25, "廿五"},
        {30, "三十"}, {31, "三一"}, {99, "九九"}, {100, "一○○"}, {2024, "二○二四"}, {0, "○○○○"},
        {-5, "前五"}, {-15, "前一五"}, {-120, "前一二○"}, {9999, "九九九九"},
    };
    for (auto [n, text] : cases)
        EXPECT_EQ(MYiDateEx::ChineseNumber(n), text) << n;
}

TEST(LunarNames, MonthAndDayNames)
{
    EXPECT_EQ(MYiDateEx::LunarMonthName(1, false), "正月");
    EXPECT_EQ(MYiDateEx::LunarMonthName(1, true), "闰正月");
    EXPECT_EQ(MYiDateEx::LunarMonthName(2, true), "闰二月");
    EXPECT_EQ(MYiDateEx::LunarMonthName(11, false), "十一月");
    EXPECT_EQ(MYiDateEx::LunarMonthName(13, false), "十三月");
    EXPECT_EQ(MYiDateEx::LunarDayName(1), "初一");
    EXPECT_EQ(MYiDateEx::LunarDayName(10), "初十");
    EXPECT_EQ(MYiDateEx::LunarDayName(11), "十一");
    EXPECT_EQ(MYiDateEx::LunarDayName(20), "二十");
    EXPECT_EQ(MYiDateEx::LunarDayName(25), "廿五");
    EXPECT_EQ(MYiDateEx::LunarDayName(30), "三十");
}

} // namespace
} // namespace tovex
