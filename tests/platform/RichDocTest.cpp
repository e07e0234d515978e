/*
 * Tests the rich-document model and its I/O: colour conversion, cleanup of paragraph text,
 * positions and search, ReportWriter's attribute state, HTML and plain-text export, and loading
 * and saving RTF, text and HTML files. Positions count code points, with one newline between
 * paragraphs.
 */
#include "platform/DocExport.h"
#include "platform/FileIO.h"
#include "platform/ReportWriter.h"
#include "platform/RichDocFile.h"
#include "platform/TextEncoding.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tovex;

TEST(Color, ConvertsWindowsColourIntegers)
{
    // Red is in the low byte, so 0xFF0000 is blue and 255 is red; toBgr turns {0x12, 0x34, 0x56}
    // back into 0x563412.
    EXPECT_EQ(Color::fromBgr(0xFF0000), (Color{0, 0, 255})); // blue in the report formats
    EXPECT_EQ(Color::fromBgr(255), (Color{255, 0, 0}));      // red
    EXPECT_EQ(Color::fromBgr(16777215), (Color{255, 255, 255}));
    EXPECT_EQ((Color{0x12, 0x34, 0x56}).toBgr(), 0x563412u);
    EXPECT_EQ(Color::fromBgr(0xFF123456).toBgr(), 0x123456u); // the high byte is not a colour
}

TEST(RichDoc, ParagraphsMergeRunsAndCleanText)
{
    Paragraph p;
    CharFormat f;
    // CRLF and lone CR become "\n", bytes 0x01 and 0x7F are dropped, and empty text adds nothing.
    // Text in the same format joins the previous run, so only the bold text starts a second run,
    // and its invalid byte 0xFF becomes the UTF-8 replacement sequence.
    p.addText("a\r\nb", f);
    p.addText("\rc\x01\x7F", f);
    p.addText("", f);
    CharFormat bold = f;
    bold.bold = true;
    p.addText("d\xFF", bold);
    ASSERT_EQ(p.runs.size(), 2u);
    EXPECT_EQ(p.runs[0].text, "a\nb\nc");
    EXPECT_EQ(p.runs[1].text, "d\xEF\xBF\xBD");
}

TEST(RichDoc, PlainTextPositionsAndSearch)
{
    const RichDoc doc = RichDoc::fromPlainText("第一段\r\n【1岁流年】\r【12岁\n\n末", CharFormat());
    ASSERT_EQ(doc.paragraphs.size(), 5u);
    EXPECT_TRUE(doc.paragraphs[3].runs.empty());
    EXPECT_EQ(doc.plainText(), "第一段\n【1岁流年】\n【12岁\n\n末");
    // "第一段" counts 3 and the break counts 1, so "【1岁" starts at 4; the text totals 18, so a search
    // from 18 finds nothing.
    EXPECT_EQ(doc.textLength(), 18u);
    EXPECT_EQ(doc.find("【1岁"), 4);
    EXPECT_EQ(doc.find("【12岁"), 11);
    EXPECT_EQ(doc.find("【1岁", 5), -1);
    EXPECT_EQ(doc.find("末", 17), 17);
    EXPECT_EQ(doc.find("末", 18), -1);
    EXPECT_EQ(doc.find("x"), -1);
    EXPECT_TRUE(RichDoc::fromPlainText("", CharFormat()).empty());
    // A final line break gives a second, empty paragraph, while empty text gives no paragraph at
    // all.
    EXPECT_EQ(RichDoc::fromPlainText("a\n", CharFormat()).paragraphs.size(), 2u);
}

namespace {

// Records each listener call, so the test can count clears and every paragraph added, including
// the one that clear discards.
struct CountingListener : ReportWriter::Listener {
    int clears = 0;
    std::vector<std::string> added;
    void cleared() override { ++clears; }
    void paragraphAdded(const Paragraph& p) override { added.push_back(p.plainText()); }
};

} // namespace

TEST(ReportWriter, WritesParagraphsWithTheAttributesInForce)
{
    ReportWriter w;
    CountingListener listener;
    w.setListener(&listener);
    w.setPaneFormat({"宋体", 14, kBlack, true, false, false});
    // The pane format keeps the font and size but not the bold style passed in.
    EXPECT_FALSE(w.paneFormat().bold); // the pane's font without style

    w.addParagraph("运算中..............");
    w.clear();
    EXPECT_TRUE(w.doc().empty());
    w.setDefaultFormat(w.paneFormat());
    w.setFirstIndent(20);
    w.addParagraph("命主姓名:某人\r\n公历：2024年");
    // Attributes stay in force until changed: 0xff0000 is blue, the size becomes 14 - 2 = 12, and
    // bold applies to the following paragraphs.
    w.setColorBgr(0xff0000);
    w.setSize(w.defaultFormat().pointSize - 2);
    w.setStyle(true);
    w.addParagraph("先天卦注解：");
    w.setAlignment(Align::Center);
    w.setColor(kRed);
    w.addParagraph("【1岁流年】");

    const RichDoc& doc = w.doc();
    ASSERT_EQ(doc.paragraphs.size(), 3u);
    EXPECT_EQ(doc.paragraphs[0].plainText(), "命主姓名:某人\n公历：2024年");
    EXPECT_EQ(doc.paragraphs[0].firstIndentPt, 20);
    EXPECT_EQ(doc.paragraphs[0].runs[0].format, (CharFormat{"宋体", 14, kBlack}));
    EXPECT_EQ(doc.paragraphs[1].runs[0].format, (CharFormat{"宋体", 12, kBlue, true}));
    EXPECT_EQ(doc.paragraphs[2].align, Align::Center);
    EXPECT_EQ(doc.paragraphs[2].runs[0].format.color, kRed);
    EXPECT_EQ(w.find("【1岁"), 24);
    // Paragraph 0 is 7 + 1 + 8 = 16 long; adding 1 separator, 6 for "先天卦注解：" and 1 more puts "【1岁"
    // at 24, and its 6 characters make 30.
    EXPECT_EQ(w.textLength(), 30u);

    EXPECT_EQ(listener.clears, 1);
    // Four paragraphs were added: the progress line before clear, plus the three report
    // paragraphs.
    EXPECT_EQ(listener.added.size(), 4u);

    w.clear(); // a new report starts from the defaults, left-aligned, without indent
    w.addParagraph("x");
    EXPECT_EQ(w.doc().paragraphs[0].align, Align::Left);
    EXPECT_EQ(w.doc().paragraphs[0].firstIndentPt, 0);
    EXPECT_EQ(w.doc().paragraphs[0].runs[0].format, w.paneFormat());
}

TEST(DocExport, HtmlPageIsEscapedAndStyled)
{
    RichDoc doc;
    Paragraph p;
    p.align = Align::Center;
    p.firstIndentPt = 21;
    p.addText("<b>&\"甲'\n二", {"O'Brien \"Sans\"", 10.5, kBlue, true, true, true});
    doc.paragraphs.push_back(p);
    doc.paragraphs.push_back(Paragraph());
    const std::string html = toHtml(doc, "a<b");
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("<title>a&lt;b</title>"), std::string::npos);
    EXPECT_NE(html.find("<p style=\"margin:0;text-align:center;text-indent:21pt;\">"), std::string::npos);
    // The font name goes into a CSS string in single quotes with its apostrophe backslash-escaped,
    // and the whole is then HTML-escaped for the attribute.
    EXPECT_NE(html.find("font-family:&#39;O\\&#39;Brien &quot;Sans&quot;&#39;;font-size:10.5pt;color:#0000ff;"
                        "font-weight:bold;font-style:italic;text-decoration:underline;"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find(">&lt;b&gt;&amp;&quot;甲&#39;<br>二</span>"), std::string::npos);
    EXPECT_NE(html.find("<p style=\"margin:0;\"><br></p>"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_TRUE(isValidUtf8(html));

    // Every paragraph ends with "\n", so the empty last paragraph adds the second "\n", and an
    // empty document gives nothing.
    EXPECT_EQ(toPlainTextFile(doc), "<b>&\"甲'\n二\n\n");
    EXPECT_EQ(toPlainTextFile(RichDoc()), "");
}

TEST(RichDocFile, LoadsRtfOrPlainTextAndSavesEachFormat)
{
    const fs::path dir = fs::temp_directory_path() / ("tovex-richdoc-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    const CharFormat plain{"宋体", 15, kBlack};

    ASSERT_TRUE(writeFileAtomic(dir / "gbk.txt", utf8ToGbk("第一行\r\n第二行"), error));
    RichDoc doc;
    ASSERT_TRUE(loadRichDoc(dir / "gbk.txt", plain, doc, error)) << error;
    EXPECT_EQ(doc, RichDoc::fromPlainText("第一行\n第二行", plain));

    RichDoc styled = RichDoc::fromPlainText("评语 {1}\n二", {"黑体", 11, kRed, true});
    ASSERT_TRUE(saveRtf(dir / "c.rtf", styled, error)) << error;
    ASSERT_TRUE(loadRichDoc(dir / "c.rtf", plain, doc, error)) << error;
    EXPECT_EQ(doc, styled);

    ASSERT_TRUE(savePlainText(dir / "c.txt", styled, error));
    ASSERT_TRUE(loadRichDoc(dir / "c.txt", plain, doc, error));
    // Saving as text ends the last line with "\n", so the reloaded document gains an empty last
    // paragraph.
    EXPECT_EQ(doc.plainText(), "评语 {1}\n二\n");

    ASSERT_TRUE(saveHtml(dir / "c.html", styled, error));
    std::string html;
    ASSERT_TRUE(readFileBytes(dir / "c.html", html, error));
    // The HTML title is the file name without its extension.
    EXPECT_NE(html.find("<title>c</title>"), std::string::npos);

    EXPECT_FALSE(loadRichDoc(dir / "missing.rtf", plain, doc, error));
    EXPECT_NE(error.find("missing.rtf"), std::string::npos);
    EXPECT_FALSE(saveRtf(dir / "no" / "x.rtf", styled, error));
    fs::remove_all(dir);
}
