/*
 * Tests conversion between RichDoc and QTextDocument with richDocToQt and richDocFromQt, directly
 * and after an RTF write and read. It also tests QtReportMirror, which, set as a ReportWriter's
 * listener, keeps a QTextDocument in step with the writer's document.
 */
#include "platform/Rtf.h"
#include "widgets/RichDocQt.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace tovex;

namespace {

// Covers a first-line indent, two runs with different fonts and flags, an empty paragraph, and
// right alignment with a left indent. The last text has a character outside the basic plane, a tab
// and braces.
RichDoc sample()
{
    RichDoc doc;
    Paragraph a;
    a.firstIndentPt = 21;
    a.addText("命主姓名:张三\n公历：", {"宋体", 12, kBlack});
    a.addText("天数:25", {"黑体", 10.5, kBlue, true, true, true});
    Paragraph empty;
    Paragraph c;
    c.align = Align::Right;
    c.leftIndentPt = 7.5;
    c.addText("𠀀\t{}", {"Arial", 9, Color{0, 100, 0}});
    doc.paragraphs = {a, empty, c};
    return doc;
}

} // namespace

TEST(RichDocQt, RoundTripThroughQtDocumentKeepsTextAndAttributes)
{
    QTextDocument qt;
    richDocToQt(sample(), qt);
    EXPECT_EQ(qt.blockCount(), 3);
    EXPECT_EQ(richDocFromQt(qt), sample());

    RichDoc fromRtf;
    std::string error;
    ASSERT_TRUE(readRtf(writeRtf(sample()), fromRtf, error));
    richDocToQt(fromRtf, qt);
    EXPECT_EQ(richDocFromQt(qt), sample());

    // An empty RichDoc leaves the QTextDocument empty, so richDocToQt replaces what was there
    // before.
    richDocToQt(RichDoc(), qt);
    EXPECT_TRUE(qt.isEmpty());
    EXPECT_TRUE(richDocFromQt(qt).empty());
}

TEST(RichDocQt, MirrorFollowsTheReportWriter)
{
    QTextDocument qt;
    QtReportMirror mirror(qt);
    ReportWriter w;
    w.setListener(&mirror);
    w.addParagraph("运算中..............");
    w.clear();
    w.addParagraph(""); // an empty first paragraph stays a paragraph of its own
    w.setColorBgr(0xff0000);
    w.addParagraph("先天卦：乾为天\r\n第二行");
    // The paragraph before clear() is gone. The text with \r\n stays one block after the empty
    // one, giving two blocks in all.
    EXPECT_EQ(qt.blockCount(), 2);
    EXPECT_EQ(richDocFromQt(qt), w.doc());
}
