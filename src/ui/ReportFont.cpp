/*
 * Moves a report document from one pane font to another. Every block and fragment format is first
 * collected and rewritten by moved, then written back through one cursor inside a single edit
 * block, so the change undoes as one step.
 */
#include "ui/ReportFont.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace tovex {

namespace {

// Only sizes set explicitly (above 0) move; text without a size set keeps following the document's
// font.
QTextCharFormat moved(QTextCharFormat format, const QFont& from, const QFont& to)
{
    const double delta = to.pointSizeF() - from.pointSizeF();
    if (format.fontPointSize() > 0)
        format.setFontPointSize(std::max(1.0, format.fontPointSize() + delta));
    const QStringList families = format.fontFamilies().toStringList();
    // A format with no family, or whose first family is the old pane family, takes the new family.
    if (families.isEmpty() || families.front() == from.family())
        format.setFontFamilies({to.family()});
    return format;
}

} // namespace

void ChangeReportFont(QTextDocument& doc, const QFont& from, const QFont& to)
{
    struct Span {
        int position;
        int length;
        QTextCharFormat format;
    };
    // Collected first: changing a format may merge the fragments being read.
    std::vector<Span> spans;
    std::vector<std::pair<int, QTextCharFormat>> blocks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        blocks.emplace_back(block.position(), moved(block.charFormat(), from, to));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            spans.push_back({fragment.position(), fragment.length(), moved(fragment.charFormat(), from, to)});
        }
    }
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    // Positions stay valid throughout, because only formats change, never the text.
    for (const auto& [position, format] : blocks) {
        cursor.setPosition(position);
        cursor.setBlockCharFormat(format);
    }
    for (const Span& span : spans) {
        cursor.setPosition(span.position);
        cursor.setPosition(span.position + span.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(span.format);
    }
    cursor.endEditBlock();
}

} // namespace tovex
