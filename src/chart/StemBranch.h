#pragma once
#include "calendar/GanZhi.h"

#include <array>
#include <string_view>

// What the chart engine and the six-line chart read off stems, branches and
// pillars: the five elements, the stem and branch numbers and the sound
// elements. The stems, branches and pillars themselves (numbering, names,
// year pillar) are the calendar's, in calendar/GanZhi.h.
namespace tovex {

// Elements 0..4; each generates the next (水→木→火→土→金→水) and overcomes
// the one two steps on.
inline constexpr int kWater = 0, kWood = 1, kFire = 2, kEarth = 3, kMetal = 4;
inline constexpr std::array<std::string_view, 5> kElementChars = {"水", "木", "火", "土", "金"};

// Element code = element × 2, plus 1 when yang.
inline constexpr std::array<int, 12> kBranchElementCodes = {0, 1, 6, 3, 2, 7, 4, 5, 6, 9, 8, 7};
inline constexpr std::array<int, 10> kStemElementCodes = {0, 3, 2, 5, 4, 7, 6, 9, 8, 1};

// Stem numbers (天地数 of the stems), by stem index.
inline constexpr std::array<int, 10> kStemNumbers = {2, 6, 2, 8, 7, 1, 9, 3, 4, 6};
// The two numbers of each branch (one odd, one even), by branch index.
inline constexpr std::array<std::array<int, 2>, 12> kBranchNumberPairs = {{
    {1, 6}, {1, 6}, {5, 10}, {3, 8}, {3, 8}, {5, 10},
    {2, 7}, {2, 7}, {5, 10}, {4, 9}, {4, 9}, {5, 10}}};

// The thirty sound elements (纳音); index 0 belongs to 壬戌 and 癸亥,
// 1 to 甲子 and 乙丑, and so on (SoundElementIndex).
inline constexpr std::array<std::string_view, 30> kSoundElementNames = {
    "大海水", "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "涧下水", "城头土", "白腊金",
    "杨柳木", "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金", "山下火", "平地木", "壁上土",
    "金箔金", "覆灯火", "天河水", "大驿土", "钗钏金", "桑柘木", "大溪水", "沙中土", "天上火", "石榴木"};
// The element of each sound element (its last character).
inline constexpr std::array<int, 30> kSoundElementElements = {
    0, 4, 2, 1, 3, 4, 2, 0, 3, 4, 1, 0, 3, 2, 1, 0, 4, 2, 1, 3, 4, 2, 0, 3, 4, 1, 0, 3, 2, 1};

// Full-width digits indexed by value 0..10.
inline constexpr std::array<std::string_view, 11> kFullWidthDigits = {
    "０", "１", "２", "３", "４", "５", "６", "７", "８", "９", "１０"};

constexpr int ElementOfStem(int stem) { return kStemElementCodes[PositiveMod(stem, 10)] / 2; }
constexpr int ElementOfBranch(int branch) { return kBranchElementCodes[PositiveMod(branch, 12)] / 2; }
// The element that `element` generates, and the one it overcomes.
constexpr int GeneratedBy(int element) { return PositiveMod(element + 1, 5); }
constexpr int OvercomeBy(int element) { return PositiveMod(element + 2, 5); }

// Index 0..29 of the sound element of a pillar number.
constexpr int SoundElementIndex(int pillar)
{
    const int n = PositiveMod(pillar, 60);
    return n % 2 == 1 ? (n + 1) % 60 / 2 : n / 2;
}
// Element 0..4 of the sound element of a pillar number.
constexpr int SoundElementOfPillar(int pillar) { return kSoundElementElements[SoundElementIndex(pillar)]; }

} // namespace tovex
