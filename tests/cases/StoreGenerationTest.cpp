// The generation of a case store: it changes with the operations that
// renumber, replace or empty the store, whichever store object runs them,
// and with nothing else.
#include "CaseFixture.h"

#include "cases/Maintenance.h"

#include <functional>

using namespace tovex;
using tovex::test::MakeCase;

namespace {

// The fixture leaves a store whose cases have ids 1, 3, 4, 5 and 6, with id 2 deleted. Each test
// reads store->Generation() before and after the work is done, often through a second MRecordBase
// opened on the same folder.
class StoreGenerations : public tovex::test::StoreFolder {
protected:
    void SetUp() override
    {
        StoreFolder::SetUp();
        ASSERT_TRUE(store->Connect());
        for (int i = 0; i < 6; ++i) {
            // The cases are named "甲0" … "甲5" with birth years 1980 … 1985, so no two of them
            // share a name or a year.
            TRecordData r = MakeCase("甲" + std::to_string(i), 1980 + i, 5, 12, 8, 30);
            ASSERT_NE(store->InsertCase(r), -1);
        }
        ASSERT_TRUE(store->Disconnect());
        ASSERT_TRUE(store->RebuildCommentFiles());
        // Deleting id 2 leaves a gap in the ids, which the tidy in CasesAreFoundAgainByTheirFields
        // then closes.
        ASSERT_TRUE(store->DeleteCase(2));
    }

    // Runs an operation on a second store of the same folder, as another program would.
    StoreGeneration afterOtherProgram(const std::function<void(MRecordBase&)>& operation)
    {
        MRecordBase other(dir);
        // This uses EXPECT rather than ASSERT, so a failed Open is reported together with
        // LastError and the operation still runs.
        EXPECT_EQ(other.Open(dbPath(), true), 0) << other.LastError();
        operation(other);
        // The generation is read from the fixture's own store, not from other, so a change made by
        // the second object must be visible through the first one.
        return store->Generation();
    }
};

TEST_F(StoreGenerations, NewStoresHaveOneAndPlainEditsKeepIt)
{
    const StoreGeneration before = store->Generation();
    // A store made by the fixture already has a positive number and a non-zero inode.
    EXPECT_GT(before.number, 0);
    EXPECT_NE(before.inode, 0u);
    const StoreGeneration after = afterOtherProgram([](MRecordBase& other) {
        TRecordData r = MakeCase("乙", 1990, 1, 1, 0, 0);
        EXPECT_NE(other.InsertCase(r), -1);
        EXPECT_TRUE(other.UpdateCase(1, r));
        // Id 3 still exists, because SetUp deleted only id 2.
        EXPECT_TRUE(other.DeleteCase(3));
        EXPECT_TRUE(other.WriteClassList({"家人"}));
    });
    EXPECT_EQ(after, before);
}

TEST_F(StoreGenerations, TidyRestoreImportAndDeleteAllGiveANewOne)
{
    // The backup and the export are made once, before the loop, so restore and import have
    // something to read whatever ran before them.
    const auto backup = dir / "backup";
    std::filesystem::create_directories(backup);
    ASSERT_TRUE(store->Backup(backup));
    const auto exported = dir / "export.db";
    ASSERT_GT(store->ExportDatabase(exported, {}, true, {}), 0);
    const struct {
        const char* name;
        std::function<void(MRecordBase&)> operation;
    } operations[] = {
        {"tidy", [](MRecordBase& other) { EXPECT_GT(other.Compact({}), 0) << other.LastError(); }},
        {"restore", [&](MRecordBase& other) { EXPECT_TRUE(other.Restore(backup)) << other.LastError(); }},
        {"import", [&](MRecordBase& other) { EXPECT_GT(other.ImportDatabase(exported, {}), 0) << other.LastError(); }},
        {"delete-all", [](MRecordBase& other) { EXPECT_TRUE(other.DeleteAll()); }},
    };
    // All the operations run one after another on the same folder. Each is compared with the
    // generation left by the one before it, so a restore that follows a tidy must still change it.
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        const StoreGeneration before = store->Generation();
        const StoreGeneration after = afterOtherProgram(op.operation);
        EXPECT_NE(after, before);
        // The store made again after a delete-all is of a generation of its own.
        MRecordBase reopened(dir);
        ASSERT_EQ(reopened.Open(dbPath(), true), 0);
        EXPECT_NE(store->Generation(), before);
        EXPECT_GT(store->Generation().number, 0);
    }
}

TEST_F(StoreGenerations, AStoreOfAnEarlierVersionGetsOneWhenOpened)
{
    // Writing 0 into SQLite's user_version makes Generation().number read 0, so the number is kept
    // there.
    Exec(dbPath(), "pragma user_version=0;");
    EXPECT_EQ(store->Generation().number, 0);
    MRecordBase reopened(dir);
    ASSERT_EQ(reopened.Open(dbPath(), true), 0);
    // Only opening the store through a new MRecordBase gives it a positive number, and the
    // fixture's store then sees that number.
    EXPECT_GT(store->Generation().number, 0);
}

TEST_F(StoreGenerations, CasesAreFoundAgainByTheirFields)
{
    TRecordData like;
    // The case is loaded by its old id 4, before the tidy renumbers the ids.
    ASSERT_TRUE(store->LoadCase(4, like));
    ASSERT_GT(store->Compact({}), 0); // ids 1, 3 … 6 become 1 … 5
    // Id 4 is the third of 1, 3, 4, 5, 6, so after renumbering it must be found as id 3.
    EXPECT_EQ(store->FindCases(like), std::vector<int>{3});
    // Each change alters a single field: the minute, lunar, remarkFile or name. Because any one of
    // them makes the search come back empty, every one of these fields takes part in the match.
    for (auto change : std::initializer_list<std::function<void(TRecordData&)>>{
             [](TRecordData& r) { r.date.minute = 31; }, [](TRecordData& r) { r.lunar = 1; },
             [](TRecordData& r) { r.remarkFile = "其他"; }, [](TRecordData& r) { r.name = "丙"; }}) {
        TRecordData other = like;
        change(other);
        EXPECT_TRUE(store->FindCases(other).empty());
    }
}

} // namespace
