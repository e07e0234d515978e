#pragma once
#include "charts/MLiuYaoSearchExt.h"

#include <array>
#include <string>
#include <string_view>

// What the Book of Changes viewer shows of a hexagram: the names of a
// palace, the classical texts, the six line bars and the chart it casts.
// h is a hexagram index 0..63 (palace × 8 + generation).
namespace tovex {

inline constexpr const char* kShortNameNotFoundMessage =
    "找不到这个卦名简称！请输入64卦名简称，比如“地天泰”卦，就输入“泰”！";

// The eight full names of a palace's hexagrams, in generation order, from
// the name list of the text corpus (eight GBK bytes a name, trimmed).
std::array<std::string, 8> PalaceHexagramNames(int palace);

// The viewer's reading of a hexagram: the name with the judgement and its two
// commentaries, then every line statement from the bottom up with its
// commentary, and for 乾为天 and 坤为地 the 用九 / 用六 text.
std::string HexagramReading(int h);

// The six line bars, top line first: "━━━　" for yang, "━　━　" for yin.
std::array<std::string, 6> HexagramBars(int h);

// The hexagram index of a short name (泰, 大有), trimmed of blanks; −1 when
// it is none of the 64.
int FindShortName(std::string_view typed);

// True when a typed name is long enough to search for: more than one GBK byte.
bool IsSearchableName(std::string_view typed);

// The six-line request of a name cast, at the fixed moment the viewer uses;
// movingPosition is the moving line (0 = bottom) or −1 for none.
SixLineRequest NameCastRequest(int h, int movingPosition);

} // namespace tovex
