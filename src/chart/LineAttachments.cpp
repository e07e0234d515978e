/*
 * Computes what each line of a six-line chart carries, using the trigram tables. The attachment
 * functions split the string with SplitTrigrams, which also rejects a non-line string, so they
 * return all −1. HiddenSpirits combines the helpers: it finds the palace, marks the relations
 * carried by the attached branches, and then looks up each missing relation among the branches of
 * the palace's pure hexagram.
 */
#include "chart/LineAttachments.h"

#include "chart/Hexagrams.h"
#include "chart/StemBranch.h"
#include "chart/Trigrams.h"

#include <string>

namespace tovex {

namespace {

constexpr std::array<int, 6> kNone = {-1, -1, -1, -1, -1, -1};

// Trigram indexes of the upper and lower halves, or false.
bool SplitTrigrams(std::string_view lines, int& upper, int& lower)
{
    if (!IsLineString(lines))
        return false;
    upper = TrigramOfLines(lines.substr(0, 3));
    lower = TrigramOfLines(lines.substr(3, 3));
    return true;
}

// PositiveMod folds the base plus step × trigram step into 0..11, so a negative step wraps around.
int BranchAt(int trigram, int step) { return PositiveMod(kTrigramBaseBranches[trigram] + step * kTrigramBranchSteps[trigram], 12); }

} // namespace

std::array<int, 6> AttachedBranches(std::string_view lines)
{
    int upper = 0, lower = 0;
    if (!SplitTrigrams(lines, upper, lower))
        return kNone;
    std::array<int, 6> branches{};
    for (int i = 0; i < 3; ++i) {
        branches[i] = BranchAt(lower, i);
        // The upper trigram uses steps 3..5, as it would in its own pure hexagram.
        branches[i + 3] = BranchAt(upper, i + 3);
    }
    return branches;
}

std::array<int, 6> AttachedStems(std::string_view lines)
{
    int upper = 0, lower = 0;
    if (!SplitTrigrams(lines, upper, lower))
        return kNone;
    std::array<int, 6> stems{};
    for (int i = 0; i < 3; ++i) {
        // Each half has a single stem for all three of its lines.
        stems[i] = LowerAttachedStem(lower);
        stems[i + 3] = kUpperAttachedStems[upper];
    }
    return stems;
}

std::array<int, 6> PureHexagramBranches(int palace)
{
    if (palace < 0 || palace > 7)
        return kNone;
    std::array<int, 6> branches{};
    for (int i = 0; i < 6; ++i)
        branches[i] = BranchAt(palace, i);
    return branches;
}

// PositiveMod keeps the result in 0..4 when the branch element is below the palace element.
int RelationOf(int branch, int palaceElement) { return PositiveMod(ElementOfBranch(branch) - palaceElement, 5); }

// The day stem is wrapped into 0..9. Stem 1 puts spirit 1 at the bottom, and at position 5 it
// gives (1 + 5) mod 6 = 0.
int SpiritOfLine(int dayStem, int position) { return (kFirstSpiritOfDayStem[PositiveMod(dayStem, 10)] + position) % 6; }

std::vector<HiddenSpirit> HiddenSpirits(std::string_view lines)
{
    // FindPalace rewrites moving lines, so it works on a copy and the caller's string is left
    // unchanged.
    std::string copy(lines);
    PalaceInfo info;
    if (!FindPalace(copy, info))
        return {};
    const int element = kPalaceElements[info.palace];
    std::array<bool, 5> carried{};
    for (int branch : AttachedBranches(copy))
        carried[RelationOf(branch, element)] = true;
    const std::array<int, 6> pure = PureHexagramBranches(info.palace);
    std::vector<HiddenSpirit> hidden;
    for (int relation = 0; relation < 5; ++relation) {
        if (carried[relation])
            continue;
        // A missing relation can list several pure-hexagram lines, or none at all.
        for (int position = 0; position < 6; ++position)
            if (RelationOf(pure[position], element) == relation)
                hidden.push_back({position, pure[position], relation});
    }
    return hidden;
}

} // namespace tovex
