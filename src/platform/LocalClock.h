#pragma once
#include <ctime>

namespace tovex {

// The machine's local time now (its clock and time zone), as calendar fields:
// tm_year counts from 1900, tm_mon from 0.
std::tm LocalNow();

} // namespace tovex
