#include "calendar/CorrectionStrings.h"

namespace tovex {

// Not yet compiled from the historical records: every day stays as computed.
const char* const kNewMoonCorrCompressed = "";
const char* const kTermCorrCompressed = "";

} // namespace tovex
