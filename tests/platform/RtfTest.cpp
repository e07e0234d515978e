/*
 * Tests the RTF reader and writer: round trips of whole documents, the writer's exact code page
 * 936 output, and the reader on a word-processor fixture, on Unicode and code-page escapes, on
 * formatting controls and on damaged input. describe flattens a document to one line per
 * paragraph, with alignment, indents and each run's attributes, so a failed comparison shows which
 * attribute differs.
 */
#include "platform/FileIO.h"
#include "platform/Rtf.h"

#include <gtest/gtest.h>

using namespace tovex;

namespace {

CharFormat fmt(std::string font, double size, Color color, bool bold = false, bool italic = false,
               bool underline = false)
{
    return {std::move(font), size, color, bold, italic, underline};
}

// Text is added through addText, so adjacent runs in equal formats merge just as they do in
// documents the reader builds.
Paragraph para(std::vector<Run> runs, Align align = Align::Left, double firstIndent = 0, double leftIndent = 0)
{
    Paragraph p;
    p.align = align;
    p.firstIndentPt = firstIndent;
    p.leftIndentPt = leftIndent;
    for (const Run& r : runs)
        p.addText(r.text, r.format);
    return p;
}

// A parse failure is recorded with the reader's error, and the possibly partial document is still
// returned.
RichDoc read(std::string_view rtf)
{
    RichDoc doc;
    std::string error;
    EXPECT_TRUE(readRtf(rtf, doc, error)) << error;
    return doc;
}

std::string describe(const RichDoc& doc)
{
    std::string s;
    for (const Paragraph& p : doc.paragraphs) {
        s += "[" + std::to_string(static_cast<int>(p.align)) + " fi" + std::to_string(p.firstIndentPt) + " li" +
             std::to_string(p.leftIndentPt) + "]";
        for (const Run& r : p.runs)
            s += "{" + r.format.font + " " + std::to_string(r.format.pointSize) + " #" +
                 std::to_string(r.format.color.toBgr()) + (r.format.bold ? " b" : "") + (r.format.italic ? " i" : "") +
                 (r.format.underline ? " u" : "") + " '" + r.text + "'}";
        s += "\n";
    }
    return s;
}

// Red is in the low byte, so 0x008000 is green 128 with red and blue at 0.
const Color kGreen = Color::fromBgr(0x008000);
const Color kDarkGreen{0, 100, 0};

} // namespace

TEST(Rtf, RoundTripKeepsTextAndAttributes)
{
    struct Case {
        const char* name;
        RichDoc doc;
    };
    const CharFormat song = fmt("宋体", 12, kBlack);
    std::vector<Case> cases = {
        {"empty document", {}},
        {"CJK with formats",
         {{para({{"命主姓名:张三  出生地:", song},
                 {"天数:25，地数:30", fmt("宋体", 10, kBlue, true)},
                 {"乾造　", fmt("黑体", 14, kRed, false, true, true)},
                 {"Latin text", fmt("Arial", 9, kDarkGreen)}})}}},
        {"outside GBK", {{para({{"𠀀 😀 ก € ‰ ß é", song}, {"𠀀", fmt("Noto Serif CJK SC", 10.5, kBlue)}})}}},
        {"braces, backslashes, control words as text",
         {{para({{"{a} \\b \\par {\\rtf1 \\'41 \\u20013?", song}, {"x", fmt("My;Font{}\\", 12, kBlack)}})}}},
        {"empty paragraphs", {{para({{"A", song}}), para({}), para({}), para({{"B", song}}), para({})}}},
        {"line breaks and tabs in a paragraph", {{para({{"一\n二\n\n三\t四\n", song}})}}},
        {"alignment and indents",
         {{para({{"centre", song}}, Align::Center, 21),
           para({{"right", song}}, Align::Right, 0, 10.5),
           para({{"hanging", song}}, Align::Left, -12, 24),
           para({{"leftpos 500", song}}, Align::Left, 500)}}},
        {"sizes and empty font name",
         {{para({{"a", fmt("宋体", 10.5, kBlack)}, {"b", fmt("宋体", 72, kBlack)}, {"c", fmt("", 9, kGreen)}})}}},
    };
    for (const Case& c : cases) {
        const std::string rtf = writeRtf(c.doc);
        // Every output byte is ASCII, so all text beyond ASCII has to go out as escapes.
        for (unsigned char byte : rtf)
            ASSERT_LT(byte, 0x80) << c.name;
        // describe is compared first so that a mismatch prints readably; the direct comparison
        // then catches anything describe leaves out.
        EXPECT_EQ(describe(read(rtf)), describe(c.doc)) << c.name << "\n" << rtf;
        EXPECT_EQ(read(rtf), c.doc) << c.name;
    }
}

TEST(Rtf, WriterUsesCodePage936AndUnicodeEscapes)
{
    RichDoc doc;
    doc.paragraphs.push_back(para({{"甲𠀀", fmt("宋体", 10.5, kBlue, true)}}, Align::Center, 21));
    const std::string rtf = writeRtf(doc);
    EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi\\ansicpg936\\deff0"));
    EXPECT_NE(rtf.find("{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\colortbl ;\\red0\\green0\\blue255;}"), std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\qc\\fi420{\\f0\\fs21\\cf1\\b \\'bc\\'d7\\u-10176?\\u-9216?}\\par"), std::string::npos);
}

TEST(Rtf, ReadsCodePage936FixtureOfWindowsWordProcessors)
{
    std::string bytes;
    std::string error;
    ASSERT_TRUE(readFileBytes(TOVEX_TEST_DATA "/platform/cp936-sample.rtf", bytes, error)) << error;
    const RichDoc doc = read(bytes);
    RichDoc expected;
    // The line break inside paragraph two starts the text of its last run; "{x}\" in the last
    // paragraph reads as literal text.
    expected.paragraphs = {
        para({{"命主姓名：张三", fmt("宋体", 16, kRed, true)}}, Align::Center),
        para({{"公历：1980年", fmt("宋体", 12, kBlue)},
              {"五月", fmt("宋体", 12, kBlue, false, true)},
              {"十二日", fmt("宋体", 12, kBlue, false, false, true)},
              {"\n第二行", fmt("宋体", 12, kBlue)}},
             Align::Left, 21),
        para({{"甲子", fmt("黑体", 10.5, kGreen)},
              {"ABC", fmt("Arial", 10.5, kBlue)},
              {"𠀀丂乗", fmt("宋体", 12, kBlue)}}),
        para({{"右对齐链接\t{x}\\", fmt("宋体", 9, kBlack)}}, Align::Right),
    };
    EXPECT_EQ(describe(doc), describe(expected));
}

TEST(Rtf, ReadsUnicodeEscapesAndCodePages)
{
    struct Case {
        const char* rtf;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"{\\rtf1 \\u20013?x}", "中x"},
        {"{\\rtf1\\uc2 \\u20013\\'d6\\'d0x}", "中x"},
        {"{\\rtf1\\uc0 \\u20013 x}", "中x"},
        {"{\\rtf1{\\uc3 \\u20013 ab}c}", "中c"},          // a group end stops the skipping
        {"{\\rtf1 \\u-10176?\\u-9216?}", "𠀀"},
        {"{\\rtf1 \\u-10176?a}", "\xEF\xBF\xBD" "a"},     // high surrogate without its pair
        {"{\\rtf1 \\u-9216?a}", "\xEF\xBF\xBD" "a"},      // low surrogate alone
        {"{\\rtf1\\ansi\\ansicpg936 \\'D6\\'d0\\'b9\\'fa}", "中国"},
        {"{\\rtf1\\ansi\\ansicpg936 \\'81@\\'81\\\\}", "丂乗"}, // trail bytes written as text
        {"{\\rtf1\\ansi caf\\'e9}", "café"},
        {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset128 MS;}}\\f0 \\'e9\\f1 \\'82\\'a0}",
         "éあ"},
        {"{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset1 X;}}\\f0 \\'d6\\'d0}", "中"}, // charset 1: document's
        {"{\\rtf1 a\\~b\\-c\\_d\\emdash\\lquote x\\rquote}", "a\xC2\xA0" "bc-d—‘x’"},
        {"{\\rtf1 a\\tab b\\line c\\cell d}", "a\tb\nc\td"},
        {"{\\rtf1 a\\\nb\\par c}", "a\nb\nc"},
        {"{\\rtf1 a\\bin3 {}}b}", "ab"},
        {"{\\rtf1 {\\*\\unknown skip {nested}}{\\pict abc}{\\stylesheet s}{\\info{\\title t}}{\\header h}shown}",
         "shown"},
        {"{\\rtf1 {\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", "link"},
        {"  \r\n{\\rtf1 lead}", "lead"},
        {"\xEF\xBB\xBF{\\rtf1 bom}", "bom"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.rtf).plainText(), c.text) << c.rtf;
}

TEST(Rtf, ReadsFormattingControls)
{
    const RichDoc doc = read("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;}\\fs40\\cf1\\b\\i\\ul a\\b0\\i0\\ul0 b"
                             "{\\b c}\\uldb d\\ulnone e\\plain f\\cf7 g\\fs0 h\\pard\\qr\\li200\\fi-100 i\\par}");
    RichDoc expected;
    expected.paragraphs = {para({{"a", fmt("", 20, kRed, true, true, true)},
                                 {"b", fmt("", 20, kRed)},
                                 {"c", fmt("", 20, kRed, true)},
                                 {"d", fmt("", 20, kRed, false, false, true)},
                                 {"e", fmt("", 20, kRed)},
                                 {"fghi", fmt("", 12, kBlack)}},
                                Align::Right, -5, 10)};
    EXPECT_EQ(describe(doc), describe(expected));
}

TEST(Rtf, MalformedInputNeverFailsOrGrows)
{
    struct Case {
        const char* name;
        std::string rtf;
        std::string text; // expected plain text
    };
    const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "deep" + std::string(100000, '}') + "after}";
    const std::string open = "{\\rtf1 x" + std::string(100000, '{') + "y";
    std::string junk = "{\\rtf1 ";
    // The junk bytes come from a fixed formula, so every run tests the same input.
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 131 + 7) % 256);
    const std::vector<Case> cases = {
        {"unterminated", "{\\rtf1 abc", "abc"},
        {"extra closing", "{\\rtf1 a}}}b", "a"},
        {"unclosed groups", "{\\rtf1 {{{{x", "x"},
        {"deep nesting is skipped beyond the cap", deep, "after"},
        {"deep unclosed", open, "x"},
        {"truncated hex", "{\\rtf1 a\\'4", "a"},
        {"bad hex", "{\\rtf1 a\\'zz b}", "azz b"},
        {"lead byte at end", "{\\rtf1\\ansicpg936 a\\'b0}", "a\xEF\xBF\xBD"},
        {"lead split by a control word", "{\\rtf1\\ansicpg936 \\'b0\\b\\'a1}", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"huge numbers", "{\\rtf1\\fs99999999999999999999 x\\fi-99999999999999 y\\u99999999999 z\\uc999999999 w}",
         "xy\xEF\xBF\xBDw"},
        {"bin beyond the end", "{\\rtf1 a\\bin99999999999 bcd}", "a"},
        {"negative bin", "{\\rtf1 a\\bin-5 b}", "ab"},
        {"backslash at end", "{\\rtf1 a\\", "a"},
        {"long control word", "{\\rtf1 a\\" + std::string(5000, 'x') + " b}", "ab"},
        {"colour and font out of range", "{\\rtf1\\cf99\\f12345 x}", "x"},
        {"NUL bytes", std::string("{\\rtf1 a\0b}", 11), "ab"},
    };
    for (const Case& c : cases) {
        const RichDoc doc = read(c.rtf);
        EXPECT_EQ(doc.plainText(), c.text) << c.name;
    }
    const RichDoc big = read("{\\rtf1 " + std::string(50000, 'x') + "\\fs99999999 y}");
    ASSERT_EQ(big.paragraphs.size(), 1u);
    // An oversized \fs is clamped to 1638 pt rather than refused or wrapped.
    EXPECT_EQ(big.paragraphs[0].runs.back().format.pointSize, 1638);
    const RichDoc fromJunk = read(junk);
    // The plain text may be at most three times the input's length, which bounds the growth from
    // bytes turned into three-byte replacement sequences.
    EXPECT_LE(fromJunk.plainText().size(), junk.size() * 3);

    RichDoc doc;
    std::string error;
    // Text that is not RTF is refused with an error, and so is empty input.
    EXPECT_FALSE(readRtf("plain text", doc, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(readRtf("", doc, error));
}
