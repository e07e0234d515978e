#include "calendar/DateTime.h"
#include "calendar/TimeScale.h"

#include <gtest/gtest.h>

namespace tovex {
namespace {

TEST(TimeScale, DeltaTKnownValues)
{
    EXPECT_DOUBLE_EQ(DeltaT(2000), 63.87);
    EXPECT_DOUBLE_EQ(DeltaT(1900), -2.3);
    EXPECT_DOUBLE_EQ(DeltaT(2015), 69);
    EXPECT_NEAR(DeltaT(2050), 125.22, 0.005);
    EXPECT_NEAR(DeltaT(3000), 4296.4, 0.05); // beyond 2115: the pure parabola
    EXPECT_NEAR(DeltaT(2200), 427.64, 1e-9); // -20 + 31 u², u = 3.8 centuries from 1820
    // Before -4000 the first fit is extrapolated: t = -20/7, so
    // 108371.7 + 37248 + 3200.
    EXPECT_NEAR(DeltaT(-5000), 148819.7, 1e-6);
}

// The cubic fits join within five seconds at their row boundaries (the
// published fits themselves step by up to 4.4 s, at 1300), and the blend joins
// the parabola at 2115: a mistyped coefficient shows as a larger jump.
TEST(TimeScale, DeltaTIsNearlyContinuous)
{
    const double joins[] = {-500, -150, 150, 500, 900, 1300, 1600, 1700, 1800, 1830, 1860, 1880,
                            1900, 1920, 1940, 1960, 1980, 2000, 2005, 2015, 2115};
    for (double y : joins)
        EXPECT_NEAR(DeltaT(y - 1e-9), DeltaT(y), 5.0) << y;
}

TEST(TimeScale, DeltaTDaysUsesYearsOf365_2425Days)
{
    EXPECT_DOUBLE_EQ(DeltaTDays(0), 63.87 / 86400);
    EXPECT_DOUBLE_EQ(DeltaTDays(50 * 365.2425), DeltaT(2050) / 86400);
}

TEST(TimeScale, NormAngle)
{
    EXPECT_DOUBLE_EQ(NormAngle(0), 0);
    EXPECT_DOUBLE_EQ(NormAngle(kTwoPi), 0);
    EXPECT_NEAR(NormAngle(-0.5), kTwoPi - 0.5, 1e-15);
    EXPECT_NEAR(NormAngle(7 * kTwoPi + 1), 1, 1e-13);
    EXPECT_DOUBLE_EQ(NormAngleSigned(kPi), kPi);
    EXPECT_DOUBLE_EQ(NormAngleSigned(-kPi), kPi);
    EXPECT_NEAR(NormAngleSigned(kPi + 0.25), -kPi + 0.25, 1e-15);
    EXPECT_NEAR(NormAngleSigned(-3 * kTwoPi - 0.25), -0.25, 1e-13);
    // The engine's pi is the eight-decimal value, not the double nearest pi.
    EXPECT_EQ(kPi, 3.14159265);
}

TEST(TimeScale, CivilAndEphemerisTimeAreInverse)
{
    // J2000 TT is 2000-01-01 12:00 TT = 11:58:56 UT = 19:58:56 Beijing time.
    double jd = TTCenturiesToBeijingJd(0);
    EXPECT_NEAR(jd, kJ2000 + 8.0 / 24 - 63.87 / 86400, 1e-9);
    // deltaT is taken at TT one way and at UT the other: they agree to well
    // under a second (1e-9 centuries is 3 ms).
    for (double t : {-30.0, -2.5, 0.0, 0.24, 5.0})
        EXPECT_NEAR(BeijingJdToTTCenturies(TTCenturiesToBeijingJd(t)), t, 1e-9) << t;
}

} // namespace
} // namespace tovex
