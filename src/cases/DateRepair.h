#pragma once
#include "calendar/DateTime.h"

namespace tovex {

// Brings a birth moment read from a file of other software into the ranges a
// moment can have: month 1 … 12, day 1 … the days of the month (30 for a
// lunar month), hour 0 … 23, minute 0 … 59, year -4712 … 9999; each field
// out of range takes the nearest value in range. True when anything changed.
bool RepairImpossibleDate(TDateTimeRec& date, bool lunar);

} // namespace tovex
