// The opening work of the case dialogs on a store of 100 000 cases
// (GeneratedStore.h), as the windows do it: the class editor counting the
// cases of every class, a condition search from its dialog, the duplicate
// search of the duplicates dialog. Offscreen platform. Goal: each under 300 ms.
#include "GeneratedStore.h"
#include "OffscreenApp.h"
#include "cases/ui/TFrmEditClass.h"
#include "cases/ui/TFrmRepeatRecord.h"
#include "cases/ui/TFrmSearch.h"
#include "platform/ScriptedPrompter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tovex;
using tovex::bench::BenchStore;

void BM_ClassEditorOpen(benchmark::State& state)
{
    bench::OffscreenApp();
    const auto& data = BenchStore::get();
    const auto store = data.open();
    ScriptedPrompter prompter;
    for (auto _ : state) {
        TFrmEditClass dialog(*store, prompter);
        benchmark::DoNotOptimize(dialog.windowTitle().size());
    }
}
BENCHMARK(BM_ClassEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// 查找 with a name, sex and year range, from the dialog's own button.
void BM_SearchDialog(benchmark::State& state)
{
    bench::OffscreenApp();
    const auto& data = BenchStore::get();
    const auto store = data.open();
    ScriptedPrompter prompter;
    TSearchCriteria criteria = bench::SampleSearchCriteria();
    std::vector<std::string> classes;
    if (!store->ReadClassList(classes))
        state.SkipWithError("no class list");
    for (auto _ : state) {
        TFrmSearch dialog(*store, prompter, criteria, classes);
        dialog.search();
        if (dialog.found().empty())
            state.SkipWithError("nothing found");
    }
}
BENCHMARK(BM_SearchDialog)->Unit(benchmark::kMillisecond)->Iterations(5);

// 查找 of the duplicates dialog with both conditions: every case loaded and grouped.
void BM_DuplicatesDialogFind(benchmark::State& state)
{
    bench::OffscreenApp();
    const auto& data = BenchStore::get();
    const auto store = data.open();
    ScriptedPrompter prompter;
    for (auto _ : state) {
        TFrmRepeatRecord dialog(*store, prompter, [] {});
        dialog.find();
    }
}
BENCHMARK(BM_DuplicatesDialogFind)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
