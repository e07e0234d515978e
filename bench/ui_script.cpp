// Switching the display script with a natal report on screen: every caption
// of the main window and the report pane converted and shown again, until
// the pane is laid out and painted. Offscreen platform.
#include "OffscreenApp.h"
#include "platform/AppDir.h"
#include "platform/ScriptedPrompter.h"
#include "ui/AppServices.h"
#include "ui/TFrmMain.h"
#include "widgets/ScriptDisplay.h"
#include "widgets/WidgetScript.h"

#include <QLineEdit>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace tovex;

void BM_SwitchScriptWithReportOnScreen(benchmark::State& state)
{
    QApplication& app = bench::OffscreenApp();
    WidgetScript::install(app);
    const auto dir = std::filesystem::temp_directory_path() / ("tovex-bench-script-ui-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string error;
    AppDir::prepare(dir, error);
    AppDir::set(dir);
    ScriptedPrompter prompter;
    auto services = std::make_unique<AppServices>(dir);
    auto window = std::make_unique<TFrmMain>(*services, prompter);
    window->startUp();
    window->resize(1000, 700);
    window->show();
    window->findChild<QLineEdit*>(QStringLiteral("EdtYear"))->setText(QStringLiteral("1980"));
    window->calculateNatal();
    QApplication::processEvents();
    auto* pane = window->findChild<QTextEdit*>(QStringLiteral("RedtTovex"));
    // Both scripts' texts met once, as after the first switch of a run.
    ScriptDisplay::instance().setScript(Script::HantTw);
    ScriptDisplay::instance().setScript(Script::Hans);
    bool traditional = false;
    for (auto _ : state) {
        traditional = !traditional;
        ScriptDisplay::instance().setScript(traditional ? Script::HantTw : Script::Hans);
        pane->repaint();
        window->repaint();
    }
    ScriptDisplay::instance().setScript(Script::Hans);
    window.reset();
    services.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SwitchScriptWithReportOnScreen)->Unit(benchmark::kMillisecond);

} // namespace
