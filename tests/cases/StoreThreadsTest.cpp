#include "CaseFixture.h"

#include "calendar/MYiDateEx.h"
#include "cases/CaseTree.h"
#include "cases/Duplicates.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

using namespace tovex;
using tovex::test::MakeCase;
namespace fs = std::filesystem;

namespace {

constexpr int kCases = 600;

// One store used at once by the tree loader's thread and another thread, as
// the window's loader, its long tasks and its own thread may.
class StoreThreads : public tovex::test::StoreFolder {
protected:
    void SetUp() override
    {
        StoreFolder::SetUp();
        store->~MRecordBase();
        new (store.get()) MRecordBase(dir);
        ASSERT_EQ(store->Open(dbPath(), true), 0) << store->LastError();
        ASSERT_TRUE(store->Connect());
        for (int i = 0; i < kCases; ++i) {
            TRecordData c = MakeCase("人" + std::to_string(i), 1950 + i % 60, 1 + i % 12, 1 + i % 28, 8, 30,
                                     i % 2 ? "家人" : "朋友");
            ASSERT_NE(store->InsertCase(c), -1);
            std::ofstream(dir / "Tovex_f" / (c.remarkFile + ".rtf")) << "{\\rtf1 " << i << "}";
        }
        ASSERT_TRUE(store->Disconnect());
    }

    // The loader: every case into tree lines, on its own thread.
    std::future<TreeItems> startLoader(const std::atomic<bool>* stop = nullptr)
    {
        // The ids are those stored, as the window's 显示全部命例 reads them.
        std::vector<int> ids;
        EXPECT_TRUE(store->ReadCaseIds(ids));
        return std::async(std::launch::async, [this, stop, ids = std::move(ids)] {
            MYiDateEx calendar;
            return BuildTreeItems(*store, ids, kSortTimeNewest, CalendarLunarToSolar(calendar), stop);
        });
    }

    fs::path folder(const char* name)
    {
        fs::create_directories(dir / name);
        return dir / name;
    }
};

} // namespace

// Each file command beside a running loader: both finish with whole results.
TEST_F(StoreThreads, LoaderBesideEachFileCommand)
{
    const fs::path backups = folder("backups");
    ASSERT_TRUE(store->Backup(backups));
    const fs::path source = folder("source");
    {
        MRecordBase other(source);
        ASSERT_EQ(other.Open(source / "in.db", false), 0);
        TRecordData c = MakeCase("外人", 1990, 1, 1, 1, 1);
        ASSERT_NE(other.InsertCase(c), -1);
    }
    const struct {
        const char* name;
        std::function<bool()> command;
    } commands[] = {
        {"export", [&] { return store->ExportDatabase(dir / "out.db", {}, true, {}) == kCases; }},
        {"search", [&] { return store->FuzzySearch({"人"}).ids.size() == kCases; }},
        {"duplicates", [&] { return LoadRepeatData(*store).error.empty(); }},
        {"import", [&] { return store->ImportDatabase(source / "in.db", {}) == 1; }},
        {"backup", [&] { return store->Backup(folder("backup2")); }},
        {"tidy", [&] { return store->Compact({}) == kCases + 1; }},
        {"restore", [&] { return store->Restore(backups); }},
        {"delete all", [&] { return store->DeleteAll(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        auto loader = startLoader();
        EXPECT_TRUE(c.command()) << store->LastError();
        const TreeItems tree = loader.get();
        // After delete all there is no database left to read: the loader then
        // says so instead of listing nothing.
        if (std::string(c.name) != "delete all") {
            EXPECT_EQ(tree.readError, "");
        }
    }
}

// The class editor's batch (a class renamed case by case) beside the loader.
TEST_F(StoreThreads, LoaderBesideTheClassEditor)
{
    auto loader = startLoader();
    ASSERT_TRUE(store->Connect());
    for (int id = 1; id <= kCases; id += 2) {
        TRecordData r;
        ASSERT_TRUE(store->LoadCase(id, r));
        r.className = "同学";
        ASSERT_TRUE(store->UpdateCase(id, r));
    }
    ASSERT_TRUE(store->Disconnect());
    const TreeItems tree = loader.get();
    EXPECT_EQ(tree.readError, "");
    EXPECT_EQ(tree.items.size(), static_cast<std::size_t>(kCases));
    TSearchCriteria moved;
    moved.classMode = 2;
    moved.className = "同学";
    EXPECT_EQ(store->Search(moved).ids.size(), static_cast<std::size_t>(kCases / 2));
}

// A long task (tidy) while the tree is refreshed from the window's thread.
TEST_F(StoreThreads, LongTaskBesideATreeRefresh)
{
    for (int id = 1; id <= kCases; id += 3)
        ASSERT_TRUE(store->DeleteCase(id));
    TaskControl task;
    auto tidy = std::async(std::launch::async, [&] { return store->Compact({}, &task); });
    MYiDateEx calendar;
    const TreeItems tree = BuildTreeItems(*store, StartupIds(store->LastId()), kSortNone, CalendarLunarToSolar(calendar));
    EXPECT_EQ(tree.readError, "");
    EXPECT_EQ(tidy.get(), kCases - kCases / 3);
}

// Closing the window stops the loader and a long task promptly, losing nothing.
TEST_F(StoreThreads, CloseDuringTheLoaderAndDuringALongTask)
{
    std::atomic<bool> stop{false};
    auto loader = startLoader(&stop);
    stop = true;
    EXPECT_EQ(loader.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    static_cast<void>(loader.get());

    TaskControl task;
    auto tidy = std::async(std::launch::async, [&] {
        return store->Compact([&](const std::string&) { task.RequestCancel(); }, &task);
    });
    EXPECT_EQ(tidy.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(tidy.get(), 0);
    EXPECT_EQ(store->LastError(), kCancelledText);
    EXPECT_EQ(store->LastId(), kCases);
    EXPECT_EQ(store->FuzzySearch({"人"}).ids.size(), static_cast<std::size_t>(kCases));
}

// A read batch (a scan) holds no write lock: another process's writer takes
// the write lock at once while the scan is under way.
TEST_F(StoreThreads, AWriterNeedNotWaitForAReadBatch)
{
    ASSERT_TRUE(store->Connect(MRecordBase::BatchKind::Read));
    TRecordData r;
    ASSERT_TRUE(store->LoadCase(1, r));
    auto writer = std::async(std::launch::async, [&] {
        SqlDb other;
        return other.open(dbPath(), SqlDb::Mode::ReadWriteCreate) && other.exec("begin immediate;")
               && other.exec("rollback;");
    });
    const bool prompt = writer.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    ASSERT_TRUE(store->Disconnect());
    EXPECT_TRUE(prompt);
    EXPECT_TRUE(writer.get());
}
