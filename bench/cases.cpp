// Speed of the case store on the generated store of 100 000 cases, half of
// them lunar (GeneratedStore.h).
//
// Goals: open + start-up list of the newest 1000 under 100 ms; the whole
// sorted list under 200 ms; both searches (no comment condition) under 1 s;
// a keyword found only in the comment files under 200 ms;
// duplicate grouping under 1 s; export and import of every case under 10 s;
// the damage check at open under 50 ms.
#include "GeneratedStore.h"
#include "calendar/MYiDateEx.h"
#include "cases/CaseTree.h"
#include "cases/Duplicates.h"
#include "cases/MRecordBase.h"
#include "cases/SqlDb.h"

#include <benchmark/benchmark.h>

namespace fs = std::filesystem;
using namespace tovex;
using namespace tovex::bench;

namespace {

void BM_OpenAndStartupList(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    const int sort = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MRecordBase store(data.dir());
        if (store.Open(data.db(), true) != 0)
            state.SkipWithError("open failed");
        MYiDateEx calendar;
        TreeItems items = BuildTreeItems(store, StartupIds(store.LastId()), sort, CalendarLunarToSolar(calendar));
        benchmark::DoNotOptimize(items.items.data());
    }
}
BENCHMARK(BM_OpenAndStartupList)->Arg(kSortNone)->Arg(kSortTimeNewest)->Unit(benchmark::kMillisecond);

// The damage check every open runs (a walk over the case table's pages),
// and SQLite's full check that backup, export and tidy run first.
// Goal: the check at open under 50 ms on 100 000 cases.
void BM_DamageCheck(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    const bool full = state.range(0) != 0;
    for (auto _ : state) {
        SqlDb db;
        long long rows = 0;
        bool ok = db.open(data.db(), SqlDb::Mode::ReadOnly) && (full ? db.quickCheck() : db.countRows("case_data", rows));
        if (!ok)
            state.SkipWithError("check failed");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_DamageCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WholeSortedList(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    const auto store = data.open();
    const int sort = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MYiDateEx calendar;
        std::vector<int> ids;
        if (!store->ReadCaseIds(ids))
            state.SkipWithError("ids not read");
        TreeItems items = BuildTreeItems(*store, ids, sort, CalendarLunarToSolar(calendar));
        if (items.items.size() != static_cast<std::size_t>(kCases))
            state.SkipWithError("cases missing from the list");
    }
}
BENCHMARK(BM_WholeSortedList)
    ->Arg(kSortNone)
    ->Arg(kSortTimeNewest)
    ->Arg(kSortSurnameAz)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ConditionSearch(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    const auto store = data.open();
    const TSearchCriteria criteria = SampleSearchCriteria();
    for (auto _ : state)
        benchmark::DoNotOptimize(store->Search(criteria).ids.size());
}
BENCHMARK(BM_ConditionSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

// A comment keyword alone: every case's comment text is looked at, from the
// index beside the database as an earlier search left it.
void BM_ConditionSearchComment(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    TSearchCriteria criteria;
    criteria.commentOn = true;
    criteria.comment = "发达";
    {
        const auto earlier = data.open();
        if (!earlier->Search(criteria).complete())
            state.SkipWithError("search incomplete");
    }
    const auto store = data.open();
    for (auto _ : state)
        if (store->Search(criteria).ids.empty())
            state.SkipWithError("nothing found");
}
BENCHMARK(BM_ConditionSearchComment)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keywords found in the case fields ("1980年 张") and one found nowhere but
// possibly in a comment ("发达"), which needs the text of every comment file.
// The comment texts come from the index beside the database, as an earlier
// run of the program left it: the first search of a fresh store loads it,
// later ones only check the files for changes.
void BM_KeywordSearch(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    const std::vector<std::string> keywords =
        state.range(0) == 0 ? std::vector<std::string>{"1980年", "张"} : std::vector<std::string>{"发达"};
    {
        const auto earlier = data.open();
        if (!earlier->FuzzySearch(keywords).complete())
            state.SkipWithError("search incomplete");
    }
    const auto store = data.open();
    for (auto _ : state)
        benchmark::DoNotOptimize(store->FuzzySearch(keywords).ids.size());
}
BENCHMARK(BM_KeywordSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DuplicateGrouping(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    const auto store = data.open();
    for (auto _ : state) {
        RepeatScan scan = LoadRepeatData(*store);
        std::vector<DuplicateLine> lines = GroupDuplicates(scan.cases, true, true);
        if (lines.empty())
            state.SkipWithError("no duplicates found");
    }
}
BENCHMARK(BM_DuplicateGrouping)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Export(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    const auto store = data.open();
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path target = data.freshFolder("export") / "all.db";
        state.ResumeTiming();
        if (store->ExportDatabase(target, {}, true, {}) != kCases)
            state.SkipWithError("export incomplete");
    }
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(1);

// Imports every case into an empty store; each imported case gets its comment file.
void BM_Import(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = data.freshFolder("import");
        MRecordBase store(folder);
        if (store.Open(folder / "dat" / "Tovex.db", false) != 0)
            state.SkipWithError("cannot open the store");
        state.ResumeTiming();
        if (store.ImportDatabase(data.db(), {}) != kCases)
            state.SkipWithError("import incomplete");
    }
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
