#include "input/ImCode.h"

#include "input/generated/PinyinTable.h"
#include "platform/ScriptConverter.h"
#include "platform/TextEncoding.h"

#include <array>

namespace tovex {

namespace {

bool isAsciiAlnum(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The numbers of row A2: second-byte ranges of numerals counting from 1
// (small Roman, dotted, parenthesised, circled, parenthesised ideographic,
// capital Roman).
struct NumeralRange {
    unsigned first, last;
};
constexpr std::array<NumeralRange, 6> kNumerals = {
    {{0xA1, 0xAA}, {0xB1, 0xC4}, {0xC5, 0xD8}, {0xD9, 0xE2}, {0xE5, 0xEE}, {0xF1, 0xFC}}};

std::string numeralText(unsigned trail)
{
    for (const NumeralRange& r : kNumerals) {
        if (trail >= r.first && trail <= r.last)
            return std::to_string(trail - r.first + 1);
    }
    return {};
}

// Transliterations of the Greek letters of row A6 in alphabetical order,
// for the capitals A6A1… and the small letters A6C1… alike.
constexpr std::array<const char*, 24> kGreek = {"A", "B", "G", "D", "E",  "Z",  "E",  "TH", "I", "K", "L", "M",
                                                "N", "X", "O", "P", "R", "S", "T", "U", "PH", "KH", "PS", "O"};

std::string syllableText(unsigned lead, unsigned trail, bool whole)
{
    const std::uint16_t number = kPinyinCodes[(lead - 0x81) * 191 + (trail - 0x40)];
    if (number == 0 || number >= kPinyinSyllableCount)
        return {};
    std::string s = kPinyinSyllables[number];
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return whole ? s : s.substr(0, 1);
}

// The piece of a double-byte GBK character; unknown is what a character
// without reading gives.
std::string doubleBytePiece(unsigned lead, unsigned trail, int flags, const std::string& unknown)
{
    if (lead == 0xA2) // numerals
        return trail < 0xA1 ? unknown : numeralText(trail);
    if (lead == 0xA3) { // full-width ASCII
        if (trail < 0xA1)
            return unknown;
        const char c = static_cast<char>(trail - 0x80);
        return (flags & ImCode::kPassAll) || isAsciiAlnum(static_cast<char32_t>(c)) ? std::string(1, c) : std::string();
    }
    if (lead == 0xA6) { // Greek
        if (trail >= 0xA1 && trail <= 0xB8)
            return kGreek[trail - 0xA1];
        if (trail >= 0xC1 && trail <= 0xD8)
            return kGreek[trail - 0xC1];
        return unknown;
    }
    const std::string s = syllableText(lead, trail, flags & ImCode::kWholeSyllables);
    return s.empty() ? unknown : s;
}

// The piece of a character, GBK or not, without blank.
std::string characterPiece(char32_t c, int flags, const std::string& unknown)
{
    const std::string gbk = gbkBytesOf(c);
    if (gbk.size() != 2)
        return unknown; // no GBK form
    return doubleBytePiece(static_cast<unsigned char>(gbk[0]), static_cast<unsigned char>(gbk[1]), flags, unknown);
}

// A character without a reading of its own, such as many traditional forms
// of names (張 is read as 张), is read as its simplified form.
std::string readingOf(char32_t c, int flags, const std::string& unknown)
{
    std::string piece = characterPiece(c, flags, unknown);
    if (piece != unknown)
        return piece;
    std::string one;
    appendUtf8(one, c);
    const std::string simplified = simplifiedCharacters(one);
    if (simplified == one)
        return piece;
    std::size_t pos = 0;
    return characterPiece(nextCodePoint(simplified, pos), flags, unknown);
}

} // namespace

std::string ImCode::ToPinyin(std::string_view text, int flags)
{
    if (flags < 0)
        return {};
    const std::string unknown = (flags & kMarkUnknown) ? "?" : "";
    std::string out;
    for (char32_t c : CodePoints(text)) {
        const std::string gbk = gbkBytesOf(c);
        if (gbk.size() == 1) {
            if ((flags & kPassAll) || isAsciiAlnum(c))
                appendUtf8(out, c);
        } else {
            out += readingOf(c, flags, unknown);
        }
        out += ' ';
    }
    return out;
}

} // namespace tovex
