/*
 * Builds a dialog's closing row in a new button box that has no parent, so the caller must put it
 * in a layout; the box orders the buttons by their roles.
 */
#include "widgets/DialogButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace tovex {

DialogButtonRow MakeDialogButtons(const DialogButton& confirm, const DialogButton& back)
{
    DialogButtonRow row;
    row.box = new QDialogButtonBox;
    row.confirm = row.box->addButton(confirm.text, QDialogButtonBox::AcceptRole);
    row.confirm->setObjectName(confirm.name);
    // The default button is the one Enter presses in the dialog.
    row.confirm->setDefault(true);
    row.back = row.box->addButton(back.text, QDialogButtonBox::RejectRole);
    row.back->setObjectName(back.name);
    return row;
}

} // namespace tovex
