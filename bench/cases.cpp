// Speed of the case store on a store of the size users keep: 100 000 cases,
// a tenth of them with a comment file, some stored twice. The store is
// generated once per run in a temporary folder and removed at the end.
//
// Goals: open + start-up list of the newest 1000 under 100 ms; the whole
// sorted list under 1.5 s; both searches (no comment condition) under 1 s;
// duplicate grouping under 1 s; export and import of every case under 10 s;
// the damage check at open under 50 ms.
#include "calendar/MYiDateEx.h"
#include "cases/CaseTree.h"
#include "cases/Duplicates.h"
#include "cases/MRecordBase.h"
#include "cases/SqlDb.h"
#include "platform/RichDoc.h"
#include "platform/Rtf.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tovex;

namespace {

constexpr int kCases = 100000;

const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙",
                                 "马", "朱", "胡", "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋",
                                 "唐", "许", "韩", "冯", "邓", "曹", "欧阳", "Tom", "anna"};
const char* const kGiven[] = {"伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊", "军",
                              "洋", "勇", "艳", "杰", "娟", "涛", "明", "超", "秀兰", "霞"};
const char* const kClasses[] = {"家人", "亲戚朋友", "富商巨贾", "政界名人", "社会名流", "影视明星",
                                "命理学者", "历史人物", "临时保存", "学生"};

// A plausible case: names, dates from 1900 to 2019, one in ten lunar.
TRecordData generatedCase(unsigned i)
{
    unsigned h = i * 2654435761u;
    TRecordData r;
    r.name = std::string(kSurnames[h % std::size(kSurnames)]) + kGiven[(h >> 8) % std::size(kGiven)];
    r.male = (h >> 3) & 1;
    r.date = {static_cast<std::int16_t>(1900 + (h >> 5) % 120), static_cast<std::int16_t>(1 + (h >> 12) % 12),
              static_cast<std::int16_t>(1 + (h >> 16) % 28), static_cast<std::int16_t>((h >> 20) % 24),
              static_cast<std::int16_t>((h >> 24) % 60)};
    r.lunar = i % 10 == 3;
    r.leap = 0;
    r.province = static_cast<std::int16_t>(h % 35);
    r.city = static_cast<std::int16_t>((h >> 7) % 9);
    r.placeName = "福建省-福州";
    r.longitude = 119.3f;
    r.latitude = 26.08f;
    r.className = kClasses[(h >> 11) % std::size(kClasses)];
    r.remarkText = i % 10 == 0 ? "命主" + r.name + "的评语：早年辛苦，中年发达。" : "输入自己的评语：";
    return r;
}

// The generated data folder, made on first use and removed at exit.
class BenchStore {
public:
    static BenchStore& get()
    {
        static BenchStore store;
        return store;
    }
    const fs::path& dir() const { return dir_; }
    fs::path db() const { return dir_ / "dat" / "Tovex.db"; }
    // A fresh empty data folder beside the store.
    fs::path freshFolder(const std::string& name) const
    {
        fs::path f = root_ / name;
        fs::remove_all(f);
        fs::create_directories(f / "dat");
        fs::create_directories(f / "Tovex_f");
        return f;
    }

private:
    fs::path root_, dir_;

    BenchStore()
    {
        std::string pattern = (fs::temp_directory_path() / "tovex-bench-cases-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root_ = pattern;
        dir_ = freshFolder("store");
        MRecordBase store(dir_);
        if (store.Open(db(), false) != 0 || !store.Connect())
            std::abort();
        for (unsigned i = 1; i <= kCases; ++i) {
            // Every 40th case is an earlier person stored again.
            TRecordData r = generatedCase(i % 40 == 0 ? i / 3 : i);
            fs::path file = store.NewCommentFile(r);
            if (i % 10 == 0)
                std::ofstream(file, std::ios::binary) << writeRtf(RichDoc::fromPlainText(r.remarkText, CharFormat{}));
            if (store.InsertCase(r) == -1)
                std::abort();
        }
        if (!store.Disconnect())
            std::abort();
    }
    ~BenchStore() { fs::remove_all(root_); }
};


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
    MRecordBase store(data.dir());
    store.Open(data.db(), false);
    const int sort = static_cast<int>(state.range(0));
    for (auto _ : state) {
        MYiDateEx calendar;
        TreeItems items = BuildTreeItems(store, AllIds(store.LastId()), sort, CalendarLunarToSolar(calendar));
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
    MRecordBase store(data.dir());
    store.Open(data.db(), false);
    TSearchCriteria criteria;
    criteria.name = "张";
    criteria.nameMode = 1;
    criteria.yearOn = true;
    criteria.yearFrom = 1950;
    criteria.yearTo = 1990;
    criteria.sexOn = true;
    criteria.male = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Search(criteria).size());
}
BENCHMARK(BM_ConditionSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keywords found in the case fields ("1980年 张") and one found nowhere but
// possibly in a comment ("发达"), which reads every comment file there is.
void BM_KeywordSearch(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    MRecordBase store(data.dir());
    store.Open(data.db(), false);
    const std::vector<std::string> keywords =
        state.range(0) == 0 ? std::vector<std::string>{"1980年", "张"} : std::vector<std::string>{"发达"};
    for (auto _ : state)
        benchmark::DoNotOptimize(store.FuzzySearch(keywords).size());
}
BENCHMARK(BM_KeywordSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DuplicateGrouping(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    MRecordBase store(data.dir());
    store.Open(data.db(), false);
    for (auto _ : state) {
        std::vector<TRepeatData> cases = LoadRepeatData(store);
        std::vector<DuplicateLine> lines = GroupDuplicates(cases, true, true);
        if (lines.empty())
            state.SkipWithError("no duplicates found");
    }
}
BENCHMARK(BM_DuplicateGrouping)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Export(benchmark::State& state)
{
    const auto& data = BenchStore::get();
    MRecordBase store(data.dir());
    store.Open(data.db(), false);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path target = data.freshFolder("export") / "all.db";
        state.ResumeTiming();
        if (store.ExportDatabase(target, {}, true, {}) != kCases)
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
        store.Open(folder / "dat" / "Tovex.db", false);
        state.ResumeTiming();
        if (store.ImportDatabase(data.db(), {}) != kCases)
            state.SkipWithError("import incomplete");
    }
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
