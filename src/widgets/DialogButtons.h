#pragma once
#include <QString>

class QDialogButtonBox;
class QPushButton;

namespace tovex {

// A button of a dialog's closing row: the text it shows and the object name
// tests and scripts find it by.
struct DialogButton {
    QString text;
    QString name;
};

// The closing row of a dialog: a confirming button, the default one, and a
// backing-out one, in the order of the platform's dialogs. The box's
// accepted() is the confirming button's click and rejected() the other's.
struct DialogButtonRow {
    QDialogButtonBox* box = nullptr;
    QPushButton* confirm = nullptr;
    QPushButton* back = nullptr;
};

DialogButtonRow MakeDialogButtons(const DialogButton& confirm, const DialogButton& back);

} // namespace tovex
