/*
 * Tests the era table. EraNames turns an internal year into the names of the rows covering it,
 * joined by a full-width semicolon, and gives an empty text before the first row. EraRows gives
 * the raw rows, whose fields must fit in GBK. Every year from -2069 to 9999 must have between one
 * and six names.
 */
#include "calendar/EraTable.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

using namespace tovex;

namespace {

// Counts the names in an EraNames result as the number of full-width semicolons plus one; an empty
// text counts as none. For example, "A；B" gives 2.
std::size_t entries(const std::string& text)
{
    if (text.empty())
        return 0;
    std::size_t n = 1;
    for (std::size_t at = text.find("；"); at != std::string::npos; at = text.find("；", at + 1))
        ++n;
    return n;
}

} // namespace

TEST(EraTable, NamesOfSingleEraYears)
{
    // Years in internal numbering: -220 is 221 BC.
    struct Case {
        int year;
        const char* text;
    } cases[] = {
        {2024, "[当代] 中国  公历纪元2024年"}, // two blanks where the ruler is empty
        {1949, "[当代] 中国  公历纪元1949年"},
        {9999, "[当代] 中国  公历纪元9999年"},
        {1930, "[近、现代] 中华民国  民国19年"},
        {1948, "[近、现代] 中华民国  民国37年"},
        {627, "[唐] 太宗 李世民 贞观1年"},
        {649, "[唐] 太宗 李世民 贞观23年"},
        {1722, "[清] 圣祖 爱新觉罗·玄烨 康熙61年"},
        {1795, "[清] 高宗 爱新觉罗·弘历 乾隆60年"},
        {1911, "[清] 逊帝 爱新觉罗·溥仪 宣统3年"},
        {-139, "[西汉] 武帝 刘彻 建元1年"},
        {-220, "[秦] 始皇帝 嬴政 26年"}, // offset: the count goes on from the kingdom of Qin
        {-840, "[西周] 厉王 姬胡 37年；[西周] 共和  共和1年"}, // both counts in the year of the regency
        {-2069, "[夏]   1年"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MEraTable().EraNames(c.year), c.text) << c.year;
}

TEST(EraTable, YearsBeforeTheTableHaveNoName)
{
    // -2070 lies just before the first row, which starts at -2069, so it has no name.
    EXPECT_EQ(MEraTable().EraNames(-2100), "");
    EXPECT_EQ(MEraTable().EraNames(-2070), "");
    EXPECT_EQ(MEraTable().EraNames(-4712), "");
}

TEST(EraTable, ChangesAndDivisionsListEveryRowInTableOrder)
{
    // 713 is both the last year of 先天 and the first of 开元.
    EXPECT_EQ(MEraTable().EraNames(713), "[唐] 玄宗 李隆基 先天2年；[唐] 玄宗 李隆基 开元1年");
    // 1368: the last year of the Yuan beside the first of the Ming.
    const std::string y1368 = MEraTable().EraNames(1368);
    EXPECT_NE(y1368.find("至正28年"), std::string::npos) << y1368;
    EXPECT_NE(y1368.find("；[明] 太祖 朱元璋 洪武1年"), std::string::npos) << y1368;
    // 560: Southern and Northern dynasties side by side, south first.
    const std::string y560 = MEraTable().EraNames(560);
    EXPECT_GE(entries(y560), 4u) << y560;
    const std::size_t chen = y560.find("[南朝/陈]");
    const std::size_t qi = y560.find("[北朝/北齐]");
    const std::size_t zhou = y560.find("[北朝/北周]");
    ASSERT_NE(chen, std::string::npos);
    ASSERT_NE(qi, std::string::npos);
    ASSERT_NE(zhou, std::string::npos);
    EXPECT_LT(chen, qi);
    EXPECT_NE(y560.find("[南朝/后梁]"), std::string::npos);
}

TEST(EraTable, RowsAreWellFormedAndCoverEveryYear)
{
    const auto rows = EraRows();
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.front().start, -2069);
    // The expected names fit the rule shown year = year - start + 1 + offset. For 2024: 2024 -
    // 1949 + 1 + 1948 = 2024. For 1930, with offset 0: 1930 - 1912 + 1 = 19.
    const TEraRec& republic = rows[rows.size() - 2];
    const TEraRec& today = rows.back();
    EXPECT_EQ(std::tuple(republic.start, republic.years, republic.offset, std::string(republic.dynasty),
                         std::string(republic.title), std::string(republic.ruler), std::string(republic.era)),
              std::tuple(1912, 37, 0, std::string("近、现代"), std::string("中华民国"), std::string(), std::string("民国")));
    EXPECT_EQ(std::tuple(today.start, today.years, today.offset, std::string(today.dynasty), std::string(today.title),
                         std::string(today.ruler), std::string(today.era)),
              std::tuple(1949, 9999, 1948, std::string("当代"), std::string("中国"), std::string(), std::string("公历纪元")));

    for (const TEraRec& row : rows) {
        EXPECT_GE(row.years, 1) << row.dynasty << row.era;
        EXPECT_GE(row.offset, 0) << row.dynasty << row.era;
        // Each text fits its fixed GBK field.
        EXPECT_LE(utf8ToGbk(row.dynasty).size(), 10u) << row.dynasty;
        EXPECT_LE(utf8ToGbk(row.title).size(), 10u) << row.title;
        EXPECT_LE(utf8ToGbk(row.ruler).size(), 30u) << row.ruler;
        EXPECT_LE(utf8ToGbk(row.era).size(), 10u) << row.era;
    }
    std::size_t most = 0;
    // Every internal year from the first row up to 9999 must get at least one name, and no year
    // may get more than six.
    for (int year = -2069; year <= 9999; ++year) {
        const std::size_t n = entries(MEraTable().EraNames(year));
        EXPECT_GE(n, 1u) << year;
        most = std::max(most, n);
    }
    EXPECT_LE(most, 6u);
}
