// The search from four pillars to the dates that carry them.
#include "input/PillarSearch.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"

#include <gtest/gtest.h>

using namespace tovex;

namespace {

// 甲辰 丙寅 戊戌 庚申 as chosen in the lists.
constexpr PillarChoice kJiaChenChoice = {0, 4, 2, 4, 10, 8};

std::array<int, 4> pillarsOf(const MYiDateEx& cal, const TDateTimeRec& moment)
{
    const TFourPillars p = cal.FourPillars(moment, moment, kZiNextDayNextHour);
    return {p.year, p.month, p.day, p.hour};
}

TDateTimeRec rec(int y, int m, int d, int h, int mi)
{
    return {static_cast<std::int16_t>(y), static_cast<std::int16_t>(m), static_cast<std::int16_t>(d),
            static_cast<std::int16_t>(h), static_cast<std::int16_t>(mi)};
}

} // namespace

TEST(PillarSearch, BuildsPillarsFromTheLists)
{
    std::array<int, 4> pillars{};
    std::string message;
    ASSERT_TRUE(MakeSearchPillars(kJiaChenChoice, pillars, message));
    EXPECT_EQ(PillarName(pillars[0]) + PillarName(pillars[1]) + PillarName(pillars[2]) + PillarName(pillars[3]),
              "甲辰丙寅戊戌庚申");

    // Month stems follow the year stem, hour stems the day stem.
    struct Case {
        PillarChoice choice;
        const char* names;
    } cases[] = {
        {{9, 11, 0, 9, 11, 0}, "癸亥甲子癸亥壬子"}, // 癸 year: 甲寅 opens, so 子 is 甲子; 癸 day: 壬子 hour
        {{5, 1, 1, 5, 1, 11}, "己丑丁丑己丑乙亥"},  // 己 year like 甲: 丙寅 … 丁丑
        {{4, 10, 2, 0, 0, 0}, "戊戌甲寅甲子甲子"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(MakeSearchPillars(c.choice, pillars, message)) << c.names;
        EXPECT_EQ(PillarName(pillars[0]) + PillarName(pillars[1]) + PillarName(pillars[2]) + PillarName(pillars[3]),
                  c.names);
    }
}

TEST(PillarSearch, RefusesStemAndBranchOfDifferentParity)
{
    std::array<int, 4> pillars{};
    std::string message;
    EXPECT_FALSE(MakeSearchPillars({0, 1, 2, 4, 10, 8}, pillars, message)); // 甲丑
    EXPECT_EQ(message, "不存在这个年柱！");
    EXPECT_FALSE(MakeSearchPillars({0, 4, 2, 4, 1, 8}, pillars, message)); // 戊丑
    EXPECT_EQ(message, "不存在这个日柱！");
}

TEST(PillarSearch, StartYear)
{
    struct Case {
        const char* text;
        bool ok;
        int internal;
    } cases[] = {
        {"1800", true, 1800}, {"-1", true, 0},     {"-4713", true, -4712}, {"9999", true, 9999},
        {" 2024 ", true, 2024}, {"0", false, 0},   {"-4714", false, 0},    {"10000", false, 0},
        {"", false, 0},       {"19a0", false, 0},
    };
    for (const Case& c : cases) {
        int year = 12345;
        std::string message;
        EXPECT_EQ(ReadStartYear(c.text, year, message), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(year, c.internal) << c.text;
        else
            EXPECT_EQ(message, kStartYearMessage) << c.text;
    }
}

TEST(PillarSearch, FindsTheNextDateCycleByCycle)
{
    MYiDateEx cal;
    std::array<int, 4> pillars{};
    std::string message;
    ASSERT_TRUE(MakeSearchPillars(kJiaChenChoice, pillars, message));

    TDateTimeRec found;
    ASSERT_TRUE(SearchPillarDate(cal, pillars, 1800, found));
    EXPECT_EQ(found, rec(1904, 3, 5, 16, 0));
    EXPECT_EQ(FoundDateLine(found), "1904年 3月 5日 16时 0分");
    EXPECT_EQ(NextSearchYear(found), 1963);

    ASSERT_TRUE(SearchPillarDate(cal, pillars, NextSearchYear(found), found));
    EXPECT_EQ(found, rec(1964, 2, 19, 16, 0));

    // 2024-02-04 16:27 carries these pillars, but 16:00 of that day lies before 立春.
    ASSERT_EQ(pillarsOf(cal, rec(2024, 2, 4, 16, 27)), pillars);
    ASSERT_TRUE(SearchPillarDate(cal, pillars, 2024, found));
    EXPECT_GT(found.year, 2024);
    EXPECT_EQ(pillarsOf(cal, found), pillars);
}

TEST(PillarSearch, FoundMomentsCarryThePillars)
{
    // Moments at even hours from antiquity to the far future: the search from
    // the year of their year pillar returns the moment itself.
    MYiDateEx cal;
    for (int i = 0; i < 150; ++i) {
        const int year = -4000 + i * 89;
        const TDateTimeRec moment = rec(year, 1 + i % 12, 1 + (i * 7) % 28, (i * 2) % 24, 0);
        const TFourPillars p = cal.FourPillars(moment, moment, kZiNextDayNextHour);
        TDateTimeRec found;
        ASSERT_TRUE(SearchPillarDate(cal, {p.year, p.month, p.day, p.hour}, p.pillarYear, found)) << FormatMoment(moment);
        EXPECT_EQ(found, moment) << FormatMoment(moment);
    }
}

TEST(PillarSearch, AgreesWithADayByDayScan)
{
    // Every day from the start year on, at the opening hour of the hour
    // pillar's double hour: the first that carries all four pillars is the
    // one the search returns, and the next search finds the next one.
    MYiDateEx cal;
    const PillarChoice choices[] = {kJiaChenChoice, {6, 2, 11, 1, 5, 0}, {9, 11, 0, 9, 11, 11}, {2, 8, 7, 3, 3, 5}};
    for (const PillarChoice& choice : choices) {
        std::array<int, 4> pillars{};
        std::string message;
        ASSERT_TRUE(MakeSearchPillars(choice, pillars, message));
        const int hour = 2 * PositiveMod(BranchOfPillar(pillars[3]) - 1, 12);
        TDateTimeRec day = rec(1900, 1, 1, hour, 0);
        int start = 1900;
        for (int found = 0; found < 3 && day.year < 2200; NextDay(day)) {
            if (cal.DayGanZhi(day) != pillars[2] || pillarsOf(cal, day) != pillars)
                continue;
            TDateTimeRec result;
            ASSERT_TRUE(SearchPillarDate(cal, pillars, start, result));
            EXPECT_EQ(result, day) << PillarName(pillars[0]) << " from " << start;
            start = NextSearchYear(result);
            day = result;
            ++found;
        }
    }
}

// Under true solar or local mean time the search finds the Beijing moment
// whose chart carries the pillars: year and month pillars from that moment,
// day and hour pillars from its time at the place, the opening hour of the
// double hour there.
TEST(PillarSearch, ChartTimeFindsMomentsWhoseChartCarriesThePillars)
{
    MYiDateEx cal;
    constexpr float kUrumqi = 87 + 37 / 60.0f;
    const ChartClock clocks[] = {{1, kUrumqi, kZiNextDayNextHour}, {2, kUrumqi, kZiCurrentDayCurrentHour},
                                 {1, 134.5f, kZiNextDayNextHour},  {2, 73.5f, kZiCurrentDayNextHour}};
    const PillarChoice choices[] = {kJiaChenChoice, {6, 2, 11, 1, 5, 0}, {9, 11, 0, 9, 11, 0}, {2, 8, 7, 3, 3, 5}};
    for (const ChartClock& clock : clocks) {
        for (const PillarChoice& choice : choices) {
            std::array<int, 4> pillars{};
            std::string message;
            ASSERT_TRUE(MakeSearchPillars(choice, pillars, message));
            int start = 1800;
            for (int cycle = 0; cycle < 6; ++cycle) {
                SCOPED_TRACE(testing::Message() << "mode " << clock.timeMode << " at " << clock.longitude << " from "
                                                << start << ": " << PillarName(pillars[2]));
                TDateTimeRec found;
                ASSERT_TRUE(SearchChartDate(cal, pillars, start, clock, found));
                TDateTimeRec local = found;
                cal.ToLocalTime(clock.longitude, local, clock.timeMode);
                const TFourPillars p = cal.FourPillars(found, local, clock.ziMode);
                EXPECT_EQ((std::array<int, 4>{p.year, p.month, p.day, p.hour}), pillars) << FormatMoment(found);
                EXPECT_EQ(local.hour, 2 * PositiveMod(BranchOfPillar(pillars[3]) - 1, 12));
                EXPECT_EQ(local.minute, 0);
                start = NextSearchYear(found);
            }
        }
    }

    // 甲辰 丙寅 戊戌 庚申 in 乌鲁木齐's true solar time: 16:00 there is 18:21 in Beijing.
    std::array<int, 4> pillars{};
    std::string message;
    ASSERT_TRUE(MakeSearchPillars(kJiaChenChoice, pillars, message));
    TDateTimeRec found;
    ASSERT_TRUE(SearchChartDate(cal, pillars, 1800, clocks[0], found));
    EXPECT_EQ(found, rec(1904, 3, 5, 18, 21));
    // In Beijing time the search is the plain one.
    ASSERT_TRUE(SearchChartDate(cal, pillars, 1800, ChartClock{0, kUrumqi, 0}, found));
    EXPECT_EQ(found, rec(1904, 3, 5, 16, 0));
}

TEST(PillarSearch, EndsWhenNoDateIsLeftBefore9999)
{
    MYiDateEx cal;
    std::array<int, 4> pillars{};
    std::string message;
    ASSERT_TRUE(MakeSearchPillars(kJiaChenChoice, pillars, message));
    TDateTimeRec found = rec(1, 1, 1, 1, 1);
    // The last 甲辰 year is 9944.
    EXPECT_FALSE(SearchPillarDate(cal, pillars, 9945, found));
    EXPECT_EQ(found, rec(1, 1, 1, 1, 1));
    // A start year of -1 is searched from internal year 0.
    ASSERT_TRUE(SearchPillarDate(cal, pillars, 0, found));
    EXPECT_GE(found.year, 0);
    EXPECT_EQ(pillarsOf(cal, found), pillars);
}

TEST(PillarSearch, DateLinesReadBack)
{
    TDateTimeRec out;
    ASSERT_TRUE(ParseDateLine("1904年 3月 5日 16时 0分", out));
    EXPECT_EQ(out, rec(1904, 3, 5, 16, 0));
    ASSERT_TRUE(ParseDateLine("-120年 12月 31日 22时 0分", out));
    EXPECT_EQ(out, rec(-119, 12, 31, 22, 0));
    ASSERT_TRUE(ParseDateLine("x年 3月 5日 16时 分", out)); // unreadable numbers are 0
    EXPECT_EQ(out, rec(0, 3, 5, 16, 0));
    const TDateTimeRec before = out;
    EXPECT_FALSE(ParseDateLine("1904年 3月 5日 16时", out));
    EXPECT_FALSE(ParseDateLine("", out));
    EXPECT_EQ(out, before);
}

TEST(PillarSearch, ListIndicesOfPastedValues)
{
    EXPECT_EQ(StemListIndex(1), 0);   // 甲
    EXPECT_EQ(StemListIndex(0), 9);   // 癸
    EXPECT_EQ(BranchListIndex(1), 0); // 子
    EXPECT_EQ(BranchListIndex(0), 11); // 亥
    EXPECT_EQ(StemListIndex(-1), -1);
    EXPECT_EQ(BranchListIndex(-1), -1);
}
