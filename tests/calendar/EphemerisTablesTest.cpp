/*
 * Checks the generated series tables. Each Earth longitude series L0 to L5, and each Moon series
 * by coordinate and power of time, must have the expected count of reals. Sample rows must match
 * known coefficients, and every series must be sorted by amplitude from largest down.
 */
#include "calendar/generated/EphemerisTables.h"

#include <gtest/gtest.h>

namespace tovex {
namespace {

using tables::kEarthLon;
using tables::kMoon;

TEST(EphemerisTables, EarthSeriesCountsAndRows)
{
    const int terms[6] = {186, 114, 60, 8, 4, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(kEarthLon[i].count, 3 * terms[i]) << "L" << i;
    const double* l0 = kEarthLon[0].reals;
    EXPECT_EQ(l0[0], 17534704567.0);
    EXPECT_EQ(l0[3], 334165646.0);
    EXPECT_NEAR(l0[4], 4.669256804, 1e-9);
    EXPECT_NEAR(l0[5], 6283.075849991, 1e-9);
    EXPECT_EQ(l0[6], 3489428.0);
    EXPECT_EQ(l0[9], 349706.0); // sorted ahead of 341757, which the data file lists first
    EXPECT_NEAR(l0[10], 2.744118, 1e-6);
    // Row 185 is the last of the 186 L0 terms, and its reals start at index 3 * 185.
    const double* last = l0 + 3 * 185; // the smallest term kept
    EXPECT_EQ(last[0], 179.0);
    EXPECT_NEAR(last[1], 1.259, 1e-3);
    EXPECT_NEAR(last[2], 12559.038, 1e-3);
    EXPECT_EQ(kEarthLon[1].reals[0], 62833196674749.0);
    EXPECT_EQ(kEarthLon[2].reals[0], 5291887.0);
    EXPECT_EQ(kEarthLon[3].reals[0], 28923.0);
    EXPECT_EQ(kEarthLon[4].reals[0], 11408.0);
    EXPECT_EQ(kEarthLon[5].reals[0], 88.0);
    // Amplitudes never grow along a series.
    for (int i = 0; i < 6; ++i)
        for (int j = 3; j < kEarthLon[i].count; j += 3)
            ASSERT_LE(kEarthLon[i].reals[j], kEarthLon[i].reals[j - 3]) << "L" << i << " term " << j / 3;
}

TEST(EphemerisTables, MoonSeriesCountsAndRows)
{
    // The lunar theory has 28 longitude terms in t^2 and none in t^3.
    const int terms[3][4] = {{442, 149, 28, 0}, {206, 45, 12, 0}, {221, 52, 12, 0}};
    for (int c = 0; c < 3; ++c)
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(kMoon[c][p].count, 6 * terms[c][p]) << c << " " << p;
    const double* lon = kMoon[0][0].reals;
    EXPECT_NEAR(lon[0], 22639.586, 1e-3);
    EXPECT_NEAR(lon[1], 0.78475822, 2e-6);
    EXPECT_NEAR(lon[2], 8328.691424623, 1e-5);
    EXPECT_NEAR(lon[6], 4586.438, 1e-3);
    EXPECT_NEAR(lon[7], 0.1873974, 2e-6);
    EXPECT_NEAR(lon[8], 7214.06286536, 1e-5);
    const double* lon1 = kMoon[0][1].reals;
    EXPECT_NEAR(lon1[0], 1.6768, 1e-9);
    EXPECT_NEAR(lon1[1], 4.66926, 1e-5);
    EXPECT_NEAR(lon1[2], 628.301955, 1e-6);
    const double* lat = kMoon[1][0].reals;
    EXPECT_NEAR(lat[0], 18461.24, 0.01);
    EXPECT_NEAR(lat[1], 0.05710892, 1e-6);
    EXPECT_NEAR(lat[2], 8433.466157492, 1e-5);
    const double* dist = kMoon[2][0].reals;
    EXPECT_NEAR(dist[0], 385000.51, 0.05);
    EXPECT_EQ(dist[2], 0.0);
    for (int c = 0; c < 3; ++c)
        for (int p = 0; p < 4; ++p)
            for (int j = 6; j < kMoon[c][p].count; j += 6)
                ASSERT_LE(kMoon[c][p].reals[j], kMoon[c][p].reals[j - 6]) << c << " " << p << " " << j / 6;
}

} // namespace
} // namespace tovex
