// Conversions between civil and lunar dates through the year layout, and the
// Chinese numerals of lunar dates.
#include "calendar/MYiDateEx.h"

#include "calendar/JulianDay.h"

#include <algorithm>
#include <cmath>

namespace tovex {

namespace {

// Day number of a record's civil date (its noon).
int dayNumberOf(int year, int month, int day)
{
    return DayNumber(ToJulianDay(year, month, day) - kJ2000);
}

// Index of the month of the layout that holds day d.
int monthIndexOf(const TYearLayout& y, int d)
{
    int k = static_cast<int>(std::floor((d - y.NewMoons[0]) / 30.0));
    k = std::clamp(k, 0, 13);
    if (k < 13 && y.NewMoons[k + 1] <= d)
        ++k;
    return k;
}

// Lunar year of the days of month k: the civil year of the 正月初一 at or
// before them, from the first month numbered 1 (a leap 正月 does not count).
int lunarYearOf(const TYearLayout& y, int k)
{
    double D = y.NewMoons[2];
    for (int j = 0; j < 14; ++j) {
        if (y.MonthNo[j] != 1 || (j == y.LeapIndex && j != 0))
            continue;
        D = y.NewMoons[j];
        if (k < j) { // the day lies before this 正月
            D -= 365;
            break;
        }
    }
    return static_cast<int>(std::floor((D + 5810) / 365.2422 + 0.5)) + 1984;
}

// Ordering key of a lunar date, to choose the direction of the search.
int searchKey(int year, int month, int day, bool leap)
{
    return static_cast<int>(std::floor(29.5 * month)) + 354 * year + day + (leap ? 30 : 0);
}

constexpr std::array<const char*, 10> kDigits = {"○", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

} // namespace

MYiDateEx::LunarDay MYiDateEx::lunarOfDay(int d)
{
    const TYearLayout& y = CalcYear(d);
    const int k = monthIndexOf(y, d);
    LunarDay r;
    r.day = d - y.NewMoons[k] + 1;
    r.month = y.MonthNo[k];
    r.monthDays = y.MonthDays[k];
    r.leap = y.LeapIndex != 0 && k == y.LeapIndex;
    r.year = lunarYearOf(y, k);
    return r;
}

bool MYiDateEx::SolarToLunar(const TDateTimeRec& civil, TDateTimeRec& lunar, int& monthDays)
{
    LunarDay l = lunarOfDay(dayNumberOf(civil.year, civil.month, civil.day));
    lunar.year = static_cast<std::int16_t>(l.year);
    lunar.month = static_cast<std::int16_t>(l.month);
    lunar.day = static_cast<std::int16_t>(l.day);
    lunar.hour = civil.hour;
    lunar.minute = civil.minute;
    monthDays = l.monthDays;
    return l.leap;
}

bool MYiDateEx::SolarToLunar(const TDateTimeRec& civil, TDateTimeRec& lunar)
{
    int monthDays = 0;
    return SolarToLunar(civil, lunar, monthDays);
}

bool MYiDateEx::findLunarDay(const TDateTimeRec& lunar, bool leap, int start, int step, int& found)
{
    // The walk goes a month (or the part of one that a layout covers) at a
    // time; the first day met that converts to the lunar date is the result.
    const int end = start + 180 * step;
    for (int j = start; step > 0 ? j <= end : j >= end;) {
        int first = 0, last = 0;
        LayoutDays(j, first, last);
        const TYearLayout& y = CalcYear(j);
        const int k = monthIndexOf(y, j);
        if (k > 0)
            first = std::max(first, y.NewMoons[k]);
        if (k < 13)
            last = std::min(last, y.NewMoons[k + 1] - 1);
        // The days from j to the end of the month in the walking direction.
        const int lo = step > 0 ? j : std::max(first, end);
        const int hi = step > 0 ? std::min(last, end) : j;
        const int target = y.NewMoons[k] + lunar.day - 1;
        const bool isLeap = y.LeapIndex != 0 && k == y.LeapIndex;
        if (y.MonthNo[k] == lunar.month && isLeap == leap && target >= lo && target <= hi
            && lunarYearOf(y, k) == lunar.year) {
            found = target;
            return true;
        }
        j = step > 0 ? last + 1 : first - 1;
    }
    return false;
}

bool MYiDateEx::LunarToSolar(const TDateTimeRec& lunar, TDateTimeRec& civil, bool leap, std::string& message)
{
    // The date is searched for within 180 days of the civil date with the
    // same numbers, first in the direction the ordering key gives. Where the
    // months are numbered unusually (9-23, 237-239, 689-700, 761-762) the key
    // can point away from a date that exists, so the other direction follows.
    const bool plausible = lunar.month >= 1 && lunar.month <= 13 && lunar.day >= 1 && lunar.day <= 30;
    const int start = dayNumberOf(lunar.year, lunar.month, lunar.month == 2 ? std::min<int>(lunar.day, 28) : lunar.day);
    int found = 0;
    bool ok = false;
    if (plausible) {
        LunarDay s = lunarOfDay(start);
        const int step = searchKey(lunar.year, lunar.month, lunar.day, leap) >= searchKey(s.year, s.month, s.day, s.leap)
                             ? 1
                             : -1;
        ok = findLunarDay(lunar, leap, start, step, found) || findLunarDay(lunar, leap, start, -step, found);
    }
    if (!ok) {
        message = kNoSuchLunarDateMessage;
        return false;
    }
    TDateTimeRec r = JulianDayToRec(found + kJ2000);
    r.hour = lunar.hour;
    r.minute = lunar.minute;
    civil = r;
    return true;
}

std::string MYiDateEx::ChineseNumber(int n)
{
    if (n >= 1 && n <= 9)
        return kDigits[n];
    if (n >= 10 && n <= 30 && n % 10 == 0)
        return n == 10 ? "十" : n == 20 ? "二十" : "三十";
    if (n > 10 && n < 20)
        return std::string("十") + kDigits[n - 10];
    if (n > 20 && n < 30)
        return std::string("廿") + kDigits[n - 20];
    std::string text;
    if (n < 0) {
        text = "前";
        n = -n;
    }
    // Digit by digit from the highest; zero is written as four ○ like a year.
    int unit = 1;
    if (n == 0)
        unit = 1000;
    while (unit <= n / 10)
        unit *= 10;
    for (; unit > 0; unit /= 10)
        text += kDigits[n / unit % 10];
    return text;
}

std::string MYiDateEx::LunarMonthName(int month, bool leap)
{
    std::string name = leap ? "闰" : "";
    return name + (month == 1 ? std::string("正月") : ChineseNumber(month) + "月");
}

std::string MYiDateEx::LunarDayName(int day)
{
    return day <= 10 ? "初" + ChineseNumber(day) : ChineseNumber(day);
}

} // namespace tovex
