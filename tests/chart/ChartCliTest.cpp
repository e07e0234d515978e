/*
 * Runs the command-line tool's "chart" command against a temporary data folder and checks its JSON
 * output, exit codes and error text. ChartCli puts "chart" in front of the given words and runs
 * the tool with the folder of its SettingsFile, so a test can write settings there before it runs.
 * out and err hold what the last run printed, and json() parses out. The tests cover one full
 * chart, years before AD 1, settings taken from the folder or overridden by flags, and refused
 * input.
 */
#include "SettingsFile.h"
#include "support/CliRun.h"

#include <gtest/gtest.h>


namespace tovex {
namespace {

using test::JsonValue;

class ChartCli : public testing::Test, protected test::CliRun {
protected:
    // The words are taken by value so that "chart" can be put in front without touching the
    // caller's list.
    int run(std::vector<std::string> words)
    {
        words.insert(words.begin(), "chart");
        return runCli(data.folder(), std::move(words));
    }
    // This parses the output of the most recent run, so it must be called after run.
    JsonValue json() const { return CliRun::json(out); }

    // No settings are written here by default, which is why JsonOfAChart sees yundate as 0.
    SettingsFile data;
};

TEST_F(ChartCli, JsonOfAChart)
{
    ASSERT_EQ(run({"--date", "2000-01-01", "--time", "12:00", "--sex", "m", "--name", "张三", "--json"}), 0) << err;
    const JsonValue j = json();
    EXPECT_EQ(j["request"]["name"].string, "张三");
    EXPECT_EQ(j["request"]["settings"]["yundate"].number, 0);
    EXPECT_EQ(j["clockMoment"].string, "2000-01-01 12:00");
    EXPECT_EQ(j["chartMoment"].string, "2000-01-01 12:00");
    // 2000-01-01 still falls in lunar and ganzhi year 1999, so the year pillar is 己卯 rather than
    // the pillar of 2000.
    EXPECT_EQ(j["lunar"]["year"].number, 1999);
    EXPECT_EQ(j["lunar"]["monthDays"].number, 30);
    EXPECT_FALSE(j["lunar"]["leap"].boolean);
    ASSERT_EQ(j["pillars"].array.size(), 4u);
    EXPECT_EQ(j["pillarNames"].array[0].string, "己卯");
    EXPECT_EQ(j["soundElements"].array[0].string, "城头土");
    EXPECT_EQ(j["jie"]["before"].string, "1999-12-07 21:47");
    EXPECT_EQ(j["heavenSum"].number, 29);
    EXPECT_EQ(j["earthNumber"].number, 6);
    EXPECT_EQ(j["ganzhiYear"].number, 1999);
    EXPECT_EQ(j["former"]["name"].string, "天风姤");
    EXPECT_EQ(j["former"]["lines"].string, "111112");
    EXPECT_EQ(j["former"]["generation"].number, 1);
    EXPECT_EQ(j["former"]["firstAges"].array.size(), 6u);
    EXPECT_EQ(j["later"]["governingLine"].number, 3);
    EXPECT_EQ(j["derivedTrigrams"]["huaGong"].string, "坎");
    EXPECT_EQ(j["luckStart"]["date"].string, "2008-03-12");
    EXPECT_EQ(j["luckPillars"].array.size(), 12u);
    ASSERT_EQ(j["periods"].array.size(), 12u);
    // The twelve periods end at age 105, which matches the 105 entries in years.
    EXPECT_EQ(j["periods"].array[11]["lastAge"].number, 105);
    ASSERT_EQ(j["years"].array.size(), 105u);
    EXPECT_EQ(j["years"].array[0]["luckPillar"].number, 100);
    EXPECT_EQ(j["verseNumbers"].array[0].number, 2169);
}

TEST_F(ChartCli, YearsAsUsersReadThem)
{
    // A negative year is a year BC, and the output repeats it in the same signed form.
    ASSERT_EQ(run({"--date", "-120-03-05", "--time", "10:30", "--sex", "f", "--json"}), 0) << err;
    const JsonValue j = json();
    EXPECT_EQ(j["clockMoment"].string, "-120-03-05 10:30");
    EXPECT_EQ(j["ganzhiYear"].number, -120);
    EXPECT_EQ(j["lunar"]["year"].number, -120);
    EXPECT_EQ(j["periods"].array[0]["year"].number, -120);

    // Age 10 of a birth in 10 BC is 1 BC, age 11 AD 1: there is no year 0.
    ASSERT_EQ(run({"--date", "-10-06-01", "--time", "10:30", "--sex", "m", "--format", "json"}), 0) << err;
    const JsonValue k = json();
    // years[i] holds age i + 1, so index 9 is age 10 and index 10 is age 11. "--format json" here
    // asks for the same output as "--json".
    EXPECT_EQ(k["years"].array[9]["year"].number, -1);
    EXPECT_EQ(k["years"].array[10]["year"].number, 1);
}

TEST_F(ChartCli, SettingsComeFromTheDataFolderUnlessGiven)
{
    // zishi=2 in [set] gives the day pillar 戊戌 at 23:30. The flag "--zi 0" gives 己亥, and the
    // request echoes the value that was used.
    data.writeData("[set]\nzishi=2\n");
    ASSERT_EQ(run({"--date", "2024-02-04", "--time", "23:30", "--sex", "m", "--json"}), 0) << err;
    EXPECT_EQ(json()["pillarNames"].array[2].string, "戊戌");
    ASSERT_EQ(run({"--date", "2024-02-04", "--time", "23:30", "--sex", "m", "--zi", "0", "--json"}), 0) << err;
    EXPECT_EQ(json()["pillarNames"].array[2].string, "己亥");
    EXPECT_EQ(json()["request"]["settings"]["zishi"].number, 0);
}

TEST_F(ChartCli, RefusalsAndWordsNotUnderstood)
{
    struct Case {
        std::vector<std::string> words;
        int rc;
        const char* err; // the whole error text, or nullptr for a usage hint
    };
    // Dates that exist in form but not in fact exit with 1 and an exact message. Usage faults exit
    // with 2 and a hint that begins "tovex-cli chart: ": no sex given, hour 25, zi 4, or format
    // pdf.
    const Case cases[] = {
        {{"--date", "2023-02-29", "--time", "10:00", "--sex", "m"}, 1, "不存在这个日期\n"},
        {{"--date", "2024-06-01", "--time", "10:00", "--sex", "m", "--lunar", "--leap"}, 1,
         "不存在这个农历日期，无法转换到公历！\n"},
        {{"--date", "0-01-01", "--time", "10:00", "--sex", "m"}, 1,
         "年份必须在-4713到9999年之间，并且没有公元0年\n注意：公元前用负数，比如公元前120年，就输入-120\n"},
        {{"--date", "9999-12-31", "--time", "23:30", "--sex", "m"}, 1, "公、农历正常转换年份在-4712到9999之间\n"},
        {{"--date", "2023-02-28", "--time", "10:00"}, 2, nullptr},
        {{"--date", "2023-02-28", "--time", "25:00", "--sex", "m"}, 2, nullptr},
        {{"--date", "2023-02-28", "--time", "10:00", "--sex", "m", "--zi", "4"}, 2, nullptr},
        {{"--date", "2023-02-28", "--time", "10:00", "--sex", "m", "--format", "pdf"}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[1]);
        EXPECT_EQ(run(c.words), c.rc);
        // No refusal writes anything to out.
        EXPECT_TRUE(out.empty());
        if (c.err)
            EXPECT_EQ(err, c.err);
        else
            EXPECT_TRUE(err.starts_with("tovex-cli chart: ")) << err;
    }
}

} // namespace
} // namespace tovex
