/*
 * Fills the month, day, hour and minute combo boxes of a moment entry, so an entry's index equals
 * month−1, day−1, the hour or the minute.
 */
#include "ui/MomentLists.h"

#include <QComboBox>

namespace tovex {

namespace {

// Indexed by hour, so hour 1 reads "1时丑". Hours 23 and 0 both read 子.
const char* const kHourBranches[24] = {"子", "丑", "丑", "寅", "寅", "卯", "卯", "辰", "辰", "巳", "巳", "午",
                                       "午", "未", "未", "申", "申", "酉", "酉", "戌", "戌", "亥", "亥", "子"};

} // namespace

void FillMomentLists(QComboBox* month, QComboBox* day, QComboBox* hour, QComboBox* minute)
{
    for (int m = 1; m <= 12; ++m)
        month->addItem(QStringLiteral("%1月").arg(m));
    for (int d = 1; d <= 31; ++d)
        day->addItem(QStringLiteral("%1日").arg(d));
    for (int h = 0; h < 24; ++h)
        hour->addItem(QStringLiteral("%1时").arg(h) + QString::fromUtf8(kHourBranches[h]));
    for (int m = 0; m < 60; ++m)
        minute->addItem(QStringLiteral("%1分").arg(m));
}

} // namespace tovex
