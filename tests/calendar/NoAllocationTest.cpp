// The ephemeris and the term computations run thousands of times per page
// and per search: they must not allocate. This file counts every allocation
// of the test program through the global operator new.
#include "calendar/ApparentPlace.h"
#include "calendar/EquationOfTime.h"
#include "calendar/InverseSolutions.h"
#include "calendar/MYiDateEx.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Kept out of line: inlined where the memory came from operator new, the
// free would pass for a mismatched release to the compiler's check.
[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace tovex {
namespace {

TEST(NoAllocation, SeriesAndTerms)
{
    const MYiDateEx cal; // constructing expands the correction strings: allowed
    TTermList list;
    std::array<TDateTimeRec, 3> bracket;
    long before = gAllocations.load();
    double sink = SunLonToTime(kTwoPi) + SunLonToTimeFast(kTwoPi) + ElongationToTime(0) + ElongationToTimeFast(0)
                  + MoonSunElongation(0.2, -1, -1) + EquationOfTime(0.2) + MCalendarBase::TermLow(1)
                  + MCalendarBase::NewMoonLow(1);
    sink += cal.YearTerms(2024, list) + cal.JieBracket(TDateTimeRec{2024, 2, 4, 16, 0}, bracket);
    sink += cal.Calc(8800, MCalendarBase::EventKind::Term) + cal.Calc(8800, MCalendarBase::EventKind::NewMoon);
    sink += cal.Calc(-400000, MCalendarBase::EventKind::NewMoon) + cal.Calc(-40000, MCalendarBase::EventKind::Term);
    EXPECT_EQ(gAllocations.load(), before);
    EXPECT_TRUE(std::isfinite(sink));
}

// Lunar conversions of the supported years read the year table: no cache is
// allocated for them.
TEST(NoAllocation, LunarConversions)
{
    MYiDateEx cal;
    TDateTimeRec lunar, civil;
    std::string message;
    long before = gAllocations.load();
    TDateTimeRec first, last;
    cal.SolarToLunar(TDateTimeRec{-4712, 1, 1, 0, 0}, first);
    cal.SolarToLunar(TDateTimeRec{9999, 12, 31, 0, 0}, last);
    const bool leap = cal.SolarToLunar(TDateTimeRec{2023, 3, 22, 0, 0}, lunar);
    const bool found = cal.LunarToSolar(lunar, civil, leap, message);
    EXPECT_EQ(gAllocations.load(), before);
    EXPECT_TRUE(leap && found);
    EXPECT_EQ(civil, (TDateTimeRec{2023, 3, 22, 0, 0}));
    EXPECT_NE(first.day, 0);
    EXPECT_NE(last.day, 0);
}

} // namespace
} // namespace tovex
