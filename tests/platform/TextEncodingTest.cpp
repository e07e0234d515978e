/*
 * Tests the text helpers of TextEncoding.h against tables of bytes and expected results. The
 * helpers covered are UTF-8 iteration with replacement of bad bytes, appending, cutting by code
 * points or by GBK display width, padding, decoding and encoding GBK (code page 936), other
 * Windows code pages, and choosing between UTF-8 and GBK for a text file. Each table row carries a
 * name that is streamed into the failure message, so a failing row says which case broke.
 */
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>
#include <vector>

using namespace tovex;

namespace {

// Drains the CodePoints range into a vector so a whole decode can be compared with an expected
// table in one EXPECT_EQ.
std::vector<char32_t> codePoints(std::string_view s)
{
    std::vector<char32_t> out;
    for (char32_t c : CodePoints(s))
        out.push_back(c);
    return out;
}

} // namespace

// The expected tables show the replacement rule: each byte that cannot start or continue a valid
// sequence gives one U+FFFD. A three-byte lead with only one continuation gives two, the
// over-range four-byte sequence gives four, and a byte after a broken sequence, such as 'z', is
// still read as itself.
TEST(Utf8, IteratesCodePointsAndReplacesInvalidSequences)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<char32_t> expected;
    };
    const std::vector<Case> cases = {
        {"ascii and CJK", "a甲\xF0\x9F\x98\x80", {U'a', U'甲', 0x1F600}},
        {"lone continuation", "\x80z", {0xFFFD, U'z'}},
        {"truncated 3-byte at end", "x\xE7\x94", {U'x', 0xFFFD, 0xFFFD}},
        {"truncated before ASCII", "\xE7\x94z", {0xFFFD, 0xFFFD, U'z'}},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"overlong 3-byte", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
        {"byte FF", "\xFF", {0xFFFD}},
        {"real U+FFFD", "\xEF\xBF\xBD", {0xFFFD}},
        {"NUL kept", std::string("a\0b", 3), {U'a', 0, U'b'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codePoints(c.bytes), c.expected) << c.name;
        // codePointCount must agree with the iteration, replacements included, so both are checked
        // against the same expected size.
        EXPECT_EQ(codePointCount(c.bytes), c.expected.size()) << c.name;
    }
    // A correctly encoded U+FFFD is valid text; only malformed bytes make isValidUtf8 false.
    EXPECT_TRUE(isValidUtf8("甲\xEF\xBF\xBD"));
    EXPECT_FALSE(isValidUtf8("\xE7\x94"));
    // sanitizeUtf8 swaps only the bad byte for the three-byte encoding of U+FFFD and leaves its
    // neighbours as they were.
    EXPECT_EQ(sanitizeUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(Utf8, AppendRejectsSurrogatesAndOutOfRange)
{
    std::string s;
    // A surrogate and a value past U+10FFFF are each written as U+FFFD, while U+10FFFF itself
    // becomes a four-byte sequence, as the expected string shows.
    appendUtf8(s, 0xD800);
    appendUtf8(s, 0x110000);
    appendUtf8(s, 0x10FFFF);
    EXPECT_EQ(s, "\xEF\xBF\xBD\xEF\xBF\xBD\xF4\x8F\xBF\xBF");
}

// The count is in code points, not bytes: a count above the length returns the whole text, zero
// returns empty, and a four-byte character counts as one.
TEST(Utf8, CutsWithoutSplittingCharacters)
{
    EXPECT_EQ(cutToCodePoints("张三丰abc", 2), "张三");
    EXPECT_EQ(cutToCodePoints("张三", 10), "张三");
    EXPECT_EQ(cutToCodePoints("张三", 0), "");
    EXPECT_EQ(cutToCodePoints("\xF0\x9F\x98\x80x", 1), "\xF0\x9F\x98\x80");
}

TEST(GbkWidth, CountsOnePerAsciiTwoPerOther)
{
    // Worked width: "甲a" is 2 for the non-ASCII character plus 1 for 'a', giving 3.
    EXPECT_EQ(gbkWidth(""), 0u);
    EXPECT_EQ(gbkWidth("ab"), 2u);
    EXPECT_EQ(gbkWidth("甲a"), 3u);
    EXPECT_EQ(gbkWidth("\xF0\x9F\x98\x80"), 2u); // outside GBK still counts 2
    EXPECT_EQ(gbkWidth("\xFF"), 2u);             // an invalid byte reads as U+FFFD

    struct Cut {
        const char* text;
        std::size_t width;
        const char* expected;
    };
    // cutToGbkWidth keeps the longest prefix whose width stays within the limit and never halves a
    // wide character. Width 3 on "张三abc" keeps only "张" (2), since "张三" would be 4, and width 1
    // before a wide character gives empty.
    for (const Cut& c : std::vector<Cut>{{"张三abc", 4, "张三"},
                                          {"张三abc", 3, "张"},
                                          {"a张三", 2, "a"},
                                          {"a张三", 3, "a张"},
                                          {"abc", 8, "abc"},
                                          {"张", 1, ""}})
        EXPECT_EQ(cutToGbkWidth(c.text, c.width), c.expected) << c.text << " " << c.width;

    // Padding appends whole fills until the target is reached: "二、五" is 6 wide, so three
    // full-width spaces of width 2 make 12. "1" plus three single spaces makes 4, and a text
    // already wider than the target is returned unchanged.
    EXPECT_EQ(padToGbkWidth("二、五", 12, "　"), "二、五　　　");
    EXPECT_EQ(padToGbkWidth("1", 4, " "), "1   ");
    EXPECT_EQ(padToGbkWidth("很长的一段文字", 4, "　"), "很长的一段文字");
    EXPECT_EQ(padToGbkWidth("a", 3, "　"), "a　"); // at least: may overshoot by one fill
}

// When a lead byte has no valid trail, it becomes U+FFFD and the following byte is read again on
// its own, so the space and the 0x7F after it survive. A lead at the very end gives a single
// U+FFFD.
TEST(Gbk, DecodesCodePage936)
{
    struct Case {
        const char* name;
        std::string gbk;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"ascii", "abc 123", "abc 123"},
        {"GB2312", "\xBC\xD7\xD7\xD3", "甲子"},
        {"GBK extension with 0x40 trail", "\x81\x40", "丂"},
        {"trail is backslash", "\x81\x5C", "乗"},
        {"euro single byte", "\x80", "€"},
        {"user-defined area", "\xAA\xA1", "\xEE\x80\x80"},
        {"GB18030 four-byte", "\x95\x32\x82\x36", "\xF0\xA0\x80\x80"}, // U+20000
        {"lone lead at end", "a\xB0", "a\xEF\xBF\xBD"},
        {"lead with bad trail", "\xB0\x20z", "\xEF\xBF\xBD z"},
        {"FF byte", "\xFF" "a", "\xEF\xBF\xBD" "a"},
        {"lead then 0x7F", "\x81\x7F", "\xEF\xBF\xBD\x7F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8) << c.name;
}

TEST(Gbk, EncodesAndRoundTrips)
{
    // Encoding is the inverse of the decoding table above: two-byte forms for the CJK characters,
    // ASCII kept, and the euro sign as one byte.
    EXPECT_EQ(utf8ToGbk("甲子abc"), "\xBC\xD7\xD7\xD3" "abc");
    EXPECT_EQ(utf8ToGbk("€"), "\x80");
    EXPECT_EQ(gbkBytesOf(U'甲'), "\xBC\xD7");
    EXPECT_EQ(gbkBytesOf(U'A'), "A");
    // gbkBytesOf returns an empty string for any code point that has no GBK form.
    EXPECT_EQ(gbkBytesOf(0x20000), "");    // outside GBK
    EXPECT_EQ(gbkBytesOf(0x1F600), "");
    EXPECT_EQ(gbkBytesOf(0x0E01), "");     // Thai letter: no GBK form
    // These texts include characters for which gbkBytesOf returns nothing. The round trip
    // therefore requires utf8ToGbk to write them in some form that gbkToUtf8 turns back into the
    // same text.
    for (const char* text : {"朗岳星衡命谱　【１岁】", "\xF0\xA0\x80\x80 and \xF0\x9F\x98\x80", "ก", "丂乗"}) {
        const std::string gbk = utf8ToGbk(text);
        EXPECT_EQ(gbkToUtf8(gbk), text) << text;
    }
}

TEST(Gbk, EveryByteSequenceDecodesToValidUtf8)
{
    std::string all;
    // Pairs every first byte with trail bytes at the edges of the trail ranges and just outside
    // them, 256 × 9 pairs in all. Whatever the decoder does with the bad pairs, its output must be
    // well-formed UTF-8.
    for (int a = 0; a < 256; ++a)
        for (int b : {0x00, 0x30, 0x40, 0x5C, 0x7F, 0x80, 0xA1, 0xFE, 0xFF}) {
            all += static_cast<char>(a);
            all += static_cast<char>(b);
        }
    EXPECT_TRUE(isValidUtf8(gbkToUtf8(all)));
}

TEST(CodePages, DecodesOtherWindowsCodePages)
{
    EXPECT_EQ(codePageToUtf8("caf\xE9", 1252), "café");
    EXPECT_EQ(codePageToUtf8("\xC0", 1251), "А");
    EXPECT_EQ(codePageToUtf8("\x82\xA0", 932), "あ");
    EXPECT_EQ(codePageToUtf8("\xA4\x40", 950), "一");
    EXPECT_EQ(codePageToUtf8("\x82", 932), "\xEF\xBF\xBD"); // truncated pair
    EXPECT_EQ(codePageToUtf8("\xBC\xD7", 936), "甲");
    EXPECT_EQ(codePageToUtf8("x\xE9", 99999), "xé"); // unknown reads as 1252
    // Lead bytes depend on the code page: the same byte starts a pair in 936 but not in 1252.
    EXPECT_TRUE(isLeadByte(0xBC, 936));
    EXPECT_FALSE(isLeadByte(0xBC, 1252));
    EXPECT_FALSE(isLeadByte(0xA0, 932));
}

TEST(TextFiles, PicksUtf8OrGbk)
{
    // A UTF-8 byte-order mark is dropped, valid UTF-8 is kept as it is, and bytes that are not
    // valid UTF-8 are read as GBK.
    EXPECT_EQ(textFileToUtf8("\xEF\xBB\xBF甲"), "甲");
    EXPECT_EQ(textFileToUtf8("甲子"), "甲子");
    EXPECT_EQ(textFileToUtf8("\xBC\xD7\xD7\xD3"), "甲子");
}
