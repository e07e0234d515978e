#include "calendar/SolarTerms.h"
#include "chart/StemBranch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tovex {
namespace {

// Splits a text into pieces of n UTF-8 characters of three bytes each.
std::vector<std::string> Pieces(const std::string& text, std::size_t chars)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 3 * chars <= text.size(); i += 3 * chars)
        out.push_back(text.substr(i, 3 * chars));
    return out;
}

// The classical rhyme of the sound elements: two pillars, then their sound
// element, for the sixty pillars in order from 甲子.
const char* const kSoundRhyme =
    "甲子乙丑海中金丙寅丁卯炉中火戊辰己巳大林木庚午辛未路旁土壬申癸酉剑锋金"
    "甲戌乙亥山头火丙子丁丑涧下水戊寅己卯城头土庚辰辛巳白腊金壬午癸未杨柳木"
    "甲申乙酉泉中水丙戌丁亥屋上土戊子己丑霹雳火庚寅辛卯松柏木壬辰癸巳长流水"
    "甲午乙未沙中金丙申丁酉山下火戊戌己亥平地木庚子辛丑壁上土壬寅癸卯金箔金"
    "甲辰乙巳覆灯火丙午丁未天河水戊申己酉大驿土庚戌辛亥钗钏金壬子癸丑桑柘木"
    "甲寅乙卯大溪水丙辰丁巳沙中土戊午己未天上火庚申辛酉石榴木壬戌癸亥大海水";

TEST(StemBranch, PillarNamesAndSoundElementsFollowTheClassicalRhyme)
{
    const std::vector<std::string> verses = Pieces(kSoundRhyme, 7);
    ASSERT_EQ(verses.size(), 30u);
    for (int k = 0; k < 30; ++k) {
        for (int j = 0; j < 2; ++j) {
            const int pillar = (2 * k + j + 1) % 60; // 甲子 is 1, 癸亥 is 0
            SCOPED_TRACE(pillar);
            EXPECT_EQ(PillarName(pillar), verses[k].substr(6 * j, 6));
            EXPECT_EQ(kSoundElementNames[SoundElementIndex(pillar)], verses[k].substr(12));
        }
    }
}

TEST(StemBranch, SixtyDistinctPillarsWithMatchingParity)
{
    std::set<std::string> names;
    for (int n = 0; n < 60; ++n) {
        names.insert(PillarName(n));
        EXPECT_EQ(IsYangIndex(StemOfPillar(n)), IsYangPillar(n)) << n;
        EXPECT_EQ(IsYangIndex(BranchOfPillar(n)), IsYangPillar(n)) << n;
    }
    EXPECT_EQ(names.size(), 60u);
}

TEST(StemBranch, PillarZeroIsGuiHai)
{
    EXPECT_EQ(kStemChars[StemOfPillar(0)], "癸");
    EXPECT_EQ(kBranchChars[BranchOfPillar(0)], "亥");
    EXPECT_EQ(kSoundElementNames[SoundElementIndex(0)], "大海水");
    EXPECT_FALSE(IsYangPillar(0));
    EXPECT_EQ(StemOfPillar(-1), 9); // negative numbers wrap like pillar 59
    EXPECT_EQ(BranchOfPillar(-1), 11);
}

TEST(StemBranch, SoundElementElementIsTheLastCharacterOfItsName)
{
    for (int i = 0; i < 30; ++i) {
        const std::string_view name = kSoundElementNames[i];
        EXPECT_EQ(kElementChars[kSoundElementElements[i]], name.substr(name.size() - 3)) << name;
    }
    EXPECT_EQ(SoundElementOfPillar(1), kMetal); // 甲子 海中金
    EXPECT_EQ(SoundElementOfPillar(0), kWater); // 癸亥 大海水
}

// Element and polarity of every stem and branch from the classical grouping.
TEST(StemBranch, ElementCodesMatchTheClassicalGrouping)
{
    const std::vector<std::pair<std::string, std::string>> groups = {
        {"甲乙", "木"}, {"丙丁", "火"}, {"戊己", "土"}, {"庚辛", "金"}, {"壬癸", "水"},
        {"寅卯", "木"}, {"巳午", "火"}, {"申酉", "金"}, {"亥子", "水"}, {"辰戌丑未", "土"}};
    int checked = 0;
    for (const auto& [chars, element] : groups) {
        for (const std::string& c : Pieces(chars, 1)) {
            SCOPED_TRACE(c);
            for (int s = 0; s < 10; ++s)
                if (kStemChars[s] == c) {
                    EXPECT_EQ(kElementChars[ElementOfStem(s)], element);
                    EXPECT_EQ(kStemElementCodes[s] % 2, s % 2);
                    ++checked;
                }
            for (int b = 0; b < 12; ++b)
                if (kBranchChars[b] == c) {
                    EXPECT_EQ(kElementChars[ElementOfBranch(b)], element);
                    EXPECT_EQ(kBranchElementCodes[b] % 2, b % 2);
                    ++checked;
                }
        }
    }
    EXPECT_EQ(checked, 22); // every stem and branch was looked at
}

TEST(StemBranch, ElementCycles)
{
    EXPECT_EQ(GeneratedBy(kWater), kWood);
    EXPECT_EQ(GeneratedBy(kWood), kFire);
    EXPECT_EQ(GeneratedBy(kFire), kEarth);
    EXPECT_EQ(GeneratedBy(kEarth), kMetal);
    EXPECT_EQ(GeneratedBy(kMetal), kWater);
    EXPECT_EQ(OvercomeBy(kWater), kFire);
    EXPECT_EQ(OvercomeBy(kFire), kMetal);
    EXPECT_EQ(OvercomeBy(kMetal), kWood);
    EXPECT_EQ(OvercomeBy(kWood), kEarth);
    EXPECT_EQ(OvercomeBy(kEarth), kWater);
}

// Each branch carries the two He Tu numbers of its element: 水 1/6, 火 2/7,
// 木 3/8, 金 4/9, 土 5/10.
TEST(StemBranch, BranchNumbersAreTheHeTuNumbersOfTheElement)
{
    const int firstNumber[5] = {1, 3, 2, 5, 4}; // by element 水 木 火 土 金
    for (int b = 0; b < 12; ++b) {
        const int k = firstNumber[ElementOfBranch(b)];
        EXPECT_EQ(kBranchNumberPairs[b][0], k) << kBranchChars[b];
        EXPECT_EQ(kBranchNumberPairs[b][1], k + 5) << kBranchChars[b];
    }
}

TEST(StemBranch, DisplayTables)
{
    EXPECT_EQ(kWeekdayChars[0], "日");
    EXPECT_EQ(kWeekdayChars[6], "六");
    const std::vector<std::pair<int, std::string_view>> terms = {
        {0, "小寒"}, {2, "立春"}, {5, "春分"}, {11, "夏至"}, {17, "秋分"}, {20, "立冬"}, {23, "冬至"}};
    for (const auto& [i, name] : terms)
        EXPECT_EQ(kTermNames[i], name);
    EXPECT_EQ(std::set<std::string_view>(kTermNames.begin(), kTermNames.end()).size(), 24u);
    for (int v = 0; v <= 9; ++v) {
        const std::string_view d = kFullWidthDigits[v];
        ASSERT_EQ(d.size(), 3u);
        // U+FF10 + v is EF BC 90+v in UTF-8.
        EXPECT_EQ(static_cast<unsigned char>(d[2]), 0x90 + v);
    }
    EXPECT_EQ(kFullWidthDigits[10], "１０");
}

} // namespace
} // namespace tovex
