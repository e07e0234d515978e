/*
 * Drives MTovexPan::CalculateFlow from one fixed male natal chart and reads the FlowBlock it
 * fills. That block holds the age, ganzhi year, pillars, lunar date, and the month, day and hour
 * hexagrams in slots 0..2 of hexagrams, lines and palaces. Settings are rewritten between calls,
 * and the expectations hold only if each flow calculation reads the file as last written. Expected
 * hexagrams are mostly recomputed with TwelveSteps, DayStep and HourStep, tying the pan's flow to
 * those step functions.
 */
#include "chart/MTovexPan.h"

#include "SettingsFile.h"
#include "support/TypedMoment.h"
#include "calendar/GanZhi.h"
#include "calendar/JulianDay.h"
#include "chart/FlowHexagrams.h"

#include <gtest/gtest.h>

namespace tovex {
namespace {

using test::Moment;

// A man born 2000-01-01 12:00 (ganzhi year 1999); flow moments in the 卯
// month of 2024, which 惊蛰 opened at 2024-03-05 10:22.
class FlowMoment : public testing::Test {
protected:
    void SetUp() override
    {
        // The pan is pointed at the fixture's file before the natal chart is calculated, so later
        // Settings calls change what it reads.
        pan.SetSettingsFile(settings.path());
        ChartRequest r;
        r.date = Moment("2000-01-01 12:00");
        r.male = 1;
        ASSERT_TRUE(pan.Calculate(r)) << pan.Message();
    }
    // Each call rewrites the whole file under a [set] header, so a key written by an earlier call
    // does not carry over.
    void Settings(const std::string& values) { settings.write("[set]\n" + values); }
    bool Flow(const std::string& moment)
    {
        // Every flow call also checks that success, an empty message and the FlowCalculated flag
        // all agree, so a refusal must leave a message and a cleared flag.
        const bool ok = pan.CalculateFlow(Moment(moment));
        EXPECT_EQ(ok, pan.Message().empty()) << moment << ": " << pan.Message();
        EXPECT_EQ(ok, pan.FlowCalculated()) << moment;
        return ok;
    }
    const FlowBlock& F() const { return pan.FlowBlock(); }

    SettingsFile settings;
    MTovexPan pan;
};

TEST_F(FlowMoment, TheBirthMomentItselfIsAgeOne)
{
    // The birth moment itself is accepted and counts as age 1; its flow pillars equal the natal
    // ones and its flow Julian day equals the clock Julian day.
    ASSERT_TRUE(Flow("2000-01-01 12:00"));
    EXPECT_EQ(F().age, 1);
    EXPECT_EQ(F().ganzhiYear, 1999);
    EXPECT_EQ(F().moment, Moment("2000-01-01 12:00"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(F().pillars[i], pan.NatalBlock().pillars[i]);
    EXPECT_DOUBLE_EQ(pan.FlowJulianDay(), pan.ClockJulianDay());
}

TEST_F(FlowMoment, RefusedMoments)
{
    struct Case {
        const char* moment;
        const char* message;
    } cases[] = {
        {"2000-01-01 11:59", "流年时间必须在出生时间后面！"},
        {"1990-06-01 12:00", "流年时间必须在出生时间后面！"},
        {"9999-12-31 23:30", "流年时间越界，年份在 -4713到9999之间"},
        {"2200-01-01 12:00", "星衡卦行运：不存在这个流年！"},
    };
    // One minute before birth is refused just as a date a decade earlier is. 9999-12-31 23:30
    // falls outside the calendar range, and 2200 passes that check but names no flow year of this
    // chart.
    for (const Case& c : cases) {
        EXPECT_FALSE(Flow(c.moment));
        EXPECT_EQ(pan.Message(), c.message) << c.moment;
    }
    // Records that name no moment (the typed-date parser would refuse them).
    for (TDateTimeRec r : {TDateTimeRec{2023, 2, 29, 12, 0}, TDateTimeRec{2024, 3, 10, 24, 0}}) {
        // The raw-record overload gets its own message for 29 February in a common year and for
        // hour 24, and the flag stays cleared.
        EXPECT_FALSE(pan.CalculateFlow(r));
        EXPECT_EQ(pan.Message(), "不存在这个日期");
        EXPECT_FALSE(pan.FlowCalculated());
    }
}

TEST_F(FlowMoment, AgeAndPillarsFollowTheYearFromSpring)
{
    // The year's first jie falls at 2024-02-04 16:27. One minute before it the ganzhi year is
    // still 2023 and the age is 2023 − 1999 + 1 = 25; from 16:27 the year is 2024 and the age 26.
    // jieJd and qiJd then hold that jie and the following qi.
    ASSERT_TRUE(Flow("2024-02-04 16:26"));
    EXPECT_EQ(F().ganzhiYear, 2023);
    EXPECT_EQ(F().age, 25);
    EXPECT_EQ(PillarName(F().pillars[0]), "癸卯");
    ASSERT_TRUE(Flow("2024-02-04 16:27"));
    EXPECT_EQ(F().ganzhiYear, 2024);
    EXPECT_EQ(F().age, 26);
    EXPECT_EQ(PillarName(F().pillars[0]), "甲辰");
    EXPECT_EQ(PillarName(F().pillars[1]), "丙寅");
    EXPECT_EQ(JulianDayToRec(F().jieJd), Moment("2024-02-04 16:27"));
    EXPECT_EQ(JulianDayToRec(F().qiJd), Moment("2024-02-19 12:13"));
}

TEST_F(FlowMoment, LateHourCountsAsTheNextDayWhateverTheZiSetting)
{
    // For each zishi setting, 23:10 takes the day and hour pillars and the lunar date of 00:10 the
    // next day, while the stored moment keeps the time asked for.
    for (const char* zishi : {"zishi=0\n", "zishi=2\n", "zishi=3\n"}) {
        Settings(zishi);
        ASSERT_TRUE(Flow("2024-03-10 23:10"));
        const TFourPillars next = pan.Calendar().FourPillars(Moment("2024-03-11 00:10"), Moment("2024-03-11 00:10"), 0);
        EXPECT_EQ(F().pillars[2], next.day) << zishi;
        EXPECT_EQ(F().pillars[3], next.hour) << zishi;
        EXPECT_EQ(F().lunarDate.month, 2) << zishi; // 2024-03-11 is 二月初二
        EXPECT_EQ(F().lunarDate.day, 2) << zishi;
        EXPECT_EQ(F().moment, Moment("2024-03-10 23:10"));
    }
}

// With 六日一变 the stored day line is the day count mod 6.
TEST_F(FlowMoment, DayCountToTheMinuteOrByCalendarDays)
{
    struct Case {
        int riGuaCalc;
        const char* moment;
        int n;
    } cases[] = {
        {0, "2024-03-05 10:22", 0},
        {0, "2024-03-06 09:22", 0}, // 23 hours after the jie
        {0, "2024-03-06 11:22", 1}, // 25 hours after it
        {1, "2024-03-05 22:00", 0}, // later on the jie's own day
        {1, "2024-03-06 00:30", 1}, // any moment of the next day
        {1, "2024-03-06 09:00", 1},
        {1, "2024-03-11 08:00", 6},
    };
    for (const Case& c : cases) {
        Settings("riGuaCalc=" + std::to_string(c.riGuaCalc) + "\n");
        ASSERT_TRUE(Flow(c.moment));
        EXPECT_EQ(F().lines[1], c.n % 6) << c.riGuaCalc << " " << c.moment;
        // The month step is rebuilt from the stored fields so the expected day hexagram comes from
        // DayStep alone; no riGua key is written, and the expectation uses rule 0.
        const FlowStep month{F().hexagrams[0], F().lines[0], F().palaces[0]};
        EXPECT_EQ(F().hexagrams[1], DayStep(month, c.n, 0).hexagram) << c.riGuaCalc << " " << c.moment;
    }
}

TEST_F(FlowMoment, SixDayRuleKeepsTheDayHexagramForSixDays)
{
    ASSERT_TRUE(Flow("2024-03-05 12:00"));
    const int first = F().hexagrams[1];
    const char* moments[6] = {"2024-03-05 12:00", "2024-03-06 12:00", "2024-03-07 12:00",
                              "2024-03-08 12:00", "2024-03-09 12:00", "2024-03-10 12:00"};
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(Flow(moments[k]));
        EXPECT_EQ(F().hexagrams[1], first) << k;
        EXPECT_EQ(F().lines[1], k);
    }
    ASSERT_TRUE(Flow("2024-03-11 12:00"));
    EXPECT_NE(F().hexagrams[1], first);
    EXPECT_EQ(F().lines[1], 0);
}

TEST_F(FlowMoment, MonthHexagramComesFromTheYearRecordOfTheAge)
{
    ASSERT_TRUE(Flow("2024-03-10 12:00"));
    // The age indexes the natal year records; the 卯 month is flow month 2, so the month step is
    // entry 2 of the twelve steps from that year's hexagram and line.
    const FlowYearRecord& year = pan.NatalBlock().years[F().age];
    const auto months = TwelveSteps(year.hexagram, year.line);
    EXPECT_EQ(F().hexagrams[0], months[2].hexagram); // 卯 is the second flow month
    EXPECT_EQ(F().lines[0], months[2].line);
    EXPECT_EQ(F().palaces[0], months[2].palace);
}

TEST_F(FlowMoment, HourHexagramOfYinAndYangHours)
{
    // 子 hour: one line up from the day line. The day is 风火家人 (112121)
    // with line 1; line 2 flipped gives 风雷益 (112221).
    ASSERT_TRUE(Flow("2024-03-07 00:30"));
    EXPECT_EQ(F().hexagrams[1], 34);
    EXPECT_EQ(F().lines[1], 1);
    EXPECT_EQ(F().hexagrams[2], 35);
    EXPECT_EQ(F().lines[2], 2);

    // 午 hour: one line down. The day is 风火家人 with line 2; line 1 flipped
    // gives 风天小畜 (112111).
    ASSERT_TRUE(Flow("2024-03-07 12:00"));
    EXPECT_EQ(F().hexagrams[1], 34);
    EXPECT_EQ(F().lines[1], 2);
    EXPECT_EQ(F().hexagrams[2], 33);
    EXPECT_EQ(F().lines[2], 1);
}

TEST_F(FlowMoment, SettingsChooseTheDayAndHourRules)
{
    // 2024-03-08 12:00 is 3 days 1 h 38 min after the jie: n = 3; a 午 hour (B = 7).
    for (int riGua = 0; riGua <= 1; ++riGua) {
        for (int shiGua = 0; shiGua <= 1; ++shiGua) {
            Settings("riGua=" + std::to_string(riGua) + "\nshiGua=" + std::to_string(shiGua) + "\n");
            ASSERT_TRUE(Flow("2024-03-08 12:00"));
            const FlowStep month{F().hexagrams[0], F().lines[0], F().palaces[0]};
            const FlowStep day = DayStep(month, 3, riGua);
            const FlowStep hour = HourStep(day, 7, shiGua);
            EXPECT_EQ(F().hexagrams[1], day.hexagram) << riGua << shiGua;
            EXPECT_EQ(F().lines[1], day.line) << riGua << shiGua;
            EXPECT_EQ(F().hexagrams[2], hour.hexagram) << riGua << shiGua;
            EXPECT_EQ(F().lines[2], hour.line) << riGua << shiGua;
        }
    }
}

TEST_F(FlowMoment, ANatalChartClearsTheFlowFlag)
{
    // A new natal calculation clears the flow flag, so a flow block computed for the earlier chart
    // is not reported as current.
    ASSERT_TRUE(Flow("2024-03-10 12:00"));
    ChartRequest r;
    r.date = Moment("1990-05-15 10:30");
    ASSERT_TRUE(pan.Calculate(r));
    EXPECT_FALSE(pan.FlowCalculated());
}

} // namespace
} // namespace tovex
