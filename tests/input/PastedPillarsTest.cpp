// Recognising four pillars in pasted text.
#include "input/PastedPillars.h"

#include <gtest/gtest.h>

using namespace tovex;

namespace {

const PillarChars kJiaZiToDingMao = {{1, 2, 3, 4}, {1, 2, 3, 4}};

} // namespace

TEST(PastedPillars, ReadsTheThreeLayouts)
{
    struct Case {
        const char* text;
        PillarChars expected;
    } cases[] = {
        {"甲子 乙丑 丙寅 丁卯", kJiaZiToDingMao},
        {"甲乙丙丁\r\n子丑寅卯", kJiaZiToDingMao},
        {"甲 乙 丙 丁\r\n子 丑 寅 卯\r\n", kJiaZiToDingMao},
        {"甲子\r\n乙丑\r\n丙寅\r\n丁卯", kJiaZiToDingMao},
        // A heading without stems or branches is no line; other characters are dropped.
        {"八字：\r\n年柱甲子 月柱乙丑 日柱丙寅 时柱丁卯", kJiaZiToDingMao},
        // Stems and branches are the same characters in traditional text.
        {"八字：\r\n年柱甲子 月柱乙丑 日柱丙寅 時柱丁卯", kJiaZiToDingMao},
        {"八字：\r\n甲 乙 丙 丁\r\n\r\n子 丑 寅 卯\r\n", kJiaZiToDingMao},
        // Reading stops at the fourth line; further characters of a line are ignored.
        {"甲子戊\r\n乙丑\r\n丙寅\r\n丁卯\r\n戊辰", kJiaZiToDingMao},
        {"甲子乙丑丙寅丁卯戊辰", kJiaZiToDingMao},
        // 癸 is stem 0, 亥 branch 0, 戌 branch 11.
        {"甲辰 丙寅 戊戌 庚申", {{1, 3, 5, 7}, {5, 3, 11, 9}}},
        {"癸亥 壬戌 辛酉 庚申", {{0, 9, 8, 7}, {0, 11, 10, 9}}},
        // Missing characters stay -1.
        {"甲子 乙", {{1, 2, -1, -1}, {1, -1, -1, -1}}},
        {"甲乙\r\n子", {{1, 2, -1, -1}, {1, -1, -1, -1}}},
        // Two LF close one line: four LF-separated lines read as two (stems over branches).
        {"甲子\n乙丑\n丙寅\n丁卯", {{1, 1, 2, 2}, {-7, 3, -6, 4}}},
        // Characters are taken by position: a branch as stem, a stem as branch.
        {"子甲", {{1, -1, -1, -1}, {-9, -1, -1, -1}}},
    };
    for (const Case& c : cases) {
        PillarChars got;
        ASSERT_TRUE(ParsePastedPillars(c.text, got)) << c.text;
        EXPECT_EQ(got.stems, c.expected.stems) << c.text;
        EXPECT_EQ(got.branches, c.expected.branches) << c.text;
    }
}

TEST(PastedPillars, RefusesTextWithoutOneTwoOrFourLines)
{
    for (const char* text : {"", "八字：", "甲子\r\n乙丑\r\n丙寅", "甲子\r\n乙丑\r\n丙寅\r\n", "\xff\xfe\x00\x01"}) {
        PillarChars got;
        got.stems[0] = 5;
        EXPECT_FALSE(ParsePastedPillars(text, got)) << text;
        EXPECT_EQ(got, PillarChars{}) << text;
    }
}

// Text from a text box or the desktop clipboard: every line end, LF alone
// too, ends one line.
TEST(PastedPillars, LinesOfATextBoxCountOneLineEach)
{
    for (const char* text : {"甲子\n乙丑\n丙寅\n丁卯", "甲子\r\n乙丑\r\n丙寅\r\n丁卯\r\n", "八字：\n甲子\n乙丑\n丙寅\n丁卯",
                             "甲 乙 丙 丁\n子 丑 寅 卯", "甲子\r乙丑\r丙寅\r丁卯"}) {
        PillarChars got;
        ASSERT_TRUE(ParsePastedLines(text, got)) << text;
        EXPECT_EQ(got, kJiaZiToDingMao) << text;
    }
    PillarChars got;
    EXPECT_FALSE(ParsePastedLines("甲子\n乙丑\n丙寅", got));
}
