#include "calendar/ApparentPlace.h"
#include "calendar/DateText.h"
#include "calendar/EarthSeries.h"
#include "calendar/EquationOfTime.h"
#include "calendar/InverseSolutions.h"
#include "calendar/JulianDay.h"
#include "calendar/MoonSeries.h"
#include "calendar/TimeScale.h"
#include "calendar/generated/EphemerisTables.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tovex {
namespace {

std::string beijingMinute(double tCenturies)
{
    return FormatMoment(JulianDayToRec(TTCenturiesToBeijingJd(tCenturies)));
}

TEST(Ephemeris, MarchEquinox2000)
{
    EXPECT_EQ(beijingMinute(SunLonToTime(kTwoPi)), "2000-03-20 15:35");
    EXPECT_EQ(beijingMinute(SunLonToTimeFast(kTwoPi)), "2000-03-20 15:31");
    // The accurate instant really has the Sun at 0 degrees apparent longitude.
    double t = SunLonToTime(kTwoPi);
    EXPECT_NEAR(SunApparentLon(t, -1), kTwoPi, 1e-7);
}

TEST(Ephemeris, NewMoonOfJanuary2000)
{
    EXPECT_EQ(beijingMinute(ElongationToTime(0)), "2000-01-07 02:14");
    double t = ElongationToTime(0);
    EXPECT_NEAR(MoonSunElongation(t, -1, -1), 0, 1e-6);
    // The fast estimate lies within the half hour the day computation allows.
    EXPECT_NEAR(ElongationToTimeFast(0) * 36525, t * 36525, 30.0 / 1440);
}

TEST(Ephemeris, EquationOfTime)
{
    auto minutes = [](int y, int m, int d) {
        double t = BeijingJdToTTCenturies(ToJulianDay(y, m, d + 0.5));
        return EquationOfTime(t) * 1440;
    };
    EXPECT_NEAR(minutes(2000, 11, 3), 16.4, 0.1);
    EXPECT_NEAR(minutes(2000, 2, 11), -14.2, 0.1);
    EXPECT_NEAR(minutes(2000, 4, 15), 0.0, 0.5); // near a zero crossing
}

// With no L0 term the series still sums the first term of each higher power.
TEST(Ephemeris, EarthSeriesTermCounts)
{
    const double t = 0.37;
    const double tau = t / 10;
    double expected = 0;
    for (int i = 1; i < 6; ++i) {
        const double* r = tables::kEarthLon[i].reals;
        expected += r[0] * std::cos(r[1] + r[2] * tau) * std::pow(tau, i);
    }
    expected /= 1e10;
    expected += (-0.0728 - 2.7702 * tau - 1.1019 * tau * tau - 0.0996 * tau * tau * tau) / kArcsecPerRad;
    EXPECT_NEAR(EarthSeries(t, 0), expected, 1e-12);
    // More terms than tabulated, or a negative count, means all of them.
    EXPECT_EQ(EarthSeries(t, 100000), EarthSeries(t, -1));
    EXPECT_EQ(MoonSeries(MoonCoordinate::Longitude, t, 1 << 30), MoonSeries(MoonCoordinate::Longitude, t, -1));
    // Truncation converges: 60 terms within 2 arcsec of the full series.
    EXPECT_NEAR(EarthSeries(t, 60), EarthSeries(t, -1), 2 / kArcsecPerRad);
    EXPECT_NEAR(MoonSeries(MoonCoordinate::Longitude, t, 60), MoonSeries(MoonCoordinate::Longitude, t, -1),
                60 / kArcsecPerRad);
}

// Values of the full theories at J2000 (VSOP87D check file: L = 1.7519238681
// rad; the Moon: distance about 402 440 km, latitude +5.17 and longitude
// 223.3150 degrees on the true ecliptic of date, i.e. with nutation).
TEST(Ephemeris, SeriesAtJ2000)
{
    const double frame = -0.0728 / kArcsecPerRad;
    EXPECT_NEAR(EarthSeries(0, -1) - frame, 1.7519238681, 5e-7);
    EXPECT_NEAR(MoonSeries(MoonCoordinate::Distance, 0, -1), 402449, 30);
    EXPECT_NEAR(MoonSeries(MoonCoordinate::Latitude, 0, -1) * kDegPerRad, 5.171, 0.001);
    EXPECT_NEAR(NormAngle(MoonSeries(MoonCoordinate::Longitude, 0, -1) + NutationLon(0)) * kDegPerRad, 223.3150, 0.0005);
}

TEST(Ephemeris, CorrectionsAreOfTheRightSize)
{
    EXPECT_NEAR(Obliquity(0) * kArcsecPerRad, 84381.406, 1e-6);
    EXPECT_NEAR(SunAberration(0) * kArcsecPerRad, -20.5, 0.4);
    EXPECT_NEAR(std::abs(NutationLon(0) * kArcsecPerRad), 14, 6);
    EXPECT_DOUBLE_EQ(MoonAberration(), -3.4e-6);
    EXPECT_NEAR(EarthRate(0), 628.33, 25);
    EXPECT_NEAR(MoonRate(0), 8399.7, 1400);
}

TEST(Ephemeris, EclipticToEquatorial)
{
    const double eps = 23.44 / kDegPerRad;
    EquatorialCoords q = EclipticToEquatorial(kHalfPi, 0, 1.5, eps);
    EXPECT_NEAR(q.ra, kHalfPi, 1e-9); // the engine's pi differs from atan2's in the 9th place
    EXPECT_NEAR(q.dec, eps, 1e-9);
    EXPECT_EQ(q.distance, 1.5);
    q = EclipticToEquatorial(-0.1, 0, 0, eps); // right ascension reduced into [0, 2 pi)
    EXPECT_GT(q.ra, 6.0);
    EXPECT_LT(q.ra, kTwoPi);
}

} // namespace
} // namespace tovex
