#pragma once
#include "platform/CanvasLayout.h"
#include "widgets/CanvasPainter.h"

#include <QWidget>

class QMenu;

namespace tovex {

class Prompter;

// Shows a picture laid out by a chart model (its canvas) and offers it by
// right-click: copy as image, save as PNG or SVG. Painting goes straight to
// the screen in logical pixels, so the picture is sharp at every scale.
// Mouse releases are forwarded to the window that owns the model.
class CanvasView : public QWidget {
    Q_OBJECT
public:
    explicit CanvasView(Prompter& prompter, QWidget* parent = nullptr);

    // The picture the model lays out into; its text is measured as painted.
    CanvasImage& canvas() { return canvas_; }
    const CanvasImage& canvas() const { return canvas_; }

    // A rectangle drawn as the keyboard focus while the view has the focus;
    // an empty one draws nothing.
    void setFocusRect(const QRect& rect);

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
    QMenu* menu_;
};

} // namespace tovex
