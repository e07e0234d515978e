#pragma once
#include <array>
#include <string_view>

namespace tovex {

// Stems and branches of four pillars (year, month, day, hour) read from text:
// stems 甲 = 1 … 壬 = 9, 癸 = 0; branches 子 = 1 … 戌 = 11, 亥 = 0; -1 where
// the text gives none.
struct PillarChars {
    std::array<int, 4> stems = {-1, -1, -1, -1};
    std::array<int, 4> branches = {-1, -1, -1, -1};
    friend bool operator==(const PillarChars&, const PillarChars&) = default;
};

// Recognises four pillars pasted as text. Only the 22 stem and branch
// characters count; everything else is dropped. Every second line-break
// character (CR or LF) ends a line, so that a CR LF pair ends one line and
// two LF do; lines without a stem or branch do not count, and reading stops
// at the fourth line. The layout follows from the number of lines:
// - one line (横排): stem, branch, stem, branch … of the four pillars;
// - two lines (竖排): the four stems over the four branches;
// - four lines (四行排): one pillar per line, stem then branch.
// No line or three lines: false. Characters are taken by position without
// checking their kind: a stem standing where a branch belongs reads as a
// value from -9 to 0, a branch where a stem belongs as its position mod 10.
bool ParsePastedPillars(std::string_view text, PillarChars& out);

// The same for the text of a text box or of the desktop clipboard, whose
// lines may end in LF alone: every line end counts as one CR LF, so that four
// lines typed one under the other read as four pillars.
bool ParsePastedLines(std::string_view text, PillarChars& out);

// The message when no pillars can be recognised.
inline constexpr const char* kNoPillarsMessage = "没有可以识别的八字，只支持横排、竖排、四行排八字！";

} // namespace tovex
