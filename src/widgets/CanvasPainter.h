#pragma once
#include "platform/CanvasLayout.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace tovex {

// The Qt font of a canvas font.
QFont QtFontOf(const CanvasFont& font);

// Measures text with the font metrics the painter draws with, so that a
// model lays text out exactly as it will appear.
class QtTextMeasure : public TextMeasure {
public:
    int textWidth(std::string_view text, const CanvasFont& font) const override;
    int textHeight(std::string_view text, const CanvasFont& font) const override;
};

// Paints a canvas image at the painter's origin, in its logical pixels: the
// background, then the items in order. Lines and rectangles fill whole
// pixels without smoothing, so that they stay sharp at any device scale.
void PaintCanvas(QPainter& painter, const CanvasImage& image);

// The canvas as a picture of scale × its size in device pixels.
QImage RenderCanvas(const CanvasImage& image, qreal scale = 1);

// The smallest rectangle from the origin that holds every item.
QRect CanvasExtent(const CanvasImage& image);

// The texts of the picture in drawing order, those starting inside within
// only when it is not empty: what a screen reader reads of the picture.
QString CanvasText(const CanvasImage& image, const QRect& within = {});

// The picture's lines of text, top to bottom, as bands of its full width: a
// band starts at a line's texts and ends where the next line's begin. For
// pictures read line by line, such as a six-line chart.
std::vector<QRect> CanvasTextRows(const CanvasImage& image);

// Writes the canvas as a PNG or an SVG file, by the path's extension (.svg,
// else PNG at the given scale). False with the reason in error.
bool SaveCanvas(const CanvasImage& image, const QString& path, qreal scale, QString& error);

} // namespace tovex
