#pragma once
#include "platform/RichDoc.h"
#include "platform/ReportWriter.h"

class QTextDocument;

namespace tovex {

// Conversions between RichDoc and the documents of Qt's text panes.
// Indents: points in RichDoc, pixels at 96 per inch in Qt. Line breaks inside
// a paragraph are U+2028 in Qt.

// Replaces the content of the Qt document with the RichDoc.
void richDocToQt(const RichDoc& doc, QTextDocument& out);

// The RichDoc of a Qt document; runs without their own font family or size
// take the document's default font.
RichDoc richDocFromQt(const QTextDocument& doc);

// Keeps a Qt document in step with a ReportWriter as the engine writes
// (install with writer.setListener(&mirror)).
class QtReportMirror : public ReportWriter::Listener {
public:
    explicit QtReportMirror(QTextDocument& doc) : doc_(doc) {}
    void cleared() override;
    // Shown in the display script.
    void paragraphAdded(const Paragraph& paragraph) override;
    // Shows the whole report again in the display script (after a switch).
    void reshow(const RichDoc& report);

private:
    QTextDocument& doc_;
    bool empty_ = true; // no paragraph yet: the first fills the document's one block
};

} // namespace tovex
