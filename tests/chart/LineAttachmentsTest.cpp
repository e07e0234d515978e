/*
 * Checks what is attached to a hexagram's six lines. Branches and stems are taken half from each
 * trigram, and each branch gets a relation to a palace element. Spirits are counted from the day
 * stem, and hidden spirits are supplied for relations a hexagram lacks. Expectations are classical
 * lists written as text, bottom line first, compared through BranchText.
 */
#include "calendar/GanZhi.h"
#include "chart/Hexagrams.h"
#include "chart/LineAttachments.h"
#include "chart/TableLookup.h"
#include "chart/Trigrams.h"

#include <gtest/gtest.h>

#include <string>

namespace tovex {
namespace {

// Branch characters of the six lines, bottom first.
std::string BranchText(const std::array<int, 6>& branches)
{
    // A negative branch is shown as '?' rather than used as an index, so a failed attachment shows
    // in the mismatch message.
    std::string text;
    for (int b : branches)
        text += b < 0 ? "?" : std::string(kBranchChars[b]);
    return text;
}

// The classical branch lists of the eight pure hexagrams, bottom first.
TEST(LineAttachments, PureHexagramBranches)
{
    struct Case { const char* name; const char* branches; };
    const Case cases[] = {{"乾为天", "子寅辰午申戌"}, {"兑为泽", "巳卯丑亥酉未"}, {"离为火", "卯丑亥酉未巳"},
                          {"震为雷", "子寅辰午申戌"}, {"巽为风", "丑亥酉未巳卯"}, {"坎为水", "寅辰午申戌子"},
                          {"艮为山", "辰午申戌子寅"}, {"坤为地", "未巳卯丑亥酉"}};
    for (const Case& c : cases) {
        const int index = HexagramOfFullName(c.name);
        // Both routes, from the line string and from the palace number index / 8, must give the
        // same list for each pure hexagram.
        EXPECT_EQ(BranchText(AttachedBranches(HexagramLines(index))), c.branches) << c.name;
        EXPECT_EQ(BranchText(PureHexagramBranches(index / 8)), c.branches) << c.name;
    }
}

TEST(LineAttachments, MixedHexagramsTakeEachHalfFromItsTrigram)
{
    struct Case { const char* name; const char* branches; const char* lowerStem; const char* upperStem; };
    // A mixed hexagram's lower three lines take the lower trigram's list and its upper three take
    // the upper one's, so 天风姤 is 巽's 丑亥酉 under 乾's 午申戌. Positions 0 and 2 share one stem, and 3
    // and 5 share the other.
    const Case cases[] = {{"天风姤", "丑亥酉午申戌", "辛", "壬"}, {"风地观", "未巳卯未巳卯", "乙", "辛"},
                          {"地天泰", "子寅辰丑亥酉", "甲", "癸"}, {"水火既济", "卯丑亥申戌子", "己", "戊"}};
    for (const Case& c : cases) {
        const std::string lines = HexagramLines(HexagramOfFullName(c.name));
        EXPECT_EQ(BranchText(AttachedBranches(lines)), c.branches) << c.name;
        const std::array<int, 6> stems = AttachedStems(lines);
        EXPECT_EQ(kStemChars[stems[0]], c.lowerStem) << c.name;
        EXPECT_EQ(kStemChars[stems[2]], c.lowerStem) << c.name;
        EXPECT_EQ(kStemChars[stems[3]], c.upperStem) << c.name;
        EXPECT_EQ(kStemChars[stems[5]], c.upperStem) << c.name;
    }
    // Moving marks do not change the attachments; a bad string gives none.
    EXPECT_EQ(AttachedBranches("311114"), AttachedBranches("111112"));
    EXPECT_EQ(AttachedBranches("11111")[0], -1);
    EXPECT_EQ(AttachedStems("x")[5], -1);
    EXPECT_EQ(PureHexagramBranches(8)[0], -1);
}

TEST(LineAttachments, RelationsOfQianWeiTian)
{
    const std::array<int, 6> branches = AttachedBranches("111111");
    const char* const expected[6] = {"子孙", "妻财", "父母", "官鬼", "兄弟", "父母"};
    // Relations compare each branch with the element of palace 0, the 乾 palace.
    for (int u = 0; u < 6; ++u)
        EXPECT_EQ(kRelationNames[RelationOf(branches[u], kPalaceElements[0])], expected[u]) << u;
}

TEST(LineAttachments, SpiritsStartFromTheDayStem)
{
    struct Case { const char* stem; const char* bottom; };
    const Case cases[] = {{"甲", "青龙"}, {"乙", "青龙"}, {"丙", "朱雀"}, {"丁", "朱雀"}, {"戊", "勾陈"},
                          {"己", "螣蛇"}, {"庚", "白虎"}, {"辛", "白虎"}, {"壬", "玄武"}, {"癸", "玄武"}};
    for (const Case& c : cases) {
        EXPECT_EQ(kSpiritNames[SpiritOfLine(IndexOfName(kStemChars, c.stem), 0)], c.bottom) << c.stem;
    }
    const char* const fromJia[6] = {"青龙", "朱雀", "勾陈", "螣蛇", "白虎", "玄武"};
    for (int u = 0; u < 6; ++u)
        EXPECT_EQ(kSpiritNames[SpiritOfLine(1, u)], fromJia[u]);
}

TEST(LineAttachments, HiddenSpirits)
{
    EXPECT_TRUE(HiddenSpirits("111111").empty()); // 乾为天 carries all five relations

    // The missing relation is filled from the palace's pure hexagram: 乾为天 has 寅 at position 1, so
    // that is where 妻财 hides in 天风姤.
    const std::vector<HiddenSpirit> gou = HiddenSpirits("111112"); // 天风姤 lacks 妻财
    ASSERT_EQ(gou.size(), 1u);
    EXPECT_EQ(gou[0].position, 1);
    EXPECT_EQ(kBranchChars[gou[0].branch], "寅");
    EXPECT_EQ(kRelationNames[gou[0].relation], "妻财");

    // 风地观 lacks 兄弟 and 子孙: listed in relation order, not line order.
    const std::vector<HiddenSpirit> guan = HiddenSpirits(HexagramLines(HexagramOfFullName("风地观")));
    ASSERT_EQ(guan.size(), 2u);
    EXPECT_EQ(kRelationNames[guan[0].relation], "兄弟");
    EXPECT_EQ(kBranchChars[guan[0].branch], "申");
    EXPECT_EQ(guan[0].position, 4);
    EXPECT_EQ(kRelationNames[guan[1].relation], "子孙");
    EXPECT_EQ(kBranchChars[guan[1].branch], "子");
    EXPECT_EQ(guan[1].position, 0);

    EXPECT_TRUE(HiddenSpirits("bad").empty());
}

} // namespace
} // namespace tovex
