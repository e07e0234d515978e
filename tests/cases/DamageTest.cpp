// A damaged database file is found at open and refused for writing; a file
// damaged while the store has it open makes every list read from it
// incomplete; failures of import, export and backup leave nothing half made
// and are not reported as success.
#include "CaseFixture.h"

#include "calendar/MYiDateEx.h"
#include "cases/CaseTree.h"
#include "cases/Duplicates.h"
#include "cases/SqlText.h"
#include "support/CliRun.h"

#include <fstream>
#include <functional>

using namespace tovex;
namespace fs = std::filesystem;

namespace {

class Damage : public tovex::test::CaseFolder, protected tovex::test::CliRun {
protected:
    void fill(const fs::path& db, int n, bool lunar = false)
    {
        MRecordBase s(dir);
        ASSERT_EQ(s.Open(db, false), 0);
        ASSERT_TRUE(s.Connect());
        for (int i = 0; i < n; ++i) {
            TRecordData c = tovex::test::MakeCase("人" + std::to_string(i), 1950 + i % 50, 1 + i % 12, 1, 0, 0);
            c.lunar = lunar;
            c.remarkText = std::string(100, 'x');
            ASSERT_NE(s.InsertCase(c), -1);
        }
        ASSERT_TRUE(s.Disconnect());
        ASSERT_TRUE(s.RebuildCommentFiles());
    }
    // Overwrites page number `page` (from 1) of a database file with zeros.
    static void zeroPage(const fs::path& db, long page)
    {
        std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((page - 1) * 4096);
        const std::string zeros(4096, '\0');
        f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    // What another program or a failing disk may do to the file while the
    // store reads it: cut it short, or overwrite its second half.
    static void truncateHalf(const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 2); }
    static void zeroSecondHalf(const fs::path& db)
    {
        const long pages = static_cast<long>(fs::file_size(db) / 4096);
        for (long page = pages / 2; page <= pages; ++page)
            zeroPage(db, page);
    }
    int cases(std::vector<std::string> words)
    {
        words.insert(words.begin(), "cases");
        return runCli(dir, std::move(words));
    }
};

} // namespace

TEST_F(Damage, DamagedDatabaseIsFoundAtOpenAndNeverWritten)
{
    fill(dbPath(), 2000);
    const long pages = static_cast<long>(fs::file_size(dbPath()) / 4096);
    for (long page : {pages / 3, pages / 2, pages - 1}) {
        SCOPED_TRACE("page " + std::to_string(page));
        fs::copy_file(dbPath(), dir / "sound.db", fs::copy_options::overwrite_existing);
        zeroPage(dbPath(), page);
        const std::string damaged = tovex::test::FileBytes(dbPath());

        MRecordBase store(dir);
        EXPECT_EQ(store.Open(dbPath(), true), -1);
        EXPECT_TRUE(store.Damaged());
        EXPECT_NE(store.LastError().find("损坏"), std::string::npos) << store.LastError();
        TRecordData r = tovex::test::MakeCase("新", 2000, 1, 1, 0, 0);
        EXPECT_EQ(store.InsertCase(r), -1);
        EXPECT_FALSE(store.WriteClassList({"甲"}));
        EXPECT_EQ(tovex::test::FileBytes(dbPath()), damaged);

        // The command line refuses with the message and a failure code, and
        // makes no backup of the damaged file.
        for (const std::vector<std::string>& words :
             {std::vector<std::string>{"list", "--all"}, {"show", "1"}, {"backup", (dir / "bk").string()},
              {"add", "--date", "1980-05-12", "--time", "08:30", "--sex", "m"}}) {
            EXPECT_EQ(cases(words), 1) << words[0];
            EXPECT_NE(err.find("损坏"), std::string::npos) << words[0] << ": " << err;
        }
        EXPECT_FALSE(fs::exists(dir / "bk") && !fs::is_empty(dir / "bk"));
        EXPECT_EQ(tovex::test::FileBytes(dbPath()), damaged);
        fs::copy_file(dir / "sound.db", dbPath(), fs::copy_options::overwrite_existing);
    }

    // A backup restores over a damaged database.
    fs::create_directories(dir / "bk");
    ASSERT_EQ(cases({"backup", (dir / "bk").string()}), 0) << err;
    const fs::path backup = fs::directory_iterator(dir / "bk")->path();
    zeroPage(dbPath(), pages / 2);
    EXPECT_EQ(cases({"restore", backup.string(), "--yes"}), 0) << err;
    EXPECT_EQ(cases({"show", "2000"}), 0) << err;
}

// The file damaged while the tree loader reads it (between two of its cases),
// or after the store opened it and before a search or the duplicate finder
// reads it: every scan stops with a read error, so that the cases read
// before the damage never pass for the whole list.
TEST_F(Damage, FileDamagedDuringAScanMakesTheListIncomplete)
{
    constexpr int kCases = 3000;
    fill(dir / "sound.db", kCases, true);
    const struct {
        const char* name;
        void (*damage)(const fs::path&);
    } damages[] = {{"truncated", truncateHalf}, {"overwritten", zeroSecondHalf}};
    const struct {
        const char* name;
        std::function<std::string(MRecordBase&)> scan; // the read error, "" when the list is whole
    } scans[] = {
        {"search",
         [](MRecordBase& s) {
             TSearchCriteria criteria;
             criteria.nameMode = 1;
             criteria.name = "人";
             return s.Search(criteria).error;
         }},
        {"keyword search", [](MRecordBase& s) { return s.FuzzySearch({"人"}).error; }},
        {"duplicates", [](MRecordBase& s) { return LoadRepeatData(s).error; }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        // The loader: the file is damaged on the loader's thread after it
        // has turned the tenth case into a tree line.
        fs::copy_file(dir / "sound.db", dbPath(), fs::copy_options::overwrite_existing);
        {
            MRecordBase store(dir);
            ASSERT_EQ(store.Open(dbPath(), false), 0) << store.LastError();
            MYiDateEx calendar;
            const LunarToSolarFn convert = CalendarLunarToSolar(calendar);
            std::vector<int> ids;
            ASSERT_TRUE(store.ReadCaseIds(ids)) << store.LastError();
            int lines = 0;
            const TreeItems tree = BuildTreeItems(
                store, ids, kSortTimeNewest,
                [&](const TDateTimeRec& lunar, bool leap, TDateTimeRec& solar) {
                    if (++lines == 10)
                        d.damage(dbPath());
                    return convert(lunar, leap, solar);
                });
            EXPECT_GT(lines, 10);
            EXPECT_NE(tree.readError, "") << tree.items.size() << " lines read";
        }
        for (const auto& s : scans) {
            SCOPED_TRACE(s.name);
            fs::copy_file(dir / "sound.db", dbPath(), fs::copy_options::overwrite_existing);
            MRecordBase store(dir);
            ASSERT_EQ(store.Open(dbPath(), false), 0) << store.LastError();
            d.damage(dbPath());
            EXPECT_NE(s.scan(store), "");
        }
    }
}

TEST_F(Damage, FailedImportExportAndBackupAreFailuresAndLeaveNothingBehind)
{
    fill(dbPath(), 3);
    // An exchange file without cases: nothing can be imported.
    const fs::path noCases = dir / "no-cases.db";
    Exec(noCases, sql::kCreateCaseData);
    Exec(noCases, sql::kCreateCaseExtra);
    Exec(noCases, "insert into case_extra values (0,1000,2,'家人','birthData')");
    EXPECT_EQ(cases({"import", noCases.string()}), 1);
    EXPECT_NE(err.find("没有导入任何案例"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "Tovex_f.new"));

    // An export of a class without cases makes no file.
    Exec(dbPath(), "update case_extra set className='家人 空类'");
    const fs::path exported = dir / "out.db";
    EXPECT_EQ(cases({"export", exported.string(), "--class", "空类"}), 1);
    EXPECT_FALSE(fs::exists(exported));

    // A backup that cannot copy the comments leaves no dated folder behind.
    for (const auto& f : fs::directory_iterator(dir / "Tovex_f"))
        fs::remove(f.path());
    fs::create_directories(dir / "bk");
    EXPECT_EQ(cases({"backup", (dir / "bk").string()}), 1);
    EXPECT_EQ(err, "找不到评语文件！\n");
    EXPECT_TRUE(fs::is_empty(dir / "bk"));
}

// What SQLite reports reaches the user as a Chinese text that says what to do.
TEST_F(Damage, DatabaseFailuresAreExplainedInChinese)
{
    fill(dbPath(), 1);
    SqlDb db;
    ASSERT_TRUE(db.open(dbPath(), SqlDb::Mode::ReadWriteCreate));
    // A file that may not grow behaves as a full disk.
    ASSERT_TRUE(db.exec("pragma max_page_count=" + std::to_string(fs::file_size(dbPath()) / 4096) + ";"));
    EXPECT_FALSE(db.exec("update case_data set remarkText=?1;", {std::string(100000, 'x')}));
    EXPECT_EQ(db.explain(), "磁盘已满，请腾出磁盘空间后再试。");
    EXPECT_FALSE(db.damaged());

    std::ofstream(dir / "junk.db") << std::string(4096, 'j');
    SqlDb junk;
    TContentValues rows;
    ASSERT_TRUE(junk.open(dir / "junk.db", SqlDb::Mode::ReadOnly));
    EXPECT_FALSE(junk.query("select * from case_data;", {}, rows));
    EXPECT_TRUE(junk.damaged());
    EXPECT_EQ(junk.explain(), SqlDb::DamagedMessage());
}

// A case table of other software without some columns: the tree, the list
// and the scans say which columns are missing instead of listing nothing.
TEST_F(Damage, CaseTableWithoutColumnsSaysWhichAreMissing)
{
    Exec(dbPath(), "create table case_data(id integer primary key,name,sex,className,dateY,dateStyle,addrInd,"
                   "addrName,addrNum,remarkFile,tag1,tag2)");
    Exec(dbPath(), sql::kCreateCaseExtra);
    Exec(dbPath(), "insert into case_extra values (0,1000,1,'家人','birthData')");
    Exec(dbPath(), "insert into case_data values (1,'甲',1,'家人',1980,'0','0','北京','0','甲_1','','')");
    const std::string message =
        "案例数据库的 case_data 表缺少这些列：dateNum、remarkText。它不是本软件的案例数据库，或者由其他软件写成。";
    {
        MRecordBase store(dir);
        ASSERT_EQ(store.Open(dbPath(), false), 0);
        MYiDateEx calendar;
        EXPECT_EQ(BuildTreeItems(store, {1}, kSortNone, CalendarLunarToSolar(calendar)).readError, message);
    }
    for (const auto& words : std::vector<std::vector<std::string>>{{"list"}, {"list", "--all"}, {"duplicates"}, {"show", "1"}}) {
        EXPECT_EQ(cases(words), 1) << words.back();
        EXPECT_EQ(out, "") << words.back();
        EXPECT_EQ(err, message + "\n") << words.back();
    }
}
