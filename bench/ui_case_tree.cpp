// The case tree of the main window on the generated store of 100 000 cases
// (offscreen platform):
// - the start-up list shown after opening the store (goal: 150 ms);
// - 显示全部命例: the time until the whole tree is shown (goal: 1.5 s) and
//   the longest stall of the UI thread's event loop meanwhile (counter
//   stall_ms, goal: at most 50 ms);
// - closing during that load: the time until the loader has ended (goal: 200 ms);
// - the filter box: one keystroke over 100 000 listed cases (goal: 50 ms).
#include "OffscreenApp.h"
#include "GeneratedStore.h"
#include "cases/ui/CaseCommands.h"
#include "cases/ui/CaseScreen.h"
#include "cases/ui/CaseTreeModel.h"
#include "cases/ui/CaseTreePane.h"
#include "platform/ScriptedPrompter.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using namespace tovex;
using namespace tovex::bench;

// The window side of the case commands, doing nothing.
class QuietScreen : public CaseScreen {
public:
    TRecordData record;
    TRecordData& currentRecord() override { return record; }
    bool chartValid() const override { return false; }
    void showCaseInputs(const TRecordData& r) override { record = r; }
    bool chartCurrentRecord() override { return true; }
    bool inputsMatchChart() const override { return true; }
    bool chartFromInputs() override { return true; }
    void clearChart() override {}
    void resetToNewCase() override {}
    void showFirstPage() override {}
    void applyPendingState() override {}
    void storeTreeDisplay(int, int) override {}
    void scaleDialog(QWidget*) override {}
    void setCaption(const QString&) override {}
    void showCaseNote(const QString&) override {}
};

// The tree pane and its commands over the generated store, shown.
struct TreeRig {
    bool appMade = (OffscreenApp(), true); // before the first widget
    MRecordBase store{BenchStore::get().dir()};
    ScriptedPrompter prompter;
    QuietScreen screen;
    CaseTreePane pane;
    QTextEdit comment;
    QToolButton save;
    CaseCommands commands{store, prompter, screen, pane, &comment, &save};

    explicit TreeRig(int style, int sort = kSortNone)
    {
        commands.setDisplay(style, sort);
        pane.resize(240, 800);
        pane.show();
    }
    bool open() { return store.Open(BenchStore::get().db(), false) >= 0; }
};

void settle()
{
    QCoreApplication::processEvents();
}

void BM_StartupListShown(benchmark::State& state)
{
    for (auto _ : state) {
        TreeRig rig(static_cast<int>(state.range(0)));
        settle();
        QElapsedTimer clock;
        clock.start();
        if (!rig.open())
            state.SkipWithError("open failed");
        rig.commands.showStartupList();
        settle(); // laid out and painted
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_StartupListShown)->Arg(kShowByClass)->Arg(kShowList)->UseManualTime()->Unit(benchmark::kMillisecond);

// Runs the event loop while the whole tree loads, ticking every millisecond
// to find the longest gap between two ticks.
void BM_ShowAllCases(benchmark::State& state)
{
    double worstStallMs = 0;
    for (auto _ : state) {
        TreeRig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        rig.open();
        rig.commands.showStartupList();
        settle();
        QEventLoop loop;
        QObject::connect(&rig.commands, &CaseCommands::treeFilled, &loop, &QEventLoop::quit);
        QElapsedTimer clock, sinceTick;
        qint64 longestGap = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTick.nsecsElapsed());
            sinceTick.restart();
        });
        clock.start();
        sinceTick.start();
        tick.start();
        rig.commands.showAllCases();
        loop.exec();
        settle(); // the filled tree laid out and painted
        longestGap = std::max(longestGap, sinceTick.nsecsElapsed());
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        worstStallMs = std::max(worstStallMs, static_cast<double>(longestGap) / 1e6);
        if (rig.commands.recordCount() != kCases)
            state.SkipWithError("cases missing from the tree");
    }
    state.counters["stall_ms"] = worstStallMs;
}
BENCHMARK(BM_ShowAllCases)
    ->Args({kShowByClass, kSortNone})
    ->Args({kShowList, kSortNone})
    ->Args({kShowByClass, kSortTimeNewest})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Closing the window 200 ms into the load: the time until the loader ended.
void BM_StopDuringLoad(benchmark::State& state)
{
    for (auto _ : state) {
        TreeRig rig(kShowByClass);
        rig.open();
        rig.commands.showAllCases();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        rig.prompter.answers = {Prompter::Answer::Yes};
        QElapsedTimer clock;
        clock.start();
        const bool stopped = rig.commands.stopLoadingForClose();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!stopped || rig.commands.treeLoading())
            state.SkipWithError("the loader did not stop");
    }
}
BENCHMARK(BM_StopDuringLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A sort change of the flat list with every case listed: from the click on
// the sort item until the re-sorted tree is shown and painted (goal: 1 s).
void BM_SortChange(benchmark::State& state)
{
    TreeRig rig(kShowList);
    rig.open();
    auto waitForTree = [&rig] {
        QEventLoop loop;
        QObject::connect(&rig.commands, &CaseCommands::treeFilled, &loop, &QEventLoop::quit);
        loop.exec();
        settle();
    };
    rig.commands.showAllCases();
    waitForTree();
    const char* const items[] = {"pop_sort_time_desc", "pop_sort_name_asc"};
    std::size_t i = 0;
    for (auto _ : state) {
        auto* sortItem = rig.pane.findChild<QAction*>(QString::fromLatin1(items[i++ % std::size(items)]));
        if (!sortItem) {
            state.SkipWithError("no sort item");
            break;
        }
        sortItem->trigger();
        if (rig.commands.treeLoading())
            waitForTree();
        else
            settle();
        if (rig.commands.recordCount() != kCases)
            state.SkipWithError("cases missing from the tree");
    }
}
BENCHMARK(BM_SortChange)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(4);

// One keystroke of the filter box with every case listed, shown and painted.
void BM_FilterKeystroke(benchmark::State& state)
{
    TreeRig rig(static_cast<int>(state.range(0)));
    rig.open();
    QEventLoop loop;
    QObject::connect(&rig.commands, &CaseCommands::treeFilled, &loop, &QEventLoop::quit);
    rig.commands.showAllCases();
    loop.exec();
    settle();
    // Typing "zs1" and deleting it again: name, initials and year matches.
    const QString steps[] = {QStringLiteral("z"), QStringLiteral("zs"), QStringLiteral("z"), QString(),
                             QStringLiteral("1"), QStringLiteral("19"), QStringLiteral("198"), QString()};
    std::size_t i = 0;
    for (auto _ : state) {
        rig.pane.setFilterText(steps[i++ % std::size(steps)]);
        settle();
    }
}
BENCHMARK(BM_FilterKeystroke)->Arg(kShowByClass)->Arg(kShowList)->Unit(benchmark::kMillisecond);

} // namespace
