#pragma once
#include <array>
#include <string>
#include <string_view>

// The 64 hexagrams in palace order and the operations on line strings.
//
// A line string has six characters, top line first (character 0 is the 上
// line, character 5 the 初 line): '1' yang, '2' yin, '3' moving yang, '4'
// moving yin. It is an upper trigram string followed by a lower one. Line
// position u counts from the bottom (0..5) and is character 5 − u.
//
// Hexagram index 0..63 = palace × 8 + generation. Palace = trigram index of
// the pure hexagram heading the group; generation 0 pure, 1..5 the first to
// fifth change (positions 0..g−1 of the pure hexagram flipped), 6 游魂 (the
// fifth change with position 3 flipped back), 7 归魂 (the 游魂 upper trigram
// over the palace trigram).
namespace tovex {

inline constexpr std::array<std::string_view, 64> kHexagramFullNames = {
    "乾为天", "天风姤", "天山遁", "天地否", "风地观", "山地剥", "火地晋", "火天大有",
    "兑为泽", "泽水困", "泽地萃", "泽山咸", "水山蹇", "地山谦", "雷山小过", "雷泽归妹",
    "离为火", "火山旅", "火风鼎", "火水未济", "山水蒙", "风水涣", "天水讼", "天火同人",
    "震为雷", "雷地豫", "雷水解", "雷风恒", "地风升", "水风井", "泽风大过", "泽雷随",
    "巽为风", "风天小畜", "风火家人", "风雷益", "天雷无妄", "火雷噬嗑", "山雷颐", "山风蛊",
    "坎为水", "水泽节", "水雷屯", "水火既济", "泽火革", "雷火丰", "地火明夷", "地水师",
    "艮为山", "山火贲", "山天大畜", "山泽损", "火泽睽", "天泽履", "风泽中孚", "风山渐",
    "坤为地", "地雷复", "地泽临", "地天泰", "雷天大壮", "泽天夬", "水天需", "水地比"};

inline constexpr std::array<std::string_view, 64> kHexagramShortNames = {
    "乾", "姤", "遁", "否", "观", "剥", "晋", "大有",
    "兑", "困", "萃", "咸", "蹇", "谦", "小过", "归妹",
    "离", "旅", "鼎", "未济", "蒙", "涣", "讼", "同人",
    "震", "豫", "解", "恒", "升", "井", "大过", "随",
    "巽", "小畜", "家人", "益", "无妄", "噬嗑", "颐", "蛊",
    "坎", "节", "屯", "既济", "革", "丰", "明夷", "师",
    "艮", "贲", "大畜", "损", "睽", "履", "中孚", "渐",
    "坤", "复", "临", "泰", "大壮", "夬", "需", "比"};

// The 世 line of each generation, counted 1..6 from the bottom.
inline constexpr std::array<int, 8> kShiLineOfGeneration = {6, 1, 2, 3, 4, 5, 4, 3};

// Position names 初 二 三 四 五 上 (bottom first) and the numerals of the
// line kinds.
inline constexpr std::array<std::string_view, 6> kLinePositionNames = {"初", "二", "三", "四", "五", "上"};
inline constexpr std::string_view kYangNumeral = "九";
inline constexpr std::string_view kYinNumeral = "六";

// Glyphs of the line characters '1' … '4' (yang, yin, moving yang, moving yin).
inline constexpr std::array<std::string_view, 4> kLineGlyphs = {"━━━  ", "━　━  ", "━━━○", "━　━×"};

constexpr int PalaceOfHexagram(int index) { return index / 8; }
constexpr int GenerationOfHexagram(int index) { return index % 8; }
constexpr int ShiPositionOfGeneration(int generation) { return kShiLineOfGeneration[generation] - 1; }
// The 应 line is three places from the 世 line.
constexpr int YingPosition(int shiPosition) { return (shiPosition + 3) % 6; }

constexpr bool IsYangLine(char c) { return c == '1' || c == '3'; }
constexpr bool IsMovingLine(char c) { return c == '3' || c == '4'; }
// Character index of line position u (0 = bottom) in a line string.
constexpr int LineCharIndex(int position) { return 5 - position; }

// True for six characters each '1' … '4'.
bool IsLineString(std::string_view lines);

struct PalaceInfo {
    int palace = -1;          // trigram index 0..7
    int generationNumber = 0; // 1..8 (generation + 1)
    int shiPosition = -1;     // 0..5 from the bottom
};

// Finds the palace, generation and 世 line of a line string. First rewrites
// the string in place, moving lines as still ones ('3' → '1', '4' → '2');
// callers that keep the moving marks pass a copy. False (and the string left
// alone) when it is not a line string.
bool FindPalace(std::string& lines, PalaceInfo& info);

// Hexagram index 0..63 of a line string (moving marks ignored), or −1.
int HexagramIndexOf(std::string_view lines);

// Hexagram index of a full name (水地比) or a short name (比), or −1.
int HexagramOfFullName(std::string_view name);
int HexagramOfShortName(std::string_view name);

// Six-character line string of a hexagram index, read from its full name (the
// two image characters, or the last one twice for a pure hexagram). Empty for
// an index outside 0..63.
std::string HexagramLines(int index);

// The string with the line at position u (0 = bottom) flipped; a moving line
// becomes the still line of the other kind.
std::string FlipLine(std::string_view lines, int position);
// 正对: every line flipped.
std::string OppositeLines(std::string_view lines);
// 反对: the line string reversed.
std::string ReversedLines(std::string_view lines);

// Line name: position name and numeral, numeral first except for the bottom
// and top lines (初九, 九二, 六三, 上六).
std::string LineName(int position, bool yang);

// Glyph of a line character '1' … '4'; empty for anything else.
std::string_view LineGlyph(char lineChar);

} // namespace tovex
