/*
 * Sums the cosine terms of the tabulated lunar series for the powers t^0 to t^3 of one coordinate,
 * each sum weighted by that power of t. Longitude also starts from the mean longitude plus
 * precession. The sum is in arcseconds for the two angles, converted to radians at the end. nTerms
 * trims every power in the same proportion.
 */
#include "calendar/MoonSeries.h"

#include "calendar/DateTime.h"
#include "calendar/generated/EphemerisTables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tovex {

namespace {

// Mean longitude of the Moon plus the general precession, arcseconds.
double meanLongitudeArcsec(double t)
{
    double t2 = t * t;
    double t3 = t2 * t;
    double t4 = t3 * t;
    // The first polynomial is in radians, scaled to arcseconds; the precession terms after it are
    // already arcseconds.
    double v = (3.81034409 + 8399.684730072 * t - 3.319e-5 * t2 + 3.11e-8 * t3 - 2.033e-10 * t4) * kArcsecPerRad
               + 5028.792262 * t + 1.1124406 * t2 + 0.00007699 * t3 - 0.000023479 * t4 - 0.0000000178 * t4 * t;
    if (t > 10) // secular drift beyond the year 3000
        v += -0.866 + 1.43 * (t - 10) + 0.054 * (t - 10) * (t - 10);
    return v;
}

} // namespace

double MoonSeries(MoonCoordinate coordinate, double t, int nTerms)
{
    const int c = static_cast<int>(coordinate);
    const tables::Series* series = tables::kMoon[c];
    const std::int64_t k0 = series[0].count;
    // Reals of the t^0 series asked for; the other powers in proportion.
    std::int64_t wanted = nTerms < 0 ? k0 : std::min<std::int64_t>(6 * std::int64_t(nTerms), k0);

    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    double v = coordinate == MoonCoordinate::Longitude ? meanLongitudeArcsec(t) : 0;
    double tPower = 1;
    for (int i = 0; i < 4; ++i) {
        const tables::Series& s = series[i];
        // Counts are in reals, six per term. With k0 = 600 and wanted = 60, a 120-real series
        // keeps 12 reals, plus 6 when i ≥ 1: three terms.
        std::int64_t used = k0 > 0 ? s.count * wanted / k0 : 0;
        if (i >= 1)
            used += 6;
        used = std::min<std::int64_t>(used, s.count);
        double si = 0;
        for (std::int64_t j = 0; j < used; j += 6) {
            const double* r = s.reals + j;
            si += r[0] * std::cos(r[1] + r[2] * t + r[3] * t2 * 1e-4 + r[4] * t3 * 1e-8 + r[5] * t4 * 1e-8);
        }
        v += tPower * si;
        tPower *= t;
    }
    // Distance keeps the unit of its table.
    if (coordinate != MoonCoordinate::Distance)
        v /= kArcsecPerRad;
    return v;
}

} // namespace tovex
