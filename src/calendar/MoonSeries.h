#pragma once

namespace tovex {

enum class MoonCoordinate { Longitude = 0, Latitude = 1, Distance = 2 };

// Geocentric position of the Moon from the truncated lunar series.
// t: Julian centuries of TT from J2000. Longitude (mean ecliptic and equinox
// of date, not reduced) and latitude in radians, distance in kilometres.
// nTerms: number of terms of the t^0 series; the series of higher powers are
// cut in proportion, keeping at least one term each. nTerms < 0 evaluates
// every tabulated term (longitude good to a few arcseconds within a few
// centuries of J2000).
double MoonSeries(MoonCoordinate coordinate, double t, int nTerms);

} // namespace tovex
