// A whole natal report in traditional characters: the converter over the
// document the engine wrote, as the panes and the saved files take it.
#include "chart/MTovexPan.h"
#include "platform/ReportWriter.h"
#include "platform/RichDocScript.h"
#include "platform/ScriptConverter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace tovex;

// The reports of births 37 days and 5 hours apart.
RichDoc NatalReport(int i = 0)
{
    const auto dir = std::filesystem::temp_directory_path() / ("tovex-bench-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "set.ini") << "[set]\niDate=0\nleftpos=0\nzishi=0\nyundate=0\n";
    ReportWriter report;
    MTovexPan pan;
    pan.SetSettingsFile(dir / "set.ini");
    pan.SetReportEdit(&report);
    ChartRequest r;
    r.name = "张三";
    r.date = {static_cast<std::int16_t>(1900 + (i * 37 / 365) % 200), static_cast<std::int16_t>(1 + i % 12),
              static_cast<std::int16_t>(1 + (i * 7) % 28), static_cast<std::int16_t>((i * 5) % 24),
              static_cast<std::int16_t>((i * 13) % 60)};
    r.male = i % 2;
    r.longitude = 116.4f;
    pan.Calculate(r);
    std::filesystem::remove_all(dir);
    return report.doc();
}

// Each iteration converts the report of a birth not converted before, after
// the reports of 200 other births: a user charting one birth after another.
void BM_NatalReportToTraditional(benchmark::State& state)
{
    constexpr int kEarlier = 200;
    for (int i = 0; i < kEarlier; ++i)
        toScript(NatalReport(i), Script::HantTw);
    std::vector<RichDoc> docs;
    for (int i = kEarlier; i < 2 * kEarlier; ++i)
        docs.push_back(NatalReport(i));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(toScript(docs[i++ % docs.size()], Script::HantTw));
    state.counters["chars"] = static_cast<double>(docs[0].textLength());
}
BENCHMARK(BM_NatalReportToTraditional)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The same report converted again (a script switch, a save, a print).
void BM_SameNatalReportToTraditional(benchmark::State& state)
{
    const RichDoc doc = NatalReport(3);
    toScript(doc, Script::HantTw);
    for (auto _ : state)
        benchmark::DoNotOptimize(toScript(doc, Script::HantTw));
}
BENCHMARK(BM_SameNatalReportToTraditional)->Unit(benchmark::kMicrosecond);

// A report through the dictionaries without the clause cache, as the first
// report of a run costs.
void BM_NatalReportAtOnce(benchmark::State& state)
{
    const std::string text = NatalReport(5).plainText();
    for (auto _ : state)
        benchmark::DoNotOptimize(toScriptAtOnce(text, Script::HantTw));
}
BENCHMARK(BM_NatalReportAtOnce)->Unit(benchmark::kMicrosecond);

// Paragraph by paragraph, as a pane shows a report while it is written.
void BM_NatalReportParagraphsToTraditional(benchmark::State& state)
{
    const RichDoc doc = NatalReport(7);
    toScript(doc, Script::HantTw);
    for (auto _ : state)
        for (const Paragraph& p : doc.paragraphs)
            benchmark::DoNotOptimize(toScript(p, Script::HantTw));
}
BENCHMARK(BM_NatalReportParagraphsToTraditional)->Unit(benchmark::kMicrosecond);

} // namespace
