#include "CaseFixture.h"

#include <atomic>
#include <fstream>
#include <map>

using namespace tovex;
using tovex::test::MakeCase;
namespace fs = std::filesystem;

namespace {

// Long operations stopped halfway through their task's control must leave
// every case and every comment file exactly as before.
class Cancelled : public tovex::test::StoreFolder {
protected:
    std::unique_ptr<TaskControl> task = std::make_unique<TaskControl>();

    void SetUp() override
    {
        StoreFolder::SetUp();
        ASSERT_TRUE(store->Connect());
        for (int i = 0; i < 200; ++i) {
            TRecordData c = MakeCase("人" + std::to_string(i), 1980, 5, 12, 8, 30);
            c.remarkText = "评语" + std::to_string(i);
            ASSERT_NE(store->InsertCase(c), -1);
            std::ofstream(dir / "Tovex_f" / (c.remarkFile + ".rtf")) << "{\\rtf1 " << i << "}";
        }
        ASSERT_TRUE(store->Disconnect());
        // Gaps in the ids give tidy something to do.
        ASSERT_TRUE(store->DeleteCase(3));
    }

    // Every case (id → name and class) and every comment file with its content.
    std::map<std::string, std::string> snapshot()
    {
        std::map<std::string, std::string> state;
        MRecordBase fresh(dir);
        EXPECT_EQ(fresh.Open(dbPath(), false), 0);
        EXPECT_TRUE(fresh.ForEachCase([&](const TRecordData& r) {
            state["case " + std::to_string(r.id)] = r.name + "/" + r.className + "/" + r.remarkFile;
            return true;
        }));
        state["lastId"] = std::to_string(fresh.LastId());
        for (const auto& e : fs::directory_iterator(dir / "Tovex_f")) {
            std::ifstream in(e.path(), std::ios::binary);
            state["file " + e.path().filename().string()] = std::string((std::istreambuf_iterator<char>(in)), {});
        }
        return state;
    }

    // Progress that asks to stop once the work is under way.
    ProgressFn stopAt(const std::string& text)
    {
        return [this, text](const std::string& shown) {
            if (shown == text)
                task->RequestCancel();
        };
    }

    // A backup folder holding other cases and comments.
    fs::path otherBackup()
    {
        const fs::path other = dir / "other";
        fs::create_directories(other / "Tovex_f");
        MRecordBase s(other);
        EXPECT_EQ(s.Open(other / "Tovex.db", false), 0);
        TRecordData c = MakeCase("外人", 1990, 1, 1, 1, 1);
        EXPECT_NE(s.InsertCase(c), -1);
        std::ofstream(other / "Tovex_f" / (c.remarkFile + ".rtf")) << "{\\rtf1 other}";
        std::ofstream(other / "Tovex_f" / "save.txt") << "save\n";
        return other;
    }
};

} // namespace

TEST_F(Cancelled, ImportStoppedHalfwayAddsNothing)
{
    const fs::path other = dir / "import";
    fs::create_directories(other);
    {
        MRecordBase source(other);
        ASSERT_EQ(source.Open(other / "in.db", false), 0);
        ASSERT_TRUE(source.Connect());
        for (int i = 0; i < 100; ++i) {
            TRecordData c = MakeCase("新" + std::to_string(i), 1970, 1, 1, 1, 1);
            ASSERT_NE(source.InsertCase(c), -1);
        }
        ASSERT_TRUE(source.Disconnect());
    }
    const auto before = snapshot();
    EXPECT_EQ(store->ImportDatabase(other / "in.db", stopAt("导入进度：50％"), task.get()), 0);
    EXPECT_EQ(store->LastError(), kCancelledText);
    EXPECT_EQ(snapshot(), before);

    TaskControl next; // the cancel was that task's alone: the same store then imports in full
    EXPECT_EQ(store->ImportDatabase(other / "in.db", {}, &next), 100);
}

TEST_F(Cancelled, TidyStoppedHalfwayKeepsTheOldIds)
{
    const auto before = snapshot();
    EXPECT_EQ(store->Compact(stopAt("整理进度：50％"), task.get()), 0);
    EXPECT_EQ(store->LastError(), kCancelledText);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(fs::exists(dir / "dat" / "Tovex_back.db"));
}

TEST_F(Cancelled, ExportStoppedHalfwayLeavesNoFile)
{
    const fs::path file = dir / "out.db";
    EXPECT_EQ(store->ExportDatabase(file, {}, true, stopAt("导出进度：50％"), task.get()), 0);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(Cancelled, RestoreStoppedBeforeTheSwapKeepsTheCurrentCases)
{
    const fs::path other = otherBackup();
    const auto before = snapshot();
    task->RequestCancel();
    EXPECT_FALSE(store->Restore(other, task.get()));
    EXPECT_EQ(store->LastError(), kCancelledText);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(fs::exists(dir / "Tovex_f.restore"));
    EXPECT_FALSE(fs::exists(dir / "dat" / "Tovex.db.restore"));
}

TEST_F(Cancelled, SearchesStopEarly)
{
    task->RequestCancel();
    EXPECT_FALSE(store->ForEachCase([](const TRecordData&) { return true; }, MRecordBase::CaseColumns::All, task.get()));
    EXPECT_EQ(store->LastError(), kCancelledText);
    EXPECT_TRUE(store->FuzzySearch({"人"}, task.get()).ids.empty());
}

namespace {

// Ten cases with ids 1 … 10: import, export and tidy report 10％ … 100％, one
// text after each case, so that a cancel can be placed at every check point,
// the last (after the last case was read) included.
class CheckPoints : public Cancelled {
protected:
    void SetUp() override
    {
        tovex::test::StoreFolder::SetUp();
        ASSERT_TRUE(store->Connect());
        for (int i = 0; i < 10; ++i) {
            TRecordData c = MakeCase("人" + std::to_string(i), 1980, 5, 12, 8, 30);
            ASSERT_NE(store->InsertCase(c), -1);
            std::ofstream(dir / "Tovex_f" / (c.remarkFile + ".rtf")) << "{\\rtf1 " << i << "}";
        }
        ASSERT_TRUE(store->Disconnect());
        source = dir / "source";
        fs::create_directories(source);
        MRecordBase s(source);
        ASSERT_EQ(s.Open(source / "in.db", false), 0);
        for (int i = 0; i < 10; ++i) {
            TRecordData c = MakeCase("新" + std::to_string(i), 1970, 1, 1, 1, 1);
            ASSERT_NE(s.InsertCase(c), -1);
        }
    }

    fs::path source;

    // Runs one operation with a fresh task; the number it reports.
    int run(const std::string& operation, const ProgressFn& progress)
    {
        if (operation == "import")
            return store->ImportDatabase(source / "in.db", progress, task.get());
        if (operation == "export")
            return store->ExportDatabase(dir / "out.db", {}, true, progress, task.get());
        return store->Compact(progress, task.get());
    }
};

const char* const kOperations[] = {"import", "export", "tidy"};

std::string prefixOf(const std::string& operation)
{
    return operation == "import" ? "导入进度：" : operation == "export" ? "导出进度：" : "整理进度：";
}

} // namespace

// A cancel at any check point, up to the one after the last case, leaves
// everything as it was and says so.
TEST_F(CheckPoints, ACancelAtAnyCheckPointChangesNothing)
{
    const auto before = snapshot();
    for (const char* operation : kOperations) {
        for (int share = 10; share <= 100; share += 10) {
            SCOPED_TRACE(std::string(operation) + " " + std::to_string(share));
            task = std::make_unique<TaskControl>();
            EXPECT_EQ(run(operation, stopAt(prefixOf(operation) + std::to_string(share) + "％")), 0);
            EXPECT_EQ(store->LastError(), kCancelledText);
            EXPECT_TRUE(task->CancelRequested());
            EXPECT_EQ(snapshot(), before);
            EXPECT_FALSE(fs::exists(dir / "out.db"));
            EXPECT_FALSE(fs::exists(dir / "dat" / "Tovex_back.db"));
        }
    }
}

// A cancel just after the point of no return is refused: the work is done in
// full, as if no one had asked.
TEST_F(CheckPoints, ACancelPastThePointOfNoReturnIsRefused)
{
    const struct {
        const char* operation;
        int count;
    } table[] = {{"export", 10}, {"import", 10}, {"tidy", 20}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.operation);
        task = std::make_unique<TaskControl>();
        bool refused = false;
        task->SetOnPointOfNoReturn([&] { refused = !task->RequestCancel(); });
        EXPECT_EQ(run(row.operation, {}), row.count);
        EXPECT_TRUE(refused);
        EXPECT_FALSE(task->CancelRequested());
        EXPECT_TRUE(task->PastPointOfNoReturn());
    }
    EXPECT_EQ(store->LastId(), 20);
}

TEST_F(Cancelled, RestoreCancelledPastItsSwapStillRestores)
{
    const fs::path other = otherBackup();
    task->SetOnPointOfNoReturn([&] { EXPECT_FALSE(task->RequestCancel()); });
    EXPECT_TRUE(store->Restore(other, task.get()));
    EXPECT_EQ(store->LastId(), 1);
}
