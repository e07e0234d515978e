/*
 * Converts between RichDoc and QTextDocument in both directions: paragraphs become blocks and runs
 * become formatted fragments, with indents moving between points and pixels. QtReportMirror uses
 * the same paragraph building to append each paragraph a ReportWriter reports, converted to the
 * display script first.
 */
#include "widgets/RichDocQt.h"

#include "platform/RichDocScript.h"
#include "widgets/ScriptDisplay.h"

#include <QTextBlock>
#include <cmath>
#include <QTextCursor>
#include <QTextDocument>

namespace tovex {

namespace {

// 96 pixels per inch over 72 points per inch: an indent of 12 points becomes 16 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr int kLineHeightPercent = 115;

QTextBlockFormat blockFormat(const Paragraph& p)
{
    QTextBlockFormat f;
    // Only Center and Right are mapped; any other alignment gives left.
    f.setAlignment(p.align == Align::Center  ? Qt::AlignHCenter
                   : p.align == Align::Right ? Qt::AlignRight
                                             : Qt::AlignLeft);
    f.setTextIndent(p.firstIndentPt * kPixelsPerPoint);
    f.setLeftMargin(p.leftIndentPt * kPixelsPerPoint);
    // A little air between lines: the Chinese faces that stand in for 宋体
    // have almost no line gap of their own.
    f.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    return f;
}

QTextCharFormat charFormat(const CharFormat& c)
{
    QTextCharFormat f;
    // An empty font name sets no family, so the run keeps the document's default face.
    if (!c.font.empty())
        f.setFontFamilies({QString::fromStdString(c.font)});
    f.setFontPointSize(c.pointSize);
    f.setForeground(QColor(c.color.r, c.color.g, c.color.b));
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    return f;
}

// Adds a paragraph at the cursor: into the current (first, empty) block, or as a new block.
void addParagraph(QTextCursor& cursor, const Paragraph& p, bool intoCurrentBlock)
{
    // A new or cleared document already holds one empty block; filling it rather than inserting
    // after it avoids a blank first line.
    if (intoCurrentBlock)
        cursor.setBlockFormat(blockFormat(p));
    else
        cursor.insertBlock(blockFormat(p));
    for (const Run& run : p.runs) {
        QString text = QString::fromStdString(run.text);
        // A newline inside a run becomes a line separator: a break within the same block, not a
        // new paragraph.
        text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
        cursor.insertText(text, charFormat(run.format));
    }
    if (!p.runs.empty())
        cursor.setBlockCharFormat(charFormat(p.runs.front().format));
}

// Points rounded to twentieths, the precision RTF keeps.
double pixelsToPoints(double pixels)
{
    // Example: 1.5 pixels is 1.125 points, 22.5 twentieths rounds to 23, giving 1.15.
    return std::round(pixels / kPixelsPerPoint * 20) / 20;
}

CharFormat fromQt(const QTextCharFormat& f, const QFont& defaultFont)
{
    CharFormat c;
    const QStringList families = f.fontFamilies().toStringList();
    // A fragment without its own family or size takes the document's default font; weights from
    // DemiBold up count as bold.
    c.font = (!families.isEmpty() ? families.front() : defaultFont.family()).toStdString();
    c.pointSize = f.fontPointSize() > 0 ? f.fontPointSize() : defaultFont.pointSizeF();
    const QColor color = f.foreground().color();
    c.color = {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
               static_cast<std::uint8_t>(color.blue())};
    c.bold = f.fontWeight() >= QFont::DemiBold;
    c.italic = f.fontItalic();
    c.underline = f.fontUnderline();
    return c;
}

} // namespace

void richDocToQt(const RichDoc& doc, QTextDocument& out)
{
    out.clear();
    QTextCursor cursor(&out);
    // One edit: a pane showing the document lays it out once, not per paragraph.
    cursor.beginEditBlock();
    // Only the first paragraph goes into the block that clear() leaves; each later one opens its
    // own block.
    bool first = true;
    for (const Paragraph& p : doc.paragraphs) {
        addParagraph(cursor, p, first);
        first = false;
    }
    cursor.endEditBlock();
}

RichDoc richDocFromQt(const QTextDocument& doc)
{
    RichDoc out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        Paragraph p;
        const QTextBlockFormat bf = block.blockFormat();
        // Centre is tested before right; an alignment with neither bit reads as left.
        p.align = (bf.alignment() & Qt::AlignHCenter) ? Align::Center
                  : (bf.alignment() & Qt::AlignRight) ? Align::Right
                                                      : Align::Left;
        p.firstIndentPt = pixelsToPoints(bf.textIndent());
        p.leftIndentPt = pixelsToPoints(bf.leftMargin());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QString text = fragment.text();
            text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
            p.addText(text.toStdString(), fromQt(fragment.charFormat(), doc.defaultFont()));
        }
        out.paragraphs.push_back(std::move(p));
    }
    if (out.paragraphs.size() == 1 && out.paragraphs.front().runs.empty())
        out.paragraphs.clear(); // an empty pane is an empty document
    return out;
}

void QtReportMirror::cleared()
{
    // The next paragraph must fill the document's one block rather than add a block after it.
    doc_.clear();
    empty_ = true;
}

void QtReportMirror::paragraphAdded(const Paragraph& paragraph)
{
    QTextCursor cursor(&doc_);
    // Paragraphs always go after whatever the document already holds.
    cursor.movePosition(QTextCursor::End);
    addParagraph(cursor, toScript(paragraph, ScriptDisplay::instance().script()), empty_);
    empty_ = false;
}

void QtReportMirror::reshow(const RichDoc& report)
{
    richDocToQt(toScript(report, ScriptDisplay::instance().script()), doc_);
    // Follows the report given, so after an empty report the next paragraph fills the first block.
    empty_ = report.empty();
}

} // namespace tovex
