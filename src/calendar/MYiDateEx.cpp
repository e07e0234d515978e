#include "calendar/MYiDateEx.h"

#include "calendar/GanZhi.h"
#include "calendar/InverseSolutions.h"
#include "calendar/JulianDay.h"
#include "calendar/TimeScale.h"

#include <algorithm>

namespace tovex {

double MYiDateEx::ToJulianDay(const TDateTimeRec& rec) const
{
    return RecToJulianDay(rec);
}

void MYiDateEx::FromJulianDay(double jd, TDateTimeRec& rec) const
{
    rec = JulianDayToRec(jd);
}

bool MYiDateEx::IsValidDate(const TDateTimeRec& rec) const
{
    return tovex::IsValidDate(rec);
}

void MYiDateEx::NextDay(TDateTimeRec& rec) const
{
    tovex::NextDay(rec);
}

int MYiDateEx::WeekDay(const TDateTimeRec& rec) const
{
    return tovex::WeekDay(rec);
}

double MYiDateEx::TermInstant(int year, int angleDeg)
{
    double t = SunLonToTime(kTwoPi * ((year - 2000.0) + angleDeg / 360.0 + 1));
    return TTCenturiesToBeijingJd(t);
}

double MYiDateEx::cachedTermInstant(int year, int angleDeg) const
{
    // Keyed by the very arguments: the same term reached from another year
    // and angle may differ in the last bits. Unsigned arithmetic: a year
    // near the int limits wraps instead of overflowing.
    const std::uint32_t key = static_cast<std::uint32_t>(year) * 24u + static_cast<std::uint32_t>(angleDeg / 15);
    auto& slot = termInstants_[key % termInstants_.size()];
    if (!slot.used || slot.year != year || slot.angleDeg != angleDeg)
        slot = {year, angleDeg, true, TermInstant(year, angleDeg)};
    return slot.jd;
}

void MYiDateEx::TermOfMonth(int year, int month, bool isJie, TDateTimeRec& out) const
{
    int k = 2 * month - 2 + (isJie ? 0 : 1);
    out = JulianDayToRec(cachedTermInstant(year, 15 * k - 75));
}

int MYiDateEx::JieBracket(const TDateTimeRec& moment, std::array<TDateTimeRec, 3>& out) const
{
    const int year = moment.year;
    const double jd = RecToJulianDay(moment);
    int n = 30 * (std::clamp<int>(moment.month, 1, 12) - 1) - 75;
    double t1 = cachedTermInstant(year, n);
    double t2 = cachedTermInstant(year, n + 30);
    // Step a month at a time until the moment lies between two jie terms; the
    // bound only matters for a record that is not a date.
    for (int step = 0; step < 1000; ++step) {
        if (jd < t1) {
            n -= 30;
            t2 = t1;
            t1 = cachedTermInstant(year, n);
        } else if (jd >= t2) {
            n += 30;
            t1 = t2;
            t2 = cachedTermInstant(year, n + 30);
        } else {
            break;
        }
    }
    out[0] = JulianDayToRec(t1);
    out[1] = JulianDayToRec(cachedTermInstant(year, n + 15));
    out[2] = JulianDayToRec(t2);
    while (n < 0)
        n += 360;
    n %= 360;
    int b = (n < 285 ? n + 75 : n - 285) / 30;
    return (b + 2) % 12;
}

int MYiDateEx::YearTerms(int year, TTermList& out) const
{
    auto inYear = [year](const TDateTimeRec& r) { return r.year == year; };
    // Back from 大寒 to the last term before the year: b ends on the first
    // angle whose minute no longer falls in the year.
    int b = -60;
    for (int step = 0; step < kYearTermsCapacity; ++step) {
        b -= 15;
        TDateTimeRec r = JulianDayToRec(cachedTermInstant(year, b));
        if (!inYear(r) || r.year < kMinYear)
            break;
    }
    int count = 0;
    while (count < kYearTermsCapacity - 1) {
        int e = b + 15;
        TDateTimeRec r = JulianDayToRec(cachedTermInstant(year, e));
        if (!inYear(r) || r.year > kMaxYear)
            break;
        int lon = PositiveMod(e, 360);
        out[count].time = r;
        out[count].reserved = 0;
        out[count].index = static_cast<std::int16_t>((lon >= 285 ? lon - 285 : lon + 75) / 15 % 24);
        ++count;
        b = e;
    }
    out[count] = TTermRec{};
    out[count].time.year = kTermListEnd;
    return count;
}

} // namespace tovex
