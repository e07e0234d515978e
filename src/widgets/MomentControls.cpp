/*
 * Moves a moment between its record form and the controls: a year edit, a year up-down control and
 * four lists. The lists are indexed from zero, so month and day show at value − 1 and read back at
 * index + 1, while hour and minute map directly. The year edit shows the user's year, and
 * typedYear converts it back.
 */
#include "widgets/MomentControls.h"

#include "calendar/DateText.h"
#include "platform/TextParse.h"
#include "widgets/UpDown.h"

#include <QComboBox>
#include <QLineEdit>

namespace tovex {

void MomentControls::show(const TDateTimeRec& moment) const
{
    year->setText(QString::number(ToUserYear(moment.year)));
    // The up-down control takes the internal year, while the edit shows the user year.
    upDown->setPosition(moment.year);
    month->setCurrentIndex(moment.month - 1);
    day->setCurrentIndex(moment.day - 1);
    hour->setCurrentIndex(moment.hour);
    minute->setCurrentIndex(moment.minute);
}

bool MomentControls::typedYear(int& internalYear) const
{
    int typed = 0;
    // The trimmed text must parse as an integer and be a supported user year; otherwise the result
    // is false and internalYear is left untouched.
    if (!parseInteger(trimBlanks(year->text().toStdString()), typed) || !IsSupportedUserYear(typed))
        return false;
    internalYear = ToInternalYear(typed);
    return true;
}

TDateTimeRec MomentControls::listed(int internalYear) const
{
    return {static_cast<std::int16_t>(internalYear), static_cast<std::int16_t>(month->currentIndex() + 1),
            static_cast<std::int16_t>(day->currentIndex() + 1), static_cast<std::int16_t>(hour->currentIndex()),
            static_cast<std::int16_t>(minute->currentIndex())};
}

} // namespace tovex
