// Flow moments: a full rebuild of the grid rows for a typed moment.
#include "calendar/JulianDay.h"
#include "charts/MXianLiuPan.h"

#include <benchmark/benchmark.h>

namespace {

using tovex::TDateTimeRec;

// A natal block with what the grid reads: the birth, the ganzhi year and
// the ages of the twelve periods.
tovex::NatalBlock GridNatal()
{
    tovex::NatalBlock n{};
    n.birthJd = tovex::RecToJulianDay({1984, 6, 15, 9, 30});
    n.ganzhiYear = 1984;
    const int lengths[12] = {9, 6, 9, 9, 6, 9, 6, 9, 9, 6, 6, 9};
    int age = 1;
    for (int i = 0; i < 12; ++i) {
        n.periods[i + 1].firstAge = static_cast<std::uint8_t>(age);
        n.periods[i + 1].lastAge = static_cast<std::uint8_t>(age + lengths[i] - 1);
        age += lengths[i];
    }
    return n;
}

// Every row rebuilt: moments in different periods, years, months and days.
void BM_SelectMoment(benchmark::State& state)
{
    tovex::MXianLiuPan grid;
    grid.SetClock([] { return TDateTimeRec{2000, 1, 1, 12, 0}; });
    grid.LoadNatal(GridNatal());
    int step = 0;
    for (auto _ : state) {
        const TDateTimeRec moment{static_cast<std::int16_t>(1990 + step % 40), static_cast<std::int16_t>(1 + step % 12),
                                  static_cast<std::int16_t>(1 + step % 28), static_cast<std::int16_t>(step % 24), 17};
        benchmark::DoNotOptimize(grid.SelectMoment(moment));
        ++step;
    }
}
BENCHMARK(BM_SelectMoment)->Unit(benchmark::kMillisecond);

} // namespace
