#pragma once
#include "platform/CanvasLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace tovex {

// Breaks a list of names into lines no wider than a width, only between
// names: at blanks (dropped at a break) and after "；". A name wider than the
// width alone gets a line of its own and is not cut.
std::vector<std::string> WrapAtNames(std::string_view text, int width, const TextMeasure& measure,
                                     const CanvasFont& font);

} // namespace tovex
