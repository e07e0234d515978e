/*
 * Qt versions of the pane dialogs: each opens a modal dialog over the given parent and reports a
 * cancel as nullopt or false.
 */
#include "widgets/PaneDialogs.h"

#include "widgets/FontDialog.h"

#include <QAbstractPrintDialog>
#include <QColorDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace tovex {

std::optional<FontChoice> QtPaneDialogs::chooseFont(QWidget* parent, const FontChoice& initial)
{
    FontDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<QColor> QtPaneDialogs::chooseColor(QWidget* parent, const QColor& initial)
{
    // An invalid colour is the dialog's cancel.
    const QColor chosen = QColorDialog::getColor(initial, parent, QStringLiteral("颜色"));
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

bool QtPaneDialogs::setUpPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    // Pages 1 to 100 are offered and preselected; PrintPane clamps them to the pages the text has,
    // and prints only the selection when that is chosen.
    dialog.setMinMax(1, 100);
    dialog.setFromTo(1, 100);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tovex
