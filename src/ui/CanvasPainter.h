#pragma once
#include "charts/CanvasLayout.h"

#include <QFont>
#include <QWidget>

class QPainter;

namespace tovex {

// Text metrics of the fonts a widget paints with, for the models that lay
// out a picture.
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QWidget* widget) : widget_(widget) {}
    int textWidth(std::string_view text, const CanvasFont& font) const override;
    int textHeight(std::string_view text, const CanvasFont& font) const override;

private:
    const QWidget* widget_;
};

// The Qt font of a canvas font.
QFont QtCanvasFont(const CanvasFont& font);

// Paints a model's picture item by item. Painting on the widget itself (not
// into a bitmap first) keeps lines and text sharp at any screen scale.
void PaintCanvas(QPainter& painter, const CanvasImage& image);

} // namespace tovex
