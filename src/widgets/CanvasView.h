#pragma once
#include "platform/CanvasLayout.h"
#include "widgets/CanvasPainter.h"
#include "widgets/DrawnCells.h"

#include <QWidget>

#include <vector>

class QMenu;

namespace tovex {

class Prompter;

// Shows a picture laid out by a chart model (its canvas) and offers it by
// right-click: copy as image, save as PNG or SVG. Painting goes straight to
// the screen in logical pixels, so the picture is sharp at every scale.
// Mouse releases are forwarded to the window that owns the model. The owner
// names the picture's cells, if it has any, for assistive technology: each
// reads as the texts drawn inside it, and pressing one is a click on it.
class CanvasView : public QWidget, public DrawnCells {
    Q_OBJECT
public:
    explicit CanvasView(Prompter& prompter, QWidget* parent = nullptr);

    // The picture the model lays out into; its text is measured as painted.
    CanvasImage& canvas() { return canvas_; }
    const CanvasImage& canvas() const { return canvas_; }

    // A rectangle drawn as the keyboard focus while the view has the focus;
    // an empty one draws nothing.
    void setFocusRect(const QRect& rect);
    // The cells of the picture, in reading order.
    void setCells(std::vector<QRect> cells);

    int cellCount() const override { return static_cast<int>(cells_.size()); }
    QRect cellRect(int index) const override { return cells_.at(static_cast<std::size_t>(index)); }
    QString cellText(int index) const override;
    void pressCell(int index) override;
    int currentCell() const override;

    QMenu* menu() const { return menu_; }
    void copyImage();
    void saveImage(bool svg);

signals:
    void released(QPoint position, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Prompter& prompter_;
    QtTextMeasure measure_;
    CanvasImage canvas_;
    QRect focusRect_;
    std::vector<QRect> cells_;
    QMenu* menu_;
};

} // namespace tovex
