#pragma once
#include "calendar/DateTime.h"

namespace tovex {

// The machine's local date and clock time now (its clock and time zone), as a
// record: the year as the calendar counts it, seconds dropped.
TDateTimeRec LocalMoment();

} // namespace tovex
