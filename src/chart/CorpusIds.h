#pragma once
#include <string_view>

// Ids of the text corpus and the markers inside its texts. h is a hexagram
// index 0..63 (palace order), position a line position 0..5 from the bottom.
namespace tovex {

inline constexpr int kYongJiuTextId = 51;       // 用九, extra text of 乾为天
inline constexpr int kYongLiuTextId = 52;       // 用六, extra text of 坤为地
inline constexpr int kHexagramNameListId = 700; // the 64 full names, 8 GBK bytes each

// Judgement, "t", 彖 commentary, "x", 象 commentary.
constexpr int HexagramTextId(int h) { return 100 + 7 * h; }
// Line statement, "x", 象 commentary.
constexpr int LineTextId(int h, int position) { return 100 + 7 * h + position + 1; }
constexpr int HexagramVerseId(int h) { return 4000 + 10 * h; }
constexpr int LineVerseId(int h, int position) { return 4000 + 10 * h + position + 1; }
// Verse books: element 0..4 (水 木 火 土 金), book 0 男命, 1 女命, 2 岁. The
// title has the base id, verse i (1..78) base + i.
inline constexpr int kVerseBookSize = 78;
constexpr int VerseBookBase(int element, int book) { return 2000 + 300 * element + 100 * book; }

inline constexpr char kTuanMarker = 't';
inline constexpr char kXiangMarker = 'x';

// A text split at the first occurrence of a marker, which is dropped. Without
// the marker the whole text is before it.
struct MarkerSplit {
    std::string_view before;
    std::string_view after;
};
constexpr MarkerSplit SplitAtMarker(std::string_view text, char marker)
{
    const std::size_t at = text.find(marker);
    if (at == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

// The three parts of a hexagram text: judgement, then after "t" the 彖 part,
// then after "x" the 象 part. A missing marker leaves its part empty.
struct HexagramTextParts {
    std::string_view judgement;
    std::string_view tuan;
    std::string_view xiang;
};
constexpr HexagramTextParts SplitHexagramText(std::string_view text)
{
    const MarkerSplit atXiang = SplitAtMarker(text, kXiangMarker);
    const MarkerSplit atTuan = SplitAtMarker(atXiang.before, kTuanMarker);
    return {atTuan.before, atTuan.after, atXiang.after};
}

} // namespace tovex
