/*
 * Bridges the toolkit-neutral canvas model to Qt. QtTextMeasure lets layout code measure text with
 * the widget's fonts, and PaintCanvas replays a finished CanvasImage onto a QPainter. It fills the
 * background first, then draws the items in list order, so later items cover earlier ones. Each
 * item is drawn in its own colour.
 */
#include "ui/CanvasPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace tovex {

namespace {

QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

QFont QtCanvasFont(const CanvasFont& font)
{
    QFont f(QString::fromStdString(font.family));
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    return f;
}

int QtTextMeasure::textWidth(std::string_view text, const CanvasFont& font) const
{
    // Measuring against the widget's device gives metrics at that widget's resolution.
    return QFontMetrics(QtCanvasFont(font), widget_).horizontalAdvance(toQString(text));
}

int QtTextMeasure::textHeight(std::string_view, const CanvasFont& font) const
{
    // The height is the font's line height, the same for any text.
    return QFontMetrics(QtCanvasFont(font), widget_).height();
}

void PaintCanvas(QPainter& painter, const CanvasImage& image)
{
    painter.fillRect(0, 0, image.width, image.height, toQColor(image.background));
    for (const CanvasItem& item : image.items) {
        const QColor color = toQColor(item.color);
        switch (item.kind) {
        case CanvasItem::Kind::Line:
            painter.setPen(color);
            // A Line item must carry at least two points.
            painter.drawLine(item.points[0].x, item.points[0].y, item.points[1].x, item.points[1].y);
            break;
        case CanvasItem::Kind::Rect:
            // points[1] is an exclusive corner, but QRect's two-point form includes its
            // bottom-right corner, hence the minus 1. For example, (0,0) and (10,5) fill 10 by 5
            // pixels.
            painter.fillRect(QRect(QPoint(item.points[0].x, item.points[0].y),
                                   QPoint(item.points[1].x - 1, item.points[1].y - 1)),
                             color);
            break;
        case CanvasItem::Kind::Polygon: {
            QPolygon polygon;
            for (const CanvasPoint& p : item.points)
                polygon << QPoint(p.x, p.y);
            painter.setPen(color);
            painter.setBrush(color);
            painter.drawPolygon(polygon);
            // Dropping the brush keeps this fill colour from lingering in the painter after the
            // polygon.
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case CanvasItem::Kind::Text: {
            const QFont font = QtCanvasFont(item.font);
            painter.setFont(font);
            painter.setPen(color);
            // points[0] is the text's top-left corner, but drawText expects the baseline, so the
            // font's ascent is added.
            painter.drawText(item.points[0].x, item.points[0].y + QFontMetrics(font, painter.device()).ascent(),
                             toQString(item.text));
            break;
        }
        }
    }
}

} // namespace tovex
