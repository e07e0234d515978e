/*
 * Converts ecliptic to equatorial coordinates and gives the equation of time as the mean Sun's
 * longitude minus the apparent Sun's right ascension.
 */
#include "calendar/EquationOfTime.h"

#include "calendar/ApparentPlace.h"
#include "calendar/DateTime.h"
#include "calendar/EarthSeries.h"
#include "calendar/TimeScale.h"

#include <cmath>

namespace tovex {

EquatorialCoords EclipticToEquatorial(double lon, double lat, double distance, double eps)
{
    // atan2 keeps the quadrant of the right ascension; NormAngle then maps it into one turn.
    double ra = std::atan2(std::sin(lon) * std::cos(eps) - std::tan(lat) * std::sin(eps), std::cos(lon));
    double dec = std::asin(std::cos(eps) * std::sin(lat) + std::sin(eps) * std::cos(lat) * std::sin(lon));
    return {NormAngle(ra), dec, distance};
}

double EquationOfTime(double t)
{
    double t2 = t * t;
    double t3 = t2 * t;
    double t4 = t3 * t;
    // Mean longitude of the Sun with the aberration, radians.
    double L = (1753470142 + 628331965331.8 * t + 5296.74 * t2 + 0.432 * t3 - 0.1124 * t4 - 0.00009 * t4 * t) * 1e-9
               + kPi - 20.5 / kArcsecPerRad;
    // Short nutation in longitude and obliquity.
    double node = 2.1824 - 33.75705 * t;
    // A single nutation term driven by the Moon's node, in place of NutationLon.
    double dpsi = -17.2 * std::sin(node) / kArcsecPerRad;
    double deps = 9.2 * std::cos(node) / kArcsecPerRad;
    double eps = Obliquity(t) + deps;
    // Apparent Sun.
    double lon = EarthSeries(t, 50) + kPi + SunAberration(t) + dpsi;
    double lat = -(2796 * std::cos(3.1987 + 8433.46616 * t) + 1016 * std::cos(5.4225 + 550.75532 * t)
                   + 804 * std::cos(3.88 + 522.3694 * t))
                 * 1e-9;
    EquatorialCoords eq = EclipticToEquatorial(lon, lat, 0, eps);
    // Subtracting dpsi·cos(eps) refers the right ascension to the mean equinox, like L.
    double ra = eq.ra - dpsi * std::cos(eps);
    // A full turn is one day, so 0.0716 rad gives about 0.0114 day, or 16.4 minutes.
    return NormAngleSigned(L - ra) / kTwoPi;
}

} // namespace tovex
