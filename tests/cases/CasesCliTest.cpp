/*
 * These tests run the "cases" subcommands of the command-line tool against the fixture's data
 * folder and compare exit codes and the exact text left in out and err. Each test builds on the
 * cases stored by its own earlier runs, so the order of steps within a test matters. Exit code 0
 * is success and 1 is a refused request with a message on err. Code 2 comes back for words the
 * tool rejects outright, and no message is checked for it.
 */
#include "CaseFixture.h"

#include "cases/SqlDb.h"
#include "support/CliRun.h"

#include <unistd.h>

using namespace tovex;

namespace {

class CasesCli : public tovex::test::CaseFolder, protected tovex::test::CliRun {
protected:
    // Callers pass only the subcommand and its options; "cases" is put in front and the folder
    // comes from the fixture.
    int run(std::vector<std::string> words)
    {
        words.insert(words.begin(), "cases");
        return runCli(dir, std::move(words));
    }
    // Stores ids 1 to 3: id 1 has a class and a comment, id 2 is a lunar date before the common
    // era, and id 3 repeats id 1's name and date twenty minutes later with no comment, which makes
    // 1 and 3 duplicates.
    void addSome()
    {
        ASSERT_EQ(run({"add", "--date", "1980-05-12", "--time", "08:30", "--sex", "m", "--name", "张三", "--class",
                       "家人", "--comment", "it's 关键"}),
                  0)
            << err;
        ASSERT_EQ(run({"add", "--date", "-120-03-05", "--time", "23:10", "--sex", "f", "--name", "古人", "--lunar"}),
                  0)
            << err;
        ASSERT_EQ(run({"add", "--date", "1980-05-12", "--time", "08:50", "--sex", "m", "--name", "张三"}), 0) << err;
    }
};

} // namespace

TEST_F(CasesCli, AddChecksAndCleansLikeTheWindow)
{
    // The space and '?' are dropped from the name, giving 张三, with a warning on err and still exit
    // 0; the comment file is named from the cleaned name plus the digits 198005120830.
    EXPECT_EQ(run({"add", "--date", "1980-05-12", "--time", "08:30", "--sex", "m", "--name", "张 三?"}), 0);
    EXPECT_EQ(out, "1  张三      公1980-05-12 08:30  临时保存\n");
    EXPECT_EQ(err, "姓名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。已经处理为合适的文本！\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "Tovex_f" / "张三_198005120830.rtf"));

    // Refusals with a message give 1; the last two, a 24:00 time and a missing --sex, give 2.
    struct Case { std::vector<std::string> words; int rc; const char* message; } refused[] = {
        {{"add", "--date", "0-01-01", "--time", "00:00", "--sex", "m"}, 1,
         "年份必须在-4713到9999年之间，并且没有公元0年\n注意：公元前用负数，比如公元前120年，就输入-120\n"},
        {{"add", "--date", "2023-02-29", "--time", "00:00", "--sex", "m"}, 1, "不存在这个日期\n"},
        {{"add", "--date", "2024-03-01", "--time", "00:00", "--sex", "m", "--lunar", "--leap"}, 1,
         "不存在这个农历日期，无法转换到公历！\n"},
        // A chart the engine cannot compute: a 23 h birth counted as the next day, 10000-01-01.
        {{"add", "--date", "9999-12-31", "--time", "23:30", "--sex", "m"}, 1,
         "公、农历正常转换年份在-4712到9999之间\n"},
        {{"add", "--date", "2023-02-28", "--time", "00:00", "--sex", "m", "--class", "无此类"}, 1,
         "请输入已经存在的类别名！如果要增加一个新的类别，请到案例列表上按鼠标右键-增加类别！\n"},
        {{"add", "--date", "2023-02-28", "--time", "24:00", "--sex", "m"}, 2, nullptr},
        {{"add", "--date", "2023-02-28", "--time", "10:00"}, 2, nullptr},
    };
    for (const auto& c : refused) {
        // words[2] is the date value, which labels a failing case.
        EXPECT_EQ(run(c.words), c.rc) << c.words[2];
        if (c.message) {
            EXPECT_EQ(err, c.message);
        }
    }
    // Only id 1 is listed, so none of the refused adds stored anything.
    EXPECT_EQ(run({"list"}), 0);
    EXPECT_EQ(out, "1  张三      公1980-05-12 08:30  临时保存\n【 1 条案例】\n");
}

TEST_F(CasesCli, ListShowAndSearch)
{
    addSome();
    EXPECT_EQ(run({"list", "--json"}), 0);
    EXPECT_NE(out.find("\"lastId\":3"), std::string::npos) << out;
    EXPECT_EQ(run({"show", "2", "--json"}), 0);
    EXPECT_NE(out.find("\"date\":\"-120-03-05 23:10\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"lunar\":true"), std::string::npos);
    // Sorted by the birth moment, the lunar date converted by the calendar.
    EXPECT_EQ(run({"list", "--sort", "2"}), 0);
    EXPECT_EQ(out.substr(0, out.find('\n')), "2  古人      农-120-03-05 23:10  临时保存");
    // Sort key 5 is rejected like a malformed word, with 2.
    EXPECT_EQ(run({"list", "--sort", "5"}), 2);
    EXPECT_EQ(run({"show", "1"}), 0);
    EXPECT_NE(out.find("评语：\nit's 关键\n"), std::string::npos) << out;
    EXPECT_EQ(run({"show", "9"}), 1);
    EXPECT_EQ(err, "没有这个案例：9\n");

    // Both 张三 cases match the free text, one line each, followed by the count.
    EXPECT_EQ(run({"search", "1980年 张"}), 0);
    // A found line tells lunar from Gregorian and man from woman, zero-padded.
    EXPECT_EQ(out, "1  张三      公1980-05-12 08:30  男  家人\n3  张三      公1980-05-12 08:50  男  临时保存\n2个案例\n");
    EXPECT_EQ(run({"search", "--from", "-121", "--to", "-100", "--sex", "f"}), 0);
    EXPECT_EQ(out, "2  古人      农-120-03-05 23:10  女  临时保存\n1个案例\n");
    EXPECT_EQ(run({"search", "--comment", "关键"}), 0);
    EXPECT_EQ(out, "1  张三      公1980-05-12 08:30  男  家人\n1个案例\n");
    // A --from of 2000 without --to is refused with the year-range message.
    EXPECT_EQ(run({"search", "--from", "2000"}), 1);
    EXPECT_EQ(err, "年份必须在-850到2100年之间，并且没有公元0年\n注意：公元前用负数，比如公元前120年，就输入-120\n");
    EXPECT_EQ(run({"search", "--from", "2000", "--to", "1999"}), 1);
    EXPECT_EQ(err, "结束年必须大于或等于起始年\n");
    // A miss by free text and a miss by --name give different messages; both together are rejected
    // with 2.
    EXPECT_EQ(run({"search", "无此人"}), 1);
    EXPECT_EQ(err, "没有符合的案例！\n");
    EXPECT_EQ(run({"search", "--name", "无此人"}), 1);
    EXPECT_EQ(err, "没有找到符合条件的命例。\n");
    EXPECT_EQ(run({"search", "张", "--name", "张"}), 2);
}

TEST_F(CasesCli, ListAllReadsTheStoredIdsNotTheRangeUpToTheHighest)
{
    addSome();
    // A case with the highest id there is: --all must not walk 2^31 ids.
    {
        // The database is edited directly and closed at the end of the block, before the tool runs
        // again; every case_extra row is pointed at the new id.
        SqlDb db;
        ASSERT_TRUE(db.open(dir / "dat" / "Tovex.db", SqlDb::Mode::ReadWriteCreate));
        ASSERT_TRUE(db.exec("update case_data set id=2147483647 where id=3;"));
        ASSERT_TRUE(db.exec("update case_extra set primaryId=2147483647;"));
    }
    // The listing comes out by descending id, from 2147483647 down to 1.
    EXPECT_EQ(run({"list", "--all"}), 0) << err;
    EXPECT_EQ(out, "2147483647  张三      公1980-05-12 08:50  临时保存\n2  古人      农-120-03-05 23:10  临时保存\n"
                   "1  张三      公1980-05-12 08:30  家人\n【 3 条案例】\n");
}

// Texts of other software with terminal control sequences (ESC [ 2 J clears
// the screen) are printed visibly; JSON keeps them as JSON escapes.
TEST_F(CasesCli, ControlCharactersArePrintedVisibly)
{
    ASSERT_EQ(run({"add", "--date", "1980-05-12", "--time", "08:30", "--sex", "m", "--name", "甲"}), 0) << err;
    // This writes ESC, DEL, byte 155 as U+009B, CR LF and TAB straight into the stored fields.
    Exec(dbPath(), "update case_data set name='甲'||char(27)||'[2J', addrName='北'||char(127)||char(155)||'京', "
                   "remarkText='一'||char(13)||char(10)||'二'||char(9)||char(27)||'[31m'");
    // Without the comment file, show marks it 不存在 and prints the stored remarkText.
    std::filesystem::remove(dir / "Tovex_f" / "甲_198005120830.rtf");
    struct Case { std::vector<std::string> words; std::string expected; } cases[] = {
        {{"list"}, "1  甲\\x1b[2J    公1980-05-12 08:30  临时保存\n【 1 条案例】\n"},
        {{"search", "--name", "甲"}, "1  甲\\x1b[2J    公1980-05-12 08:30  男  临时保存\n1个案例\n"},
        {{"show", "1"}, "编号：1\n姓名：甲\\x1b[2J\n性别：男\n类别：临时保存\n出生：1980-05-12 08:30 公历\n"
                        "出生地：北\\x7f\\u009b京（经度 120.000000，纬度 30.000000）\n"
                        "评语文件：甲_198005120830.rtf（不存在）\n评语：\n一\n二\t\\x1b[31m\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.words), 0) << err;
        EXPECT_EQ(out, c.expected);
    }
    EXPECT_EQ(run({"list", "--json"}), 0);
    EXPECT_NE(out.find("甲\\u001b[2J"), std::string::npos) << out;
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

TEST_F(CasesCli, DuplicatesAndMaintenance)
{
    addSome();
    EXPECT_EQ(run({"duplicates"}), 0);
    // The default comment of case 3 counts as none: case 1 with its real comment is kept.
    EXPECT_EQ(out, "[x] 3  张三 1980-05-12 08:50(公)(8字评语)\n[ ] 1  张三 1980-05-12 08:30(公)(6字评语)\n"
                   "共有 2个重复的案例！\n");
    // Both flags together leave no condition to compare.
    EXPECT_EQ(run({"duplicates", "--name-only", "--date-only"}), 1);
    EXPECT_EQ(err, "重复条件至少必须选择一个！\n");
    EXPECT_EQ(run({"duplicates", "--delete", "--yes"}), 0);
    EXPECT_NE(out.find("已经删除：1个案例！"), std::string::npos);
    // After one deletion no duplicates remain, so a second delete is refused.
    EXPECT_EQ(run({"duplicates", "--delete", "--yes"}), 1);
    EXPECT_EQ(err, "列表是空的，没有可以删除的案例！\n");

    std::filesystem::create_directories(dir / "out");
    // After the deletion only case 2 is in 临时保存, hence 1 case.
    EXPECT_EQ(run({"export", (dir / "out" / "x.db").string(), "--class", "临时保存"}), 0);
    EXPECT_EQ(out, " 1 个案例生日文件已经保存到：" + (dir / "out" / "x.db").string() + "\n");
    // A second export to the same existing path is refused.
    EXPECT_EQ(run({"export", (dir / "out" / "x.db").string()}), 1);
    EXPECT_EQ(run({"export", (dir / "out" / "y.db").string(), "--class", "无此类"}), 1);
    // --class may be repeated: the cases of every class named.
    EXPECT_EQ(run({"export", (dir / "out" / "z.db").string(), "--class", "临时保存", "--class=家人"}), 0);
    EXPECT_EQ(out, " 2 个案例生日文件已经保存到：" + (dir / "out" / "z.db").string() + "\n");
    // Importing x.db adds its one case back, giving the 3 that tidy and the restored list report.
    EXPECT_EQ(run({"import", (dir / "out" / "x.db").string()}), 0);
    EXPECT_EQ(out, "共导入 1 个案例！请重启软件！\n");
    EXPECT_EQ(run({"import", (dir / "out" / "none.db").string()}), 1);
    EXPECT_EQ(err, "不存在这个数据库文件，无法导入！\n");

    EXPECT_EQ(run({"tidy", "--yes"}), 0);
    EXPECT_EQ(out, " 3 个案例已经整理出来！\n");
    EXPECT_EQ(run({"backup", (dir / "out").string()}), 0);
    EXPECT_EQ(out.rfind("成功备份，已保存到", 0), 0u) << out;
    std::filesystem::path backup;
    // The backup is the only subfolder in out; the exports there are plain files.
    for (const auto& e : std::filesystem::directory_iterator(dir / "out"))
        if (e.is_directory())
            backup = e.path();
    // A folder that does not exist holds no db file to restore.
    EXPECT_EQ(run({"restore", (dir / "nothing").string(), "--yes"}), 1);
    EXPECT_EQ(err, "没有要还原的的db数据文件！\n");
    EXPECT_EQ(run({"restore", backup.string(), "--yes"}), 0) << err;
    EXPECT_EQ(out, "成功还原，请重新打开软件！\n");
    EXPECT_EQ(run({"list"}), 0);
    EXPECT_NE(out.find("【 3 条案例】"), std::string::npos);
}

TEST_F(CasesCli, QuestionsNeedAnAnswer)
{
    // When stdin is not a terminal, tidy and restore without --yes cannot ask, so they exit 1; err
    // for tidy names --yes.
    if (::isatty(STDIN_FILENO))
        GTEST_SKIP() << "a terminal could answer the question";
    addSome();
    EXPECT_EQ(run({"tidy"}), 1);
    EXPECT_NE(err.find("--yes"), std::string::npos);
    EXPECT_EQ(run({"restore", dir.string()}), 1);
}
