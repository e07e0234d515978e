/*
 * Checks the hexagram tables and line-string helpers. A line string holds six characters, top line
 * first and bottom last, with '1' yang, '2' yin and '3' and '4' their moving forms; a hexagram's
 * index is palace * 8 + generation. Construct rebuilds every hexagram from that rule on its own,
 * and FindPalace, HexagramLines, HexagramIndexOf and the name tables must agree with it.
 * FindPalace also rewrites moving marks in place and leaves refused input as given.
 */
#include "chart/Hexagrams.h"
#include "chart/Trigrams.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tovex {
namespace {

// Anything but '1' becomes '1', which is enough here because Construct only ever holds '1' and
// '2'.
char Flip(char c) { return c == '1' ? '2' : '1'; }

// The generation rule, written out independently of the palace search: the
// pure hexagram, positions 0..g−1 flipped for g = 1..5, the 游魂 with position
// 3 flipped back, the 归魂 with the palace trigram restored below.
std::string Construct(int palace, int generation)
{
    // Worked for palace 0: generation 1 flips the bottom of 111111 to give 111112. Generation 6
    // makes 122222, then flips index 2 to give 121222. Generation 7 keeps 121 and appends 111,
    // giving 121111.
    const std::string trigram = TrigramLines(palace);
    std::string lines = trigram + trigram;
    const int flips = generation <= 5 ? generation : 5;
    for (int u = 0; u < flips; ++u)
        lines[5 - u] = Flip(lines[5 - u]);
    if (generation >= 6)
        lines[2] = Flip(lines[2]);
    if (generation == 7)
        lines = lines.substr(0, 3) + trigram;
    return lines;
}

TEST(Hexagrams, LinesAndPalaceSearchFollowTheGenerationRule)
{
    std::set<std::string> all;
    for (int p = 0; p < 8; ++p) {
        for (int g = 0; g < 8; ++g) {
            const int index = p * 8 + g;
            SCOPED_TRACE(kHexagramFullNames[index]);
            std::string lines = Construct(p, g);
            EXPECT_EQ(HexagramLines(index), lines);
            PalaceInfo info;
            ASSERT_TRUE(FindPalace(lines, info));
            EXPECT_EQ(info.palace, p);
            // generationNumber counts from 1 while g counts from 0, and kShiLineOfGeneration holds
            // 1-based lines, hence the − 1 for the 0-based shiPosition.
            EXPECT_EQ(info.generationNumber, g + 1);
            EXPECT_EQ(info.shiPosition, kShiLineOfGeneration[g] - 1);
            EXPECT_EQ(HexagramIndexOf(lines), index);
            all.insert(lines);
        }
    }
    // Sixty-four distinct strings show that the 64 indices cover every hexagram exactly once.
    EXPECT_EQ(all.size(), 64u);
}

// Full names are "X为Y" for the pure hexagrams and upper image + lower image +
// short name otherwise; the images must be those of the constructed lines.
TEST(Hexagrams, NamesAgreeWithTheLines)
{
    for (int index = 0; index < 64; ++index) {
        const std::string lines = Construct(index / 8, index % 8);
        // The upper trigram is the first three characters because the string starts at the top
        // line.
        const int upper = TrigramOfLines(lines.substr(0, 3));
        const int lower = TrigramOfLines(lines.substr(3, 3));
        const std::string full(kHexagramFullNames[index]);
        const std::string shortName(kHexagramShortNames[index]);
        SCOPED_TRACE(full);
        if (index % 8 == 0) {
            EXPECT_EQ(full, std::string(kTrigramNames[upper]) + "为" + std::string(kTrigramImages[upper]));
            EXPECT_EQ(shortName, kTrigramNames[upper]);
        } else {
            EXPECT_EQ(full, std::string(kTrigramImages[upper]) + std::string(kTrigramImages[lower]) + shortName);
        }
    }
    // Short names must also be distinct so that each one picks out a single hexagram.
    EXPECT_EQ(std::set<std::string_view>(kHexagramShortNames.begin(), kHexagramShortNames.end()).size(), 64u);
}

TEST(Hexagrams, FindPalaceCases)
{
    struct Case { const char* lines; int palace; int generationNumber; int shi; const char* normalised; };
    const Case cases[] = {
        {"111111", 0, 1, 5, "111111"}, // 乾为天
        {"121111", 0, 8, 2, "121111"}, // 火天大有, 归魂
        {"121222", 0, 7, 3, "121222"}, // 火地晋, 游魂
        {"111112", 0, 2, 0, "111112"}, // 天风姤
        {"311114", 0, 2, 0, "111112"}, // the same with moving marks
        {"212222", 7, 8, 2, "212222"}, // 水地比
        {"222222", 7, 1, 5, "222222"}, // 坤为地
        {"434343", 5, 4, 2, "212121"}, // 水火既济, moving marks only
    };
    // Moving marks normalise '3' to '1' and '4' to '2', so 434343 is read as 212121 and 311114 as
    // 天风姤.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::string lines = c.lines;
        PalaceInfo info;
        ASSERT_TRUE(FindPalace(lines, info));
        EXPECT_EQ(info.palace, c.palace);
        EXPECT_EQ(info.generationNumber, c.generationNumber);
        EXPECT_EQ(info.shiPosition, c.shi);
        EXPECT_EQ(lines, c.normalised); // rewritten in place
    }
}

TEST(Hexagrams, FindPalaceRefusesWhatIsNotALineString)
{
    // Wrong lengths, a letter, '0' and '5' are all refused; the string is left as given, the
    // palace reads -1 and HexagramIndexOf also gives -1.
    for (const char* bad : {"", "11111", "1111111", "11a111", "011111", "511111"}) {
        std::string lines = bad;
        PalaceInfo info;
        EXPECT_FALSE(FindPalace(lines, info)) << bad;
        EXPECT_EQ(lines, bad);
        EXPECT_EQ(info.palace, -1);
        EXPECT_EQ(HexagramIndexOf(bad), -1);
    }
}

TEST(Hexagrams, HexagramLinesCases)
{
    EXPECT_EQ(HexagramLines(0), "111111");
    // Index 63 is the last hexagram of palace 7, its 归魂; indices outside 0..63 give an empty
    // string.
    EXPECT_EQ(HexagramLines(63), "212222");
    EXPECT_EQ(HexagramLines(7), "121111");
    EXPECT_EQ(HexagramLines(-1), "");
    EXPECT_EQ(HexagramLines(64), "");
}

TEST(Hexagrams, LookUpByName)
{
    // Each lookup searches only its own table, so a full name fails as a short name and the
    // reverse; an empty name gives -1.
    EXPECT_EQ(HexagramOfShortName("泰"), 59);
    EXPECT_EQ(HexagramOfShortName("地天泰"), -1);
    EXPECT_EQ(HexagramOfFullName("地天泰"), 59);
    EXPECT_EQ(HexagramOfFullName("乾"), -1);
    EXPECT_EQ(HexagramOfShortName(""), -1);
}

TEST(Hexagrams, PairedAndFlippedLines)
{
    // OppositeLines swaps yin and yang on every line and ReversedLines turns the string end to
    // end; for 泰 both give 否.
    EXPECT_EQ(OppositeLines("111112"), "222221");
    EXPECT_EQ(ReversedLines("111112"), "211111");
    EXPECT_EQ(kHexagramFullNames[HexagramIndexOf(OppositeLines(HexagramLines(59)))], "天地否"); // 泰
    EXPECT_EQ(kHexagramFullNames[HexagramIndexOf(ReversedLines(HexagramLines(59)))], "天地否");
    EXPECT_EQ(FlipLine("111111", 0), "111112");
    EXPECT_EQ(FlipLine("111111", 5), "211111");
    // A moving yang '3' flips to plain yin, and position 6, past the top, leaves the string
    // unchanged.
    EXPECT_EQ(FlipLine("111113", 0), "111112"); // a moving yang line becomes yin
    EXPECT_EQ(FlipLine("111111", 6), "111111");
}

TEST(Hexagrams, LineNames)
{
    struct Case { int position; bool yang; const char* name; };
    const Case cases[] = {{0, true, "初九"}, {0, false, "初六"}, {1, true, "九二"}, {2, false, "六三"},
                          {3, true, "九四"}, {4, false, "六五"}, {5, true, "上九"}, {5, false, "上六"}};
    for (const Case& c : cases)
        EXPECT_EQ(LineName(c.position, c.yang), c.name);
    EXPECT_EQ(LineName(6, true), "");
}

TEST(Hexagrams, ShiYingAndGlyphs)
{
    // Ying sits three positions from shi, wrapping: 5 gives 2 and 0 gives 3.
    // ShiPositionOfGeneration(6) agrees with the shi of 3 found for 火地晋, index 6 within its
    // palace.
    EXPECT_EQ(YingPosition(5), 2);
    EXPECT_EQ(YingPosition(0), 3);
    EXPECT_EQ(ShiPositionOfGeneration(6), 3);
    EXPECT_EQ(LineGlyph('1'), "━━━  ");
    EXPECT_EQ(LineGlyph('2'), "━　━  ");
    // Moving lines carry a mark after the bar; a character that is no line gives an empty glyph.
    EXPECT_EQ(LineGlyph('3'), "━━━○");
    EXPECT_EQ(LineGlyph('4'), "━　━×");
    EXPECT_EQ(LineGlyph('5'), "");
}

} // namespace
} // namespace tovex
