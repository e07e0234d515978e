/*
 * Checks the hexagram name and text helpers against kHexagramFullNames and the six-line chart. It
 * covers palace name lists, short-name lookup, reading texts with their ★ line entries, bar
 * strings, and the requests NameCastRequest builds. Hexagram numbers run in palace order, eight
 * per palace, so 0 is 乾为天 and 56 is 坤为地.
 */
#include "charts/ZhouYiText.h"

#include "chart/Hexagrams.h"

#include <gtest/gtest.h>

namespace tovex {
namespace {

// Counts non-overlapping matches by resuming the search just past each hit.
int Count(const std::string& s, const std::string& what)
{
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size()))
        ++n;
    return n;
}

TEST(ZhouYiText, TheNameListCutsIntoTheSixtyFourNamesInPalaceOrder)
{
    for (int palace = 0; palace < 8; ++palace) {
        const auto names = PalaceHexagramNames(palace);
        for (int g = 0; g < 8; ++g)
            EXPECT_EQ(names[g], kHexagramFullNames[palace * 8 + g]) << palace << " " << g;
    }
}

TEST(ZhouYiText, ShortNamesAreFoundAndFullNamesAreNot)
{
    EXPECT_EQ(FindShortName("泰"), 59); // 坤 palace, 地天泰
    // Surrounding spaces are trimmed before the lookup. 7 is the last hexagram of the first
    // palace.
    EXPECT_EQ(FindShortName(" 大有 "), 7);
    EXPECT_EQ(FindShortName("地天泰"), -1);
    EXPECT_EQ(FindShortName(""), -1);
    // One GBK byte is too short to search; one Chinese character is not.
    EXPECT_FALSE(IsSearchableName("a"));
    EXPECT_FALSE(IsSearchableName(" a "));
    EXPECT_TRUE(IsSearchableName("ab"));
    EXPECT_TRUE(IsSearchableName("泰"));
}

TEST(ZhouYiText, OnlyHeavenAndEarthEndWithASeventhText)
{
    const std::string qian = HexagramReading(0);
    EXPECT_EQ(qian.rfind("\n※乾为天:元，亨，利，贞。\n  彖曰：", 0), 0u);
    EXPECT_EQ(Count(qian, "★"), 7);
    EXPECT_NE(qian.find("★初九:潜龙，勿用。\n  象曰：潜龙勿用，阳在下也。\n\n"), std::string::npos);
    EXPECT_NE(qian.find("★用九：见群龙无首，吉。\n  象曰：用九，天德不可为首也。"), std::string::npos);

    const std::string kun = HexagramReading(56);
    EXPECT_EQ(Count(kun, "★"), 7);
    EXPECT_NE(kun.find("★用六："), std::string::npos);

    // Every other hexagram has exactly six ★ entries, one per line.
    for (int h = 0; h < 64; ++h) {
        if (h != 0 && h != 56) {
            EXPECT_EQ(Count(HexagramReading(h), "★"), 6) << h;
        }
    }
}

TEST(ZhouYiText, LineNamesFollowTheLinesFromTheBottom)
{
    // 地天泰: three yang lines under three yin lines.
    const std::string tai = HexagramReading(59);
    std::size_t at = 0;
    for (const char* name : {"★初九:", "★九二:", "★九三:", "★六四:", "★六五:", "★上六:"}) {
        // Each search starts at the previous hit, so the names must appear in this order.
        const std::size_t next = tai.find(name, at);
        ASSERT_NE(next, std::string::npos) << name;
        at = next;
    }
    const auto bars = HexagramBars(59);
    EXPECT_EQ(bars[0], "━　━　"); // top line first
    EXPECT_EQ(bars[5], "━━━　");
}

TEST(ZhouYiText, NameCastsAtTheFixedMomentWithOneMovingLine)
{
    MLiuYaoSearchExt chart;
    const SixLineRequest still = NameCastRequest(0, -1);
    EXPECT_EQ(still.primary, "111111");
    EXPECT_EQ(still.method, "卦名起卦");
    EXPECT_EQ(still.moment, (TDateTimeRec{2021, 6, 6, 6, 6}));
    ASSERT_TRUE(chart.Cast(still)) << chart.Message();
    EXPECT_EQ(chart.MovingCount(), 0);

    // 初爻动 on 乾为天 changes it into 天风姤.
    const SixLineRequest moving = NameCastRequest(0, 0);
    EXPECT_EQ(moving.primary, "111113");
    EXPECT_EQ(moving.changed, "111112");
    ASSERT_TRUE(chart.Cast(moving)) << chart.Message();
    EXPECT_EQ(chart.Changed().index, 1);
    EXPECT_NE(chart.ChartText().find("之  天风姤(乾宫2)"), std::string::npos) << chart.ChartText();

    // A yin line moves as '4'.
    EXPECT_EQ(NameCastRequest(56, 5).primary, "422222");
}

} // namespace
} // namespace tovex
