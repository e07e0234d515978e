/*
 * Shows the canvas a chart model lays out into: it paints the canvas on white with a dashed focus
 * frame and offers copy and save through a context menu built once in the constructor. The owner
 * sets the focus rectangle and the cells, and currentCell finds the focus rectangle among the
 * cells by equality, so the owner must pass the very rectangle it gave in setCells. The accessible
 * description is refreshed from the texts inside the focus rectangle at every paint. Mouse
 * releases and accessible presses both leave through the released signal, so the owner handles
 * them in one place.
 */
#include "widgets/CanvasView.h"

#include "platform/Prompter.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace tovex {

CanvasView::CanvasView(Prompter& prompter, QWidget* parent)
    : QWidget(parent), prompter_(prompter), menu_(new QMenu(this))
{
    // The canvas measures its text with Qt's metrics, so the layout matches the painting; measure_
    // is declared before canvas_ and lives as long as the view.
    canvas_.measure = &measure_;
    // The view is a DrawnCells, so once the factory is installed its accessible interface is a
    // table of its cells.
    InstallDrawnCellsAccessibility();
    // paintEvent fills the whole rectangle with white, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    menu_->setObjectName(QStringLiteral("PopCanvas"));
    connect(menu_->addAction(QStringLiteral("复制图像")), &QAction::triggered, this, &CanvasView::copyImage);
    connect(menu_->addAction(QStringLiteral("另存为PNG图像")), &QAction::triggered, this, [this] { saveImage(false); });
    connect(menu_->addAction(QStringLiteral("另存为SVG图像")), &QAction::triggered, this, [this] { saveImage(true); });
}

void CanvasView::setFocusRect(const QRect& rect)
{
    // An equal rectangle returns early, so it causes no repaint and no repeated focus event.
    if (rect == focusRect_)
        return;
    focusRect_ = rect;
    update();
    // NotifyCurrentCell does nothing when the rectangle matches no cell (-1) or when the view is
    // hidden or unfocused.
    NotifyCurrentCell(this, currentCell());
}

void CanvasView::setCells(std::vector<QRect> cells)
{
    cells_ = std::move(cells);
}

QString CanvasView::cellText(int index) const
{
    return CanvasText(canvas_, cellRect(index));
}

void CanvasView::pressCell(int index)
{
    // A press is emitted as a left-button release at the cell's centre, the same path as a mouse
    // click; cellRect uses at(), so an index out of range throws.
    emit released(cellRect(index).center(), Qt::LeftButton);
}

int CanvasView::currentCell() const
{
    // Exact rectangle equality; if two cells are equal, the first one wins.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i] == focusRect_)
            return static_cast<int>(i);
    }
    return -1;
}

void CanvasView::paintEvent(QPaintEvent*)
{
    // An empty focus rectangle is passed as an empty "within", so CanvasText returns every text
    // and the description is the whole picture; the description is set only when it differs.
    const QString text = CanvasText(canvas_, focusRect_);
    if (text != accessibleDescription())
        setAccessibleDescription(text);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    PaintCanvas(painter, canvas_);
    // A dashed frame inside the cell in the highlight colour: a style's own
    // focus frame is often drawn only after Tab, and keys move this one.
    if (hasFocus() && !focusRect_.isEmpty()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // Inset by 3 on each side so the 2-pixel pen stays inside the cell; a 40×20 cell at the
        // origin gets a frame at (3,3) of size 34×14.
        painter.drawRect(focusRect_.adjusted(3, 3, -3, -3));
    }
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(event->position().toPoint(), event->button());
}

void CanvasView::contextMenuEvent(QContextMenuEvent* event)
{
    menu_->exec(event->globalPos());
}

void CanvasView::copyImage()
{
    // Rendered at the device pixel ratio, so at a ratio of 2 the copied image has twice the
    // logical width and height.
    QApplication::clipboard()->setImage(RenderCanvas(canvas_, devicePixelRatioF()));
}

void CanvasView::saveImage(bool svg)
{
    const char* filter = svg ? "SVG图像 (*.svg)" : "PNG图像 (*.png)";
    const auto chosen = prompter_.chooseSaveFile("另存为", filter);
    // An empty result means the user cancelled, and nothing is written.
    if (!chosen)
        return;
    QString path = QString::fromStdString(*chosen);
    const QString extension = svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    // The extension is appended only when it is missing, ignoring case, so the menu item decides
    // the format: "chart" becomes "chart.png", while "chart.svg" chosen as PNG becomes
    // "chart.svg.png".
    if (!path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    QString error;
    // On failure only the error is shown; the success message is skipped.
    if (!SaveCanvas(canvas_, path, devicePixelRatioF(), error)) {
        prompter_.message(error.toStdString(), "错误", Prompter::Icon::Error);
        return;
    }
    prompter_.message("已保存！", "另存为", Prompter::Icon::Information);
}

} // namespace tovex
