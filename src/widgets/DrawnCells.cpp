/*
 * Gives widgets that paint their own cells an accessible tree. A factory, installed once, turns
 * any widget that is also DrawnCells into a table interface whose children are per-cell
 * interfaces, made lazily and registered with Qt's accessibility cache. Each cell interface
 * forwards its name, rectangle, state and press action by index to the widget's DrawnCells
 * methods, so a change in the widget shows at once. A cell holds its widget through a QPointer and
 * turns invalid when the widget dies or the cell count drops to its index or below.
 * NotifyCurrentCell sends the focus event that points a reader at the current cell.
 */
#include "widgets/DrawnCells.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace tovex {

namespace {

// One cell of a drawn widget; valid while the widget lives and has the cell.
class CellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CellAccessible(QWidget* widget, DrawnCells* cells, int index) : widget_(widget), cells_(cells), index_(index) {}

    // The widget is checked first, so cells_ is used only while the widget exists; if the count
    // drops from 5 to 3, cell 4 reports invalid and reads blank.
    bool isValid() const override { return widget_ && index_ < cells_->cellCount(); }
    // No QObject stands behind a cell: Qt knows it only by its registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
    // Resolves through Qt's cache to the table interface the factory made for the widget.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? cells_->cellText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = cells_->cellRect(index_);
        // cellRect is in widget coordinates, while accessibility wants screen ones, so the
        // top-left is mapped and the size kept.
        return QRect(widget_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid() || !widget_->isVisible()) {
            s.invisible = true;
            return s;
        }
        // A blank cell is part of the drawing, nothing to choose.
        s.focusable = s.selectable = !cells_->cellText(index_).isEmpty();
        // Selection follows the owner's current cell even without focus; focused also needs the
        // widget to have the focus.
        const bool current = cells_->currentCell() == index_;
        s.selected = current;
        s.focused = current && widget_->hasFocus();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt asks for extra interfaces through this cast; only the action interface is offered.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // Unknown action names and invalid cells do nothing.
        if (name == pressAction() && isValid())
            cells_->pressCell(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QWidget> widget_;
    DrawnCells* cells_;
    int index_;
};

// The drawn widget as a table whose children are its cells. The cells'
// interfaces are made on first use and live as long as this one.
class DrawnTableAccessible : public QAccessibleWidget {
public:
    DrawnTableAccessible(QWidget* widget, DrawnCells* cells) : QAccessibleWidget(widget, QAccessible::Table), cells_(cells)
    {
    }
    ~DrawnTableAccessible() override
    {
        // Cell interfaces are registered in Qt's cache, so they are deleted here by id and end
        // together with the table.
        for (const QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return cells_->cellCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Interfaces are made in index order up to the one asked for, so ids_[i] is always cell i;
        // asking for child 4 first builds cells 0 to 4. If the count later shrinks, the extra
        // interfaces stay and report invalid.
        while (static_cast<int>(ids_.size()) <= index) {
            auto* cell = new CellAccessible(widget(), cells_, static_cast<int>(ids_.size()));
            ids_.push_back(QAccessible::registerAccessibleInterface(cell));
        }
        return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            // Only cells already made can be found; a cell never asked for gives -1.
            if (QAccessible::accessibleInterface(ids_[i]) == child)
                return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // x and y are screen coordinates and are mapped back to the widget's; the first cell that
        // contains the point wins.
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            if (cells_->cellRect(i).contains(at))
                return child(i);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // A currentCell of -1 gives nullptr through child's range check.
        return widget()->hasFocus() ? child(cells_->currentCell()) : nullptr;
    }

private:
    DrawnCells* cells_;
    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* DrawnCellsFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // DrawnCells is not a QObject, so a dynamic_cast is needed; for any other object the factory
    // returns nullptr and Qt falls back to its other factories.
    auto* cells = dynamic_cast<DrawnCells*>(object);
    return widget && cells ? new DrawnTableAccessible(widget, cells) : nullptr;
}

} // namespace

void InstallDrawnCellsAccessibility()
{
    // A function-local static runs its initializer once, even across threads, so every view may
    // call this.
    static const bool installed = [] {
        QAccessible::installFactory(DrawnCellsFactory);
        return true;
    }();
    (void)installed;
}

void NotifyCurrentCell(QWidget* widget, int index)
{
    // Skipped for index -1, for a hidden or unfocused widget, and when no assistive technology is
    // active.
    if (index < 0 || !widget->isVisible() || !widget->hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::Focus);
    // The event names the widget plus a child index, which Qt resolves through the table's
    // child().
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

} // namespace tovex
