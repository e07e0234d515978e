#include "cases/DateRepair.h"

#include "calendar/JulianDay.h"

#include <algorithm>

namespace tovex {

namespace {

bool clampField(std::int16_t& field, int lo, int hi)
{
    const int kept = std::clamp<int>(field, lo, hi);
    const bool changed = kept != field;
    field = static_cast<std::int16_t>(kept);
    return changed;
}

} // namespace

bool RepairImpossibleDate(TDateTimeRec& date, bool lunar)
{
    bool changed = clampField(date.year, -4712, 9999);
    changed = clampField(date.month, 1, 12) || changed;
    // October 1582 counts 31 days by name (5 … 14 do not exist but are
    // within the month's range).
    const int lastDay = lunar ? 30 : (date.year == 1582 && date.month == 10 ? 31 : CivilMonthDays(date.year, date.month));
    changed = clampField(date.day, 1, lastDay) || changed;
    changed = clampField(date.hour, 0, 23) || changed;
    changed = clampField(date.minute, 0, 59) || changed;
    return changed;
}

} // namespace tovex
