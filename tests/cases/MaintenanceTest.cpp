/*
 * Tests for the case store's maintenance operations: importing, exporting, tidying with Compact,
 * backup, restore and deleting everything, plus the progress text and the backup and export names.
 * Each TEST_F fills the fixture's store through InsertCase and writes comment files as .rtf under
 * the Tovex_f folder of dir. It then checks the outcome in three ways: through the store, through
 * a second MRecordBase opened on the resulting file, and through raw SQL with Exec and Scalar.
 * Tests that rewrite or rename the database file itself first reset store, so no open connection
 * holds the file, and reopen it afterwards.
 */
#include "CaseFixture.h"

#include "cases/Maintenance.h"
#include "cases/RecordCodec.h"
#include "cases/SqlText.h"

#include <algorithm>
#include <fstream>

using namespace tovex;
using tovex::test::MakeCase;
namespace fs = std::filesystem;

namespace {

// Fixture helpers over the store folder that StoreFolder prepares; every case made with add shares
// one birth moment, so only name, class and remark tell them apart.
class Maintenance : public tovex::test::StoreFolder {
protected:
    // Returns whatever InsertCase returns, which the tests treat as the new id, or -1 on refusal.
    int add(const std::string& name, const std::string& className = "家人", const std::string& remark = "评语")
    {
        // The birth moment is the same for every added case, so tests that depend on dates build
        // their cases with MakeCase directly.
        TRecordData c = MakeCase(name, 1980, 5, 12, 8, 30, className);
        c.remarkText = remark;
        return store->InsertCase(c);
    }

    // A second case database file (the original schema) at path.
    fs::path otherDb(const std::string& file)
    {
        // Creating the folder on each call is harmless when it exists and lets a test ask for
        // several files in turn.
        fs::create_directories(dir / "other");
        return dir / "other" / file;
    }

    // Collects ids in the order ForEachCase visits them; the lambda returns true to keep the walk
    // going, and the visit itself must succeed.
    std::vector<int> ids(MRecordBase& s)
    {
        std::vector<int> out;
        EXPECT_TRUE(s.ForEachCase([&](const TRecordData& r) {
            out.push_back(r.id);
            return true;
        }));
        return out;
    }

    static std::string fileText(const fs::path& p)
    {
        // Binary mode keeps the bytes exact, so comparing a whole file before and after shows
        // whether an operation touched it.
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
};

} // namespace

// Reports come in whole tenths of the last id passed at construction, not of the rows actually
// stepped through.
TEST(ProgressSteps, ShowsEveryTenthShareOfTheLastId)
{
    std::vector<std::string> shown;
    ProgressFn report = [&](const std::string& t) { shown.push_back(t); };
    // With last id 100 and every id from 1 to 100 stepped, each tenth is crossed once, so exactly
    // ten texts from 10 to 100 percent are expected.
    ProgressSteps steps("导出进度：", 100, report);
    for (int i = 1; i <= 100; ++i)
        steps.step(i);
    steps.done();
    std::vector<std::string> expected;
    for (int p = 10; p <= 100; p += 10)
        expected.push_back("导出进度：" + std::to_string(p) + "％");
    EXPECT_EQ(shown, expected);

    shown.clear();
    // After 15 steps toward a last id of 1000 the 10 percent mark is never reached, so only the
    // single 0 percent text is expected; done is not called here.
    ProgressSteps sparse("导入进度：", 1000, report); // ids missing: shares of the LastId
    for (int written = 1; written <= 15; ++written)
        sparse.step(written);
    EXPECT_EQ(shown, std::vector<std::string>{"导入进度：0％"});
}

TEST(MaintenanceNames, BackupFolderAndExportFile)
{
    // tm_mon counts from zero and tm_year from 1900, so the value 2 shows as month 3 in both
    // names, and hours, minutes and seconds appear without leading zeros.
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 8;
    t.tm_min = 7;
    t.tm_sec = 9;
    EXPECT_EQ(BackupFolderName(t), "朗岳星衡命谱_备份_2024年3月5日8时7分9秒");
    EXPECT_EQ(ExportFilePath("/x", t), fs::path("/x/朗岳星衡命谱_2024年3月5日8时7分9秒.db"));
}

// Own ids run 1 to 40, so the two imported cases must get 41 and 42, in the order of their ids in
// the source file.
TEST_F(Maintenance, ImportAppendsCasesInIdOrderAfterTheOwnLastId)
{
    for (int i = 0; i < 40; ++i)
        add("本" + std::to_string(i));
    fs::path file = otherDb("in.db");
    {
        MRecordBase other(dir / "other");
        ASSERT_EQ(other.Open(file, false), 0);
        TRecordData a = MakeCase("外甲", 1990, 1, 1, 0, 0, "新类");
        // The source asks for a comment name already taken by a file in this store's comment
        // folder, so import must choose another name and leave that file alone.
        a.remarkFile = "本0_file"; // taken in the own comment folder
        a.remarkText = "外甲的评语";
        ASSERT_EQ(other.InsertCase(a), 1);
        TRecordData b = MakeCase("外乙", 1991, 1, 1, 0, 0, "家人");
        b.remarkFile = "外乙";
        ASSERT_EQ(other.InsertCase(b), 2);
    }
    // The own file occupies the wanted name; its bytes are checked again after the import.
    std::ofstream(dir / "Tovex_f" / "本0_file.rtf") << "{\\rtf1 mine}";
    std::vector<std::string> progress;
    // The return value is the number of cases imported; the last progress text must reach 100
    // percent.
    EXPECT_EQ(store->ImportDatabase(file, [&](const std::string& t) { progress.push_back(t); }), 2);
    EXPECT_EQ(progress.back(), "导入进度：100％");
    TRecordData r;
    ASSERT_TRUE(store->LoadCase(41, r));
    EXPECT_EQ(r.name, "外甲");
    // The replacement name is the case name, an underscore and the birth moment's digits for year,
    // month, day, hour and minute, as the expected value shows.
    EXPECT_EQ(r.remarkFile, "外甲_199001010000");
    std::string comment;
    // The comment file is written from remarkText, because the source folder holds no .rtf for
    // this case.
    ASSERT_TRUE(ReadCommentText(dir / "Tovex_f" / "外甲_199001010000.rtf", comment));
    EXPECT_EQ(comment, "外甲的评语");
    EXPECT_EQ(fileText(dir / "Tovex_f" / "本0_file.rtf"), "{\\rtf1 mine}");
    ASSERT_TRUE(store->LoadCase(42, r));
    EXPECT_EQ(r.remarkFile, "外乙");
    // A free comment name is kept as it is, and a file for it is created.
    EXPECT_TRUE(fs::exists(dir / "Tovex_f" / "外乙.rtf"));
    std::vector<std::string> classes;
    ASSERT_TRUE(store->ReadClassList(classes));
    EXPECT_EQ(classes.back(), "新类");
    // Only the class unknown here is added, at the end of the list; the other class already exists
    // and does not repeat.
    EXPECT_EQ(classes.size(), DefaultClasses().size() + 1);
}

// The birth moment matches the wanted name exactly, so the name built from it is taken too and the
// first numbered suffix, _0, is used.
TEST_F(Maintenance, ImportNameTakenGetsTheFirstFreeSuffix)
{
    fs::path file = otherDb("in.db");
    {
        MRecordBase other(dir / "other");
        ASSERT_EQ(other.Open(file, false), 0);
        TRecordData a = MakeCase("张三", 1980, 5, 12, 8, 30);
        a.remarkFile = "张三_198005120830";
        ASSERT_EQ(other.InsertCase(a), 1);
    }
    std::ofstream(dir / "Tovex_f" / "张三_198005120830.rtf") << "{\\rtf1 mine}";
    ASSERT_EQ(store->ImportDatabase(file, {}), 1);
    TRecordData r;
    ASSERT_TRUE(store->LoadCase(1, r));
    EXPECT_EQ(r.remarkFile, "张三_198005120830_0");
    EXPECT_TRUE(fs::exists(dir / "Tovex_f" / "张三_198005120830_0.rtf"));
}

// A name free when the comment was staged but taken before the move (a file
// made by hand, another program's case) gives the comment another free name,
// and its case that name; the file found there stays as it is.
TEST_F(Maintenance, ImportNameTakenBeforeTheMoveGetsAnotherFreeName)
{
    // Both source cases share name and birth moment; the second already wants the _0 name, so the
    // first cannot fall back on it.
    fs::path file = otherDb("in.db");
    {
        MRecordBase other(dir / "other");
        ASSERT_EQ(other.Open(file, false), 0);
        for (const auto& [remarkFile, remark] : {std::pair{"张三_198005120830", "一的评语"},
                                                 std::pair{"张三_198005120830_0", "二的评语"}}) {
            TRecordData c = MakeCase("张三", 1980, 5, 12, 8, 30);
            c.remarkFile = remarkFile;
            c.remarkText = remark;
            ASSERT_GT(other.InsertCase(c), 0);
        }
    }
    const fs::path taken = dir / "Tovex_f" / "张三_198005120830.rtf";
    // The callback runs inside ImportDatabase; at the 100 percent report it creates the first
    // wanted name, imitating a file that appears after the name was judged free.
    auto takeName = [&](const std::string& text) {
        if (text == "导入进度：100％" && !fs::exists(taken))
            std::ofstream(taken) << "{\\rtf1 mine}";
    };
    // Both cases still import, and the file made in the callback keeps its text.
    ASSERT_EQ(store->ImportDatabase(file, takeName), 2) << store->LastError();
    EXPECT_EQ(fileText(taken), "{\\rtf1 mine}");
    std::vector<std::pair<std::string, std::string>> comments;
    ASSERT_TRUE(store->ForEachCase([&](const TRecordData& r) {
        std::string text;
        EXPECT_TRUE(ReadCommentText(dir / "Tovex_f" / (r.remarkFile + ".rtf"), text)) << r.remarkFile;
        comments.emplace_back(r.remarkFile, text);
        return true;
    }));
    // The first case moves on to _1, because _0 belongs to the second; each comment keeps its own
    // text.
    EXPECT_EQ(comments, (std::vector<std::pair<std::string, std::string>>{{"张三_198005120830_1", "一的评语"},
                                                                          {"张三_198005120830_0", "二的评语"}}));
    // No staging folder for new comments is left behind.
    EXPECT_FALSE(fs::exists(dir / "Tovex_f.new"));
}

// Each refused file must leave the own store, its ids and its LastId, unchanged, and must not
// itself be written to.
TEST_F(Maintenance, ImportRefusesWhatIsNotACaseDatabase)
{
    add("自己");
    // The first row differs from the accepted row form only in the letter case of its last value,
    // which is enough to draw the wrong-type message.
    struct Case { const char* file; std::vector<std::string> statements; const char* message; } cases[] = {
        {"other-kind.db", {sql::kCreateCaseData, sql::kCreateCaseExtra,
                           "insert into case_extra values (0,1000,0,'a','BirthData')"},
         "不是相同的数据库类型，无法导入！"},
        {"no-extra.db", {sql::kCreateCaseData}, "无法打开导入的数据库文件！"},
        {"no-cases.db", {sql::kCreateCaseExtra, "insert into case_extra values (0,1000,3,'a','birthData')"},
         "无法读取导入的数据库文件：数据库文件不是本软件的案例数据库，或者缺少它需要的表和列。"},
        {"empty-extra.db", {sql::kCreateCaseData, sql::kCreateCaseExtra}, "无法打开导入的数据库文件！"},
    };
    for (const auto& c : cases) {
        fs::path file = otherDb(c.file);
        for (const auto& s : c.statements)
            Exec(file, s);
        std::string before = fileText(file);
        // A refusal returns 0 and puts a fixed message in LastError.
        EXPECT_EQ(store->ImportDatabase(file, {}), 0) << c.file;
        EXPECT_EQ(store->LastError(), c.message) << c.file;
        // Byte-for-byte comparison shows the import opened the source without changing it.
        EXPECT_EQ(fileText(file), before) << c.file << " was changed";
    }
    fs::path junk = otherDb("junk.db");
    std::ofstream(junk) << "this is no database";
    EXPECT_EQ(store->ImportDatabase(junk, {}), 0);
    EXPECT_EQ(store->LastError(), "无法打开导入的数据库文件！");
    // A missing file is refused too; only the count is checked here, not the message.
    EXPECT_EQ(store->ImportDatabase(dir / "nothing.db", {}), 0);
    // Importing the store's own database file is refused with its own message.
    EXPECT_EQ(store->ImportDatabase(dbPath(), {}), 0);
    EXPECT_EQ(store->LastError(), "不能导入正在使用的数据库文件！");
    EXPECT_EQ(ids(*store), std::vector<int>{1});
    EXPECT_EQ(store->LastId(), 1);
}

// The source table has only a few loose columns; values hold quotes, path parts, NULLs, a blob, a
// 100-character name and a 1 MiB remark.
TEST_F(Maintenance, ImportOfHostileRowsStoresCleanCases)
{
    fs::path file = otherDb("hostile.db");
    Exec(file, "create table case_data(id integer primary key, name, remarkFile, remarkText, className, sex)");
    Exec(file, sql::kCreateCaseExtra);
    Exec(file, "insert into case_extra values (0,1000,9,'x y','birthData')");
    // The doubled quote is SQL escaping, so the stored name and remark each hold one quote
    // character.
    Exec(file, "insert into case_data values (9,'末''尾','../../escape','it''s',NULL,NULL)");
    Exec(file, "insert into case_data values (2,NULL,'/etc/passwd',NULL,'类''别',x'00ff')");
    Exec(file, "insert into case_data values (5,'" + std::string(100, 'n') + "',' ','" + std::string(1 << 20, 'r')
                   + "','大',0)");
    Exec(file, "insert into case_data values (12,'beyond','link',NULL,NULL,NULL)");
    // A comment file name taken by a link that leads out of the folder.
    fs::create_symlink(dir / "outside.rtf", dir / "Tovex_f" / "link.rtf");
    // primaryId 9 lags behind the stored id 12: that case comes along too.
    ASSERT_EQ(store->ImportDatabase(file, {}), 4);
    // The link in the comment folder was not followed when writing, so nothing was created at its
    // target.
    EXPECT_FALSE(fs::exists(dir / "outside.rtf"));
    std::vector<std::string> names;
    EXPECT_TRUE(store->ForEachCase([&](const TRecordData& r) {
        names.push_back(r.name);
        // No imported value keeps a slash in its comment name or a quote in remark or class.
        EXPECT_EQ(r.remarkFile.find('/'), std::string::npos);
        EXPECT_EQ(r.remarkText.find('\''), std::string::npos);
        EXPECT_EQ(r.className.find('\''), std::string::npos);
        // Every imported case ends with an existing comment file, whatever name it asked for.
        EXPECT_TRUE(fs::exists(dir / "Tovex_f" / (r.remarkFile + ".rtf"))) << r.remarkFile;
        return true;
    }));
    // In the order of their old ids; names cut to the record's field.
    EXPECT_EQ(names, (std::vector<std::string>{"", std::string(21, 'n'), "末尾", "beyond"}));
    // A comment name containing parent steps must not produce a file outside the comment folder.
    EXPECT_FALSE(fs::exists(dir / "escape.rtf"));
    // Checked directly in the stored database, so conversion on loading cannot hide a quote.
    EXPECT_EQ(Scalar(dbPath(), "select count(*) from case_data where name like '%''%' or remarkText like '%''%'"),
              "0");
}

TEST_F(Maintenance, ExportChosenClassesOnly)
{
    add("甲", "家人");
    add("乙", "朋友");
    add("丙", "家人");
    add("丁", "家人");
    // Deleting id 3 leaves a gap, so the export must renumber as well as filter.
    ASSERT_TRUE(store->DeleteCase(3));
    fs::path file = otherDb("out.db");
    std::vector<std::string> progress;
    // Of the three remaining cases, two are in the chosen class; they get ids 1 and 2 in the new
    // file.
    EXPECT_EQ(store->ExportDatabase(file, {"家人"}, false, [&](const std::string& t) { progress.push_back(t); }), 2);
    EXPECT_EQ(progress.back(), "导出进度：100％");
    MRecordBase exported(dir / "other");
    ASSERT_EQ(exported.Open(file, false), 0);
    EXPECT_EQ(ids(exported), (std::vector<int>{1, 2}));
    std::vector<std::string> classes;
    ASSERT_TRUE(exported.ReadClassList(classes));
    // The exported class list holds only the classes that were exported.
    EXPECT_EQ(classes, std::vector<std::string>{"家人"});
    TRecordData r;
    ASSERT_TRUE(exported.LoadCase(2, r));
    // The former id 4 is now id 2, so ids are packed and order is kept.
    EXPECT_EQ(r.name, "丁");

    fs::path all = otherDb("all.db");
    // With an empty class list and true, all three remaining cases are exported, and the file's
    // primaryId equals that count.
    EXPECT_EQ(store->ExportDatabase(all, {}, true, {}), 3);
    EXPECT_EQ(Scalar(all, "select primaryId from case_extra"), "3");
    // A class that no case has yields 0 exported cases.
    EXPECT_EQ(store->ExportDatabase(otherDb("none.db"), {"无此类"}, false, {}), 0);
}

TEST_F(Maintenance, TidyRenumbersAndKeepsCommentFiles)
{
    // Only 五 is in a second class, so the class list after tidying can be checked.
    for (const char* n : {"一", "二", "三", "四", "五", "六", "七", "八", "九"})
        add(n, std::string(n) == "五" ? "朋友" : "家人");
    // Ids 1, 5 and 9 remain and must become 1, 2 and 3.
    for (int id : {2, 3, 4, 6, 7, 8})
        ASSERT_TRUE(store->DeleteCase(id));
    // Written under 五's comment name, so the test can see the file survives renumbering.
    std::ofstream(dir / "Tovex_f" / "五_file.rtf") << "{\\rtf1 five}";
    std::vector<std::string> progress;
    EXPECT_EQ(store->Compact([&](const std::string& t) { progress.push_back(t); }), 3);
    EXPECT_EQ(progress.back(), "整理进度：100％");
    EXPECT_EQ(store->LastId(), 3);
    // Compact's work file is removed after a successful run.
    EXPECT_FALSE(fs::exists(dir / "dat" / "Tovex_back.db"));

    MRecordBase reopened(dir);
    ASSERT_EQ(reopened.Open(dbPath(), false), 0);
    EXPECT_EQ(ids(reopened), (std::vector<int>{1, 2, 3}));
    // primaryId is rewritten to match the new last id, not left at 9.
    EXPECT_EQ(Scalar(dbPath(), "select primaryId from case_extra"), "3");
    TRecordData r;
    ASSERT_TRUE(reopened.LoadCase(2, r));
    EXPECT_EQ(r.name, "五");
    // Renumbering keeps the comment file name, so the old comment text is still found.
    EXPECT_EQ(fileText(dir / "Tovex_f" / (r.remarkFile + ".rtf")), "{\\rtf1 five}");
    std::vector<std::string> classes;
    ASSERT_TRUE(reopened.ReadClassList(classes));
    // Classes keep their first-seen order: family before the class of case 五.
    EXPECT_EQ(classes, (std::vector<std::string>{"家人", "朋友"}));
}

TEST_F(Maintenance, TidyOfAnEmptyDatabaseAndAStaleWorkFile)
{
    // A work file left by an interrupted tidy must not add its cases again.
    {
        MRecordBase stale(dir);
        ASSERT_EQ(stale.Open(dir / "dat" / "Tovex_back.db", false), 0);
        TRecordData c = MakeCase("旧", 2000, 1, 1, 0, 0);
        ASSERT_NE(stale.InsertCase(c), -1);
    }
    // An empty store tidies to 0 cases and leaves LastError empty, so 0 here is not a failure.
    EXPECT_EQ(store->Compact({}), 0);
    EXPECT_EQ(store->LastError(), "");
    EXPECT_EQ(Scalar(dbPath(), "select count(*) from case_data"), "0");
    // The class list stored in case_extra ends up empty.
    EXPECT_EQ(Scalar(dbPath(), "select className from case_extra"), "");
}

TEST_F(Maintenance, BackupCopiesDatabaseAndComments)
{
    add("甲");
    fs::path target = dir / "backups" / "b1";
    fs::create_directories(target);
    // With no .rtf in the comment folder, Backup fails after it has copied the database; the copy
    // is left at the target.
    EXPECT_FALSE(store->Backup(target));
    EXPECT_EQ(store->LastError(), "找不到评语文件！");
    EXPECT_TRUE(fs::exists(target / "Tovex.db"));

    std::ofstream(dir / "Tovex_f" / "甲_file.rtf") << "{\\rtf1 a}";
    // The extension check ignores letter case, so B.RTF is copied while note.txt, not a comment,
    // is not.
    std::ofstream(dir / "Tovex_f" / "B.RTF") << "{\\rtf1 b}";
    std::ofstream(dir / "Tovex_f" / "note.txt") << "not a comment";
    ASSERT_TRUE(store->Backup(target)) << store->LastError();
    EXPECT_EQ(fileText(target / "Tovex_f" / "甲_file.rtf"), "{\\rtf1 a}");
    EXPECT_TRUE(fs::exists(target / "Tovex_f" / "B.RTF"));
    EXPECT_FALSE(fs::exists(target / "Tovex_f" / "note.txt"));
    // Backup writes save.txt into the copied comment folder; restore later treats it as the mark
    // of a whole backup.
    EXPECT_EQ(fileText(target / "Tovex_f" / "save.txt"), "save\n");
    EXPECT_EQ(Scalar(target / "Tovex.db", "select name from case_data"), "甲");
}

TEST_F(Maintenance, RestoreChecksFirstAndChangesNothingOnFailure)
{
    add("现有");
    std::ofstream(dir / "Tovex_f" / "现有_file.rtf") << "{\\rtf1 mine}";
    fs::path source = dir / "backup";
    fs::create_directories(source);
    // Checks that the live case and its comment file are still in place after each refused
    // restore.
    auto unchanged = [&](const char* when) {
        TRecordData r;
        EXPECT_TRUE(store->LoadCase(1, r)) << when;
        EXPECT_EQ(fileText(dir / "Tovex_f" / "现有_file.rtf"), "{\\rtf1 mine}") << when;
    };
    // Preconditions are checked in order: database file, comment folder, at least one comment
    // file, then the database's content.
    EXPECT_FALSE(store->Restore(source));
    EXPECT_EQ(store->LastError(), "没有源db文件！");
    // A file with text that is no database passes the existence check and fails only at the last
    // check.
    std::ofstream(source / "Tovex.db") << "not a database at all, but long enough to look like one";
    EXPECT_FALSE(store->Restore(source));
    EXPECT_EQ(store->LastError(), "没有源评语文件夹！");
    fs::create_directories(source / "Tovex_f");
    EXPECT_FALSE(store->Restore(source));
    EXPECT_EQ(store->LastError(), "找不到源评语文件！");
    std::ofstream(source / "Tovex_f" / "x.rtf") << "{\\rtf1 x}";
    EXPECT_FALSE(store->Restore(source));
    // The message for a damaged database is not fixed here, only that one is set.
    EXPECT_FALSE(store->LastError().empty());
    unchanged("after failures");
    // No staged copies survive a refused restore.
    EXPECT_FALSE(fs::exists(dir / "Tovex_f.restore"));
    EXPECT_FALSE(fs::exists(dir / "dat" / "Tovex.db.restore"));
}

TEST_F(Maintenance, RestoreReplacesDatabaseAndComments)
{
    add("现有");
    std::ofstream(dir / "Tovex_f" / "现有_file.rtf") << "{\\rtf1 mine}";
    std::ofstream(dir / "Tovex_f" / "keep.txt") << "other file";
    // A link in the comment folder to a folder elsewhere stays a link: the
    // folder it points to is not copied into the data folder.
    fs::create_directories(dir / "elsewhere");
    std::ofstream(dir / "elsewhere" / "big.bin") << "not to be copied";
    // A directory link inside the comment folder; the test expects it to stay a link pointing to
    // the same place.
    fs::create_directory_symlink(dir / "elsewhere", dir / "Tovex_f" / "linked");
    fs::path source = dir / "backup";
    fs::create_directories(source / "Tovex_f");
    {
        MRecordBase other(source);
        ASSERT_EQ(other.Open(source / "Tovex.db", false), 0);
        TRecordData a = MakeCase("备甲", 1990, 1, 1, 0, 0);
        a.remarkFile = "备甲";
        TRecordData b = MakeCase("备乙", 1990, 1, 1, 0, 0);
        b.remarkFile = "备乙";
        b.remarkText = "乙的评语";
        ASSERT_NE(other.InsertCase(a), -1);
        ASSERT_NE(other.InsertCase(b), -1);
    }
    std::ofstream(source / "Tovex_f" / "备甲.rtf") << "{\\rtf1 a}";
    // The save.txt mark makes the source count as a complete backup.
    std::ofstream(source / "Tovex_f" / "save.txt") << "save\n";
    ASSERT_TRUE(store->Restore(source)) << store->LastError();
    EXPECT_EQ(store->LastId(), 2);
    // Old .rtf comments are replaced, while keep.txt, which is not a comment, stays.
    EXPECT_FALSE(fs::exists(dir / "Tovex_f" / "现有_file.rtf"));
    EXPECT_EQ(fileText(dir / "Tovex_f" / "备甲.rtf"), "{\\rtf1 a}");
    EXPECT_EQ(fileText(dir / "Tovex_f" / "keep.txt"), "other file");
    EXPECT_TRUE(fs::is_symlink(dir / "Tovex_f" / "linked"));
    EXPECT_EQ(fs::read_symlink(dir / "Tovex_f" / "linked"), dir / "elsewhere");
    std::string rebuilt;
    // 备乙 has no .rtf in the backup, so its comment is rebuilt from remarkText.
    ASSERT_TRUE(ReadCommentText(dir / "Tovex_f" / "备乙.rtf", rebuilt));
    EXPECT_EQ(rebuilt, "乙的评语");
    MRecordBase reopened(dir);
    ASSERT_EQ(reopened.Open(dbPath(), false), 0);
    EXPECT_EQ(ids(reopened), (std::vector<int>{1, 2}));
    // The set-aside old comment folder is removed once the swap is done.
    EXPECT_FALSE(fs::exists(dir / "Tovex_f.old"));
}

TEST_F(Maintenance, DeleteAllRemovesDatabaseAndComments)
{
    add("甲");
    std::ofstream(dir / "Tovex_f" / "a.rtf") << "x";
    std::ofstream(dir / "Tovex_f" / "keep.txt") << "x";
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(fs::exists(dbPath()));
    EXPECT_FALSE(fs::exists(dir / "Tovex_f" / "a.rtf"));
    // Only .rtf comments are deleted from the comment folder; other files stay.
    EXPECT_TRUE(fs::exists(dir / "Tovex_f" / "keep.txt"));
}

TEST_F(Maintenance, RestoreCutShortInItsSwapIsUndoneOrCompletedAtOpen)
{
    // The states a restore passes through between its renames: comments moved
    // aside; staged comments in place; staged database in place.
    enum Cut { CommentsAside, StagedCommentsIn, DatabaseIn };
    // For each cut the expected case name and surviving comment file: before the database swap the
    // old state returns; after it the restore completes.
    struct Case { Cut cut; const char* name; const char* comment; } cases[] = {
        {CommentsAside, "现有", "old.rtf"},
        {StagedCommentsIn, "现有", "old.rtf"},
        {DatabaseIn, "备份", "new.rtf"},
    };
    const fs::path staged = dir / "staged.db";
    {
        MRecordBase other(dir);
        ASSERT_EQ(other.Open(staged, false), 0);
        TRecordData c = MakeCase("备份", 1990, 1, 1, 0, 0);
        ASSERT_NE(other.InsertCase(c), -1);
    }
    add("现有");
    // Snapshot of the live database, written back each round so every case starts from the same
    // file.
    const std::string liveDb = fileText(dbPath());
    for (const auto& c : cases) {
        // Drops the store's connection before the files under it are rewritten and renamed.
        store.reset();
        fs::remove_all(dir / "Tovex_f");
        fs::remove_all(dir / "Tovex_f.old");
        std::ofstream(dbPath(), std::ios::binary) << liveDb;
        fs::create_directories(dir / "Tovex_f.old");
        std::ofstream(dir / "Tovex_f.old" / "old.rtf") << "{\\rtf1 old}";
        fs::copy_file(staged, dir / "dat" / "Tovex.db.restore", fs::copy_options::overwrite_existing);
        if (c.cut != CommentsAside) {
            fs::create_directories(dir / "Tovex_f");
            std::ofstream(dir / "Tovex_f" / "new.rtf") << "{\\rtf1 new}";
        }
        if (c.cut == DatabaseIn)
            fs::rename(dir / "dat" / "Tovex.db.restore", dbPath());

        MRecordBase reopened(dir);
        // Open with true is the call expected to finish or undo the interrupted restore; each case
        // must open without error.
        ASSERT_EQ(reopened.Open(dbPath(), true), 0) << c.cut;
        TRecordData r;
        ASSERT_TRUE(reopened.LoadCase(1, r)) << c.cut;
        EXPECT_EQ(r.name, c.name) << c.cut;
        std::vector<std::string> comments;
        for (const auto& e : fs::directory_iterator(dir / "Tovex_f"))
            comments.push_back(e.path().filename().string());
        // The comment folder holds exactly one file, from the side that won.
        EXPECT_EQ(comments, std::vector<std::string>{c.comment}) << c.cut;
        EXPECT_FALSE(fs::exists(dir / "Tovex_f.old")) << c.cut;
        EXPECT_FALSE(fs::exists(dir / "Tovex_f.restore")) << c.cut;
        // None of the restore's intermediate names remain, whichever way it was settled.
        EXPECT_FALSE(fs::exists(dir / "dat" / "Tovex.db.restore")) << c.cut;
    }
}

TEST_F(Maintenance, BackupOfADatabaseInUseCopiesWhatIsCommitted)
{
    add("甲");
    std::ofstream(dir / "Tovex_f" / "甲_file.rtf") << "{\\rtf1 a}";
    // Another connection is in the middle of a batch of changes.
    MRecordBase writer(dir);
    ASSERT_EQ(writer.Open(dbPath(), false), 0);
    // While connected, the writer's insert of id 2 is not yet committed when the backup is taken.
    ASSERT_TRUE(writer.Connect());
    TRecordData c = MakeCase("乙", 1990, 1, 1, 0, 0);
    ASSERT_EQ(writer.InsertCase(c), 2);
    fs::path target = dir / "backups" / "b1";
    fs::create_directories(target);
    // Backup must succeed even though another connection is in the middle of a batch.
    ASSERT_TRUE(store->Backup(target)) << store->LastError();
    // Disconnect is checked to succeed after the backup, so the backup left the writer's batch
    // intact.
    ASSERT_TRUE(writer.Disconnect());
    MRecordBase copy(target);
    ASSERT_EQ(copy.Open(target / "Tovex.db", false), 0);
    // The copy holds only the committed case, and its LastId agrees.
    EXPECT_EQ(ids(copy), std::vector<int>{1});
    EXPECT_EQ(copy.LastId(), 1);
}

// A database of other software may repeat an id or hold ids that are not
// positive: tidy and import keep every row, with new ids.
TEST_F(Maintenance, TidyAndImportKeepRowsWithRepeatedOrNonPositiveIds)
{
    const fs::path foreign = otherDb("foreign.db");
    // Columns without types, so ids may repeat, be zero or negative, or be text.
    Exec(foreign, "create table case_data(id,name,sex,className,dateY,dateNum,dateStyle,addrInd,addrName,"
                  "addrNum,remarkFile,tag1,tag2,remarkText)");
    Exec(foreign, sql::kCreateCaseExtra);
    Exec(foreign, "insert into case_extra values (0,1000,2,'家人','birthData')");
    for (const char* row : {"(1,'一甲')", "(1,'一乙')", "(0,'零')", "(-3,'负')", "(2,'二')", "('x','文')"})
        Exec(foreign, std::string("insert into case_data(id,name) values ") + row);
    // The expected set of names; compared sorted, since the order of rows without a positive id is
    // not fixed here.
    const std::vector<std::string> all = {"一甲", "一乙", "二", "负", "零", "文"};
    auto names = [&](MRecordBase& s) {
        std::vector<std::string> out;
        EXPECT_TRUE(s.ForEachCase([&](const TRecordData& r) {
            out.push_back(r.name);
            return true;
        }));
        std::sort(out.begin(), out.end());
        return out;
    };
    auto sorted = all;
    std::sort(sorted.begin(), sorted.end());

    EXPECT_EQ(store->ImportDatabase(foreign, {}), 6) << store->LastError();
    EXPECT_EQ(names(*store), sorted);
    // Every row gets a new id from 1 to 6, none lost to a repeat.
    EXPECT_EQ(ids(*store), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    store.reset();
    // The same file is made the store's own database, so Compact meets the odd ids itself.
    fs::copy_file(foreign, dbPath(), fs::copy_options::overwrite_existing);
    store = std::make_unique<MRecordBase>(dir);
    ASSERT_EQ(store->Open(dbPath(), false), 0);
    EXPECT_EQ(store->Compact({}), 6) << store->LastError();
    EXPECT_EQ(names(*store), sorted);
    EXPECT_EQ(ids(*store), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    TRecordData r;
    ASSERT_TRUE(store->LoadCase(3, r));
    // Ids 1, 1 and 2 give the first three places, so the row with old id 2 becomes 3.
    EXPECT_EQ(r.name, "二"); // the positive ids keep their order, the others follow
}

TEST_F(Maintenance, ImportRepairsImpossibleMomentsAndSaysHowMany)
{
    fs::path file = otherDb("dates.db");
    {
        MRecordBase other(dir / "other");
        ASSERT_EQ(other.Open(file, false), 0);
        // Month 13, day 40, hour 25 and minute 61 each come down to their largest allowed value.
        TRecordData bad = MakeCase("坏", 1980, 13, 40, 25, 61);
        ASSERT_NE(other.InsertCase(bad), -1);
        // Day 30 of February in a non-leap year becomes day 28 with the time kept.
        TRecordData feb = MakeCase("二月", 1981, 2, 30, 8, 0);
        ASSERT_NE(other.InsertCase(feb), -1);
        TRecordData good = MakeCase("好", 1980, 12, 31, 23, 59);
        ASSERT_NE(other.InsertCase(good), -1);
    }
    ASSERT_EQ(store->ImportDatabase(file, {}), 3);
    // The import still succeeds; LastError carries a note with the count of repaired cases, here
    // 2.
    EXPECT_NE(store->LastError().find("其中 2 个案例的出生时间不存在"), std::string::npos) << store->LastError();
    TRecordData r;
    ASSERT_TRUE(store->LoadCase(1, r));
    EXPECT_EQ(r.date, (TDateTimeRec{1980, 12, 31, 23, 59}));
    ASSERT_TRUE(store->LoadCase(2, r));
    EXPECT_EQ(r.date, (TDateTimeRec{1981, 2, 28, 8, 0}));
    ASSERT_TRUE(store->LoadCase(3, r));
    // An already valid moment stays as it was.
    EXPECT_EQ(r.date, (TDateTimeRec{1980, 12, 31, 23, 59}));
}

TEST_F(Maintenance, TidyKeepsTheOrderOfTheClassList)
{
    // The class named in the middle has no cases, and one case uses a class not in the list.
    ASSERT_TRUE(store->WriteClassList({"乙类", "空类", "甲类"}));
    add("一", "甲类");
    add("二", "丙类");
    add("三", "乙类");
    ASSERT_EQ(store->Compact({}), 3);
    std::vector<std::string> classes;
    ASSERT_TRUE(store->ReadClassList(classes));
    // Listed classes keep their order, the empty one is dropped and the unlisted one follows at
    // the end.
    EXPECT_EQ(classes, (std::vector<std::string>{"乙类", "甲类", "丙类"}));
}

// A backup is whole only once its save.txt is written, and only a database
// that passes the full check replaces the cases in use.
TEST_F(Maintenance, RestoreRefusesAnIncompleteOrDamagedBackup)
{
    // 300 cases with 300-character remarks make the file long enough for the overwrite below to
    // land inside case data.
    for (int i = 0; i < 300; ++i)
        add("现" + std::to_string(i), "家人", std::string(300, 'x'));
    std::ofstream(dir / "Tovex_f" / "现0_file.rtf") << "{\\rtf1 mine}";
    const fs::path backups = dir / "backups";
    fs::create_directories(backups);
    // Backup into a folder that already exists; the files land directly in it.
    ASSERT_TRUE(store->Backup(backups)) << store->LastError();
    const auto before = fileText(dbPath());

    // Without save.txt the backup counts as incomplete, and restore refuses it before checking the
    // database.
    fs::remove(backups / "Tovex_f" / "save.txt");
    EXPECT_FALSE(store->Restore(backups));
    EXPECT_NE(store->LastError().find("备份不完整"), std::string::npos) << store->LastError();
    // Put back so that the next refusal can only come from the damaged database.
    std::ofstream(backups / "Tovex_f" / "save.txt") << "save\n";

    // One page near the end of the backup's database (a leaf of the case table) overwritten.
    const auto size = fs::file_size(backups / "Tovex.db");
    {
        std::fstream f(backups / "Tovex.db", std::ios::in | std::ios::out | std::ios::binary);
        // Two 4096-byte blocks back from the end; one block of repeated bytes is written there.
        f.seekp(static_cast<std::streamoff>(size - 2 * 4096));
        const std::string junk(4096, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    EXPECT_FALSE(store->Restore(backups));
    EXPECT_NE(store->LastError().find("已经损坏"), std::string::npos) << store->LastError();
    // A refused restore leaves the live database bytes and the comments exactly as they were.
    EXPECT_EQ(fileText(dbPath()), before);
    EXPECT_EQ(fileText(dir / "Tovex_f" / "现0_file.rtf"), "{\\rtf1 mine}");
    EXPECT_FALSE(fs::exists(dir / "Tovex_f.restore"));
    EXPECT_FALSE(fs::exists(dir / "dat" / "Tovex.db.restore"));
}

// A primaryId beyond the 32-bit range (a file of other software) still
// opens; a new case is refused with the advice to tidy, and a tidy repairs it.
TEST_F(Maintenance, PrimaryIdBeyondTheRangeIsRepairedByATidy)
{
    add("甲");
    store.reset();
    // Written with raw SQL while no store is open, since InsertCase would not produce such a
    // value.
    Exec(dbPath(), "update case_extra set primaryId=3000000000");
    store = std::make_unique<MRecordBase>(dir);
    // The file still opens with an out-of-range primaryId; the problem appears only at the next
    // insert.
    ASSERT_EQ(store->Open(dbPath(), true), 0) << store->LastError();
    TRecordData c = MakeCase("乙", 1990, 1, 1, 0, 0);
    // The insert is refused with -1 and a message that asks for a tidy first.
    EXPECT_EQ(store->InsertCase(c), -1);
    EXPECT_NE(store->LastError().find("请先整理数据"), std::string::npos) << store->LastError();
    // Compact renumbers the single case and rewrites primaryId, after which the next insert gets
    // id 2.
    EXPECT_EQ(store->Compact({}), 1) << store->LastError();
    EXPECT_EQ(store->InsertCase(c), 2);
}
