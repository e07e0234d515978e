#pragma once
#include <array>
#include <string_view>
#include <vector>

// What a six-line chart attaches to each line: stems and branches (纳甲),
// the six relations seen from the palace, the six spirits of the day, and
// the hidden spirits (伏神). Arrays are indexed by line position, 0 = bottom.
namespace tovex {

// Six relations, by (element of the line's branch − palace element + 5) mod 5.
inline constexpr std::array<std::string_view, 5> kRelationNames = {"兄弟", "子孙", "妻财", "官鬼", "父母"};
// Six spirits.
inline constexpr std::array<std::string_view, 6> kSpiritNames = {"玄武", "青龙", "朱雀", "勾陈", "螣蛇", "白虎"};
// Spirit of the bottom line by day stem index (癸 first): 甲乙 青龙, 丙丁 朱雀,
// 戊 勾陈, 己 螣蛇, 庚辛 白虎, 壬癸 玄武.
inline constexpr std::array<int, 10> kFirstSpiritOfDayStem = {0, 1, 1, 2, 2, 3, 4, 5, 5, 0};

// Attached branch index of every line. The lower trigram's bottom line takes
// its base branch, each line above adds its step; the upper trigram's lowest
// line takes its base + 3 steps. Moving marks are ignored. All −1 when the
// text is not a line string.
std::array<int, 6> AttachedBranches(std::string_view lines);

// Attached stem index of every line (lower trigram stems for positions 0..2).
std::array<int, 6> AttachedStems(std::string_view lines);

// Branches of the pure hexagram of a palace: base + 0 … 5 steps.
std::array<int, 6> PureHexagramBranches(int palace);

// Relation 0..4 of a branch seen from a palace element.
int RelationOf(int branch, int palaceElement);

// Spirit 0..5 of the line at a position for a day stem.
int SpiritOfLine(int dayStem, int position);

struct HiddenSpirit {
    int position; // line of the palace's pure hexagram, 0 = bottom
    int branch;
    int relation;
};

// For each relation (兄弟 … 父母) that no line of the hexagram carries, the
// lines of its palace's pure hexagram whose branch carries it, bottom up.
// Empty when the hexagram carries all five, or is not a line string.
std::vector<HiddenSpirit> HiddenSpirits(std::string_view lines);

} // namespace tovex
