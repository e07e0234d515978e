/*
 * Turns geometric longitudes from EarthSeries and MoonSeries into apparent ones and gives
 * closed-form angular speeds. Terms are worked out in arcseconds and divided by kArcsecPerRad to
 * give radians.
 */
#include "calendar/ApparentPlace.h"

#include "calendar/DateTime.h"
#include "calendar/EarthSeries.h"
#include "calendar/MoonSeries.h"
#include "calendar/generated/EphemerisTables.h"

#include <cmath>

namespace tovex {

double Obliquity(double t)
{
    double t2 = t * t;
    double t3 = t2 * t;
    double t4 = t3 * t;
    return (84381.406 - 46.836769 * t - 0.0001831 * t2 + 0.0020034 * t3 - 5.76e-7 * t4 - 4.34e-8 * t4 * t)
           / kArcsecPerRad;
}

double NutationLon(double t)
{
    double t2 = t * t;
    double sum = 0;
    for (int i = 0; i < 10; ++i) {
        const double* row = tables::kNutation[i];
        // Each row holds three coefficients of the argument and an amplitude in row[3]; only the
        // first term's amplitude changes with t.
        double amplitude = row[3] + (i == 0 ? -1.742 * t : 0); // 0.01 arcsec
        sum += amplitude * std::sin(row[0] + row[1] * t + row[2] * t2);
    }
    return sum * 0.01 / kArcsecPerRad;
}

double SunAberration(double t)
{
    double v = -0.043126 + 628.301955 * t - 0.000002732 * t * t; // mean anomaly, rad
    double e = 0.016708634 - 0.000042037 * t - 0.0000001267 * t * t; // eccentricity
    // With e near 0.0167 the result stays between about -20.15 and -20.84 arcseconds.
    return -20.49552 * (1 + e * std::cos(v)) / kArcsecPerRad;
}

double MoonAberration()
{
    return -3.4e-6;
}

double SunApparentLon(double t, int nTerms)
{
    // Adding kPi turns the Earth's heliocentric longitude into the Sun's geocentric one; nothing
    // reduces the sum to one turn.
    return EarthSeries(t, nTerms) + kPi + NutationLon(t) + SunAberration(t);
}

double MoonSunElongation(double t, int nMoon, int nSun)
{
    return MoonSeries(MoonCoordinate::Longitude, t, nMoon) + MoonAberration()
           - (EarthSeries(t, nSun) + SunAberration(t) + kPi);
}

double EarthRate(double t)
{
    double f = 628.307585 * t;
    // 628.332 / 2π is about 100 turns per century, one a year; the sine terms add a small periodic
    // change.
    return 628.332 + 21 * std::sin(1.527 + f) + 0.44 * std::sin(1.48 + 2 * f) + 0.129 * std::sin(5.82 + f) * t
           + 0.00055 * std::sin(4.21 + f) * t * t;
}

double MoonRate(double t)
{
    // 8399.71 / 2π is about 1337 turns per century, roughly 13.4 a year.
    return 8399.71 - 914 * std::sin(0.7848 + 8328.691425 * t + 0.0001523 * t * t)
           - 179 * std::sin(2.543 + 15542.7543 * t) - 160 * std::sin(0.1874 + 7214.0629 * t)
           - 62 * std::sin(3.14 + 16657.3828 * t) - 34 * std::sin(4.827 + 16866.9323 * t)
           - 22 * std::sin(4.9 + 23871.4457 * t) - 12 * std::sin(2.59 + 14914.4523 * t)
           - 7 * std::sin(0.23 + 6585.7609 * t) - 5 * std::sin(0.9 + 25195.624 * t)
           - 5 * std::sin(2.32 - 7700.3895 * t) - 5 * std::sin(3.88 + 8956.9934 * t)
           - 5 * std::sin(0.49 + 7771.3771 * t);
}

} // namespace tovex
