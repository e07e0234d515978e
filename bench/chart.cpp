// The natal calculation of the chart engine: settings read from a file, dates
// checked and converted, pillars, natal hexagrams, periods, years of age and
// verse numbers; without and with the whole natal report.
#include "chart/Corpus.h"
#include "chart/MTovexPan.h"
#include "platform/ReportWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using tovex::ChartRequest;
using tovex::MTovexPan;

// A settings file like a user's, in a folder of its own.
std::filesystem::path SettingsFile()
{
    const auto dir = std::filesystem::temp_directory_path() / ("tovex-bench-chart-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "set.ini";
    std::ofstream(file) << "[set]\niDate=1\nleftpos=0\nzishi=0\nyundate=0\n";
    return file;
}

// Births 37 days and 5 hours apart, so that each chart needs other terms and
// another lunar year now and then, as charts typed one after another do.
void Step(ChartRequest& r, int& i)
{
    ++i;
    r.date = {static_cast<std::int16_t>(1900 + (i * 37 / 365) % 200), static_cast<std::int16_t>(1 + i % 12),
              static_cast<std::int16_t>(1 + (i * 7) % 28), static_cast<std::int16_t>((i * 5) % 24),
              static_cast<std::int16_t>((i * 13) % 60)};
    r.male = i % 2;
}

void BM_NatalChartWithoutReport(benchmark::State& state)
{
    const auto file = SettingsFile();
    MTovexPan pan;
    pan.SetSettingsFile(file);
    ChartRequest r;
    r.longitude = 116.4f;
    int i = 0;
    for (auto _ : state) {
        Step(r, i);
        benchmark::DoNotOptimize(pan.Calculate(r));
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_NatalChartWithoutReport)->Unit(benchmark::kMicrosecond);

void BM_NatalChartWithReport(benchmark::State& state)
{
    const auto file = SettingsFile();
    const tovex::TextCorpus corpus = tovex::ShippedCorpus();
    tovex::ReportWriter report;
    MTovexPan pan;
    pan.SetSettingsFile(file);
    pan.SetCorpus(&corpus);
    pan.SetReportEdit(&report);
    ChartRequest r;
    r.longitude = 116.4f;
    r.name = "张三";
    int i = 0;
    for (auto _ : state) {
        Step(r, i);
        benchmark::DoNotOptimize(pan.Calculate(r));
    }
    state.counters["paragraphs"] = static_cast<double>(report.doc().paragraphs.size());
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_NatalChartWithReport)->Unit(benchmark::kMicrosecond);

} // namespace
