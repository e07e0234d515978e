// Files beside the database that lie or were left behind: marks of pending
// work copied from elsewhere, leftovers of killed work, links leading out of
// the data folder and named pipes where SQLite or the store reads.
#include "CaseFixture.h"

#include "cases/PendingRecord.h"
#include "cases/SqlText.h"

#include <fstream>
#include <sys/stat.h>

using namespace tovex;
using tovex::test::FileBytes;
using tovex::test::MakeCase;
namespace fs = std::filesystem;

namespace {

class SideFiles : public tovex::test::StoreFolder {
protected:
    void SetUp() override
    {
        StoreFolder::SetUp();
        TRecordData c = MakeCase("本人", 1980, 5, 12, 8, 30);
        c.remarkText = "我的评语";
        ASSERT_EQ(store->InsertCase(c), 1);
        ASSERT_TRUE(store->RebuildCommentFiles());
        fs::create_directories(outside);
        std::ofstream(outside / "secret.rtf") << "{\\rtf1 secret}";
    }
    // A folder of the user's outside the data folder.
    const fs::path outside = fs::temp_directory_path() / ("tovex-outside-" + std::to_string(::getpid()));
    void TearDown() override
    {
        StoreFolder::TearDown();
        fs::remove_all(outside);
    }

    int reopen()
    {
        store = std::make_unique<MRecordBase>(dir);
        return store->Open(dbPath(), true);
    }
    long cases() { return std::stol(Scalar(dbPath(), "select count(*) from case_data")); }
    static long filesIn(const fs::path& folder)
    {
        std::error_code ec;
        long n = 0;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            ++n;
        return n;
    }
    fs::path makeBackup(const std::string& name)
    {
        const fs::path folder = dir / name;
        fs::create_directories(folder);
        EXPECT_TRUE(store->Backup(folder)) << store->LastError();
        return folder;
    }
};

// Once no work is pending the database holds 0 or its generation number,
// which lies below every pending-work mark.
bool NoPendingMark(const std::string& userVersion)
{
    const long long value = std::stoll(userVersion);
    return value >= 0 && value < 0x40000000;
}

} // namespace

// Marks an earlier version put into a database when an import or a
// conversion had committed; a database copied from elsewhere may carry one.
TEST_F(SideFiles, PendingMarkWithoutItsRecordIsNotTrusted)
{
    // An import mark, and a staging folder that is a link to a folder elsewhere.
    store.reset();
    Exec(dbPath(), "pragma user_version=" + std::to_string(0x54560001) + ";");
    fs::create_directory_symlink(outside, dir / "Tovex_f.new");
    ASSERT_EQ(reopen(), 0) << store->LastError();
    EXPECT_EQ(FileBytes(outside / "secret.rtf"), "{\\rtf1 secret}");
    EXPECT_FALSE(fs::exists(dir / "Tovex_f" / "secret.rtf"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "Tovex_f.new")));
    EXPECT_TRUE(NoPendingMark(Scalar(dbPath(), "pragma user_version")));

    // A conversion mark beside a legacy file that was never converted: the
    // file is converted, not deleted.
    store.reset();
    Exec(dbPath(), "pragma user_version=" + std::to_string(0x54560002) + ";");
    std::ofstream(dir / "dat" / "Tovex.dat", std::ios::binary) << std::string(152, '\0'); // one live record
    EXPECT_EQ(reopen(), 1) << store->LastError();
    EXPECT_EQ(cases(), 2);
    EXPECT_FALSE(fs::exists(dir / "dat" / "Tovex.dat"));
    EXPECT_TRUE(NoPendingMark(Scalar(dbPath(), "pragma user_version")));
}

// An import cut short after its commit while it moved its comment files in:
// one file was already linked under its name (the staged name not yet gone),
// another's name was taken since by a file of the user's. The next open
// finishes the move without doubling, losing or overwriting a file.
TEST_F(SideFiles, ImportCutShortWhileMovingCommentsIsFinishedAtOpen)
{
    for (const char* name : {"甲", "乙"}) {
        TRecordData c = MakeCase(name, 1990, 1, 1, 0, 0);
        c.remarkFile = name + std::string("_staged");
        ASSERT_GT(store->InsertCase(c), 0);
    }
    store.reset();
    const fs::path staging = dir / "Tovex_f.new";
    fs::create_directories(staging);
    std::ofstream(staging / "甲_staged.rtf") << "{\\rtf1 A}";
    fs::create_hard_link(staging / "甲_staged.rtf", dir / "Tovex_f" / "甲_staged.rtf");
    std::ofstream(staging / "乙_staged.rtf") << "{\\rtf1 B}";
    std::ofstream(dir / "Tovex_f" / "乙_staged.rtf") << "{\\rtf1 mine}";
    PendingRecord record;
    record.mark = PendingRecord::NewMark(PendingRecord::Kind::Import);
    std::ofstream(staging / ".pending") << record.Format();
    Exec(dbPath(), "pragma user_version=" + std::to_string(record.mark) + ";");

    ASSERT_EQ(reopen(), 0) << store->LastError();
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_TRUE(NoPendingMark(Scalar(dbPath(), "pragma user_version")));
    EXPECT_EQ(FileBytes(dir / "Tovex_f" / "甲_staged.rtf"), "{\\rtf1 A}");
    EXPECT_EQ(fs::hard_link_count(dir / "Tovex_f" / "甲_staged.rtf"), 1u);
    EXPECT_EQ(FileBytes(dir / "Tovex_f" / "乙_staged.rtf"), "{\\rtf1 mine}");
    EXPECT_EQ(Scalar(dbPath(), "select remarkFile from case_data where name='甲'"), "甲_staged");
    EXPECT_EQ(Scalar(dbPath(), "select remarkFile from case_data where name='乙'"), "乙_199001010000");
    EXPECT_EQ(FileBytes(dir / "Tovex_f" / "乙_199001010000.rtf"), "{\\rtf1 B}");
}

TEST_F(SideFiles, BackupAndRestoreCarryNoPendingMark)
{
    const fs::path backup = makeBackup("bk");
    Exec(backup / "Tovex.db", "pragma user_version=" + std::to_string(0x54560001) + ";");
    ASSERT_TRUE(store->Restore(backup)) << store->LastError();
    EXPECT_TRUE(NoPendingMark(Scalar(dbPath(), "pragma user_version")));
    Exec(dbPath(), "pragma user_version=" + std::to_string(0x54560001) + ";");
    const fs::path second = makeBackup("bk2");
    EXPECT_EQ(Scalar(second / "Tovex.db", "pragma user_version"), "0");
}

// What killed work left is gone once the next start is done with it, and
// the start does not wait for the removal of many files.
TEST_F(SideFiles, LeftoversOfKilledWorkAreRemovedAtTheNextStart)
{
    store.reset();
    for (const char* folder : {"Tovex_f.new", "Tovex_f.restore"}) {
        fs::create_directories(dir / folder);
        for (int i = 0; i < 2000; ++i)
            std::ofstream(dir / folder / (std::to_string(i) + ".rtf")) << "x";
    }
    fs::copy_file(dbPath(), dir / "dat" / "Tovex.db.restore");
    fs::copy_file(dbPath(), dir / "dat" / "Tovex_back.db");
    ASSERT_EQ(reopen(), 0) << store->LastError();
    for (const char* left : {"Tovex_f.new", "Tovex_f.restore", "dat/Tovex.db.restore", "dat/Tovex_back.db"})
        EXPECT_FALSE(fs::exists(dir / left)) << left;
    store.reset(); // waits for the removal in the background
    EXPECT_FALSE(fs::exists(dir / "Tovex_f.trash"));
    EXPECT_EQ(filesIn(dir / "Tovex_f"), 1);
    EXPECT_EQ(cases(), 1);
}

TEST_F(SideFiles, NewDatabaseAfterDeleteAllStartsAtIdOne)
{
    ASSERT_TRUE(store->DeleteAll());
    ASSERT_EQ(reopen(), 0);
    TRecordData c = MakeCase("新人", 1990, 1, 1, 0, 0);
    EXPECT_EQ(store->InsertCase(c), 1);
    EXPECT_EQ(Scalar(dbPath(), "select primaryId from case_extra"), "1");
}

// Comment files that are links to files elsewhere are neither read, copied
// nor written through.
TEST_F(SideFiles, LinksInCommentFoldersAreNeverFollowed)
{
    fs::create_symlink(outside / "secret.rtf", dir / "Tovex_f" / "linked.rtf");
    std::string text;
    EXPECT_FALSE(ReadCommentText(dir / "Tovex_f" / "linked.rtf", text));
    const fs::path backup = makeBackup("bk");
    EXPECT_FALSE(fs::exists(fs::symlink_status(backup / "Tovex_f" / "linked.rtf")));

    fs::create_symlink(outside / "secret.rtf", backup / "Tovex_f" / "from-backup.rtf");
    ASSERT_TRUE(store->Restore(backup)) << store->LastError();
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "Tovex_f" / "from-backup.rtf")));

    fs::create_symlink(outside / "secret.rtf", dir / "Tovex_f" / "saved.rtf");
    EXPECT_TRUE(store->WriteCommentRtf(dir / "Tovex_f" / "saved.rtf", "{\\rtf1 new}"));
    EXPECT_EQ(FileBytes(outside / "secret.rtf"), "{\\rtf1 secret}");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "Tovex_f" / "saved.rtf")));
    EXPECT_EQ(FileBytes(dir / "Tovex_f" / "saved.rtf"), "{\\rtf1 new}");
    EXPECT_FALSE(store->WriteCommentRtf(outside / "secret.rtf", "{\\rtf1 new}"));
    EXPECT_EQ(FileBytes(outside / "secret.rtf"), "{\\rtf1 secret}");
}

// A named pipe where SQLite looks for a journal would never answer.
TEST_F(SideFiles, PipesAtJournalsAreRefusedAtOnce)
{
    const fs::path backup = makeBackup("bk");
    const fs::path source = dir / "source.db";
    fs::copy_file(dbPath(), source);
    for (const fs::path& db : {source, backup / "Tovex.db"})
        ASSERT_EQ(::mkfifo((db.string() + "-journal").c_str(), 0644), 0);
    EXPECT_EQ(store->ImportDatabase(source, {}), 0);
    EXPECT_FALSE(store->Restore(backup));
    EXPECT_EQ(cases(), 1);

    store.reset();
    ASSERT_EQ(::mkfifo((dbPath().string() + "-journal").c_str(), 0644), 0);
    EXPECT_EQ(reopen(), -1);
    EXPECT_NE(store->LastError().find("journal"), std::string::npos) << store->LastError();
    fs::remove(dbPath().string() + "-journal");
}
