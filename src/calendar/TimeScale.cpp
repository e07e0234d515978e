#include "calendar/TimeScale.h"

#include "calendar/DateTime.h"

#include <cmath>

namespace tovex {

namespace {

// deltaT fits: from year y_i on, deltaT = a0 + a1*t + a2*t^2 + a3*t^3 seconds
// with t = 10*(y - y_i)/(y_(i+1) - y_i). The last row only closes the table.
// Source: piecewise cubic fits through the deltaT values that F. R. Stephenson
// and L. V. Morrison derived from ancient and medieval eclipse and occultation
// records (Stephenson & Morrison, Phil. Trans. R. Soc. A 351 (1995) 165-202;
// Morrison & Stephenson, J. Hist. Astron. 35 (2004) 327-336) up to 1600, and
// through the values measured by telescope since then (IERS Earth orientation
// series, up to 2015). The fits meet those values at the nodes to within a
// few seconds (500: 5707.5 s, 1600: 120 s, 2000: 63.87 s). extrapolated()
// below is the parabola of the long-term tidal trend of the same authors.
struct DeltaTRow {
    double year, a0, a1, a2, a3;
};
constexpr DeltaTRow kDeltaT[] = {
    {-4000, 108371.7, -13036.8, 392.0, 0},
    {-500, 17201.0, -627.82, 16.17, -0.3413},
    {-150, 12200.6, -346.41, 5.403, -0.1593},
    {150, 9113.8, -328.13, -1.647, 0.0377},
    {500, 5707.5, -391.41, 0.915, 0.3145},
    {900, 2203.4, -283.45, 13.034, -0.1778},
    {1300, 490.1, -57.35, 2.085, -0.0072},
    {1600, 120.0, -9.81, -1.532, 0.1403},
    {1700, 10.2, -0.91, 0.51, -0.037},
    {1800, 13.4, -0.72, 0.202, -0.0193},
    {1830, 7.8, -1.81, 0.416, -0.0247},
    {1860, 8.3, -0.13, -0.406, 0.0292},
    {1880, -5.4, 0.32, -0.183, 0.0173},
    {1900, -2.3, 2.06, 0.169, -0.0135},
    {1920, 21.2, 1.69, -0.304, 0.0167},
    {1940, 24.2, 1.22, -0.064, 0.0031},
    {1960, 33.2, 0.51, 0.231, -0.0109},
    {1980, 51.0, 1.29, -0.026, 0.0032},
    {2000, 63.87, 0.1, 0, 0},
    {2005, 64.7, 0.4, 0, 0},
    {2015, 69, 0, 0, 0},
};
constexpr int kDeltaTRows = sizeof kDeltaT / sizeof kDeltaT[0];
constexpr double kDeltaTEndYear = 2015;
constexpr double kDeltaTEndValue = 69;

// The long-term parabola, in seconds.
double extrapolated(double year)
{
    double u = (year - 1820) / 100;
    return -20 + 31 * u * u;
}

} // namespace

double DeltaT(double year)
{
    if (year >= kDeltaTEndYear) {
        if (year > 2115)
            return extrapolated(year);
        // Blended so that it meets the last tabulated value at 2015.
        return extrapolated(year) - (extrapolated(kDeltaTEndYear) - kDeltaTEndValue) * (2115 - year) / 100;
    }
    int i = 0; // before the first row: extrapolate the first fit
    for (int k = kDeltaTRows - 2; k >= 0; --k) {
        if (year >= kDeltaT[k].year) {
            i = k;
            break;
        }
    }
    const DeltaTRow& r = kDeltaT[i];
    double t = 10 * (year - r.year) / (kDeltaT[i + 1].year - r.year);
    return r.a0 + r.a1 * t + r.a2 * t * t + r.a3 * t * t * t;
}

double DeltaTDays(double daysFromJ2000)
{
    return DeltaT(2000 + daysFromJ2000 / 365.2425) / 86400;
}

double NormAngle(double rad)
{
    double v = rad - kTwoPi * std::floor(rad / kTwoPi);
    if (v < 0)
        v += kTwoPi;
    return v;
}

double NormAngleSigned(double rad)
{
    double v = rad - kTwoPi * std::floor(rad / kTwoPi);
    if (v <= -kPi)
        v += kTwoPi;
    else if (v > kPi)
        v -= kTwoPi;
    return v;
}

double TTCenturiesToBeijingJd(double tCenturies)
{
    double x = kDaysPerCentury * tCenturies;
    return x + kJ2000 + kBeijingOffsetDays - DeltaTDays(x);
}

double BeijingJdToTTCenturies(double jdBeijing)
{
    double x = jdBeijing - kBeijingOffsetDays - kJ2000;
    return (x + DeltaTDays(x)) / kDaysPerCentury;
}

} // namespace tovex
