// tovex-cli parse, quick and find-pillars.
#include "ShippedDataFolder.h"

#include "support/CliRun.h"

#include <gtest/gtest.h>

using namespace tovex;

namespace {

// Each test runs the command line against the suite's shared data folder; run returns the exit
// code and leaves the printed text in out and err, which the checks read right after each call.
class InputCli : public test::ShippedDataFolder, protected test::CliRun {
protected:
    int run(std::vector<std::string> words) { return runCli(dir, std::move(words)); }
};

} // namespace

TEST_F(InputCli, ParsePrintsTheSummaryAndTheFields)
{
    ASSERT_EQ(run({"parse", "某人 女 1990年3月5日10点30分 湖南长沙"}), 0) << err;
    EXPECT_EQ(out, "姓名：某人，女\n\n1990年 3月 5日 10时 30分 (公历)\n\n地名：湖南长沙\n\n"
                   "name      某人\nsex       女\ndate      1990 3 5 10:30 公历\n"
                   "province  17 湖南省\ncity      0 长沙市\nplace     湖南长沙\n");

    // Several words are one text; the current year can be given.
    ASSERT_EQ(run({"parse", "乙巳年", "五月初三", "--current-year", "2024", "--json"}), 0) << err;
    // The words are joined by one space into a single text. With --current-year 2024, the year 乙巳
    // is expected to resolve to 1965. An hour that was not given is JSON null, and male is true
    // though no sex was typed. The summary in JSON keeps CRLF line ends, while the plain output
    // above uses LF.
    const test::JsonValue j = json(out);
    EXPECT_EQ(j["text"].string, "乙巳年 五月初三");
    EXPECT_EQ(j["year"].number, 1965);
    EXPECT_EQ(j["month"].number, 5);
    EXPECT_EQ(j["day"].number, 3);
    EXPECT_TRUE(j["hour"].kind == test::JsonValue::Kind::Null);
    EXPECT_TRUE(j["lunar"].boolean);
    EXPECT_TRUE(j["male"].boolean);
    EXPECT_TRUE(j["province"].kind == test::JsonValue::Kind::Null);
    EXPECT_EQ(j["summary"].string, "1965年 5月 3日 (农历)\r\n\r\n");

    // Exit code 1 means the text held nothing to extract, with the message on err. Exit code 2 is
    // a usage error: no text, or a --current-year that is not a number.
    EXPECT_EQ(run({"parse", "，。"}), 1);
    EXPECT_EQ(err, "无法从文本里面提取命例输入数据！\n");
    EXPECT_EQ(run({"parse"}), 2);
    EXPECT_EQ(run({"parse", "x", "--current-year", "soon"}), 2);
}

TEST_F(InputCli, QuickReadsCodesAndGivesTheMessages)
{
    // The code is read as a 4-digit year, then 2 digits each for month, day, hour and minute, then
    // one calendar digit. So 2022 06 01 08 30 2 gives calendar 2, printed as 农历.
    ASSERT_EQ(run({"quick", "2022060108302"}), 0) << err;
    EXPECT_EQ(out, "2022年6月1日 8时30分 农历\n");
    // Separate words are joined with single spaces, as the code field shows, and then read in the
    // blank-separated form.
    ASSERT_EQ(run({"quick", "2022", "6", "1", "8", "30", "3", "--json"}), 0) << err;
    const test::JsonValue j = json(out);
    EXPECT_EQ(j["code"].string, "2022 6 1 8 30 3");
    EXPECT_EQ(j["calendar"].number, 3);
    EXPECT_EQ(j["minute"].number, 30);

    // Every refused case must exit 1, print nothing on out, and put on err a text that begins with
    // errStart. The last case only checks the "tovex-cli quick: " prefix, because a calendar digit
    // after blanks is refused without a message of the reader's own.
    struct Case {
        std::vector<std::string> words;
        const char* errStart;
    } refused[] = {
        {{"quick", "2022060108304"}, "1=公历，2=农历，3=农历并且是闰月，其他输入都不对！\n"},
        {{"quick", "2022 6 32 8 30"}, "日输入不对！\n"},
        {{"quick", "202206320830"}, "日子输入不对！\n"},
        {{"quick", "08500601083"}, "这里有模糊案例数据输入、八字输入、快速输入三种方式。\n"},
        {{"quick", "2022 6 1 8 30 7"}, "tovex-cli quick: "},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(run(c.words), 1) << c.words[1];
        EXPECT_TRUE(err.starts_with(c.errStart)) << c.words[1] << ": " << err;
        EXPECT_EQ(out, "");
    }
    // A missing code is a usage error.
    EXPECT_EQ(run({"quick"}), 2);
}

TEST_F(InputCli, FindPillarsListsOneDatePerCycle)
{
    // --count 2 gives two dates, one in each 60-year cycle: 1904 and 1964 are both 甲辰 years.
    ASSERT_EQ(run({"find-pillars", "甲辰", "丙寅", "戊戌", "庚申", "--count", "2"}), 0) << err;
    EXPECT_EQ(out, "1904年 3月 5日 16时 0分\n1964年 2月 19日 16时 0分\n");

    // Month and hour as branches; JSON with the moments and the next start year.
    ASSERT_EQ(run({"find-pillars", "甲辰", "寅", "戊戌", "申", "--from", "1800", "--json"}), 0) << err;
    const test::JsonValue j = json(out);
    ASSERT_EQ(j["pillars"].array.size(), 4u);
    ASSERT_EQ(j["dates"].array.size(), 1u);
    EXPECT_EQ(j["pillars"].array[1]["name"].string, "丙寅");
    EXPECT_EQ(j["pillars"].array[3]["number"].number, 57);
    EXPECT_EQ(j["dates"].array[0]["moment"].string, "1904-03-05 16:00");
    EXPECT_EQ(j["next"].number, 1963);

    // BC start years are typed as users read them.
    ASSERT_EQ(run({"find-pillars", "甲辰", "丙寅", "戊戌", "庚申", "--from", "-1", "--json"}), 0) << err;
    EXPECT_TRUE(!json(out)["dates"].array.empty());
}

TEST_F(InputCli, FindPillarsRefusals)
{
    // rc 1 cases need the exact err text: a stem and branch that cannot pair, a start year out of
    // range or equal to 0, or no match left before 9999. rc 2 cases are malformed arguments, where
    // only the exit code and an empty out are checked.
    struct Case {
        std::vector<std::string> words;
        int rc;
        const char* err;
    } cases[] = {
        {{"find-pillars", "甲丑", "丙寅", "戊戌", "庚申"}, 1, "不存在这个年柱！\n"},
        {{"find-pillars", "甲辰", "戊寅", "戊戌", "庚申"}, 1, "不存在这个月柱！\n"},
        {{"find-pillars", "甲辰", "丙寅", "戊戌", "甲申"}, 1, "不存在这个时柱！\n"},
        {{"find-pillars", "甲辰", "丙寅", "戊戌", "庚申", "--from", "0"}, 1,
         "起始年必须在-4713到9999年之间，并且没有公元0年\n注意：公元前用负数，比如公元前120年，就输入-120\n"},
        {{"find-pillars", "甲辰", "丙寅", "戊戌", "庚申", "--from", "9945"}, 1,
         "没有符合的八字，改变起始年反推，或许可以找到。\n"},
        {{"find-pillars", "甲辰", "丙寅", "戊戌"}, 2, nullptr},
        {{"find-pillars", "甲", "丙寅", "戊戌", "庚申"}, 2, nullptr},
        {{"find-pillars", "甲辰", "丙寅", "戌", "庚申"}, 2, nullptr},
        {{"find-pillars", "甲辰", "丙寅", "戊戌", "庚申", "--count", "0"}, 2, nullptr},
    };
    for (const Case& c : cases) {
        // words[1] and the last word are printed together so a failing case can be told apart.
        EXPECT_EQ(run(c.words), c.rc) << c.words[1] << c.words.back();
        if (c.err) {
            EXPECT_EQ(err, c.err) << c.words[1] << c.words.back();
        }
        EXPECT_EQ(out, "");
    }
}
