#pragma once

namespace tovex {

// Heliocentric ecliptic longitude of the Earth, in radians (not reduced), on
// the ecliptic and equinox of date (VSOP87D longitude plus the correction to
// the FK5 frame). t: Julian centuries of TT from J2000.
// nTerms: number of L0 terms; the series L1 ... L5 are cut in proportion,
// keeping at least one term each. nTerms < 0 evaluates every tabulated term
// (truncation error then about 0.1 arcsecond within +-20 centuries).
double EarthSeries(double t, int nTerms);

} // namespace tovex
