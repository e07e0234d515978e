// The sexagenary pillars of a moment, the equation of time and local time.
#include "calendar/MYiDateEx.h"

#include "calendar/EquationOfTime.h"
#include "calendar/GanZhi.h"
#include "calendar/JulianDay.h"
#include "calendar/TimeScale.h"

#include <cmath>

namespace tovex {

namespace {

// A stem index with 0 (癸) taken as 5 (戊): the two open the same cycle of
// month, hour and ten-minute stems.
int stemForCycle(int pillar)
{
    int s = StemOfPillar(pillar);
    return s == 0 ? 5 : s;
}

} // namespace

std::int16_t MYiDateEx::GanZhiNumber(int stem, int branch)
{
    int c = stem - PositiveMod(branch, 12);
    if (c < 0)
        c += 12;
    return static_cast<std::int16_t>(stem + 10 * (c / 2));
}

int MYiDateEx::DayGanZhi(const TDateTimeRec& rec) const
{
    TDateTimeRec noon{rec.year, rec.month, rec.day, 12, 0};
    return PositiveMod(static_cast<int>(std::floor(RecToJulianDay(noon))) + 50, 60);
}

TFourPillars MYiDateEx::FourPillars(const TDateTimeRec& a, const TDateTimeRec& r, int ziMode) const
{
    TFourPillars p;
    // Year: it changes at the minute of 立春 of the civil year.
    TDateTimeRec spring;
    TermOfMonth(a.year, 2, true, spring);
    p.pillarYear = RecToJulianDay(a) < RecToJulianDay(spring) ? a.year - 1 : a.year;
    p.year = YearPillarOfYear(p.pillarYear);

    // Month: counted from 寅 by the jie term in force; its stem follows the year
    // stem. The bracket is found with the exact instants, so a moment in the
    // minute a jie term is shown at (rounded) can still lie a few seconds
    // before it; the month then changes with that minute, as the year does at
    // 立春, and never pairs the new year with the old month.
    p.monthBranch = JieBracket(a, p.jie);
    if (RecToJulianDay(a) >= RecToJulianDay(p.jie[2])) {
        TDateTimeRec next = JulianDayToRec(RecToJulianDay(a) + 1.0 / 1440);
        p.monthBranch = JieBracket(next, p.jie);
    }
    const int f = p.monthBranch > 2 ? p.monthBranch - 3 : p.monthBranch + 9;
    int ys = StemOfPillar(p.year);
    if (ys == 0)
        ys = 10;
    const int ysCycle = ys < 6 ? ys : ys - 5;
    p.month = GanZhiNumber(((2 * ysCycle + 1) % 10 + f) % 10, (f + 3) % 12);

    // Day: from 23:00 the next day's in modes 0 and 1.
    const bool lateZi = r.hour == 23;
    p.day = DayGanZhi(r);
    if (lateZi && (ziMode == kZiNextDayNextHour || ziMode == kZiNextDayCurrentHour))
        p.day = (p.day + 1) % 60;

    // Hour: its stem follows the day pillar above; at 23:00 the 子 hour of
    // the current day (mode 1) or of the next day (mode 2) instead.
    const int k = DoubleHourOfClock(r.hour);
    p.hour = GanZhiNumber((k + 2 * stemForCycle(p.day) - 1) % 10, (k + 1) % 12);
    if (lateZi && ziMode == kZiNextDayCurrentHour)
        p.hour = (p.hour + 48) % 60;
    else if (lateZi && ziMode == kZiCurrentDayNextHour)
        p.hour = (p.hour + 12) % 60;

    // Ten-minute block within the double hour that begins at an odd hour.
    const int o = PositiveMod(60 * r.hour + r.minute - 60, 1440) / 10 % 12;
    p.tenMinute = GanZhiNumber((o + 2 * stemForCycle(p.hour) - 1) % 10, (o + 1) % 12);
    return p;
}

double MYiDateEx::EquationOfTimeSec(const TDateTimeRec& rec) const
{
    double jd = tovex::ToJulianDay(rec.year, rec.month, rec.day + (rec.hour + rec.minute / 60.0) / 24);
    return EquationOfTime(BeijingJdToTTCenturies(jd)) * 86400;
}

int MYiDateEx::ToLocalTime(float longitude, TDateTimeRec& rec, int mode) const
{
    const double jd = RecToJulianDay(rec);
    const int e = mode == 1 ? static_cast<int>(std::trunc(EquationOfTimeSec(rec))) : 0;
    const double shift = e - std::floor((120 - static_cast<double>(longitude)) * 4 * 60);
    rec = JulianDayToRec(jd + shift / 86400);
    return e;
}

double MYiDateEx::RoundTo(double x, int n)
{
    const double p = std::pow(10.0, n);
    const double c = std::ceil(x * p);
    const double f = std::floor(x * p);
    return c - x * p >= x * p - f ? f / p : c / p;
}

} // namespace tovex
