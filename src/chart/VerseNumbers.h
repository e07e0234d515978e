#pragma once
#include <array>

// The two four-digit verse numbers (命数) of a pair of pillars, which index
// the verses of a person's verse book.
namespace tovex {

struct VerseNumbers {
    int shun = 0; // 顺数
    int ni = 0;   // 逆数
};

// Verse numbers of pillars a and b (the day and hour pillars of a birth, or a
// flow year and its luck pillar), for a person whose year pillar has the sound
// element `soundElement` (0..4, 水 木 火 土 金). They lie in 2105..3279.
VerseNumbers ComputeVerseNumbers(int a, int b, int soundElement);

} // namespace tovex
