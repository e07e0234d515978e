// 条件查找 with a comment keyword, the window path end to end, on the
// generated store of 100 000 cases with a comment file for every case (the
// generated comments, and the default text for the others): from pressing
// 查找 in the dialog until the result list (同名案例) is shown and painted.
// - first search: no comment index yet, every comment file is read;
// - later search: the index is up to date (goal: under 300 ms).
// Offscreen platform.
#include "GeneratedStore.h"
#include "OffscreenApp.h"
#include "cases/ui/CasePopupCommands.h"
#include "cases/ui/CaseTreeHost.h"
#include "cases/ui/TFrmSearch.h"
#include "platform/ScriptedPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace tovex;
using tovex::bench::BenchStore;
namespace fs = std::filesystem;

// A tree that lists nothing: the result list is closed with 返回.
class NoTree : public CaseTreeHost {
public:
    bool treeLoading() const override { return false; }
    void showCases(const std::vector<int>&) override {}
    std::vector<int> collectShownIds() const override { return {}; }
    bool selectAndViewCase(int) override { return false; }
    void followStoredCase() override {}
    void offerCommentSave() override {}
    void reloadStore() override {}
    void showFirstPage() override {}
};

// A copy of the generated store in which every case has a comment file.
class CommentedStore {
public:
    static CommentedStore& get()
    {
        static CommentedStore store;
        return store;
    }
    const fs::path& dir() const { return dir_; }
    fs::path db() const { return dir_ / "dat" / "Tovex.db"; }
    fs::path index() const { return dir_ / "dat" / "Tovex_comments.idx"; }

private:
    fs::path dir_ = BenchStore::get().dir().parent_path() / "commented";

    CommentedStore()
    {
        fs::copy(BenchStore::get().dir(), dir_, fs::copy_options::recursive);
        MRecordBase store(dir_);
        if (store.Open(db(), false) < 0)
            std::abort();
        const std::string placeholder =
            writeRtf(RichDoc::fromPlainText("输入自己的评语：", CharFormat{}));
        if (!store.ForEachCase([&](const TRecordData& r) {
                const auto path = store.CommentPath(r.remarkFile);
                if (path && !fs::exists(*path))
                    std::ofstream(*path, std::ios::binary) << placeholder;
                return true;
            }))
            std::abort();
    }
};

// The comment keyword of every tenth generated comment.
TSearchCriteria CommentCriteria()
{
    TSearchCriteria criteria;
    criteria.comment = "中年发达";
    criteria.commentOn = true;
    return criteria;
}

// Presses 查找 in the dialog and, when something was found, shows the result
// list until it has been painted, then closes it with 返回. The number of
// cases found, or -1 when the search did not finish.
long long SearchThroughWindow(MRecordBase& store, TSearchCriteria& criteria)
{
    ScriptedPrompter prompter;
    NoTree tree;
    std::vector<std::string> classes;
    TFrmSearch dialog(store, prompter, criteria, classes);
    dialog.search();
    if (dialog.found().empty())
        return -1;
    QTimer::singleShot(0, [] {
        if (auto* list = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            QCoreApplication::processEvents(); // laid out and painted
            list->reject();
        }
    });
    CasePopupCommands commands(CaseUiContext{store, prompter, tree, nullptr, {}});
    commands.showFoundCases(dialog.found());
    return static_cast<long long>(dialog.found().size());
}

void BM_CommentSearchFirst(benchmark::State& state)
{
    bench::OffscreenApp();
    const auto& data = CommentedStore::get();
    TSearchCriteria criteria = CommentCriteria();
    long long found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(data.index());
        MRecordBase store(data.dir());
        if (store.Open(data.db(), false) < 0)
            state.SkipWithError("open failed");
        state.ResumeTiming();
        found = SearchThroughWindow(store, criteria);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_CommentSearchFirst)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CommentSearchLater(benchmark::State& state)
{
    bench::OffscreenApp();
    const auto& data = CommentedStore::get();
    MRecordBase store(data.dir());
    if (store.Open(data.db(), false) < 0)
        state.SkipWithError("open failed");
    TSearchCriteria criteria = CommentCriteria();
    SearchThroughWindow(store, criteria); // builds the index
    long long found = 0;
    for (auto _ : state)
        found = SearchThroughWindow(store, criteria);
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_CommentSearchLater)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
