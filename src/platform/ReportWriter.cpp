/*
 * Keeps the report as a RichDoc together with the attributes for the next paragraph. When a
 * listener is set, it is told of every clear and every added paragraph, so a window can mirror the
 * document.
 */
#include "platform/ReportWriter.h"

#include <utility>

namespace tovex {

void ReportWriter::setPaneFormat(const CharFormat& format)
{
    pane_ = format;
}

CharFormat ReportWriter::paneFormat() const
{
    CharFormat f = pane_;
    // Only the style flags are cleared, so a pane format set as bold or italic still gives plain
    // text.
    f.bold = f.italic = f.underline = false;
    return f;
}

void ReportWriter::clear()
{
    doc_.paragraphs.clear();
    current_ = default_;
    align_ = Align::Left;
    firstIndentPt_ = 0;
    leftIndentPt_ = 0;
    if (listener_)
        listener_->cleared();
}

void ReportWriter::setDefaultFormat(const CharFormat& format)
{
    default_ = format;
    current_ = format;
}

void ReportWriter::setStyle(bool bold, bool italic, bool underline)
{
    current_.bold = bold;
    current_.italic = italic;
    current_.underline = underline;
}

void ReportWriter::addParagraph(std::string_view text)
{
    Paragraph p;
    p.align = align_;
    p.firstIndentPt = firstIndentPt_;
    p.leftIndentPt = leftIndentPt_;
    p.addText(text, current_);
    doc_.paragraphs.push_back(std::move(p));
    if (listener_)
        listener_->paragraphAdded(doc_.paragraphs.back());
}

void ReportWriter::setDoc(RichDoc doc)
{
    doc_ = std::move(doc);
    if (!listener_)
        return;
    // The listener sees a clear and then every paragraph again, the same calls that clear and
    // addParagraph make.
    listener_->cleared();
    for (const Paragraph& p : doc_.paragraphs)
        listener_->paragraphAdded(p);
}

} // namespace tovex
