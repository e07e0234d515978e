#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text inside the program is UTF-8. Settings files, legacy case files and RTF
// files on disk use GBK (code page 936); these helpers convert at that boundary
// and measure texts the way fixed-width GBK fields count them.
namespace tovex {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// ---- UTF-8 -----------------------------------------------------------------

// Decodes the code point starting at byte offset pos and advances pos past it.
// An invalid, overlong, surrogate or truncated sequence yields U+FFFD and
// advances by one byte, so every input makes progress. pos must be < size.
char32_t nextCodePoint(std::string_view utf8, std::size_t& pos);

// Appends the UTF-8 form of cp; surrogates and values above U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, char32_t cp);

// The text with every invalid sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view utf8);
bool isValidUtf8(std::string_view bytes);

// Range over the code points of a UTF-8 text: for (char32_t c : CodePoints(s)).
class CodePoints {
public:
    class iterator {
    public:
        iterator(std::string_view s, std::size_t pos) : s_(s), pos_(pos) {}
        char32_t operator*() const
        {
            std::size_t p = pos_;
            return nextCodePoint(s_, p);
        }
        iterator& operator++()
        {
            nextCodePoint(s_, pos_);
            return *this;
        }
        bool operator!=(const iterator& other) const { return pos_ != other.pos_; }
        std::size_t offset() const { return pos_; } // byte offset of the current code point

    private:
        std::string_view s_;
        std::size_t pos_;
    };
    explicit CodePoints(std::string_view utf8) : s_(utf8) {}
    iterator begin() const { return {s_, 0}; }
    iterator end() const { return {s_, s_.size()}; }

private:
    std::string_view s_;
};

// Number of code points (each invalid byte counts as one).
std::size_t codePointCount(std::string_view utf8);

// The first maxCodePoints code points of the text (the whole text when shorter).
std::string cutToCodePoints(std::string_view utf8, std::size_t maxCodePoints);

// ---- GBK width --------------------------------------------------------------

// Width of the text in GBK bytes as fixed-width fields count it: 1 per ASCII
// character, 2 per any other character.
std::size_t gbkWidth(std::string_view utf8);

// The longest leading part of the text whose GBK width is at most maxBytes;
// a character is never split.
std::string cutToGbkWidth(std::string_view utf8, std::size_t maxBytes);

// The text followed by as many copies of fill as needed for a GBK width of at
// least minBytes (fill must not be empty; the text is returned unchanged if wide enough).
std::string padToGbkWidth(std::string_view utf8, std::size_t minBytes, std::string_view fill);

// ---- GBK <-> UTF-8 ----------------------------------------------------------

// Decodes bytes written in code page 936 (GBK, with GB18030 two- and four-byte
// sequences as well). Every byte sequence reads: a byte that starts no valid
// character becomes U+FFFD and decoding goes on with the next byte.
std::string gbkToUtf8(std::string_view gbk);

// Encodes UTF-8 text in code page 936. A character without a GBK form is
// written as its GB18030 sequence, so that nothing is lost when this program
// reads the text back. Invalid UTF-8 bytes are written as the GBK form of U+FFFD.
std::string utf8ToGbk(std::string_view utf8);

// The one- or two-byte GBK form of a code point; empty when it has none.
std::string gbkBytesOf(char32_t cp);

// Decodes bytes of a Windows code page (936 GBK, 932, 949, 950, 125x, 874,
// 437, 850, 10000 …); an unknown code page is read as 1252. Invalid bytes
// become U+FFFD.
std::string codePageToUtf8(std::string_view bytes, int codePage);

// Whether a byte starts a two-byte character in the given code page.
bool isLeadByte(unsigned char byte, int codePage);

// Decodes a text file's bytes: UTF-8 when it starts with a byte-order mark
// (the mark is dropped) or is valid UTF-8, otherwise GBK.
std::string textFileToUtf8(std::string_view bytes);

} // namespace tovex
