#pragma once
#include <QLineEdit>

namespace tovex {

// Gives the focus back to a field whose text was refused, with that text
// selected: what the user types next replaces it instead of being appended
// to it (a length limit would otherwise keep part of the wrong text).
inline void FocusForCorrection(QLineEdit* field)
{
    field->setFocus();
    field->selectAll();
}

} // namespace tovex
