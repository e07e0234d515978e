#include "chart/Hexagrams.h"

#include "chart/TableLookup.h"
#include "chart/Trigrams.h"

namespace tovex {

namespace {

char Flipped(char c) { return IsYangLine(c) ? '2' : '1'; }

void NormaliseMoving(std::string& lines)
{
    for (char& c : lines) {
        if (c == '3')
            c = '1';
        else if (c == '4')
            c = '2';
    }
}

// Applies change step 1..7 of the palace search to the working string:
// steps 1..5 flip positions 0..4, step 6 flips position 3 back, step 7 puts
// the palace trigram below.
void ApplyChangeStep(std::string& work, int step, const std::string& palaceTrigram)
{
    if (step <= 5)
        work[6 - step] = Flipped(work[6 - step]);
    else if (step == 6)
        work[2] = Flipped(work[2]);
    else
        work.replace(3, 3, palaceTrigram);
}

// Searches palace p for the (normalised) string. On a match stores the
// generation number and the 世 position.
bool MatchInPalace(const std::string& lines, int palace, PalaceInfo& info)
{
    const std::string trigram = TrigramLines(palace);
    std::string work = trigram + trigram;
    int counter = 6;
    for (int step = 0; step <= 7; ++step) {
        if (step > 0) {
            ApplyChangeStep(work, step, trigram);
            counter += step <= 5 ? -1 : 1;
        }
        if (work == lines) {
            info.palace = palace;
            info.generationNumber = step + 1;
            info.shiPosition = (counter == 6 ? 6 : 6 - counter) - 1;
            return true;
        }
    }
    return false;
}

} // namespace

bool IsLineString(std::string_view lines)
{
    if (lines.size() != 6)
        return false;
    for (char c : lines)
        if (c < '1' || c > '4')
            return false;
    return true;
}

bool FindPalace(std::string& lines, PalaceInfo& info)
{
    if (!IsLineString(lines))
        return false;
    NormaliseMoving(lines);
    const int first = TrigramOfLines(std::string_view(lines).substr(0, 3));
    // Only the four palaces of the upper trigram's parity can hold the string.
    for (int k = 0; k < 4; ++k)
        if (MatchInPalace(lines, (first + 2 * k) % 8, info))
            return true;
    return false; // not reached: every line string belongs to one palace
}

int HexagramIndexOf(std::string_view lines)
{
    std::string copy(lines);
    PalaceInfo info;
    if (!FindPalace(copy, info))
        return -1;
    return info.palace * 8 + info.generationNumber - 1;
}

int HexagramOfFullName(std::string_view name) { return IndexOfName(kHexagramFullNames, name); }

int HexagramOfShortName(std::string_view name) { return IndexOfName(kHexagramShortNames, name); }

std::string HexagramLines(int index)
{
    if (index < 0 || index > 63)
        return {};
    // Every image character is three bytes of UTF-8.
    const std::string_view name = kHexagramFullNames[index];
    const std::string_view upper = index % 8 == 0 ? name.substr(name.size() - 3) : name.substr(0, 3);
    const std::string_view lower = index % 8 == 0 ? upper : name.substr(3, 3);
    return TrigramLines(TrigramOfImage(upper)) + TrigramLines(TrigramOfImage(lower));
}

std::string FlipLine(std::string_view lines, int position)
{
    std::string out(lines);
    if (position >= 0 && position < 6 && out.size() == 6)
        out[LineCharIndex(position)] = Flipped(out[LineCharIndex(position)]);
    return out;
}

std::string OppositeLines(std::string_view lines)
{
    std::string out(lines);
    for (char& c : out)
        c = Flipped(c);
    return out;
}

std::string ReversedLines(std::string_view lines) { return std::string(lines.rbegin(), lines.rend()); }

std::string LineName(int position, bool yang)
{
    if (position < 0 || position > 5)
        return {};
    const std::string_view numeral = yang ? kYangNumeral : kYinNumeral;
    const std::string_view place = kLinePositionNames[position];
    if (position == 0 || position == 5)
        return std::string(place) + std::string(numeral);
    return std::string(numeral) + std::string(place);
}

std::string_view LineGlyph(char lineChar)
{
    if (lineChar < '1' || lineChar > '4')
        return {};
    return kLineGlyphs[lineChar - '1'];
}

} // namespace tovex
