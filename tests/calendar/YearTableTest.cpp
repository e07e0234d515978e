// The year table must change no result: its layouts against the engine's,
// and conversions through it against conversions by an object that always
// computes its layouts.
#include "calendar/DateText.h"
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"
#include "calendar/YearTable.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace tovex {
namespace {

using Source = MCalendarBase::LayoutSource;

// Every packed layout unpacks to what the engine computes for its year
// index, both from its own solstice estimate and from the estimate of the
// next index less a year (the way days before the next solstice reach it).
TEST(YearTable, EveryEntryIsTheEnginesLayout)
{
    const MCalendarBase engine(Source::Engine);
    for (int n = kYearTableFirstIndex; n <= kYearTableLastIndex; ++n) {
        TYearLayout unpacked;
        UnpackYearLayout(kYearTable[n - kYearTableFirstIndex], unpacked);
        ASSERT_EQ(unpacked, engine.ComputeLayout(MCalendarBase::SolsticeEstimate(n))) << "year index " << n;
        ASSERT_EQ(unpacked, engine.ComputeLayout(MCalendarBase::SolsticeEstimate(n + 1) - 365.2422))
            << "year index " << n;
    }
}

TEST(YearTable, PackingRefusesWhatItCannotHold)
{
    MYiDateEx cal;
    const TYearLayout good = cal.CalcYear(8800);
    TPackedYearLayout packed{};
    ASSERT_TRUE(PackYearLayout(good, packed));
    TYearLayout bad = good;
    bad.Terms[5] += 5; // a step of 20 days or more, then one of 10 or less
    EXPECT_FALSE(PackYearLayout(bad, packed));
    bad = good;
    bad.MonthDays[3] += 1; // no longer the distance of the month starts
    EXPECT_FALSE(PackYearLayout(bad, packed));
    bad = good;
    bad.MonthNo[13] = 16;
    EXPECT_FALSE(PackYearLayout(bad, packed));
}

class FastPath : public ::testing::Test {
protected:
    MYiDateEx fast;
    MYiDateEx engine{Source::Engine};

    // Converts a civil day both ways with both objects: the lunar date, its
    // month length, and back the civil date; then the lunar date with the
    // other leap flag and as day 30, which may not exist.
    void expectSameDay(double jd)
    {
        const TDateTimeRec civil = JulianDayToRec(jd);
        TDateTimeRec lunarFast, lunarEngine;
        int daysFast = 0, daysEngine = 0;
        const bool leapFast = fast.SolarToLunar(civil, lunarFast, daysFast);
        const bool leapEngine = engine.SolarToLunar(civil, lunarEngine, daysEngine);
        ASSERT_EQ(std::tie(lunarFast, leapFast, daysFast), std::tie(lunarEngine, leapEngine, daysEngine))
            << FormatDate(civil);
        expectSameCivil(lunarFast, leapFast);
        if (lunarFast.day == 1) {
            expectSameCivil(lunarFast, !leapFast);
            TDateTimeRec last = lunarFast;
            last.day = 30;
            expectSameCivil(last, leapFast);
        }
    }

    void expectSameCivil(const TDateTimeRec& lunar, bool leap)
    {
        TDateTimeRec civilFast{}, civilEngine{};
        std::string messageFast, messageEngine;
        const bool okFast = fast.LunarToSolar(lunar, civilFast, leap, messageFast);
        const bool okEngine = engine.LunarToSolar(lunar, civilEngine, leap, messageEngine);
        ASSERT_EQ(std::tie(okFast, civilFast, messageFast), std::tie(okEngine, civilEngine, messageEngine))
            << "lunar " << FormatDate(lunar) << (leap ? " leap" : "");
    }

    // The pillars at the minute of every term of the year and the minute
    // before it, where the year and month pillars change.
    void expectSamePillarsAtTerms(int year)
    {
        TTermList terms;
        const int count = fast.YearTerms(year, terms);
        for (int i = 0; i < count; ++i) {
            const double at = RecToJulianDay(terms[i].time);
            for (double jd : {at, at - 1.0 / 1440}) {
                const TDateTimeRec moment = JulianDayToRec(jd);
                const TFourPillars a = fast.FourPillars(moment, moment, kZiNextDayNextHour);
                const TFourPillars b = engine.FourPillars(moment, moment, kZiNextDayNextHour);
                ASSERT_EQ(std::tie(a.year, a.month, a.day, a.hour, a.pillarYear, a.jie),
                          std::tie(b.year, b.month, b.day, b.hour, b.pillarYear, b.jie))
                    << FormatMoment(moment);
            }
        }
    }
};

TEST_F(FastPath, EveryDayFrom1600To2400)
{
    for (double jd = ToJulianDay(1600, 1, 1) + 0.5; jd < ToJulianDay(2401, 1, 1); ++jd) {
        expectSameDay(jd);
        if (HasFatalFailure())
            return;
    }
}

// Sampled: every 13th day (so that the sample falls on every day of the lunar
// month in turn) of the whole range, and every day of the stretches with
// their own rules: the first and last supported years, the edges of the
// ancient calendars, the renumbered periods and the calendar reform.
TEST_F(FastPath, SampledDaysFrom4713BcTo9999)
{
    for (double jd = ToJulianDay(-4712, 1, 1) + 0.5; jd < ToJulianDay(10000, 1, 1); jd += 13) {
        expectSameDay(jd);
        if (HasFatalFailure())
            return;
    }
    const std::pair<int, int> stretches[] = {{-4712, -4711}, {-723, -719}, {-481, -477}, {-222, -218},
                                             {-106, -102},   {8, 24},      {236, 240},   {688, 701},
                                             {760, 763},     {1581, 1583}, {1644, 1646}, {1959, 1960},
                                             {9998, 9999}};
    for (auto [from, to] : stretches) {
        for (double jd = ToJulianDay(from, 1, 1) + 0.5; jd < ToJulianDay(to + 1, 1, 1); ++jd) {
            expectSameDay(jd);
            if (HasFatalFailure())
                return;
        }
    }
}

TEST_F(FastPath, PillarsAtTheTermMinutes)
{
    for (int year = 1600; year <= 2400; ++year) {
        expectSamePillarsAtTerms(year);
        if (HasFatalFailure())
            return;
    }
    for (int year = -4712; year <= 9999; year += 97) {
        expectSamePillarsAtTerms(year);
        if (HasFatalFailure())
            return;
    }
}

// Outside the table the layouts are computed and cached; the cache keeps the
// two keys of one solstice year (before and after the solstice) apart and
// gives back what the engine computes.
TEST_F(FastPath, LayoutsBeyondTheTable)
{
    // Days of the year before -4712 reach one layout from two year indices
    // (before and after the solstice estimate's boundary); so do days of 10001.
    const int firstDay = static_cast<int>(ToJulianDay(-4712, 1, 1) + 0.5 - kJ2000);
    const int lastDay = static_cast<int>(ToJulianDay(9999, 12, 31) + 0.5 - kJ2000);
    for (int d : {firstDay - 100, firstDay - 300, firstDay - 100, lastDay + 400, lastDay + 600, lastDay + 400}) {
        const double n = MCalendarBase::YearIndexOfDay(d);
        double W = MCalendarBase::SolsticeEstimate(n);
        if (engine.ComputeLayout(W).Terms[0] > d)
            W -= 365.2422;
        EXPECT_EQ(fast.CalcYear(d), engine.ComputeLayout(W)) << d;
    }
}

} // namespace
} // namespace tovex
