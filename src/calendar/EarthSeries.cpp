#include "calendar/EarthSeries.h"

#include "calendar/DateTime.h"
#include "calendar/generated/EphemerisTables.h"

#include <algorithm>
#include <cmath>

namespace tovex {

double EarthSeries(double t, int nTerms)
{
    const double tau = t / 10; // Julian millennia
    const double k0 = tables::kEarthLon[0].count;
    double sum = 0;
    double tauPower = 1;
    for (int i = 0; i < 6; ++i) {
        const tables::Series& s = tables::kEarthLon[i];
        // Reals of this power to use; every term starting below the count is summed.
        double used = s.count;
        if (nTerms >= 0) {
            used = std::floor(3.0 * nTerms * s.count / k0 + 0.5);
            if (i >= 1)
                used += 3;
            used = std::min(used, static_cast<double>(s.count));
        }
        double si = 0;
        for (int j = 0; j < used; j += 3)
            si += s.reals[j] * std::cos(s.reals[j + 1] + s.reals[j + 2] * tau);
        sum += si * tauPower;
        tauPower *= tau;
    }
    double lon = sum / 1e10;
    // From the dynamical ecliptic of the theory to the FK5 frame, arcseconds.
    lon += (-0.0728 - 2.7702 * tau - 1.1019 * tau * tau - 0.0996 * tau * tau * tau) / kArcsecPerRad;
    return lon;
}

} // namespace tovex
