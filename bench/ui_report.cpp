// The natal chart as the window shows it: the engine writing its report
// into the natal pane, the whole 本命盘 click of the main window, and the
// start-up of the main window on an empty data folder. Offscreen platform.
#include "OffscreenApp.h"
#include "chart/MTovexPan.h"
#include "platform/AppDir.h"
#include "platform/ReportWriter.h"
#include "platform/ScriptedPrompter.h"
#include "ui/AppServices.h"
#include "ui/TFrmMain.h"
#include "widgets/RichDocQt.h"

#include <QLineEdit>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace tovex;

// A fresh data folder with the shipped defaults, made the program's.
std::filesystem::path DataFolder(const char* tag)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tovex-bench-ui-" + std::string(tag) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string error;
    AppDir::prepare(dir, error);
    AppDir::set(dir);
    return dir;
}

ChartRequest Request(int i)
{
    ChartRequest r;
    r.name = "张三";
    r.date = {static_cast<std::int16_t>(1950 + i % 60), static_cast<std::int16_t>(1 + i % 12),
              static_cast<std::int16_t>(1 + (i * 7) % 28), static_cast<std::int16_t>((i * 5) % 24),
              static_cast<std::int16_t>((i * 13) % 60)};
    r.male = i % 2;
    return r;
}

// The engine writes the report and the pane's document follows it paragraph by paragraph.
void BM_NatalReportIntoPane(benchmark::State& state)
{
    bench::OffscreenApp();
    const auto dir = DataFolder("pane");
    QTextEdit pane;
    ReportWriter writer;
    QtReportMirror mirror(*pane.document());
    writer.setListener(&mirror);
    MTovexPan engine;
    engine.SetReportEdit(&writer);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.Calculate(Request(++i)));
    state.counters["paragraphs"] = static_cast<double>(writer.doc().paragraphs.size());
    state.counters["characters"] = static_cast<double>(pane.document()->characterCount());
    writer.setListener(nullptr);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NatalReportIntoPane)->Unit(benchmark::kMillisecond);

// A click on 本命盘 in a shown main window until the pane is laid out and painted.
void BM_MainWindowNatalClick(benchmark::State& state)
{
    bench::OffscreenApp();
    const auto dir = DataFolder("click");
    ScriptedPrompter prompter;
    auto services = std::make_unique<AppServices>(dir);
    auto window = std::make_unique<TFrmMain>(*services, prompter);
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();
    auto* year = window->findChild<QLineEdit*>(QStringLiteral("EdtYear"));
    auto* pane = window->findChild<QTextEdit*>(QStringLiteral("RedtTovex"));
    int i = 0;
    for (auto _ : state) {
        year->setText(QString::number(1950 + ++i % 60));
        window->calculateNatal();
        pane->repaint();
    }
    if (!prompter.log.empty())
        state.SkipWithError(prompter.lastText().c_str());
    window.reset();
    services.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MainWindowNatalClick)->Unit(benchmark::kMillisecond);

// From nothing to a shown main window on an empty data folder: the defaults
// copied, the program-wide objects made, init.ini applied, the case database
// created.
void BM_StartUpOnEmptyDataFolder(benchmark::State& state)
{
    bench::OffscreenApp();
    for (auto _ : state) {
        const auto dir = DataFolder("start");
        ScriptedPrompter prompter;
        AppServices services(dir);
        TFrmMain window(services, prompter);
        window.startUp();
        window.show();
        QApplication::processEvents();
        state.PauseTiming();
        window.hide();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpOnEmptyDataFolder)->Unit(benchmark::kMillisecond);

} // namespace
