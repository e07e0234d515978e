#include "chart/StemBranch.h"
#include "chart/VerseNumbers.h"

#include <gtest/gtest.h>

namespace tovex {
namespace {

TEST(VerseNumbers, FromTheBranchesAndTheYearSoundElement)
{
    struct Case {
        int a;
        int b;
        int element;
        int shun;
        int ni;
    };
    const Case cases[] = {
        // 甲子 and 甲子 in a 水 year: 100 + 2000 + 1 + 1 + 27 + 1.
        {1, 1, kWater, 2130, 2130},
        // Day 亥 (x = 0, read 12) and hour 子: steps 1 and 11.
        {0, 1, kWater, 200 + 2000 + 12 + 1 + 28, 1200 + 2000 + 12 + 1 + 28},
        // 戊午 twice in a 土 year: 100 + 2000 + 7 + 7 + 50 + 5.
        {55, 55, kEarth, 2169, 2169},
        // The element offsets: 木 0 + 3, 火 27 + 2, 金 0 + 4.
        {1, 1, kWood, 2105, 2105},
        {1, 1, kFire, 2131, 2131},
        {1, 1, kMetal, 2106, 2106},
        // The extremes: step 11 with 亥 and 戌, a 土 year.
        {11, 0, kEarth, 200 + 2000 + 23 + 55, 1200 + 2000 + 23 + 55},
        {0, 11, kEarth, 3278, 2278},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.element);
        const VerseNumbers v = ComputeVerseNumbers(c.a, c.b, c.element);
        EXPECT_EQ(v.shun, c.shun);
        EXPECT_EQ(v.ni, c.ni);
    }
}

TEST(VerseNumbers, StayInTheirRange)
{
    for (int a = 0; a < 60; ++a)
        for (int b = 0; b < 60; ++b)
            for (int e = 0; e < 5; ++e) {
                const VerseNumbers v = ComputeVerseNumbers(a, b, e);
                ASSERT_GE(v.shun, 2105);
                ASSERT_LE(v.shun, 3279);
                ASSERT_GE(v.ni, 2105);
                ASSERT_LE(v.ni, 3279);
                ASSERT_EQ(v.shun % 100, v.ni % 100);
            }
}

} // namespace
} // namespace tovex
