// The lunar year layout: where each month of a year structure begins, how
// long it is, which number it carries and which month is leap, under the
// normal rule of the month without a qi term, the shifted numberings of
// several periods and the ancient calendars of 722-104 BC.
#include "calendar/MCalendarBase.h"

#include "calendar/DateTime.h"
#include "calendar/GanZhi.h"
#include "calendar/YearTable.h"

#include <algorithm>
#include <cmath>

namespace tovex {

namespace {

using Kind = MCalendarBase::EventKind;

constexpr double kYearDays = 365.2422;
constexpr double kSolstice2000 = 355; // the winter solstice of 2000 as a day number

// Month number by position, position 0 being the month holding the winter solstice.
constexpr std::array<int, 12> kMonthByPosition = {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The number of the month at position v (before the leap shift is undone)
// that begins on Julian day dm, with the renumbered periods.
int monthNumber(int v, double dm)
{
    int n = kMonthByPosition[PositiveMod(v, 12)];
    if ((dm >= 1724360 && dm <= 1729794) || (dm >= 1807724 && dm <= 1808699)) // 9-23, 237-239
        n = kMonthByPosition[PositiveMod(v + 1, 12)];
    else if (dm >= 1999349 && dm <= 1999467) // 761-12 ... 762-03
        n = kMonthByPosition[PositiveMod(v + 2, 12)];
    else if (dm >= 1973067 && dm <= 1977052) // 689-700: the solstice month opens the year
        n = (PositiveMod(v, 12) == 0 || v == 2) ? 1 : kMonthByPosition[PositiveMod(v, 12)];
    if (dm == 1729794 || dm == 1808699)
        n = 12;
    return n;
}

// One of the ancient calendars (春秋, 战国, 秦汉) as it stood in a year: its
// first new moon, the number of its extra month and the offset of its first month.
struct AncientRule {
    bool known = false;
    int firstNewMoon = 0;
    int extraMonth = 0;
    int offset = 0;
};

AncientRule ancientRule(const MCalendarBase& base, int yy)
{
    AncientRule r;
    if (yy >= -220) {
        r = {true, base.Calc(-810904 + std::floor(0.866 + (yy + 220) * 12.369) * 29.5306, Kind::NewMoon), 10, 11};
    } else if (yy >= -479) {
        r = {true, base.Calc(-905462 + std::floor(0.5 + (yy + 479) * 12.368422) * 29.5306, Kind::NewMoon), 13, 2};
    } else if (yy >= -721) {
        r = {true, base.Calc(-993847 + std::floor(0.342 + (yy + 721) * 12.368422) * 29.5306, Kind::NewMoon), 13, 2};
    }
    return r;
}

// Months numbered by the ancient calendars of the years around yearMiddle;
// these years have no leap month. A month before every known epoch (only in
// the layout of -721) keeps the normal numbering.
void numberAncientMonths(const MCalendarBase& base, int yearMiddle, TYearLayout& y)
{
    std::array<AncientRule, 3> rules;
    for (int j = 0; j < 3; ++j)
        rules[j] = ancientRule(base, yearMiddle - 1 + j);
    for (int i = 0; i < 14; ++i) {
        const AncientRule* rule = nullptr;
        for (int j = 2; j >= 0 && !rule; --j) {
            if (rules[j].known && y.NewMoons[i] >= rules[j].firstNewMoon)
                rule = &rules[j];
        }
        if (!rule) {
            y.MonthNo[i] = kMonthByPosition[i % 12];
            continue;
        }
        int f = static_cast<int>(std::floor((y.NewMoons[i] - rule->firstNewMoon + 15) / 29.5306));
        y.MonthNo[i] = f < 12 ? kMonthByPosition[(f + rule->offset) % 12] : rule->extraMonth;
    }
}

// The leap month by the rule of the month without a qi term, in a year
// structure of thirteen months; the months from it on are numbered one lower.
void placeLeapMonth(TYearLayout& y)
{
    if (y.NewMoons[13] > y.Terms[24])
        return;
    int i = 1;
    while (i < 13 && y.NewMoons[i + 1] > y.Terms[2 * i])
        ++i;
    y.LeapIndex = i;
    for (int k = i; k < 14; ++k)
        y.MonthNo[k] = y.MonthNo[k] - 1 == 0 ? 12 : y.MonthNo[k] - 1;
}

} // namespace

TYearLayout MCalendarBase::ComputeLayout(double W) const
{
    TYearLayout y;
    for (int i = 0; i < 25; ++i)
        y.Terms[i] = Calc(W + 15.2184 * i, Kind::Term);
    y.Terms[25] = Calc(W - 15.2, Kind::Term);
    y.Terms[26] = Calc(W - 30.4, Kind::Term);

    double w = Calc(y.Terms[0], Kind::NewMoon);
    if (w > y.Terms[0])
        w -= 29.53;
    for (int i = 0; i < 15; ++i)
        y.NewMoons[i] = Calc(w + 29.5306 * i, Kind::NewMoon);

    y.LeapIndex = 0;
    for (int i = 0; i < 14; ++i) {
        y.MonthDays[i] = y.NewMoons[i + 1] - y.NewMoons[i];
        y.MonthNo[i] = i;
    }

    int yearMiddle = static_cast<int>(std::floor((y.Terms[0] + 10 + 180) / kYearDays)) + 2000;
    if (yearMiddle >= -721 && yearMiddle <= -104) {
        numberAncientMonths(*this, yearMiddle, y);
        return y;
    }
    placeLeapMonth(y);
    for (int i = 0; i < 14; ++i)
        y.MonthNo[i] = monthNumber(y.MonthNo[i], y.NewMoons[i] + kJ2000);
    return y;
}

double MCalendarBase::YearIndexOfDay(int d)
{
    return std::floor((d - kSolstice2000 + 183) / kYearDays);
}

double MCalendarBase::SolsticeEstimate(double n)
{
    return n * kYearDays + kSolstice2000;
}

int MCalendarBase::solsticeOfYearIndex(double n)
{
    const auto yearIndex = static_cast<std::int32_t>(n);
    if (source_ == LayoutSource::Table) {
        if (const TPackedYearLayout* entry = YearTableEntry(yearIndex))
            return entry->solstice;
    }
    int day = 0;
    if (!cache_.solstice(yearIndex, day)) {
        day = Calc(SolsticeEstimate(n), Kind::Term);
        cache_.setSolstice(yearIndex, day);
    }
    return day;
}

const TYearLayout& MCalendarBase::CalcYear(int d)
{
    // The winter solstice at or before d: the one at the estimate of d's
    // year, or the one a year earlier when that term falls after d.
    const double n = YearIndexOfDay(d);
    const auto yearIndex = static_cast<std::int32_t>(n);
    const bool beforeSolstice = solsticeOfYearIndex(n) > d;
    if (layoutValid_ && layoutYearIndex_ == yearIndex && layoutBeforeSolstice_ == beforeSolstice)
        return layout_;
    // Before the solstice of index n the layout is the one opened a year
    // earlier; the table holds it under index n - 1 (its generator checks
    // that both estimates give the same layout).
    const TPackedYearLayout* entry =
        source_ == LayoutSource::Table ? YearTableEntry(beforeSolstice ? yearIndex - 1 : yearIndex) : nullptr;
    if (entry) {
        UnpackYearLayout(*entry, layout_);
    } else if (const TYearLayout* cached = cache_.find(yearIndex, beforeSolstice)) {
        layout_ = *cached;
    } else {
        double W = SolsticeEstimate(n);
        if (beforeSolstice)
            W -= kYearDays;
        layout_ = ComputeLayout(W);
        cache_.insert(yearIndex, beforeSolstice) = layout_;
    }
    layoutYearIndex_ = yearIndex;
    layoutBeforeSolstice_ = beforeSolstice;
    layoutValid_ = true;
    return layout_;
}

void MCalendarBase::LayoutDays(int d, int& first, int& last)
{
    const double n = YearIndexOfDay(d);
    // The days of the same year index, found with the very expression CalcYear uses.
    first = static_cast<int>(std::ceil(n * kYearDays + kSolstice2000 - 183));
    while (YearIndexOfDay(first - 1) >= n)
        --first;
    while (YearIndexOfDay(first) < n)
        ++first;
    last = static_cast<int>(std::ceil((n + 1) * kYearDays + kSolstice2000 - 183));
    while (YearIndexOfDay(last) > n)
        --last;
    while (YearIndexOfDay(last + 1) <= n)
        ++last;
    const int solstice = solsticeOfYearIndex(n);
    if (d < solstice)
        last = std::min(last, solstice - 1);
    else
        first = std::max(first, solstice);
}

const TYearLayout* YearLayoutCache::find(std::int32_t yearIndex, bool beforeSolstice) const
{
    if (slots_.empty())
        return nullptr;
    const Slot& s = slots_[slotOf(yearIndex, beforeSolstice)];
    if (!s.used || s.yearIndex != yearIndex || s.beforeSolstice != beforeSolstice)
        return nullptr;
    return &s.layout;
}

TYearLayout& YearLayoutCache::insert(std::int32_t yearIndex, bool beforeSolstice)
{
    if (slots_.empty())
        slots_.resize(2 * kYears);
    Slot& s = slots_[slotOf(yearIndex, beforeSolstice)];
    s.yearIndex = yearIndex;
    s.beforeSolstice = beforeSolstice;
    s.used = true;
    return s.layout;
}

bool YearLayoutCache::solstice(std::int32_t yearIndex, int& day) const
{
    if (solstices_.empty())
        return false;
    const SolsticeSlot& s = solstices_[static_cast<std::uint32_t>(yearIndex) & (kYears - 1)];
    if (!s.used || s.yearIndex != yearIndex)
        return false;
    day = s.day;
    return true;
}

void YearLayoutCache::setSolstice(std::int32_t yearIndex, int day)
{
    if (solstices_.empty())
        solstices_.resize(kYears);
    solstices_[static_cast<std::uint32_t>(yearIndex) & (kYears - 1)] = {yearIndex, true, day};
}

std::size_t YearLayoutCache::slotOf(std::int32_t yearIndex, bool beforeSolstice)
{
    return (static_cast<std::uint32_t>(yearIndex) & (kYears - 1)) * 2 + (beforeSolstice ? 1 : 0);
}

} // namespace tovex
