#include "chart/MTovexPan.h"

#include "SettingsFile.h"
#include "support/TypedMoment.h"
#include "chart/Hexagrams.h"
#include "chart/LuckPeriods.h"
#include "chart/StemBranch.h"
#include "chart/Trigrams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tovex {
namespace {

using test::Moment;

ChartRequest Birth(const std::string& moment, bool male = true)
{
    ChartRequest r;
    r.date = Moment(moment);
    r.male = male ? 1 : 0;
    return r;
}

std::string Pillars(const MTovexPan& pan)
{
    std::string s;
    for (int p : pan.NatalBlock().pillars)
        s += PillarName(p);
    return s;
}

class Engine : public testing::Test {
protected:
    void SetUp() override { pan.SetSettingsFile(settings.path()); }
    void Settings(const std::string& values) { settings.write("[set]\n" + values); }
    bool Run(const ChartRequest& r)
    {
        const bool ok = pan.Calculate(r);
        EXPECT_EQ(ok, pan.Message().empty()) << pan.Message();
        return ok;
    }

    SettingsFile settings;
    MTovexPan pan;
};

// 2000-01-01 12:00, a man, all settings 0. Pillars 己卯 丙子 戊午 戊午; a yin
// year before 立春, so the ganzhi year is 1999 and luck runs backward from the
// 大雪 of 1999-12-07 21:47: 24 d 14 h 13 min = 35413 min = 8 years (34560),
// 2 months (720) and 11 days (132): from 2000-01-01 to 2008-03-12, age 9.
TEST_F(Engine, HandWorkedChartWithDefaultSettings)
{
    ASSERT_TRUE(Run(Birth("2000-01-01 12:00")));
    EXPECT_EQ(pan.Settings(), ChartSettings{});
    EXPECT_EQ(Pillars(pan), "己卯丙子戊午戊午");
    std::int16_t pillars[4];
    pan.GetPillars(pillars);
    EXPECT_EQ(pillars[2], 55);
    const NatalBlock& b = pan.NatalBlock();
    EXPECT_EQ(b.pillarsCopy, b.pillars);
    EXPECT_EQ(b.ganzhiYear, 1999);
    EXPECT_EQ(b.soundElements[0], kEarth); // 城头土
    EXPECT_EQ(b.soundElements[1], kWater); // 涧下水

    TDateTimeRec birth;
    EXPECT_DOUBLE_EQ(pan.GetBirthMoment(birth), 2451545.0 + 1.0 / 86400);
    EXPECT_EQ(birth, Moment("2000-01-01 12:00"));
    EXPECT_EQ(pan.ChartMoment(), birth);
    EXPECT_DOUBLE_EQ(b.birthJd, pan.ClockJulianDay());

    EXPECT_EQ(pan.LunarDate().year, 1999);
    EXPECT_EQ(pan.LunarDate().month, 11);
    EXPECT_EQ(pan.LunarDate().day, 25);
    EXPECT_EQ(pan.LunarMonthDays(), 30);
    EXPECT_EQ(pan.Request().leap, 0);

    TDateTimeRec jie;
    pan.Calendar().FromJulianDay(b.jieBeforeJd, jie);
    EXPECT_EQ(FormatMoment(jie), "1999-12-07 21:47");
    pan.Calendar().FromJulianDay(b.jieAfterJd, jie);
    EXPECT_EQ(FormatMoment(jie), "2000-01-06 09:01");

    EXPECT_FALSE(pan.LuckForward());
    EXPECT_EQ(b.luckStart.age, 9);
    EXPECT_EQ(b.luckStart.referenceYear, 2000);
    EXPECT_EQ(b.luckStart.year, 2008);
    EXPECT_EQ(b.luckStart.month, 3);
    EXPECT_EQ(b.luckStart.day, 12);
    EXPECT_EQ(b.luckStart.lunarDate, 0);
    EXPECT_EQ(pan.LuckPillars()[0], 12); // 乙亥, one back from 丙子
    EXPECT_EQ(b.years[8].luckPillar, kNoLuckPillar);
    EXPECT_EQ(b.years[9].luckPillar, 12);

    EXPECT_EQ(b.former.lineString(), "111112"); // 天风姤
    EXPECT_EQ(b.later.lineString(), "111111");  // 乾为天
    EXPECT_EQ(b.verseNumbers[0], 2169);         // 100 + 2000 + 7 + 7 + 50 + 5
    EXPECT_EQ(b.verseNumbers[1], 2169);

    const DerivedTrigrams d = pan.DerivedTrigramsOfBirth();
    EXPECT_EQ(kNineNames[d.huaGong], "坎"); // winter
    EXPECT_EQ(pan.BirthSeason(), Season::Winter);

    const std::vector<std::string> ages = pan.FillAgeList();
    ASSERT_EQ(ages.size(), 105u);
    EXPECT_EQ(ages.front(), "1岁");
    EXPECT_EQ(ages.back(), "105岁");
    EXPECT_FALSE(pan.FlowCalculated());
}

TEST_F(Engine, RefusalsCarryTheirMessages)
{
    MYiDateEx cal;
    TDateTimeRec lastDay;
    cal.SolarToLunar(Moment("9999-12-31 23:30"), lastDay);
    lastDay.hour = 23;
    lastDay.minute = 30;

    struct Case {
        ChartRequest request;
        int zishi;
        const char* message;
    };
    auto lunar = [](int year, int month, int day, bool leap) {
        ChartRequest r;
        r.date = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), static_cast<std::int16_t>(day), 8, 0};
        r.lunar = 1;
        r.leap = leap ? 1 : 0;
        return r;
    };
    ChartRequest lunarLastDay = lunar(lastDay.year, lastDay.month, lastDay.day, false);
    lunarLastDay.date.hour = 23;
    lunarLastDay.date.minute = 30;
    ChartRequest hour24 = Birth("2023-02-28 10:00");
    hour24.date.hour = 24;
    ChartRequest feb29 = Birth("2023-02-28 10:00");
    feb29.date.day = 29;

    const Case cases[] = {
        {feb29, 0, "不存在这个日期"},
        {hour24, 0, "不存在这个日期"},
        {lunar(2024, 6, 1, true), 0, "不存在这个农历日期，无法转换到公历！"},
        {lunar(2024, 2, 30, true), 0, "不存在这个农历日期，无法转换到公历！"},
        {lunar(9999, 12, 29, false), 0, "时间越界，年份在-4712 到 9999之间"},
        {lunar(-4713, 1, 1, false), 0, "时间越界，年份在-4712 到 9999之间"},
        // A 23 h birth on the last day counted as the next day leaves the range;
        // the two texts differ by a space.
        {Birth("9999-12-31 23:30"), 0, "公、农历正常转换年份在-4712到9999之间"},
        {Birth("9999-12-31 23:30"), 1, "公、农历正常转换年份在-4712到9999之间"},
        {lunarLastDay, 0, "公、农历正常转换年份在-4712 到 9999之间"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Settings("zishi=" + std::to_string(c.zishi) + "\n");
        EXPECT_FALSE(pan.Calculate(c.request));
        EXPECT_EQ(pan.Message(), c.message);
    }
    // Counted as the same day, the last moment is accepted.
    Settings("zishi=2\n");
    EXPECT_TRUE(Run(Birth("9999-12-31 23:30")));
    EXPECT_TRUE(Run(lunarLastDay));
}

// A refused request leaves the previous chart whole: its request, dates, natal
// block and flow state; the next success clears the message.
TEST_F(Engine, ARefusalLeavesThePreviousChart)
{
    ASSERT_TRUE(Run(Birth("2000-01-01 12:00")));
    const NatalBlock before = pan.NatalBlock();
    ChartRequest bad = Birth("2023-02-28 10:00", false);
    bad.date.day = 29;
    bad.name = "other";
    EXPECT_FALSE(pan.Calculate(bad));
    EXPECT_EQ(pan.Message(), "不存在这个日期");
    EXPECT_TRUE(before == pan.NatalBlock());
    EXPECT_EQ(pan.ClockMoment(), Moment("2000-01-01 12:00"));
    EXPECT_EQ(pan.Request().male, 1);
    EXPECT_EQ(pan.FillAgeList().size(), 105u);
    EXPECT_FALSE(pan.FlowCalculated());
    EXPECT_TRUE(Run(Birth("2000-01-01 12:00")));
    EXPECT_TRUE(pan.Message().empty());
}

// 2024-02-04 23:30 (the civil day 戊戌, lunar 腊月廿五): the next day's 子 hour
// and day pillar 己亥 with 明日明时; the current day's with 今日今时.
TEST_F(Engine, ZiHourModesAt23)
{
    struct Case {
        int zishi;
        const char* pillars;
        int lunarDay;
    };
    const Case cases[] = {
        {0, "甲辰丙寅己亥甲子", 26},
        {1, "甲辰丙寅己亥壬子", 26},
        {2, "甲辰丙寅戊戌甲子", 25},
        {3, "甲辰丙寅戊戌壬子", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zishi);
        Settings("zishi=" + std::to_string(c.zishi) + "\n");
        ASSERT_TRUE(Run(Birth("2024-02-04 23:30")));
        EXPECT_EQ(Pillars(pan), c.pillars);
        EXPECT_EQ(pan.LunarDate().month, 12);
        EXPECT_EQ(pan.LunarDate().day, c.lunarDay);
        EXPECT_EQ(pan.ChartMoment(), Moment("2024-02-04 23:30")); // the day only moves for the pillars
    }
}

// The clock moment keeps the entered time; the chart moment moves by the
// longitude; the year and month pillars still follow the clock moment.
TEST_F(Engine, TimeModesMoveOnlyTheDayAndHourPillars)
{
    ChartRequest r = Birth("2024-02-04 17:10"); // 43 minutes after 立春 (16:27)
    r.longitude = 100;                          // 80 minutes west of 120°
    Settings("iDate=2\n");
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(pan.ClockMoment(), Moment("2024-02-04 17:10"));
    EXPECT_EQ(pan.ChartMoment(), Moment("2024-02-04 15:50"));
    EXPECT_EQ(Pillars(pan), "甲辰丙寅戊戌庚申"); // 甲辰 丙寅 although 15:50 is before 立春; hour 申

    Settings("iDate=1\n");
    ASSERT_TRUE(Run(r));
    TDateTimeRec expected = Moment("2024-02-04 17:10");
    MYiDateEx cal;
    const int eot = cal.ToLocalTime(100, expected, 1);
    EXPECT_LT(eot, -700); // about −14 minutes early in February
    EXPECT_EQ(pan.ChartMoment(), expected);
    EXPECT_EQ(pan.ClockMoment(), Moment("2024-02-04 17:10"));

    // At 87.6° in November true solar time takes 01:10 back to 23 h of the day
    // before; 明日明时 counts it as the entered day, 今日明时 as the day before.
    ChartRequest west = Birth("2024-11-03 01:10");
    west.longitude = 87.6f;
    Settings("iDate=1\nzishi=0\n");
    ASSERT_TRUE(Run(west));
    EXPECT_EQ(pan.ChartMoment().day, 2);
    EXPECT_EQ(pan.ChartMoment().hour, 23);
    EXPECT_EQ(PillarName(pan.NatalBlock().pillars[2]), "辛未");
    EXPECT_EQ(pan.LunarDate().day, 3); // 十月初三
    Settings("iDate=1\nzishi=2\n");
    ASSERT_TRUE(Run(west));
    EXPECT_EQ(PillarName(pan.NatalBlock().pillars[2]), "庚午");
    EXPECT_EQ(pan.LunarDate().day, 2);
}

TEST_F(Engine, LunarRequestsAndTheComputedLeapFlag)
{
    ChartRequest r;
    r.date = {2023, 2, 15, 7, 0};
    r.lunar = 1;
    r.leap = 1;
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(pan.ClockMoment(), Moment("2023-04-05 07:00"));
    EXPECT_EQ(pan.Request().leap, 1);
    EXPECT_EQ(pan.LunarDate().month, 2);
    EXPECT_EQ(pan.LunarDate().day, 15);

    r.leap = 0;
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(pan.ClockMoment(), Moment("2023-03-06 07:00"));
    EXPECT_EQ(pan.Request().leap, 0);

    // A Gregorian request in a leap month gets the flag too.
    ASSERT_TRUE(Run(Birth("2023-03-22 07:00")));
    EXPECT_EQ(pan.Request().leap, 1);
    EXPECT_EQ(pan.LunarDate().day, 1);
}

// The short rules count whole days from the birth day to the jie day: under
// five days age 1, then one more year for every three days.
TEST_F(Engine, ShortLuckRulesCountDaysToTheJie)
{
    // 1984 is a 甲子 (yang) year: a man's luck runs forward to 惊蛰.
    ASSERT_TRUE(Run(Birth("1984-03-01 10:00")));
    TDateTimeRec jie;
    pan.Calendar().FromJulianDay(pan.NatalBlock().jieAfterJd, jie);
    ASSERT_EQ(jie.month, 3);
    struct Case {
        int daysBefore;
        int age;
    };
    for (const Case c : {Case{1, 1}, {4, 1}, {5, 2}, {7, 2}, {8, 3}, {10, 3}, {11, 4}, {20, 7}}) {
        SCOPED_TRACE(c.daysBefore);
        ChartRequest r;
        pan.Calendar().FromJulianDay(pan.Calendar().ToJulianDay(jie) - c.daysBefore, r.date);
        r.date.hour = 10;
        r.date.minute = 0;
        Settings("yundate=2\n");
        ASSERT_TRUE(Run(r));
        ASSERT_TRUE(pan.LuckForward());
        EXPECT_EQ(pan.NatalBlock().luckStart.age, c.age);
        EXPECT_EQ(pan.NatalBlock().luckStart.referenceYear, 1984);
        EXPECT_EQ(pan.NatalBlock().luckStart.year, 1984 + c.age - 1);
        EXPECT_EQ(pan.NatalBlock().luckStart.month, 1);
        EXPECT_EQ(pan.NatalBlock().luckStart.day, 1);
    }
    // A woman of the same year counts back to 立春 (1984-02-04 23:19): from
    // 02-20 that is 16 days, age (16 − 5) div 3 + 2 = 5.
    Settings("yundate=2\n");
    ASSERT_TRUE(Run(Birth("1984-02-20 10:00", false)));
    EXPECT_FALSE(pan.LuckForward());
    EXPECT_EQ(pan.NatalBlock().luckStart.age, 5);
    // 农历简算 takes the lunar year of birth as the reference: 1984-02-01 is
    // still lunar 1983 (正月初一 is 02-02), and a man of 癸亥 counts back to
    // 小寒 1984-01-06: 26 days, age 9.
    Settings("yundate=3\n");
    ASSERT_TRUE(Run(Birth("1984-02-01 10:00")));
    EXPECT_EQ(pan.NatalBlock().luckStart.age, 9);
    EXPECT_EQ(pan.NatalBlock().luckStart.referenceYear, 1983);
    EXPECT_EQ(pan.NatalBlock().luckStart.year, 1991);
}

// 农历精算 for the hand-worked chart: 8 years 2 months 11 days from the lunar
// birth date 1999 冬月廿五: month 13 wraps to 正月 2000, plus 8 years is 正月
// 2008, whose first day is 2008-02-07; 24 + 11 days later is 2008-03-13,
// lunar 二月初六 2008. Age 2008 − 1999 + 1.
TEST_F(Engine, LunarPreciseLuckRule)
{
    Settings("yundate=1\n");
    ASSERT_TRUE(Run(Birth("2000-01-01 12:00")));
    const LuckStart& s = pan.NatalBlock().luckStart;
    EXPECT_EQ(s.lunarDate, 1);
    EXPECT_EQ(s.year, 2008);
    EXPECT_EQ(s.month, 2);
    EXPECT_EQ(s.day, 6);
    EXPECT_EQ(s.age, 10);
    EXPECT_EQ(s.referenceYear, 1999);
}

TEST(LuckSpan, ThreeDaysMakeAYear)
{
    struct Case {
        long minutes;
        int years, months, days;
    };
    const Case cases[] = {{0, 0, 0, 0},       {11, 0, 0, 0},      {12, 0, 0, 1},     {359, 0, 0, 29},
                          {360, 0, 1, 0},     {4319, 0, 11, 29},  {4320, 1, 0, 0},   {35413, 8, 2, 11},
                          {43199, 9, 11, 29}};
    for (const Case& c : cases) {
        const LuckSpan s = SplitLuckMinutes(c.minutes);
        EXPECT_EQ(s.years, c.years) << c.minutes;
        EXPECT_EQ(s.months, c.months) << c.minutes;
        EXPECT_EQ(s.days, c.days) << c.minutes;
    }
}

// Births across the range. The numbers were worked out from the pillars by the
// rules, independently of the engine; the first row in full: 辛4 酉4,9 庚3 寅3,8
// 庚3 戌5,10 辛4 巳2,7: heaven 9+3+3+3+5+7 = 30 → 5, earth 32 → 2 坤; a man of a
// yin year in the 下元 takes 离 for 5, earth above: 地火明夷; the yang hour 巳 (6)
// counts 1..4 twice over the yang lines 0 and 2, then 5, 6 on the yin lines
// 1 and 3; exchanged, line 0 flipped: 火雷噬嗑.
struct BirthCase {
    const char* date;
    const char* time;
    bool male;
    bool lunar; // a lunar date in the leap month
    int iDate;
    int zishi;
    float longitude;
    const char* pillars;
    int heavenSum, earthSum, heavenNumber, earthNumber;
    const char* trigrams; // heaven, earth
    int era;
    const char* formerLines;
    int formerGoverning;
    const char* laterLines;
    int laterGoverning;
    int totalYears;
    int shun, ni;
};

class Births : public Engine, public testing::WithParamInterface<BirthCase> {};

TEST_P(Births, NumbersAndHexagrams)
{
    const BirthCase& c = GetParam();
    ChartRequest r;
    std::string error;
    if (c.lunar) {
        int y = 0, m = 0, d = 0;
        ASSERT_EQ(std::sscanf(c.date, "%d-%d-%d", &y, &m, &d), 3);
        r.date = {static_cast<std::int16_t>(ToInternalYear(y)), static_cast<std::int16_t>(m),
                  static_cast<std::int16_t>(d), 0, 0};
        r.lunar = 1;
        r.leap = 1;
    } else {
        ASSERT_TRUE(ParseDate(c.date, r.date, error)) << error;
    }
    int hour = 0, minute = 0;
    ASSERT_EQ(std::sscanf(c.time, "%d:%d", &hour, &minute), 2);
    r.date.hour = static_cast<std::int16_t>(hour);
    r.date.minute = static_cast<std::int16_t>(minute);
    r.male = c.male;
    r.longitude = c.longitude;
    Settings("iDate=" + std::to_string(c.iDate) + "\nzishi=" + std::to_string(c.zishi) + "\n");
    ASSERT_TRUE(Run(r));

    const NatalBlock& b = pan.NatalBlock();
    EXPECT_EQ(Pillars(pan), c.pillars);
    EXPECT_EQ(b.heavenSum, c.heavenSum);
    EXPECT_EQ(b.earthSum, c.earthSum);
    EXPECT_EQ(b.heavenNumber, c.heavenNumber);
    EXPECT_EQ(b.earthNumber, c.earthNumber);
    EXPECT_EQ(std::string(kNineNames[b.heavenSlot]) + std::string(kNineNames[b.earthSlot]), c.trigrams);
    EXPECT_EQ(b.era, c.era);
    EXPECT_EQ(b.former.lineString(), c.formerLines);
    EXPECT_EQ(b.former.governingLine, c.formerGoverning);
    EXPECT_EQ(b.later.lineString(), c.laterLines);
    EXPECT_EQ(b.later.governingLine, c.laterGoverning);
    EXPECT_EQ(TotalYears(b), c.totalYears);
    EXPECT_EQ(b.verseNumbers[0], c.shun);
    EXPECT_EQ(b.verseNumbers[1], c.ni);
    // The era and period follow the same ganzhi year as the year pillar.
    EXPECT_EQ(YearPillarOfYear(b.ganzhiYear), b.pillars[0]);
}

const BirthCase kBirths[] = {
        // 120 BC; heaven 5 in the 下元, a man of a yin year: 离
        {"-120-03-05", "10:30", true, false, 0, 0, 120.0f,
         "辛酉庚寅庚戌辛巳", 30, 32, 5, 2, "离坤", 2,
         "222121", 3, "121221", 0, 87, 2820, 2620},
        // the same birth for a woman: heaven 5 is 兑
        {"-120-03-05", "10:30", false, false, 0, 0, 120.0f,
         "辛酉庚寅庚戌辛巳", 30, 32, 5, 2, "兑坤", 2,
         "211222", 1, "212211", 4, 87, 2820, 2620},
        // the first supported year
        {"-4713-02-10", "06:00", true, false, 0, 0, 120.0f,
         "丁亥癸丑癸巳乙卯", 23, 32, 3, 2, "震坤", 1,
         "222221", 2, "121222", 5, 81, 3165, 2365},
        // before -897
        {"-899-08-08", "13:00", false, false, 0, 0, 120.0f,
         "壬戌丁未丙子乙未", 23, 52, 3, 2, "震坤", 1,
         "222221", 2, "121222", 5, 81, 2837, 2637},
        // the last Julian day
        {"1582-10-04", "08:00", true, false, 0, 0, 120.0f,
         "壬午庚戌癸酉丙辰", 29, 42, 4, 2, "巽坤", 1,
         "112222", 0, "221112", 3, 87, 2818, 2618},
        // the first Gregorian day at 23 h, 明日今时
        {"1582-10-15", "23:40", false, false, 0, 1, 120.0f,
         "壬午庚戌乙亥甲子", 17, 38, 7, 8, "兑艮", 1,
         "122211", 0, "212122", 3, 87, 2216, 3216},
        // 闰二月初一
        {"2023-03-22", "07:00", true, false, 0, 0, 120.0f,
         "癸卯乙卯己卯戊辰", 24, 38, 4, 8, "巽艮", 2,
         "122112", 2, "212122", 5, 87, 2213, 3213},
        // lunar 闰二月十五
        {"2023-02-15", "07:00", false, true, 0, 0, 120.0f,
         "癸卯乙卯癸巳丙辰", 18, 42, 8, 2, "艮坤", 2,
         "122222", 2, "122122", 5, 81, 3215, 2215},
        // true solar time west: back to 23 h of the day before
        {"2024-11-03", "01:10", true, false, 1, 0, 87.6f,
         "甲辰甲戌辛未戊子", 17, 52, 7, 2, "兑坤", 2,
         "211222", 3, "222212", 0, 81, 2638, 2838},
        // local mean time west at 23 h, 今日明时
        {"2024-11-03", "02:00", false, false, 2, 2, 75.99f,
         "甲辰甲戌庚午戊子", 22, 40, 2, 1, "坤坎", 2,
         "212222", 4, "222222", 1, 75, 2737, 2737},
        // 上元, yin year, man: heaven 5 is 艮
        {"1870-01-01", "09:00", true, false, 0, 0, 120.0f,
         "己巳丙子丁酉乙巳", 40, 24, 5, 4, "艮巽", 0,
         "112122", 5, "122212", 2, 87, 2919, 2519},
        // 上元, yin year, woman: 坤
        {"1870-01-01", "09:00", false, false, 0, 0, 120.0f,
         "己巳丙子丁酉乙巳", 40, 24, 5, 4, "坤巽", 0,
         "222112", 3, "112221", 0, 87, 2919, 2519},
        // 上元, yang year, man: 艮
        {"1870-02-13", "21:00", true, false, 0, 0, 120.0f,
         "庚午戊寅庚辰丁亥", 30, 26, 5, 6, "艮乾", 0,
         "122111", 1, "121122", 4, 93, 2872, 2672},
        // 上元, yang year, woman: 坤
        {"1870-02-13", "21:00", false, false, 0, 0, 120.0f,
         "庚午戊寅庚辰丁亥", 30, 26, 5, 6, "坤乾", 0,
         "111222", 2, "122111", 5, 93, 2872, 2672},
        // 中元, yin year, man: 坤
        {"1930-01-01", "09:00", true, false, 0, 0, 120.0f,
         "己巳丙子辛亥癸巳", 25, 30, 5, 3, "坤震", 1,
         "221222", 4, "222211", 1, 81, 2721, 2721},
        // 中元, yin year, woman: 艮
        {"1930-01-01", "09:00", false, false, 0, 0, 120.0f,
         "己巳丙子辛亥癸巳", 25, 30, 5, 3, "艮震", 1,
         "122221", 2, "121122", 5, 87, 2721, 2721},
        // 中元, yang year, man: 艮
        {"1930-02-07", "09:00", true, false, 0, 0, 120.0f,
         "庚午戊寅戊子丁巳", 30, 18, 5, 8, "艮艮", 1,
         "122122", 1, "112122", 4, 87, 2662, 2862},
        // 中元, yang year, woman: 坤
        {"1930-02-07", "09:00", false, false, 0, 0, 120.0f,
         "庚午戊寅戊子丁巳", 30, 18, 5, 8, "坤艮", 1,
         "122222", 3, "222121", 0, 81, 2662, 2862},
        // 下元, yin year, man: 离
        {"1990-01-01", "13:00", true, false, 0, 0, 120.0f,
         "己巳丙子丙寅乙未", 25, 44, 5, 4, "离巽", 2,
         "112121", 3, "121111", 0, 99, 2614, 2814},
        // 下元, yin year, woman: 兑
        {"1990-01-01", "13:00", false, false, 0, 0, 120.0f,
         "己巳丙子丙寅乙未", 25, 44, 5, 4, "兑巽", 2,
         "211112", 5, "112111", 2, 99, 2614, 2814},
        // 下元, yang year, man: 离
        {"1990-02-19", "21:00", true, false, 0, 0, 120.0f,
         "庚午戊寅乙卯丁亥", 25, 26, 5, 6, "离乾", 2,
         "121111", 3, "111122", 0, 99, 2971, 2571},
        // 下元, yang year, woman: 兑
        {"1990-02-19", "21:00", false, false, 0, 0, 120.0f,
         "庚午戊寅乙卯丁亥", 25, 26, 5, 6, "兑乾", 2,
         "111211", 4, "211121", 1, 99, 2971, 2571},
        // the last supported year
        {"9999-12-30", "12:00", true, false, 0, 0, 120.0f,
         "己亥丙子丙辰甲午", 23, 46, 3, 6, "震乾", 0,
         "111221", 1, "211111", 4, 99, 2315, 3115},
};

INSTANTIATE_TEST_SUITE_P(AcrossTheRange, Births, testing::ValuesIn(kBirths));

} // namespace
} // namespace tovex
