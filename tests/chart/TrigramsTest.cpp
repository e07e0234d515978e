#include "chart/StemBranch.h"
#include "chart/Trigrams.h"

#include <gtest/gtest.h>

#include <string>

namespace tovex {
namespace {

TEST(Trigrams, LineStringsFromTheYangMask)
{
    const char* const expected[8] = {"111", "211", "121", "221", "112", "212", "122", "222"};
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(TrigramLines(t), expected[t]) << kTrigramNames[t];
        EXPECT_EQ(TrigramOfLines(expected[t]), t);
    }
    EXPECT_EQ(TrigramLines(-1), "");
    EXPECT_EQ(TrigramLines(8), "");
}

TEST(Trigrams, LookUpOfLinesAndImages)
{
    EXPECT_EQ(TrigramOfLines("314"), TrigramOfLines("112")); // moving marks read as still lines
    for (const char* bad : {"", "11", "1111", "105", "abc"})
        EXPECT_EQ(TrigramOfLines(bad), -1) << bad;
    EXPECT_EQ(TrigramOfImage("天"), 0);
    EXPECT_EQ(TrigramOfImage("地"), 7);
    EXPECT_EQ(TrigramOfImage("乾"), -1);
    EXPECT_EQ(TrigramOfName("坤"), 7);
    EXPECT_EQ(TrigramOfName("地"), -1);
}

// The slot line strings must be those of the trigram with the same name, and
// the slot of a number n is n mod 9 (Lo Shu: 1 坎 … 9 离).
TEST(Trigrams, NineNameTableAgreesWithTheTrigrams)
{
    for (int slot = 0; slot < 9; ++slot) {
        if (slot == 5) {
            EXPECT_EQ(kNineNames[slot], "中");
            EXPECT_EQ(kNineSlotLines[slot], "222");
            continue;
        }
        const int t = TrigramOfName(kNineNames[slot]);
        ASSERT_GE(t, 0) << kNineNames[slot];
        EXPECT_EQ(kNineSlotLines[slot], TrigramLines(t)) << kNineNames[slot];
    }
    EXPECT_EQ(kNineNames[NumberSlot(9)], "离");
    EXPECT_EQ(NumberSlot(9), 0);
    const char* const loShu[10] = {"", "坎", "坤", "震", "巽", "中", "乾", "兑", "艮", "离"};
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(kNineNames[NumberSlot(n)], loShu[n]) << n;
}

// A stem's number is the Lo Shu number of the trigram that takes it as its
// attached stem (乾 甲壬 6, 坤 乙癸 2, 艮 丙 8, 兑 丁 7, 坎 戊 1, 离 己 9,
// 震 庚 3, 巽 辛 4): three tables checked against each other.
TEST(Trigrams, StemNumbersAreTheNumbersOfTheAttachedTrigrams)
{
    for (int n = 1; n <= 9; ++n) {
        if (n == 5)
            continue;
        const int t = TrigramOfName(kNineNames[NumberSlot(n)]);
        EXPECT_EQ(kStemNumbers[kUpperAttachedStems[t]], n) << kTrigramNames[t];
        EXPECT_EQ(kStemNumbers[LowerAttachedStem(t)], n) << kTrigramNames[t];
    }
}

TEST(Trigrams, AttachedStems)
{
    struct Case { const char* trigram; const char* upper; const char* lower; };
    const Case cases[] = {{"乾", "壬", "甲"}, {"坤", "癸", "乙"}, {"震", "庚", "庚"}, {"巽", "辛", "辛"},
                          {"坎", "戊", "戊"}, {"离", "己", "己"}, {"艮", "丙", "丙"}, {"兑", "丁", "丁"}};
    for (const Case& c : cases) {
        const int t = TrigramOfName(c.trigram);
        EXPECT_EQ(kStemChars[kUpperAttachedStems[t]], c.upper) << c.trigram;
        EXPECT_EQ(kStemChars[LowerAttachedStem(t)], c.lower) << c.trigram;
    }
}

TEST(Trigrams, PalaceElements)
{
    const char* const elements[8] = {"金", "金", "火", "木", "木", "水", "土", "土"};
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(kElementChars[kPalaceElements[t]], elements[t]) << kTrigramNames[t];
}

} // namespace
} // namespace tovex
