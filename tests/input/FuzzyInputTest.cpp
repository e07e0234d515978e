// The free-text reader of birth data, on the shipped place names.
#include "ShippedDataFolder.h"

#include "input/FuzzyInput.h"
#include "input/QuickInput.h"
#include "platform/TextEncoding.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;
using namespace tovex;

namespace {

constexpr int N = NoValue;

class FuzzyInput : public test::ShippedDataFolder {
protected:
    static fs::path addressFile() { return dir / "dat" / "address.ini"; }
};

struct Expected {
    const char* text; // without the blank the caller appends
    const char* name;
    int male;
    int year, month, day, hour, minute;
    int lunar;
    int province;
    const char* cityKey; // "" without a city
    const char* placeName;
};

void check(MFuzzyInput& parser, const Expected& e)
{
    parser.Parse(std::string(e.text) + " ");
    const ChartRequest& r = parser.Result();
    SCOPED_TRACE(e.text);
    EXPECT_EQ(r.name, e.name);
    EXPECT_EQ(r.male, e.male);
    EXPECT_EQ(r.date.year, e.year);
    EXPECT_EQ(r.date.month, e.month);
    EXPECT_EQ(r.date.day, e.day);
    EXPECT_EQ(r.date.hour, e.hour);
    EXPECT_EQ(r.date.minute, e.minute);
    EXPECT_EQ(r.lunar, e.lunar);
    EXPECT_EQ(r.leap, 0);
    EXPECT_EQ(r.province, e.province);
    EXPECT_EQ(parser.CityKey(), e.cityKey);
    EXPECT_EQ(r.city == NoValue, std::string(e.cityKey).empty());
    EXPECT_EQ(r.placeName, e.placeName);
    EXPECT_EQ(r.longitude, 0.0f);
    EXPECT_EQ(r.latitude, 0.0f);
}

} // namespace

TEST_F(FuzzyInput, ReadsTheFieldsOfTypicalTexts)
{
    const Expected cases[] = {
        // Name, lone sex character, every unit, province short name and a city without its 市.
        {"某人 女 1990年3月5日10点30分 湖南长沙", "某人", 0, 1990, 3, 5, 10, 30, 0, 17, "长沙市", "湖南长沙"},
        // Month and day names and a branch hour make a lunar date.
        {"农历五月初三日寅时", "", 1, N, 5, 3, 4, N, 1, N, "", ""},
        {"腊月廿三 亥时", "", 1, N, 12, 23, 22, N, 1, N, "", ""},
        // Republic years: Arabic digits count from 1911; 十 is no digit.
        {"民国39年10月10日", "民国", 1, 1950, 10, 10, N, N, 0, N, "", ""},
        {"民国三十九年", "民国三十九年", 1, N, N, N, N, N, 0, N, "", ""},
        // A year in Chinese digits is taken as lunar whatever the marker says.
        {"公历一九九〇年", "", 1, 1990, N, N, N, N, 1, N, "", ""},
        // Without units the separators close the numbers.
        {"1990-3-5 10:30", "", 1, 1990, 3, 5, 10, 30, 0, N, "", ""},
        // Full-width digits are found but cannot be read.
        {"１９９０年", "１９９０年", 1, N, N, N, N, N, 0, N, "", ""},
        // A blank before the unit leaves its number text empty.
        {"1990 年", "1990", 1, N, N, N, N, N, 0, N, "", ""},
        // 三 of the name reads as the year 3; 1990 is refused as a month.
        {"张三 1990 3 5", "张", 1, 3, 3, 5, N, N, 1, N, "", ""},
        // The first token is the name even when it is a sex marker.
        {"男命 某人 1990年", "男命", 1, 1990, N, N, N, N, 0, N, "", ""},
        {"某人", "某人", 1, N, N, N, N, N, 0, N, "", ""},
        {"", "", 1, N, N, N, N, N, 0, N, "", ""},
        // BC years keep their minus; year 0 does not exist.
        {"-120年3月5日", "", 1, -120, 3, 5, N, N, 0, N, "", ""},
        {"0年3月", "0年", 1, N, 3, N, N, N, 0, N, "", ""},
        // Without a unit the minus that a refused attempt stopped at still belongs to the number.
        {"-120 3 5", "", 1, -120, 3, 5, N, N, 0, N, "", ""},
        // Out-of-range values are passed over; the day search starts again at the beginning.
        {"2000年13月5日 25点", "13月", 1, 2000, N, 5, N, N, 0, N, "", ""},
        // A token wider than 20 GBK bytes is cut out but is no name.
        {"欧阳司马诸葛上官东方皇甫 1990年", "", 1, 1990, N, N, N, N, 0, N, "", ""},
    };
    MFuzzyInput parser(addressFile(), 2025);
    for (const Expected& e : cases)
        check(parser, e);
}

TEST_F(FuzzyInput, ReadsTraditionalTextAndKeepsTheNameAsTyped)
{
    const Expected cases[] = {
        {"張三 男 1980年5月12日8點30分 廣東廣州", "張三", 1, 1980, 5, 12, 8, 30, 0, 18, "广州市", "广东广州"},
        {"農曆五月初三日寅時", "", 1, N, 5, 3, 4, N, 1, N, "", ""},
        {"陳麗華 陽曆1990年3月5日 坤造", "陳麗華", 0, 1990, 3, 5, N, N, 0, N, "", ""},
        {"臘月廿三 亥時 乾造", "乾造", 1, N, 12, 23, 22, N, 1, N, "", ""},
    };
    MFuzzyInput parser(addressFile(), 2025);
    for (const Expected& e : cases)
        check(parser, e);
    EXPECT_TRUE(parser.Parse("張三 1980年5月12日8點30分 ").starts_with("姓名：張三，男"));
}

TEST_F(FuzzyInput, ReadsRealLookingTexts)
{
    const Expected cases[] = {
        // A biography line with a Republic-era date and a polite sex marker.
        {"张伯苓 先生，民国8年9月25日生于天津", "张伯苓", 1, 1919, 9, 25, N, N, 0, 2, "", "天津"},
        // A forum post: lunar marker, month and day names, branch hour, full province and city names.
        {"求测：女命，阴历1988年腊月廿三日酉时生，出生地四川成都，谢谢老师", "求测", 0, 1988, 12, 23, 18, N, 1, 21,
         "成都市", "四川成都"},
        // Full-width digits: the date cannot be read; a lone 女 between separators decides.
        {"陈静　女　出生：１９９０年３月５日　福建省厦门市", "陈静", 0, N, N, N, N, N, 0, 0, "厦门市", "福建省厦门市"},
        // LF line ends separate like blanks.
        {"韩梅梅\n女\n1992年11月3日8点15分\n广东省深圳市\n", "韩梅梅", 0, 1992, 11, 3, 8, 15, 0, 18, "深圳市",
         "广东省深圳市"},
        {"李雷\r\n男\r\n2001-07-09 06:05\r\n北京市朝阳区\r\n", "李雷", 1, 2001, 7, 9, 6, 5, 0, 1, "朝阳区",
         "北京市朝阳区"},
        // Two-character place names match only whole: 赵县, never the surname 赵.
        {"赵某 河北赵县人 1970年", "赵某", 1, 1970, N, N, N, N, 0, 3, "赵县", "河北赵县"},
        {"赵敏 河北人 1970年", "赵敏", 1, 1970, N, N, N, N, 0, 3, "", "河北"},
    };
    MFuzzyInput parser(addressFile(), 2025);
    for (const Expected& e : cases)
        check(parser, e);
}

TEST_F(FuzzyInput, ReadsTheExamplesOfTheHelp)
{
    // Lines 4 to 6 of the fast input's help are the examples of free text.
    std::vector<std::string> lines;
    const std::string help = kFastInputHelp;
    for (std::size_t start = 0, end; (end = help.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(help.substr(start, end - start));
    ASSERT_GE(lines.size(), 6u);
    const Expected cases[] = {
        {lines[3].c_str(), "李明", 1, 1985, 7, 12, 14, 20, 0, 11, "杭州市", "浙江杭州"},
        {lines[4].c_str(), "王芳", 0, 1962, 8, 15, 12, N, 1, N, "", ""},
        {lines[5].c_str(), "赵国华", 0, 1949, 10, 8, 0, N, 0, N, "", ""},
    };
    MFuzzyInput parser(addressFile(), 2025);
    for (const Expected& e : cases)
        check(parser, e);
}

TEST_F(FuzzyInput, SexagenaryYearsCountBackFromTheCurrentYear)
{
    struct Case {
        const char* text;
        int currentYear;
        int year;
    } cases[] = {
        {"甲子年", 2025, 1984}, {"乙巳年", 2025, 2025}, {"乙巳年", 2024, 1965}, {"甲辰年", 2024, 2024},
        {"癸亥年", 2025, 1983}, // 癸亥 is number 0
        {"庚子年", 2100, 2080},
        // The first name in cycle order wins, not the first in the text.
        {"乙丑甲子年", 2025, 1984},
    };
    for (const Case& c : cases) {
        MFuzzyInput parser(addressFile(), c.currentYear);
        parser.Parse(std::string(c.text) + " ");
        EXPECT_EQ(parser.Result().date.year, c.year) << c.text << " in " << c.currentYear;
        EXPECT_EQ(parser.Result().lunar, 1) << c.text;
    }
    // Republic years do not depend on the current year.
    for (int now : {1950, 2025, 2100}) {
        MFuzzyInput parser(addressFile(), now);
        parser.Parse("民国39年 ");
        EXPECT_EQ(parser.Result().date.year, 1950) << now;
    }
}

TEST_F(FuzzyInput, SummaryShowsOnlyTheBlocksWithContent)
{
    MFuzzyInput parser(addressFile(), 2025);
    EXPECT_EQ(parser.Parse("某人 女 1990年3月5日10点30分 湖南长沙 "),
              "姓名：某人，女\r\n\r\n1990年 3月 5日 10时 30分 (公历)\r\n\r\n地名：湖南长沙\r\n\r\n");
    EXPECT_EQ(parser.Parse("某人 "), "姓名：某人，男\r\n\r\n");
    EXPECT_EQ(parser.Parse("农历五月初三日寅时 "), "5月 3日 4时 (农历)\r\n\r\n");
    EXPECT_EQ(parser.Parse("湖南 "), "地名：湖南\r\n\r\n");
    EXPECT_EQ(parser.Parse(" "), "");
    EXPECT_EQ(parser.Parse("，。 —— "), "");
}

TEST_F(FuzzyInput, SexMarkers)
{
    struct Case {
        const char* text;
        int male;
    } cases[] = {
        {"某人 女", 0},       {"某人 男", 1},         {"某人 坤造", 0},      {"某人 乾造", 1},
        {"某人 小姐", 0},        {"某人 女士 男命", 0},  // female markers are tried first
        {"某人 男女", 1},     // neither stands alone, no marker: male
        {"某人 女儿 男", 1},  // 男 is looked for first and stands alone
        {"某人 男孩 女", 1},  // the first 男 is not alone; 女 is not looked at
    };
    MFuzzyInput parser(addressFile(), 2025);
    for (const Case& c : cases) {
        parser.Parse(std::string(c.text) + " ");
        EXPECT_EQ(parser.Result().male, c.male) << c.text;
    }
}

TEST_F(FuzzyInput, MissingAddressFileGivesNoCity)
{
    MFuzzyInput parser(dir / "dat" / "no-such-file.ini", 2025);
    parser.Parse("湖南长沙 ");
    EXPECT_EQ(parser.Result().province, 17);
    EXPECT_EQ(parser.Result().city, NoValue);
    EXPECT_EQ(parser.Result().placeName, "湖南");
}

TEST_F(FuzzyInput, CityIndexIsThePositionAmongTheKeys)
{
    const fs::path file = dir / "dat" / "small-address.ini";
    std::ofstream(file, std::ios::binary) << utf8ToGbk("[湖南省]\r\n长沙市=\r\n浏阳市=\r\n");
    MFuzzyInput parser(file, 2025);
    parser.Parse("湖南浏阳人 ");
    EXPECT_EQ(parser.Result().city, 1);
    EXPECT_EQ(parser.Result().placeName, "湖南浏阳");
    // The province's full name wins over its short name.
    parser.Parse("湖南省长沙市 ");
    EXPECT_EQ(parser.Result().city, 0);
    EXPECT_EQ(parser.Result().placeName, "湖南省长沙市");
}

// The texts hold over a million characters: read in linear time they take
// well under a second, while a step that rescans the text for every piece
// would run for many minutes and fail on the test's time limit in CTest.
TEST_F(FuzzyInput, LargeAndBinaryTextsEndQuickly)
{
    MFuzzyInput parser(addressFile(), 2025);
    // Many separators and rejected numbers: each field reads in one pass.
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "x-0年-";
    parser.Parse(text + " ");
    EXPECT_EQ(parser.Result().date.year, NoValue);
    EXPECT_EQ(parser.Result().date.month, NoValue);

    // Numbers joined by minus signs: the run behind each one is walked once.
    std::string dashes;
    for (int i = 0; i < 1000000; ++i)
        dashes += "-0";
    parser.Parse(dashes + " ");
    EXPECT_EQ(parser.Result().date.year, NoValue);

    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>(i * 37 % 256));
    parser.Parse(binary + " ");
    SUCCEED();
}
