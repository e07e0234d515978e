#include "calendar/Festivals.h"

#include <array>

namespace tovex {

namespace {

struct FixedFestival {
    int month;
    int day;
    std::string_view name;
};

constexpr std::array<FixedFestival, 7> kFixedFestivals = {{
    {1, 1, "春节"},
    {1, 15, "元宵"},
    {5, 5, "端午"},
    {7, 7, "七夕"},
    {8, 15, "中秋"},
    {9, 9, "重阳"},
    {12, 8, "腊八"},
}};

} // namespace

std::string_view TraditionalFestival(int lunarMonth, int lunarDay, bool leap, bool lastDayOfYear)
{
    // The eve is found from the next day, so that a twelfth month of 29 days
    // and a leap twelfth month both end the year on the right day.
    if (lastDayOfYear)
        return "除夕";
    if (leap)
        return {};
    for (const FixedFestival& f : kFixedFestivals) {
        if (f.month == lunarMonth && f.day == lunarDay)
            return f.name;
    }
    return {};
}

} // namespace tovex
