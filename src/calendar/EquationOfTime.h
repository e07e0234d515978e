#pragma once

namespace tovex {

struct EquatorialCoords {
    double ra;       // right ascension, radians in [0, 2*pi)
    double dec;      // declination, radians
    double distance; // unchanged from the input
};

// Ecliptic longitude lon, latitude lat (radians) and distance to equatorial
// coordinates, for the obliquity eps (radians).
EquatorialCoords EclipticToEquatorial(double lon, double lat, double distance, double eps);

// Equation of time, true minus mean solar time, in days (positive when the
// sundial is ahead of the clock; about +16.4 min early in November).
// t: Julian centuries of TT from J2000.
double EquationOfTime(double t);

} // namespace tovex
