// Backup and restore of a store of 50 000 cases, each with its comment file,
// as a practitioner keeps them.
//
// Goal: a restore (checking the backup, staging it beside the live files and
// swapping it in) takes at most twice the time of a backup of the same store.
#include "GeneratedStore.h"
#include "cases/MRecordBase.h"

#include <benchmark/benchmark.h>

namespace fs = std::filesystem;
using namespace tovex;
using namespace tovex::bench;

namespace {

constexpr int kRestoreCases = 50000;

// The store with a comment file per case, and a backup of it; made once.
class CommentedStore {
public:
    static CommentedStore& get()
    {
        static CommentedStore store;
        return store;
    }
    const fs::path& dir() const { return dir_; }
    fs::path db() const { return dir_ / "dat" / "Tovex.db"; }
    const fs::path& backup() const { return backup_; }
    fs::path freshFolder(const std::string& name) const
    {
        fs::path f = root_ / name;
        fs::remove_all(f);
        fs::create_directories(f);
        return f;
    }

private:
    fs::path root_, dir_, backup_;

    CommentedStore()
    {
        std::string pattern = (fs::temp_directory_path() / "tovex-bench-restore-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root_ = pattern;
        dir_ = root_ / "store";
        fs::create_directories(dir_ / "dat");
        fs::create_directories(dir_ / "Tovex_f");
        MRecordBase store(dir_);
        if (store.Open(db(), false) != 0 || !store.Connect())
            std::abort();
        for (unsigned i = 1; i <= kRestoreCases; ++i) {
            TRecordData r = generatedCase(i);
            const fs::path file = store.NewCommentFile(r);
            std::ofstream(file, std::ios::binary) << writeRtf(RichDoc::fromPlainText(r.remarkText, CharFormat{}));
            if (store.InsertCase(r) == -1)
                std::abort();
        }
        if (!store.Disconnect())
            std::abort();
        backup_ = freshFolder("backup");
        if (!store.Backup(backup_))
            std::abort();
    }
    ~CommentedStore() { fs::remove_all(root_); }
};

void BM_Backup(benchmark::State& state)
{
    const auto& data = CommentedStore::get();
    MRecordBase store(data.dir());
    if (store.Open(data.db(), true) != 0)
        state.SkipWithError("open failed");
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path target = data.freshFolder("target");
        state.ResumeTiming();
        if (!store.Backup(target))
            state.SkipWithError("backup failed");
    }
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(2);

// Restores the backup over the live store (whose comment folder then goes).
void BM_Restore(benchmark::State& state)
{
    const auto& data = CommentedStore::get();
    MRecordBase store(data.dir());
    if (store.Open(data.db(), true) != 0)
        state.SkipWithError("open failed");
    for (auto _ : state) {
        if (!store.Restore(data.backup()))
            state.SkipWithError("restore failed");
    }
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
