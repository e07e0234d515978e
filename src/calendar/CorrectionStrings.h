#pragma once

namespace tovex {

// Day corrections of the historical calendar against the low-precision
// formulas, run-length coded (expanded by MCalendarBase::Expand): one
// character per computed new moon from 619-01-07 and per computed solar term
// from 1645-09-14, up to 1959-12-31. '1' moves the day one later, '2' one
// earlier, '0' leaves it; a character beyond the end counts as '0'.
extern const char* const kNewMoonCorrCompressed;
extern const char* const kTermCorrCompressed;

} // namespace tovex
