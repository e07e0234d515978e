#include "CaseFixture.h"

#include <atomic>
#include <fstream>
#include <map>

using namespace tovex;
using tovex::test::MakeCase;
namespace fs = std::filesystem;

namespace {

// Long operations stopped halfway through the store's cancel flag must leave
// every case and every comment file exactly as before.
class Cancelled : public tovex::test::StoreFolder {
protected:
    std::atomic<bool> cancel{false};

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
        store->SetCancelFlag(&cancel);
    }

    // Every case (id → name and class) and every comment file with its content.
    std::map<std::string, std::string> snapshot()
    {
        std::map<std::string, std::string> state;
        MRecordBase fresh(dir);
        EXPECT_EQ(fresh.Open(dbPath(), false), 0);
        fresh.ForEachCase([&](const TRecordData& r) {
            state["case " + std::to_string(r.id)] = r.name + "/" + r.className + "/" + r.remarkFile;
            return true;
        });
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
                cancel = true;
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
        source.Connect();
        for (int i = 0; i < 100; ++i) {
            TRecordData c = MakeCase("新" + std::to_string(i), 1970, 1, 1, 1, 1);
            source.InsertCase(c);
        }
        ASSERT_TRUE(source.Disconnect());
    }
    const auto before = snapshot();
    EXPECT_EQ(store->ImportDatabase(other / "in.db", stopAt("导入进度：50％")), 0);
    EXPECT_EQ(store->LastError(), kCancelledText);
    EXPECT_EQ(snapshot(), before);

    cancel = false; // the same store then imports in full
    EXPECT_EQ(store->ImportDatabase(other / "in.db", {}), 100);
}

TEST_F(Cancelled, TidyStoppedHalfwayKeepsTheOldIds)
{
    const auto before = snapshot();
    EXPECT_EQ(store->Compact(stopAt("整理进度：50％")), 0);
    EXPECT_EQ(store->LastError(), kCancelledText);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(fs::exists(dir / "dat" / "Tovex_back.db"));
}

TEST_F(Cancelled, ExportStoppedHalfwayLeavesNoFile)
{
    const fs::path file = dir / "out.db";
    EXPECT_EQ(store->ExportDatabase(file, {}, true, stopAt("导出进度：50％")), 0);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(Cancelled, RestoreStoppedBeforeTheSwapKeepsTheCurrentCases)
{
    const fs::path other = otherBackup();
    const auto before = snapshot();
    cancel = true;
    EXPECT_FALSE(store->Restore(other));
    EXPECT_EQ(store->LastError(), kCancelledText);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(fs::exists(dir / "Tovex_f.restore"));
    EXPECT_FALSE(fs::exists(dir / "dat" / "Tovex.db.restore"));
}

TEST_F(Cancelled, SearchesStopEarly)
{
    cancel = true;
    EXPECT_FALSE(store->ForEachCase([](const TRecordData&) { return true; }));
    EXPECT_EQ(store->LastError(), kCancelledText);
    EXPECT_TRUE(store->FuzzySearch({"人"}).empty());
}
