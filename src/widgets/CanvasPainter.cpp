/*
 * Draws a CanvasImage's lines, rectangles, polygons and text with a QPainter, and measures text
 * with Qt fonts. PaintCanvas draws in logical coordinates. RenderCanvas runs it on a raster image
 * scaled by a device pixel ratio, and SaveCanvas sends it either to an SVG generator or, through
 * RenderCanvas, to a PNG file. The remaining functions read the item list without drawing: its
 * bounding extent, the text inside an area, and the bands of text rows.
 */
#include "widgets/CanvasPainter.h"

#include "widgets/ScriptDisplay.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QStringList>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <set>

namespace tovex {

namespace {

QColor QtColorOf(Color c) { return QColor(c.r, c.g, c.b); }

// A horizontal or vertical line covers the pixels from its start up to, not
// including, its end, one pixel wide. Its ends and its position are rounded
// to whole device pixels and its width is a whole number of them, so that at
// a fractional scale every line of a grid is equally thin and sharp.
void PaintLine(QPainter& painter, const CanvasItem& item)
{
    const CanvasPoint a = item.points[0];
    const CanvasPoint b = item.points[1];
    const QColor color = QtColorOf(item.color);
    // A line that is neither horizontal nor vertical is stroked with a one-unit pen and gets no
    // pixel snapping.
    if (a.x != b.x && a.y != b.y) {
        painter.setPen(QPen(color, 1));
        painter.drawLine(a.x, a.y, b.x, b.y);
        return;
    }
    // At ratio 1.5, a line from (3,10) to (7,10) gives x0 = round(4.5) = 5, x1 = round(10.5) = 11,
    // y0 = 15 and y1 = 16. That is a 6×1 device-pixel rectangle, which becomes (3.33, 10, 4, 0.67)
    // after dividing by the ratio. A painter without a device counts as ratio 1.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    const qreal width = std::max<qreal>(1, std::floor(ratio));
    auto device = [&](int logical) { return std::round(logical * ratio); };
    const qreal x0 = device(std::min(a.x, b.x));
    const qreal y0 = device(std::min(a.y, b.y));
    const qreal x1 = a.y == b.y ? device(std::max(a.x, b.x)) : x0 + width;
    const qreal y1 = a.y == b.y ? y0 + width : device(std::max(a.y, b.y));
    // When both points coincide, the line takes the horizontal branch and std::max keeps one
    // width-sized square instead of nothing.
    painter.fillRect(QRectF(x0 / ratio, y0 / ratio, std::max(width, x1 - x0) / ratio, std::max(width, y1 - y0) / ratio),
                     color);
}

void PaintPolygon(QPainter& painter, const CanvasItem& item)
{
    QPolygon polygon;
    for (const CanvasPoint& p : item.points)
        polygon << QPoint(p.x, p.y);
    painter.setPen(QPen(QtColorOf(item.color), 1));
    painter.setBrush(QtColorOf(item.color));
    painter.drawPolygon(polygon);
    // The brush is cleared so it does not fill later shapes drawn with this painter.
    painter.setBrush(Qt::NoBrush);
}

void PaintText(QPainter& painter, const CanvasItem& item)
{
    const QFont font = QtFontOf(item.font);
    painter.setFont(font);
    painter.setPen(QtColorOf(item.color));
    const QFontMetrics metrics(font);
    // The item's point is the text's top edge; adding the ascent gives the baseline that drawText
    // expects.
    painter.drawText(QPoint(item.points[0].x, item.points[0].y + metrics.ascent()),
                     ScriptDisplay::shown(std::string(item.text), TextKind::Document));
}

} // namespace

QFont QtFontOf(const CanvasFont& font)
{
    QFont f(QString::fromUtf8(font.family));
    // A size of zero or below becomes 1 point.
    f.setPointSizeF(font.pointSize > 0 ? font.pointSize : 1);
    f.setBold(font.bold);
    return f;
}

int QtTextMeasure::textWidth(std::string_view text, const CanvasFont& font) const
{
    return QFontMetrics(QtFontOf(font)).horizontalAdvance(QString::fromUtf8(text));
}

int QtTextMeasure::textHeight(std::string_view, const CanvasFont& font) const
{
    return QFontMetrics(QtFontOf(font)).height();
}

void PaintCanvas(QPainter& painter, const CanvasImage& image)
{
    // save and restore give the caller back its painter state. Antialiasing is off so grid edges
    // stay sharp, while text stays smoothed.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRect(0, 0, image.width, image.height), QtColorOf(image.background));
    painter.setClipRect(QRect(0, 0, image.width, image.height));
    for (const CanvasItem& item : image.items) {
        switch (item.kind) {
        case CanvasItem::Kind::Line: PaintLine(painter, item); break;
        case CanvasItem::Kind::Rect: {
            const CanvasPoint a = item.points[0];
            const CanvasPoint b = item.points[1];
            // The second point is the exclusive lower-right corner, so (2,3)-(6,5) fills a 4×2
            // area.
            painter.fillRect(QRect(a.x, a.y, b.x - a.x, b.y - a.y), QtColorOf(item.color));
            break;
        }
        case CanvasItem::Kind::Polygon: PaintPolygon(painter, item); break;
        case CanvasItem::Kind::Text: PaintText(painter, item); break;
        }
    }
    painter.restore();
}

QImage RenderCanvas(const CanvasImage& image, qreal scale)
{
    // A 300×200 image at scale 1.5 becomes 450×300 pixels, each side at least 1. The device pixel
    // ratio lets PaintCanvas keep using logical coordinates.
    const QSize size(std::max(1, qRound(image.width * scale)), std::max(1, qRound(image.height * scale)));
    QImage out(size, QImage::Format_RGB32);
    out.setDevicePixelRatio(scale);
    out.fill(Qt::white);
    QPainter painter(&out);
    PaintCanvas(painter, image);
    return out;
}

QRect CanvasExtent(const CanvasImage& image)
{
    // Starting from 0 means an empty item list yields an empty rect at the origin. A text item
    // also adds its measured size to its anchor point.
    int right = 0;
    int bottom = 0;
    for (const CanvasItem& item : image.items) {
        for (const CanvasPoint& p : item.points) {
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        if (item.kind == CanvasItem::Kind::Text) {
            const CanvasPoint p = item.points[0];
            right = std::max(right, p.x + image.textWidth(item.text, item.font));
            bottom = std::max(bottom, p.y + image.textHeight(item.text, item.font));
        }
    }
    return QRect(0, 0, right, bottom);
}

bool SaveCanvas(const CanvasImage& image, const QString& path, qreal scale, QString& error)
{
    // A .svg suffix, in any letter case, writes vectors at the logical size and ignores scale.
    // Every other path is written as PNG whatever its suffix.
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(QSize(image.width, image.height));
        svg.setViewBox(QRect(0, 0, image.width, image.height));
        QPainter painter;
        if (!painter.begin(&svg)) {
            error = QStringLiteral("无法写入文件：") + path;
            return false;
        }
        PaintCanvas(painter, image);
        painter.end();
        return true;
    }
    if (!RenderCanvas(image, scale).save(path, "PNG")) {
        error = QStringLiteral("无法写入文件：") + path;
        return false;
    }
    return true;
}

QString CanvasText(const CanvasImage& image, const QRect& within)
{
    QStringList texts;
    for (const CanvasItem& item : image.items) {
        if (item.kind != CanvasItem::Kind::Text || item.points.empty())
            continue;
        const QPoint at(item.points.front().x, item.points.front().y);
        // An empty area selects every text item; otherwise an item counts when its anchor point
        // lies inside. Texts are joined with single spaces in item order.
        if (within.isEmpty() || within.contains(at))
            texts << QString::fromStdString(item.text);
    }
    return texts.join(QLatin1Char(' '));
}

std::vector<QRect> CanvasTextRows(const CanvasImage& image)
{
    std::set<int> tops;
    for (const CanvasItem& item : image.items) {
        if (item.kind == CanvasItem::Kind::Text && !item.points.empty())
            tops.insert(item.points.front().y);
    }
    std::vector<QRect> rows;
    for (auto top = tops.begin(); top != tops.end(); ++top) {
        const auto next = std::next(top);
        // The set sorts the tops and removes duplicates, and each row reaches down to the next
        // top: tops 10 and 30 in a 100-high image give bands 10–30 and 30–100. A last top at or
        // below the image bottom still gets a one-pixel band.
        const int bottom = next == tops.end() ? std::max(image.height, *top + 1) : *next;
        rows.emplace_back(0, *top, std::max(image.width, 1), bottom - *top);
    }
    return rows;
}

} // namespace tovex
