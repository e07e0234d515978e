// Lunar conversions and pillars, with the system's Chinese calendar (ICU)
// doing the same civil-to-lunar conversions for comparison: every day of
// 1901-2100 in order, random days of that range, and random days of the
// whole range -4712 ... 9999.
//
// Goals: SolarToLunar on random days at least 100 times ICU's throughput for
// 1901-2100 and 10 times for the whole range; LunarToSolar under 0.5 us.
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"

#include <benchmark/benchmark.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using tovex::MYiDateEx;
using tovex::TDateTimeRec;

const double kFirstJd = tovex::ToJulianDay(1901, 1, 1) + 0.5;
const double kLastJd = tovex::ToJulianDay(2100, 12, 31) + 0.5;

// Every day of the range in order.
const std::vector<TDateTimeRec>& consecutiveDays()
{
    static const std::vector<TDateTimeRec> days = [] {
        std::vector<TDateTimeRec> v;
        for (double jd = kFirstJd; jd <= kLastJd; ++jd)
            v.push_back(tovex::JulianDayToRec(jd));
        return v;
    }();
    return days;
}

// The same days shuffled, so that neighbouring conversions share nothing.
const std::vector<TDateTimeRec>& randomDays()
{
    static const std::vector<TDateTimeRec> days = [] {
        std::vector<TDateTimeRec> v = consecutiveDays();
        std::shuffle(v.begin(), v.end(), std::mt19937(20240210));
        return v;
    }();
    return days;
}

// Random days of the whole supported range.
const std::vector<TDateTimeRec>& wholeRangeDays()
{
    static const std::vector<TDateTimeRec> days = [] {
        const double first = tovex::ToJulianDay(-4712, 1, 1) + 0.5;
        const double last = tovex::ToJulianDay(9999, 12, 31) + 0.5;
        std::mt19937 random(47129999);
        std::uniform_int_distribution<int> offset(0, static_cast<int>(last - first));
        std::vector<TDateTimeRec> v;
        for (int i = 0; i < 200000; ++i)
            v.push_back(tovex::JulianDayToRec(first + offset(random)));
        return v;
    }();
    return days;
}

void solarToLunar(benchmark::State& state, MYiDateEx& cal, const std::vector<TDateTimeRec>& days)
{
    TDateTimeRec lunar;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cal.SolarToLunar(days[i], lunar));
        benchmark::DoNotOptimize(lunar);
        i = i + 1 == days.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SolarToLunar(benchmark::State& state, const std::vector<TDateTimeRec>& days)
{
    MYiDateEx cal;
    solarToLunar(state, cal, days);
}
BENCHMARK_CAPTURE(BM_SolarToLunar, consecutive, consecutiveDays())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SolarToLunar, random, randomDays())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SolarToLunar, random_whole_range, wholeRangeDays())->Unit(benchmark::kMicrosecond);

// The same with every layout computed by the engine (kept in the per-object
// cache), as for years outside the year table.
void BM_SolarToLunarEngine(benchmark::State& state, const std::vector<TDateTimeRec>& days)
{
    MYiDateEx cal(MYiDateEx::LayoutSource::Engine);
    solarToLunar(state, cal, days);
}
BENCHMARK_CAPTURE(BM_SolarToLunarEngine, random, randomDays())->Unit(benchmark::kMicrosecond);

// Lunar dates of the random days, converted back.
void BM_LunarToSolar(benchmark::State& state)
{
    MYiDateEx cal;
    struct Lunar {
        TDateTimeRec date;
        bool leap;
    };
    std::vector<Lunar> lunar;
    for (const TDateTimeRec& day : randomDays()) {
        Lunar l;
        l.leap = cal.SolarToLunar(day, l.date);
        lunar.push_back(l);
    }
    MYiDateEx fresh;
    TDateTimeRec civil;
    std::string message;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fresh.LunarToSolar(lunar[i].date, civil, lunar[i].leap, message));
        i = i + 1 == lunar.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LunarToSolar)->Unit(benchmark::kMicrosecond);

// Pillars of a moment every 97 minutes through the range.
void BM_FourPillars(benchmark::State& state)
{
    MYiDateEx cal;
    double jd = kFirstJd;
    for (auto _ : state) {
        TDateTimeRec moment = tovex::JulianDayToRec(jd);
        benchmark::DoNotOptimize(cal.FourPillars(moment, moment, 0));
        jd = jd > kLastJd ? kFirstJd : jd + 97.0 / 1440;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourPillars)->Unit(benchmark::kMicrosecond);

// ICU's Chinese calendar converting the same civil days (taken at noon UTC,
// so that its China-time astronomy sees the same civil day).
void BM_IcuSolarToLunar(benchmark::State& state, const std::vector<TDateTimeRec>& days)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> chinese(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale("zh_CN@calendar=chinese"), status));
    std::vector<UDate> times;
    for (const TDateTimeRec& d : days)
        times.push_back((tovex::ToJulianDay(d.year, d.month, d.day + 0.5) - 2440587.5) * U_MILLIS_PER_DAY);
    if (U_FAILURE(status)) {
        state.SkipWithError("no Chinese calendar in ICU");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        chinese->setTime(times[i], status);
        benchmark::DoNotOptimize(chinese->get(UCAL_EXTENDED_YEAR, status));
        benchmark::DoNotOptimize(chinese->get(UCAL_MONTH, status));
        benchmark::DoNotOptimize(chinese->get(UCAL_DATE, status));
        benchmark::DoNotOptimize(chinese->get(UCAL_IS_LEAP_MONTH, status));
        i = i + 1 == times.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_IcuSolarToLunar, consecutive, consecutiveDays())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IcuSolarToLunar, random, randomDays())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IcuSolarToLunar, random_whole_range, wholeRangeDays())->Unit(benchmark::kMicrosecond);

} // namespace
