// Flow moments: the flow calculation of the chart engine, and a full rebuild
// of the grid rows for a typed moment.
#include "chart/MTovexPan.h"
#include "charts/MXianLiuPan.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using tovex::TDateTimeRec;

// A natal chart with all settings 0.
void NatalChart(tovex::MTovexPan& pan)
{
    pan.SetSettingsFile("/nonexistent/set.ini");
    tovex::ChartRequest birth;
    birth.date = {1984, 6, 15, 9, 30};
    if (!pan.Calculate(birth))
        throw std::runtime_error(pan.Message());
}

// Moments in different periods, years, months, days and hours.
TDateTimeRec MomentOf(int step)
{
    return {static_cast<std::int16_t>(1990 + step % 40), static_cast<std::int16_t>(1 + step % 12),
            static_cast<std::int16_t>(1 + step % 28), static_cast<std::int16_t>(step % 24), 17};
}

void BM_CalculateFlow(benchmark::State& state)
{
    tovex::MTovexPan pan;
    NatalChart(pan);
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pan.CalculateFlow(MomentOf(step++)));
}
BENCHMARK(BM_CalculateFlow)->Unit(benchmark::kMillisecond);

void BM_SelectMoment(benchmark::State& state)
{
    tovex::MTovexPan pan;
    NatalChart(pan);
    tovex::MXianLiuPan grid;
    grid.SetClock([] { return TDateTimeRec{2000, 1, 1, 12, 0}; });
    grid.LoadNatal(pan.NatalBlock());
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.SelectMoment(MomentOf(step++)));
}
BENCHMARK(BM_SelectMoment)->Unit(benchmark::kMillisecond);

} // namespace
