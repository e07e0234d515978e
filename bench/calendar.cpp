// Hot paths of the calendar engine: the terms of a year, the jie bracket of a
// moment (two per set of pillars), and the day of a term or new moon.
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"

#include <benchmark/benchmark.h>

namespace {

using tovex::MCalendarBase;
using tovex::MYiDateEx;
using tovex::TDateTimeRec;

void BM_YearTerms(benchmark::State& state)
{
    MYiDateEx cal;
    tovex::TTermList list;
    int year = 1900;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cal.YearTerms(year, list));
        year = year == 2100 ? 1900 : year + 1;
    }
}
BENCHMARK(BM_YearTerms)->Unit(benchmark::kMicrosecond);

void BM_JieBracket(benchmark::State& state)
{
    MYiDateEx cal;
    std::array<TDateTimeRec, 3> out;
    const TDateTimeRec first{1950, 1, 1, 10, 30};
    TDateTimeRec moment = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cal.JieBracket(moment, out));
        tovex::NextDay(moment); // every day of a century, all positions in a month
        if (moment.year > 2049)
            moment = first;
    }
}
BENCHMARK(BM_JieBracket)->Unit(benchmark::kMicrosecond);

void BM_CalcTerm(benchmark::State& state)
{
    MCalendarBase base;
    double estimate = 0; // modern regime, a term every 15.2 days
    for (auto _ : state) {
        benchmark::DoNotOptimize(base.Calc(estimate, MCalendarBase::EventKind::Term));
        estimate = estimate > 36525 ? 0 : estimate + 15.2184;
    }
}
BENCHMARK(BM_CalcTerm)->Unit(benchmark::kMicrosecond);

void BM_CalcNewMoon(benchmark::State& state)
{
    MCalendarBase base;
    double estimate = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(base.Calc(estimate, MCalendarBase::EventKind::NewMoon));
        estimate = estimate > 36525 ? 0 : estimate + 29.5306;
    }
}
BENCHMARK(BM_CalcNewMoon)->Unit(benchmark::kMicrosecond);

} // namespace
