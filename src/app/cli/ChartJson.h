#pragma once
// The chart engine's results as JSON for tovex-cli. Years and moments are
// written as users read them (no year 0; -120 is 120 BC).
#include "cli/Json.h"

#include "chart/ChartRequest.h"
#include "chart/MTovexPan.h"

namespace tovex::cli {

// The fields of a chart request, set into `into` (an object) in field order.
Json requestJson(const ChartRequest& r, Json into = Json::object());

// A natal hexagram: line string, index, names, palace, generation, governing
// line, paired hexagrams and the first age of each line by position.
Json natalHexagramJson(const NatalHexagram& h, const std::array<std::int16_t, 6>& firstAges);

// Everything a natal calculation produced. `asEntered` is the request before
// the calculation (the engine rewrites the leap flag with the computed one).
Json chartJson(const MTovexPan& pan, const ChartRequest& asEntered);

} // namespace tovex::cli
