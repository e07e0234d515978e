#pragma once
#include <QRect>
#include <QString>

class QWidget;

namespace tovex {

// A widget that paints a grid of cells (a month page, the flow grid, the line
// bars) and lets assistive technology read and press them one by one: each
// cell is a child of the widget's accessible table, named by its text, and
// pressing it does what a click on it does.
class DrawnCells {
public:
    virtual ~DrawnCells() = default;
    virtual int cellCount() const = 0;
    // Where the cell is, in the widget's coordinates.
    virtual QRect cellRect(int index) const = 0;
    virtual QString cellText(int index) const = 0;
    // What a click on the cell does.
    virtual void pressCell(int index) = 0;
    // The cell the keyboard is on, -1 for none.
    virtual int currentCell() const { return -1; }
};

// Makes every widget that is also DrawnCells accessible as a table of its
// cells. Called once before such a widget is shown; later calls do nothing.
void InstallDrawnCellsAccessibility();

// Tells assistive technology that the keyboard moved to a cell of a shown,
// focused widget.
void NotifyCurrentCell(QWidget* widget, int index);

} // namespace tovex
