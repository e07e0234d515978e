#pragma once
#include "calendar/GanZhi.h"

#include <array>
#include <string>
#include <string_view>

// The eight trigrams and the nine-name table of the heaven and earth numbers.
//
// Trigram index 0..7 in the order 乾 兑 离 震 巽 坎 艮 坤. A trigram line
// string has three characters, top line first, '1' yang and '2' yin.
namespace tovex {

inline constexpr std::array<std::string_view, 8> kTrigramNames = {
    "乾", "兑", "离", "震", "巽", "坎", "艮", "坤"};
// The image of each trigram, as it opens the full names of the hexagrams.
inline constexpr std::array<std::string_view, 8> kTrigramImages = {
    "天", "泽", "火", "雷", "风", "水", "山", "地"};
// Element 0..4 (水 木 火 土 金) of a palace, by trigram index.
inline constexpr std::array<int, 8> kPalaceElements = {4, 4, 2, 1, 1, 0, 3, 3};

// Attached stem (纳甲) of a trigram standing above; LowerAttachedStem gives
// the stem below (乾 and 坤 differ there).
inline constexpr std::array<int, 8> kUpperAttachedStems = {9, 4, 6, 7, 8, 5, 3, 0};
// Attached branches: the branch of the trigram's first line and the step
// (+2 or −2, mod 12) from each line to the next one up.
inline constexpr std::array<int, 8> kTrigramBaseBranches = {1, 6, 4, 1, 2, 3, 5, 8};
inline constexpr std::array<int, 8> kTrigramBranchSteps = {2, -2, -2, 2, -2, 2, 2, -2};

// Nine-name table by number slot 0..8; a number n 1..9 has slot n mod 9, so
// this is 1 坎, 2 坤, 3 震, 4 巽, 5 中, 6 乾, 7 兑, 8 艮, 9 离.
inline constexpr std::array<std::string_view, 9> kNineNames = {
    "离", "坎", "坤", "震", "巽", "中", "乾", "兑", "艮"};
// Trigram line string of each slot; slot 5 (中) carries "222" but is replaced
// before a hexagram is formed.
inline constexpr std::array<std::string_view, 9> kNineSlotLines = {
    "121", "212", "222", "221", "112", "222", "111", "211", "122"};

constexpr int NumberSlot(int number) { return PositiveMod(number, 9); }

constexpr int LowerAttachedStem(int trigram)
{
    const int upper = kUpperAttachedStems[trigram];
    return trigram == 0 || trigram == 7 ? (upper + 2) % 10 : upper;
}

// Three-character line string of a trigram (top line first), built from its
// yang mask 7 − t: character j is '1' when bit j is set. Empty when the index
// is outside 0..7.
std::string TrigramLines(int trigram);

// Trigram index of a three-character line string; moving marks ('3', '4')
// count as their still lines. −1 for anything else.
int TrigramOfLines(std::string_view lines);

// Trigram index of an image character (天 泽 火 雷 风 水 山 地), or −1.
int TrigramOfImage(std::string_view image);
// Trigram index of a trigram name (乾 … 坤), or −1.
int TrigramOfName(std::string_view name);

} // namespace tovex
