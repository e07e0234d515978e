#pragma once
#include "calendar/DateTime.h"

class QComboBox;
class QLineEdit;

namespace tovex {

class UpDown;

// The controls of a window that hold a moment: the year edit (the year as
// users read it) with its arrows (the internal year), and the month, day,
// hour and minute lists, whose indices are month − 1, day − 1, hour and minute.
struct MomentControls {
    QLineEdit* year = nullptr;
    UpDown* upDown = nullptr;
    QComboBox* month = nullptr;
    QComboBox* day = nullptr;
    QComboBox* hour = nullptr;
    QComboBox* minute = nullptr;

    // Shows a moment (internal year).
    void show(const TDateTimeRec& moment) const;
    // The year typed in the edit, into internal numbering: false when it is
    // no number or outside -4713 … 9999 or 0.
    bool typedYear(int& internalYear) const;
    // The moment of the lists in the given internal year.
    TDateTimeRec listed(int internalYear) const;
};

} // namespace tovex
