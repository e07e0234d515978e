/*
 * Turns a cumulative solar longitude or Moon–Sun elongation back into a time by Newton steps. Each
 * step adds the angle still missing, divided by a rate. The first guess is linear, from the J2000
 * angle and the mean rate. The accurate variants refine with growing numbers of series terms. The
 * fast variants apply a closed-form periodic correction and then make one cheaper evaluation.
 */
#include "calendar/InverseSolutions.h"

#include "calendar/ApparentPlace.h"
#include "calendar/DateTime.h"
#include "calendar/EarthSeries.h"
#include "calendar/MoonSeries.h"

#include <cmath>

namespace tovex {

namespace {

constexpr double kSunMeanRate = 628.3319653318;     // rad per century
constexpr double kSynodicRate = 7771.37714500204;   // rad per century
constexpr double kSunLonAtJ2000 = 1.75347 + kPi;    // geocentric, rad
constexpr double kElongationAtJ2000 = -1.08472;     // rad

} // namespace

double SunLonToTime(double W)
{
    // Linear guess: the angle past the J2000 longitude, divided by the mean rate, in centuries.
    double t = (W - kSunLonAtJ2000) / kSunMeanRate;
    // Two Newton steps. The first uses 10 Earth terms and the second all of them (-1), each
    // divided by the Earth's rate at the current estimate.
    t += (W - SunApparentLon(t, 10)) / EarthRate(t);
    t += (W - SunApparentLon(t, -1)) / EarthRate(t);
    return t;
}

double SunLonToTimeFast(double W)
{
    const double v = kSunMeanRate;
    double t = (W - kSunLonAtJ2000) / v;
    t -= (0.000005297 * t * t + 0.0334166 * std::cos(4.669257 + 628.307585 * t)
          + 0.0002061 * std::cos(2.67823 + 628.307585 * t) * t)
         / v;
    // A single correction step against an 8-term heliocentric longitude, turned half a circle to
    // the geocentric direction.
    t += (W - EarthSeries(t, 8) - kPi + (20.5 + 17.2 * std::sin(2.1824 - 33.75705 * t)) / kArcsecPerRad) / v;
    return t;
}

double ElongationToTime(double W)
{
    double v = kSynodicRate;
    double t = (W - kElongationAtJ2000) / v;
    t += (W - MoonSunElongation(t, 3, 3)) / v;
    // After the first step, the mean synodic rate gives way to the Moon's rate minus the Earth's,
    // taken at the estimate and reused by both later steps.
    v = MoonRate(t) - EarthRate(t);
    t += (W - MoonSunElongation(t, 20, 10)) / v;
    t += (W - MoonSunElongation(t, -1, 60)) / v;
    return t;
}

double ElongationToTimeFast(double W)
{
    double v = kSynodicRate;
    double t = (W - kElongationAtJ2000) / v;
    t -= (-0.00003309 * t * t + 0.10976 * std::cos(0.784758 + 8328.6914246 * t + 0.000152292 * t * t)
          + 0.02224 * std::cos(0.1874 + 7214.0628654 * t - 0.00021848 * t * t)
          - 0.03342 * std::cos(4.669257 + 628.307585 * t))
         / v;
    // Closed-form apparent solar longitude. It is subtracted from the 20-term lunar longitude to
    // give the elongation for the one correction step, whose rate v is also closed-form.
    double sunLon = 4.8950632 + 628.3319653318 * t + 0.000005297 * t * t
                    + 0.0334166 * std::cos(4.669257 + 628.307585 * t)
                    + 0.0002061 * std::cos(2.67823 + 628.307585 * t) * t
                    + 0.000349 * std::cos(4.6261 + 1256.61517 * t) - 20.5 / kArcsecPerRad;
    double L = MoonSeries(MoonCoordinate::Longitude, t, 20) - sunLon;
    v = 7771.38 - 914 * std::sin(0.7848 + 8328.691425 * t + 0.0001523 * t * t)
        - 179 * std::sin(2.543 + 15542.7543 * t) - 160 * std::sin(0.1874 + 7214.0629 * t);
    t += (W - L) / v;
    return t;
}

} // namespace tovex
