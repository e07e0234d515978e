#include "charts/ZhouYiText.h"

#include "chart/Corpus.h"
#include "chart/CorpusIds.h"
#include "chart/Hexagrams.h"
#include "platform/ScriptConverter.h"
#include "platform/TextEncoding.h"
#include "platform/TextParse.h"

namespace tovex {

namespace {

constexpr std::size_t kNameBytes = 8; // GBK bytes per name in the name list
constexpr std::size_t kPalaceBytes = 8 * kNameBytes;
// Every name cast is made at this moment: only the lines matter.
constexpr TDateTimeRec kNameCastMoment{2021, 6, 6, 6, 6};

// The part of a text between two GBK byte offsets (a character is taken when
// it starts inside the range).
std::string GbkSlice(std::string_view text, std::size_t from, std::size_t to)
{
    std::string out;
    std::size_t at = 0;
    std::size_t pos = 0;
    while (pos < text.size() && at < to) {
        const std::size_t start = pos;
        const char32_t c = nextCodePoint(text, pos);
        if (at >= from)
            out.append(text.substr(start, pos - start));
        at += c < 0x80 ? 1 : 2;
    }
    return out;
}

std::string Trimmed(std::string_view s) { return std::string(trimBlanks(s)); }

} // namespace

std::array<std::string, 8> PalaceHexagramNames(int palace)
{
    const std::string& list = LoadText(kHexagramNameListId);
    std::array<std::string, 8> names;
    for (int g = 0; g < 8; ++g) {
        const std::size_t from = palace * kPalaceBytes + g * kNameBytes;
        names[g] = Trimmed(GbkSlice(list, from, from + kNameBytes));
        // A corpus without the list still names every hexagram.
        if (names[g].empty())
            names[g] = std::string(kHexagramFullNames[palace * 8 + g]);
    }
    return names;
}

std::string HexagramReading(int h)
{
    const HexagramTextParts parts = SplitHexagramText(LoadText(HexagramTextId(h)));
    std::string s = "\n※" + PalaceHexagramNames(h / 8)[h % 8] + ":";
    s.append(parts.judgement).append("\n  ").append(parts.tuan).append("\n  ").append(parts.xiang).append("\n\n");

    const std::string lines = HexagramLines(h);
    for (int position = 0; position < 6; ++position) {
        const MarkerSplit line = SplitAtMarker(LoadText(LineTextId(h, position)), kXiangMarker);
        s += "★" + LineName(position, IsYangLine(lines[LineCharIndex(position)])) + ":";
        s.append(line.before).append("\n  ").append(line.after).append("\n\n");
    }
    // Only the two pure hexagrams of heaven and earth have a seventh text.
    const int extra = h == 0 ? kYongJiuTextId : h == 56 ? kYongLiuTextId : 0;
    if (extra != 0) {
        const MarkerSplit text = SplitAtMarker(LoadText(extra), kXiangMarker);
        s.append("★").append(text.before).append("\n  ").append(text.after);
    }
    return s;
}

std::array<std::string, 6> HexagramBars(int h)
{
    const std::string lines = HexagramLines(h);
    std::array<std::string, 6> bars;
    for (int i = 0; i < 6; ++i)
        bars[i] = IsYangLine(lines[i]) ? "━━━　" : "━　━　";
    return bars;
}

// A name typed or selected in traditional characters (訟, 復) is read as its
// simplified form.
int FindShortName(std::string_view typed) { return HexagramOfShortName(simplifiedCharacters(trimBlanks(typed))); }

bool IsSearchableName(std::string_view typed) { return gbkWidth(trimBlanks(typed)) > 1; }

SixLineRequest NameCastRequest(int h, int movingPosition)
{
    SixLineRequest request;
    request.name = "某人";
    request.question = "求测某事！";
    request.method = "卦名起卦";
    request.moment = kNameCastMoment;
    request.output = SixLineRequest::kOutputDraw;
    std::string lines = HexagramLines(h);
    request.changed = lines;
    if (movingPosition >= 0 && movingPosition < 6) {
        request.changed = FlipLine(lines, movingPosition);
        char& c = lines[LineCharIndex(movingPosition)];
        c = static_cast<char>(c + 2); // '1' → '3', '2' → '4'
    }
    request.primary = lines;
    return request;
}

} // namespace tovex
