/*
 * Decodes and encodes UTF-8 by hand, measures and cuts text by its width in GBK bytes, and
 * converts between UTF-8 and legacy code pages. GBK goes through lookup tables filled once, on
 * first use, by asking the system's iconv about every two-byte pair; four-byte GB18030 sequences
 * and the other code pages go to iconv directly. nextCodePoint underlies validation, counting and
 * cutting, and it never throws: a bad byte becomes U+FFFD and decoding resumes one byte later.
 */
#include "platform/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <vector>

namespace tovex {

// ---- UTF-8 -----------------------------------------------------------------

char32_t nextCodePoint(std::string_view s, std::size_t& pos)
{
    // Requires pos < s.size(); every error advances pos by exactly one byte and returns U+FFFD, so
    // the caller resynchronises at the next byte.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // Leads C0 and C1 could only start overlong forms, and leads above F4 only values past
    // 0x10FFFF, so they fall to the error branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1Fu;
        minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0Fu;
        minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07u;
        minimum = 0x10000;
    } else {
        ++pos;
        return kReplacementChar;
    }
    // A sequence cut off by the end of the text is an error, not a read past it.
    if (pos + length > s.size()) {
        ++pos;
        return kReplacementChar;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacementChar;
        }
        // For E4 B8 AD, cp starts at 4, becomes (4 << 6) | 0x38 = 0x138, then (0x138 << 6) | 0x2D
        // = 0x4E2D.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // minimum rejects overlong forms, e.g. E0 80 80 decodes to 0, below 0x800; surrogate halves
    // are refused as well.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementChar;
    }
    pos += length;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp)
{
    // Values that UTF-8 cannot carry are written as U+FFFD rather than as malformed bytes.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string sanitizeUtf8(std::string_view utf8)
{
    // Valid input is copied as it is; otherwise each bad byte is re-encoded as a three-byte
    // U+FFFD, so the result can grow, hence the small reserve margin.
    if (isValidUtf8(utf8))
        return std::string(utf8);
    std::string out;
    out.reserve(utf8.size() + 8);
    for (char32_t c : CodePoints(utf8))
        appendUtf8(out, c);
    return out;
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        if (nextCodePoint(bytes, pos) == kReplacementChar && pos - start != 3)
            return false; // a real U+FFFD is three bytes long; one byte means an error
    }
    return true;
}

std::size_t codePointCount(std::string_view utf8)
{
    std::size_t n = 0;
    // Each undecodable byte counts as one code point, matching how nextCodePoint steps over it.
    for (std::size_t pos = 0; pos < utf8.size(); ++n)
        nextCodePoint(utf8, pos);
    return n;
}

std::string cutToCodePoints(std::string_view utf8, std::size_t maxCodePoints)
{
    std::size_t pos = 0;
    // Stops on code point boundaries, so a sequence is never split; maxCodePoints 0 yields an
    // empty string.
    for (std::size_t n = 0; n < maxCodePoints && pos < utf8.size(); ++n)
        nextCodePoint(utf8, pos);
    return std::string(utf8.substr(0, pos));
}

// ---- GBK width --------------------------------------------------------------

std::size_t gbkWidth(std::string_view utf8)
{
    std::size_t width = 0;
    // ASCII counts one byte and every other code point two, the width of a two-byte GBK character.
    for (char32_t c : CodePoints(utf8))
        width += c < 0x80 ? 1 : 2;
    return width;
}

std::string cutToGbkWidth(std::string_view utf8, std::size_t maxBytes)
{
    std::size_t width = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t next = pos;
        const std::size_t w = nextCodePoint(utf8, next) < 0x80 ? 1 : 2;
        // The character that would pass the limit is dropped whole: "a中" with maxBytes 2 gives
        // "a", since 1 + 2 = 3.
        if (width + w > maxBytes)
            break;
        width += w;
        pos = next;
    }
    return std::string(utf8.substr(0, pos));
}

std::string padToGbkWidth(std::string_view utf8, std::size_t minBytes, std::string_view fill)
{
    std::string out(utf8);
    const std::size_t step = gbkWidth(fill);
    // An empty fill would never advance width, so the text is returned unpadded.
    if (step == 0)
        return out;
    // Only whole fills are added, so a two-wide fill can end one past minBytes: width 3, minBytes
    // 6 and fill "中" stop at 7.
    for (std::size_t width = gbkWidth(utf8); width < minBytes; width += step)
        out += fill;
    return out;
}

// ---- iconv helpers ------------------------------------------------------------

namespace {

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle openIconv(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as (iconv_t)-1; that becomes an empty handle, which callers test
    // before use.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    return IconvHandle(cd);
}

// Converts one complete character with an open descriptor; false when the
// bytes are not one valid character.
bool convertOne(void* cd, std::string_view in, std::string& out)
{
    std::array<char, 16> buffer{};
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    // Resetting the shift state first keeps an earlier character from affecting this one.
    iconv(static_cast<iconv_t>(cd), nullptr, nullptr, nullptr, nullptr);
    const std::size_t r = iconv(static_cast<iconv_t>(cd), &inPtr, &inLeft, &outPtr, &outLeft);
    // Success also requires every input byte to be consumed.
    if (r == static_cast<std::size_t>(-1) || inLeft != 0)
        return false;
    out.assign(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
    return true;
}

char32_t fromUtf32Be(const std::string& b)
{
    // Anything other than exactly four bytes gives 0, the tables' value for no character.
    if (b.size() != 4)
        return 0;
    char32_t cp = 0;
    for (unsigned char c : b)
        cp = (cp << 8) | c;
    return cp;
}

// Two-byte GBK (code page 936) and the GB18030 two-byte extensions, built
// once from the system's converters. decode[(lead-0x81)*191 + trail-0x40]
// holds the code point (0 = none); encode maps BMP code points of the strict
// GBK set back to their bytes (0 = none).
struct GbkTables {
    // 126 lead bytes (0x81 to 0xFE) by 191 trail bytes (0x40 to 0xFE); the slot of trail 0x7F is
    // kept but stays 0. Lead 0x81 with trail 0x40 is index 0, and lead 0xFE with trail 0xFE is 125
    // * 191 + 190 = 24065, the last.
    std::vector<char32_t> decode = std::vector<char32_t>(126 * 191, 0);
    // Indexed by any BMP code point; a stored value below 0x100 stands for a single byte.
    std::vector<std::uint16_t> encode = std::vector<std::uint16_t>(0x10000, 0);

    GbkTables()
    {
        IconvHandle gbk = openIconv("UTF-32BE", "GBK");
        IconvHandle gb18030 = openIconv("UTF-32BE", "GB18030");
        encode[0x20AC] = 0x80; // the euro sign, one byte in code page 936
        std::string out;
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F)
                    continue;
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const std::string_view in(pair, 2);
                char32_t cp = 0;
                bool strict = false;
                // Strict GBK is tried first and GB18030 only fills decode entries GBK lacks, so
                // encode never yields a pair outside strict GBK. If neither converter opens, both
                // tables stay zero apart from the euro sign.
                if (gbk && convertOne(gbk.get(), in, out)) {
                    cp = fromUtf32Be(out);
                    strict = true;
                } else if (gb18030 && convertOne(gb18030.get(), in, out)) {
                    cp = fromUtf32Be(out);
                }
                decode[(lead - 0x81) * 191 + (trail - 0x40)] = cp;
                // The first pair found for a code point is kept, so a character reachable from
                // several pairs encodes to the lowest one.
                if (strict && cp > 0x7F && cp < 0x10000 && encode[cp] == 0)
                    encode[cp] = static_cast<std::uint16_t>(lead << 8 | trail);
            }
        }
    }
};

const GbkTables& gbkTables()
{
    // Built on the first call; the static's initialisation is thread-safe and the tables are only
    // read afterwards.
    static const GbkTables tables;
    return tables;
}

bool isGb18030FourByte(std::string_view s, std::size_t pos)
{
    if (pos + 4 > s.size())
        return false;
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    // Checks only the shape of a four-byte sequence, with bytes two and four ASCII digits; whether
    // it names a character is left to iconv.
    return b(0) >= 0x81 && b(0) <= 0xFE && b(1) >= 0x30 && b(1) <= 0x39 && b(2) >= 0x81 && b(2) <= 0xFE &&
           b(3) >= 0x30 && b(3) <= 0x39;
}

char32_t decodeGb18030FourByte(std::string_view bytes)
{
    // Opens a converter on each call; no converter, a refused sequence or a zero result all give
    // U+FFFD.
    IconvHandle cd = openIconv("UTF-32BE", "GB18030");
    std::string out;
    if (!cd || !convertOne(cd.get(), bytes, out))
        return kReplacementChar;
    const char32_t cp = fromUtf32Be(out);
    return cp == 0 ? kReplacementChar : cp;
}

std::string encodeGb18030(char32_t cp)
{
    std::string utf32;
    // Writes cp as four big-endian bytes, the UTF-32BE input the converter below expects.
    for (int shift = 24; shift >= 0; shift -= 8)
        utf32 += static_cast<char>((cp >> shift) & 0xFF);
    IconvHandle cd = openIconv("GB18030", "UTF-32BE");
    std::string out;
    // Empty when iconv cannot be opened or refuses the character; callers take that as no
    // encoding.
    if (!cd || !convertOne(cd.get(), utf32, out))
        return {};
    return out;
}

const char* iconvName(int codePage)
{
    switch (codePage) {
    case 932: return "CP932";
    case 949: return "CP949";
    case 950: return "CP950";
    case 874: return "CP874";
    case 437: return "CP437";
    case 850: return "CP850";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 10000: return "MACINTOSH";
    // Unlisted code pages are read as CP1252.
    default: return "CP1252";
    }
}

// Decodes with iconv; a byte it refuses becomes U+FFFD and decoding resumes
// at the next byte.
std::string iconvToUtf8(std::string_view bytes, int codePage)
{
    IconvHandle cd = openIconv("UTF-8", iconvName(codePage));
    // If the named converter is missing, CP1252 is tried; without any converter ASCII bytes pass
    // and each other byte becomes U+FFFD.
    if (!cd)
        cd = openIconv("UTF-8", "CP1252");
    std::string out;
    if (!cd) {
        for (unsigned char c : bytes)
            appendUtf8(out, c < 0x80 ? c : kReplacementChar);
        return out;
    }
    std::array<char, 4096> buffer{};
    char* inPtr = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        // iconv stops when the buffer fills or at a byte it cannot take; the converted output is
        // flushed in both cases before the error is looked at.
        const std::size_t r = iconv(static_cast<iconv_t>(cd.get()), &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), static_cast<std::size_t>(outPtr - buffer.data()));
        // E2BIG only means flush and go on; any other error, such as an invalid or truncated
        // sequence, costs one input byte and resets the converter's state.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            appendUtf8(out, kReplacementChar);
            ++inPtr;
            --inLeft;
            iconv(static_cast<iconv_t>(cd.get()), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

} // namespace

// ---- GBK <-> UTF-8 ----------------------------------------------------------

std::string gbkToUtf8(std::string_view gbk)
{
    const GbkTables& t = gbkTables();
    std::string out;
    // Two-byte characters grow to three UTF-8 bytes, so one and a half times the input is
    // reserved.
    out.reserve(gbk.size() + gbk.size() / 2);
    std::size_t pos = 0;
    while (pos < gbk.size()) {
        const unsigned char b = static_cast<unsigned char>(gbk[pos]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++pos;
        } else if (b == 0x80) {
            appendUtf8(out, 0x20AC);
            ++pos;
        } else if (isGb18030FourByte(gbk, pos)) {
            appendUtf8(out, decodeGb18030FourByte(gbk.substr(pos, 4)));
            pos += 4;
        } else {
            // A lead byte at the very end gets trail 0, which fails the range test and becomes
            // U+FFFD; so do lead 0xFF and any pair the table maps to 0, each consuming one byte so
            // the next byte is tried as a new start.
            const unsigned char trail = pos + 1 < gbk.size() ? static_cast<unsigned char>(gbk[pos + 1]) : 0;
            const char32_t cp = b <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F
                                    ? t.decode[(b - 0x81u) * 191u + (trail - 0x40u)]
                                    : 0;
            if (cp != 0) {
                appendUtf8(out, cp);
                pos += 2;
            } else {
                appendUtf8(out, kReplacementChar);
                ++pos;
            }
        }
    }
    return out;
}

std::string gbkBytesOf(char32_t cp)
{
    if (cp < 0x80)
        return std::string(1, static_cast<char>(cp));
    // Supplementary code points have no two-byte form and get an empty result.
    if (cp >= 0x10000)
        return {};
    const std::uint16_t code = gbkTables().encode[cp];
    if (code == 0)
        return {};
    // Only the euro sign's entry is a single byte.
    if (code < 0x100)
        return std::string(1, static_cast<char>(code));
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::string utf8ToGbk(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    // Each code point tries strict GBK, then iconv's GB18030, then a question mark; invalid UTF-8
    // bytes arrive as U+FFFD and go through the same chain.
    for (char32_t c : CodePoints(utf8)) {
        std::string bytes = gbkBytesOf(c);
        if (bytes.empty())
            bytes = encodeGb18030(c);
        if (bytes.empty())
            bytes = gbkBytesOf(U'?');
        out += bytes;
    }
    return out;
}

std::string codePageToUtf8(std::string_view bytes, int codePage)
{
    // Pure ASCII is returned unchanged whatever the code page.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(bytes);
    // 936 and 54936 share the table decoder, which also reads four-byte GB18030 forms; 65001 is
    // UTF-8 and only needs bad bytes replaced.
    if (codePage == 936 || codePage == 54936)
        return gbkToUtf8(bytes);
    if (codePage == 65001)
        return sanitizeUtf8(bytes);
    return iconvToUtf8(bytes, codePage);
}

bool isLeadByte(unsigned char byte, int codePage)
{
    // Only the double-byte code pages 932, 936, 949 and 950 have lead bytes; every other code page
    // reports false.
    switch (codePage) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    default: return false;
    }
}

std::string textFileToUtf8(std::string_view bytes)
{
    // A UTF-8 byte order mark is dropped and the rest cleaned; without one, bytes that are valid
    // UTF-8 are kept as they are and anything else is read as GBK.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return sanitizeUtf8(bytes.substr(3));
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return gbkToUtf8(bytes);
}

} // namespace tovex
