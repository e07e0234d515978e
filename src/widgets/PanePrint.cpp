#include "widgets/PanePrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFrame>

#include <algorithm>
#include <memory>

namespace tovex {

namespace {

// The white space kept around the text on paper, whatever the printer's own
// margins leave.
constexpr double kPaperMarginMm = 15;

std::unique_ptr<QTextDocument> printedCopy(const QTextEdit& pane, const QPrinter& printer)
{
    const QTextCursor selection = pane.textCursor();
    if (printer.printRange() == QPrinter::Selection && selection.hasSelection()) {
        auto doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(pane.document()->defaultFont());
        QTextCursor(doc.get()).insertFragment(selection.selection());
        return doc;
    }
    return std::unique_ptr<QTextDocument>(pane.document()->clone());
}

// The printable area of the page less the paper margin, in device pixels.
QRectF contentRect(const QPrinter& printer)
{
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double margin = kPaperMarginMm / 25.4 * printer.resolution();
    const double left = std::max(0.0, margin - (page.left() - paper.left()));
    const double top = std::max(0.0, margin - (page.top() - paper.top()));
    const double right = std::max(0.0, margin - (paper.right() - page.right()));
    const double bottom = std::max(0.0, margin - (paper.bottom() - page.bottom()));
    // The painter's origin is the top left corner of the printable area.
    return QRectF(left, top, page.width() - left - right, page.height() - top - bottom);
}

} // namespace

bool PrintPane(const QTextEdit& pane, QPrinter& printer)
{
    std::unique_ptr<QTextDocument> doc = printedCopy(pane, printer);
    const bool keepLines = pane.lineWrapMode() == QTextEdit::NoWrap;
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(keepLines ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc->setDefaultTextOption(option);
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    root.setMargin(0);
    doc->rootFrame()->setFrameFormat(root);

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Laid out in the printer's own units, so that the text measures on
    // paper as it will be drawn.
    doc->documentLayout()->setPaintDevice(painter.device());
    const QRectF content = contentRect(printer);
    doc->setTextWidth(content.width());
    double scale = 1;
    if (keepLines && doc->idealWidth() > content.width())
        scale = content.width() / doc->idealWidth();
    // Pages of the content's size: a line is never cut by the end of a page.
    const QSizeF page(content.width() / scale, content.height() / scale);
    doc->setPageSize(page);

    const int pages = doc->pageCount();
    const int from = printer.fromPage() > 0 ? std::min(printer.fromPage(), pages) : 1;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), pages) : pages;
    for (int n = from; n <= to; ++n) {
        if (n > from)
            printer.newPage();
        const QRectF view(0, (n - 1) * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(content.topLeft());
        painter.scale(scale, scale);
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

} // namespace tovex
