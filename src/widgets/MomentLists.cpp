/*
 * Fills the month, day, hour and minute lists so that an item's position gives its value: months
 * and days start at 1 at index 0, hours and minutes at 0.
 */
#include "widgets/MomentLists.h"

#include "calendar/GanZhi.h"
#include "widgets/WidgetScript.h"

#include <QComboBox>

namespace tovex {

void FillMomentLists(QComboBox* month, QComboBox* day, QComboBox* hour, QComboBox* minute)
{
    for (int m = 1; m <= 12; ++m)
        month->addItem(QStringLiteral("%1月").arg(m));
    for (int d = 1; d <= 31; ++d)
        day->addItem(QStringLiteral("%1日").arg(d));
    for (int h = 0; h < 24; ++h) {
        // Each hour item ends with the character kBranchChars gives for BranchOfHour of that hour.
        hour->addItem(QStringLiteral("%1时").arg(h) + QString::fromUtf8(kBranchChars[BranchOfHour(h)]));
    }
    for (int m = 0; m < 60; ++m)
        minute->addItem(QStringLiteral("%1分").arg(m));
    // Read back by position: the items may follow the display script.
    for (QComboBox* list : {month, day, hour, minute})
        WidgetScript::programList(list);
}

} // namespace tovex
