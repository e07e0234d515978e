/*
 * Builds and navigates a five-row flow grid of luck periods, years, solar months, days and double
 * hours from a loaded natal block. Each row is built only from the selected cell of the row above,
 * so a new selection must be followed by rebuilding every row below it, as SelectMoment and
 * HitTest do. Cells carry Julian-day bounds, start inclusive and end exclusive, that selection
 * searches, and MonthPillarOf caches one month pillar between two jie terms. Both selecting paths
 * snapshot rows and views and restore them when they refuse.
 */
#include "charts/MXianLiuPan.h"

#include "calendar/GanZhi.h"
#include "calendar/JulianDay.h"
#include "calendar/LocalMoment.h"
#include "chart/LuckPeriods.h"

#include <algorithm>

namespace tovex {

namespace {

constexpr double kMinute = 1.0 / 1440;
constexpr double kHour = 1.0 / 24;
constexpr double kSecond = 1.0 / 86400;

std::string BranchName(int pillar) { return std::string(kBranchChars[BranchOfPillar(pillar)]); }

// The date of a Julian day, or of the next hour when it falls in hour 23,
// at the given clock time.
TDateTimeRec DayAt(double jd, int hour)
{
    // E.g. a Julian day at 23:20 on the 4th is read an hour later, as the 5th, and then set to the
    // given hour of the 5th.
    TDateTimeRec d = JulianDayToRec(jd);
    if (d.hour == 23)
        d = JulianDayToRec(jd + kHour);
    d.hour = static_cast<std::int16_t>(hour);
    d.minute = 0;
    return d;
}

} // namespace

MXianLiuPan::MXianLiuPan() : clock_(LocalMoment) {}

void MXianLiuPan::LoadNatal(const NatalBlock& natal)
{
    natal_ = natal;
    // The luck row must exist before SelectNow, which searches it and builds the rows below from
    // its selection.
    BuildLuckLevel();
    SelectNow();
}

MXianLiuPan::Pillars MXianLiuPan::CellPillars(const TDateTimeRec& moment) const
{
    const TFourPillars at = cal_.FourPillars(moment, moment, kZiNextDayNextHour);
    const MonthPillar month = MonthPillarOf(moment);
    return {at.year, month.pillar, at.day, at.hour, month.pillarYear};
}

MXianLiuPan::MonthPillar MXianLiuPan::MonthPillarOf(const TDateTimeRec& moment) const
{
    // The cache is checked with the shifted moment, the same one whose pillars would be computed.
    const TDateTimeRec later = JulianDayToRec(RecToJulianDay(moment) + 59 * kSecond);
    const double jd = RecToJulianDay(later);
    if (jd >= monthCache_.from && jd < monthCache_.to)
        return monthCache_.value;
    const TFourPillars p = cal_.FourPillars(later, later, kZiNextDayNextHour);
    // The bracket's terms are rounded to the minute; a minute's margin keeps
    // the cached range strictly inside the true one.
    monthCache_.from = RecToJulianDay(p.jie[0]) + kMinute;
    monthCache_.to = RecToJulianDay(p.jie[2]) - kMinute;
    monthCache_.value = {p.month, p.pillarYear};
    return monthCache_.value;
}

int MXianLiuPan::DayPillarOf(const TDateTimeRec& moment) const
{
    const int day = cal_.DayGanZhi(moment);
    return moment.hour == 23 ? (day + 1) % 60 : day;
}

double MXianLiuPan::TermJd(int year, int month) const
{
    TDateTimeRec t;
    cal_.TermOfMonth(year, month, true, t);
    return RecToJulianDay(t);
}

// Year and luck cells start and end at the term of Gregorian month 2, the month BuildMonths maps
// to 寅.
double MXianLiuPan::SpringOf(int year) const { return TermJd(year, 2); }

void MXianLiuPan::LunarOf(const TDateTimeRec& date, TFlowCell& cell)
{
    cell.leap = cal_.SolarToLunar(date, cell.lunar) ? 1 : 0;
}

void MXianLiuPan::BuildLuckLevel()
{
    // All views are zeroed and every row emptied, so the rows below stay empty until a selection
    // builds them.
    views_ = {};
    for (auto& level : levels_)
        level.count = 0;
    TFlowLevel& row = levels_[0];
    int n = 0;
    for (int i = 0; i < kPeriodCount; ++i) {
        const LuckPeriodRecord& period = natal_.periods[i + 1];
        // Periods are read from slot 1 up, and the first one with lastAge 0 ends the row.
        if (period.lastAge == 0)
            break; // no natal chart loaded
        TFlowCell& c = row.cells[n++];
        c = TFlowCell{};
        c.level = 1;
        c.label = MYiDateEx::ChineseNumber(i + 1) + "运";
        c.firstAge = period.firstAge;
        c.lastAge = period.lastAge;
        c.years = static_cast<std::int16_t>(c.lastAge - c.firstAge + 1);
        // Nominal age 1 is the birth's pillar year: ganzhiYear 1990 with firstAge 5 gives 1994.
        c.year = natal_.ganzhiYear + c.firstAge - 1;
        // The first period starts at the birth itself, the others at the spring term of their
        // first year; each ends at the spring term after its last year.
        c.start = i == 0 ? natal_.birthJd : SpringOf(c.year);
        c.end = SpringOf(c.year + c.years);
    }
    FinishLevel(0, n);
}

void MXianLiuPan::FinishLevel(int row, int count)
{
    TFlowLevel& level = levels_[row];
    level.count = static_cast<std::int16_t>(count);
    // More than twelve cells turns the row into pages of ten, e.g. 30 days give three pages.
    level.paged = count > kColumns ? 1 : 0;
    level.perPage = static_cast<std::int16_t>(level.paged ? kPageSize : count);
    views_[row].selected = 0;
    views_[row].firstVisible = 0;
}

void MXianLiuPan::BuildLevels(int level)
{
    for (int row = level + 1; row < kLevels; ++row)
        BuildLevel(row);
}

void MXianLiuPan::BuildLevel(int row)
{
    TFlowLevel& target = levels_[row];
    // An empty row above leaves this row empty too, which SelectMoment and HitTest then refuse.
    if (levels_[row - 1].count == 0) {
        FinishLevel(row, 0);
        return;
    }
    const TFlowCell& from = Selected(row - 1);
    switch (row) {
    case 1: BuildYears(from, target); break;
    case 2: BuildMonths(from, target); break;
    case 3: BuildDays(from, target); break;
    default: BuildHours(from, target); break;
    }
}

void MXianLiuPan::BuildYears(const TFlowCell& luck, TFlowLevel& row)
{
    int n = 0;
    for (int i = 0; i < luck.years && n < TFlowLevel::kCapacity; ++i) {
        TFlowCell& c = row.cells[n++];
        c = TFlowCell{};
        c.level = 2;
        c.year = luck.year + i;
        c.age = static_cast<std::int16_t>(luck.firstAge + i);
        // The first year begins when its luck period does (at the birth for the first period), the
        // rest at their spring term.
        c.start = i == 0 ? luck.start : SpringOf(c.year);
        c.end = SpringOf(c.year + 1);
        c.ganzhi = static_cast<std::int16_t>(YearPillarOfYear(c.year));
        c.label = std::to_string(c.age) + "岁";
    }
    FinishLevel(1, n);
}

void MXianLiuPan::BuildMonths(const TFlowCell& year, TFlowLevel& row)
{
    // The month of the year's start, named by the Gregorian month of its jie
    // (寅 → 2 … 子 → 12, 丑 → 1 of the following year).
    const Pillars first = CellPillars(JulianDayToRec(year.start));
    int p = first.month;
    int y = first.pillarYear;
    // Branch 3 (寅) gives month 2 and branch 1 (子) month 12; 丑 gives month 1, whose jie falls in
    // the next Gregorian year, hence the increment.
    int m = BranchOfPillar(p) - 1;
    if (m <= 0)
        m += 12;
    if (m == 1)
        ++y;
    int n = 0;
    double start = year.start;
    while (n < TFlowLevel::kCapacity) {
        if (n > 0) {
            start = TermJd(y, m);
            if (start >= year.end)
                break;
        }
        const int nextM = m == 12 ? 1 : m + 1;
        const int nextY = m == 12 ? y + 1 : y;
        TFlowCell& c = row.cells[n++];
        c = TFlowCell{};
        c.level = 3;
        c.start = start;
        c.end = TermJd(nextY, nextM);
        c.date = JulianDayToRec(start);
        TDateTimeRec day = c.date;
        if (day.hour == 23)
            NextDay(day);
        LunarOf(day, c);
        c.ganzhi = static_cast<std::int16_t>(p);
        c.label = BranchName(p) + "月";
        m = nextM;
        y = nextY;
        p = (p + 1) % 60;
        if (BranchOfPillar(p) == 3) // the next one would open a new year (寅)
            break;
    }
    FinishLevel(2, n);
}

void MXianLiuPan::BuildDays(const TFlowCell& month, TFlowLevel& row)
{
    // Days run from 23:00 to 23:00; the first one from the month's start.
    double s = month.start;
    int n = 0;
    while (n < TFlowLevel::kCapacity) {
        // Only the month and the day pillar of the probe matter here.
        const TDateTimeRec probe = JulianDayToRec(n == 0 ? s : s + 61 * kMinute);
        if (MonthPillarOf(probe).pillar != month.ganzhi)
            break;
        const int dayPillar = DayPillarOf(probe);
        TFlowCell& c = row.cells[n];
        c = TFlowCell{};
        c.level = 4;
        c.start = s;
        c.ganzhi = static_cast<std::int16_t>(dayPillar);
        c.date = JulianDayToRec(s);
        if (c.date.hour == 23)
            NextDay(c.date);
        LunarOf(c.date, c);
        c.label = std::to_string(c.date.month) + "-" + std::to_string(c.date.day) + BranchName(dayPillar) + "日";
        if (n == 0)
            s = RecToJulianDay(DayAt(s, 0)) - kHour;
        s += 1;
        c.end = s;
        ++n;
        // The day in which the month's end falls is the last one kept.
        if (s >= month.end)
            break;
    }
    FinishLevel(3, n);
}

void MXianLiuPan::BuildHours(const TFlowCell& day, TFlowLevel& row)
{
    double s = day.start;
    int h = CellPillars(JulianDayToRec(s)).hour;
    int n = 0;
    while (n < TFlowLevel::kCapacity) {
        TFlowCell& c = row.cells[n++];
        c = TFlowCell{};
        c.level = 5;
        c.start = s;
        c.ganzhi = static_cast<std::int16_t>(h);
        c.label = BranchName(h) + "时";
        c.date = JulianDayToRec(s);
        if (n == 1) // the double hour that holds the start began at an odd hour
            s = RecToJulianDay(DayAt(s, 2 * HourOrdinal(h))) - kHour;
        s += 2 * kHour;
        c.end = s;
        h = (h + 1) % 60;
        if (BranchOfPillar(h) == 1 || s >= day.end) // a 子 hour opens the next day
            break;
    }
    FinishLevel(4, n);
}

double MXianLiuPan::LuckEnd() const
{
    const TFlowLevel& luck = levels_[0];
    // 0 when there is no luck row, so every moment lies outside it.
    return luck.count > 0 ? luck.cells[luck.count - 1].end : 0;
}

bool MXianLiuPan::Refuse(const char* message)
{
    message_ = message;
    return false;
}

bool MXianLiuPan::SelectMoment(const TDateTimeRec& moment)
{
    const double j = RecToJulianDay(moment);
    if (levels_[0].count == 0 || j < natal_.birthJd || j >= LuckEnd())
        return Refuse(kOutsideLuckMessage);
    // A refused moment leaves the grid as it was.
    const auto levels = levels_;
    const auto views = views_;
    const double chosen = chosen_;
    chosen_ = j;
    for (int row = 0; row < kLevels; ++row) {
        const TFlowLevel& level = levels_[row];
        int k = 0;
        // Each cell is tested with the moment one second later, so a moment a fraction of a second
        // short of a boundary falls in the cell that begins there.
        while (k < level.count && !(level.cells[k].start <= j + kSecond && j + kSecond < level.cells[k].end))
            ++k;
        if (k == level.count) {
            levels_ = levels;
            views_ = views;
            chosen_ = chosen;
            return Refuse(kNoCellMessage);
        }
        views_[row].selected = static_cast<std::int16_t>(k);
        // The visible page is the one holding the cell: k = 23 with ten per page gives 20; an
        // unpaged row always shows from 0.
        views_[row].firstVisible = static_cast<std::int16_t>(k / level.perPage * level.perPage);
        // Each row below is built afresh from this selection; building only
        // the next one gives the same grid as rebuilding all of them.
        if (row + 1 < kLevels)
            BuildLevel(row + 1);
    }
    return true;
}

bool MXianLiuPan::SelectNow()
{
    TDateTimeRec now = clock_();
    const double j = RecToJulianDay(now);
    // The fallback lies two minutes past the birth, where the first luck cell begins.
    const double fallback = natal_.birthJd + 2 * kMinute;
    if (j < fallback || j >= LuckEnd())
        now = JulianDayToRec(fallback);
    return SelectMoment(now);
}

int MXianLiuPan::HitTest(int x, int y)
{
    int row = 0;
    while (row < kLevels) {
        const TLevelView& v = views_[row];
        if (v.left < x && x < v.right && v.top < y && y < v.bottom)
            break;
        ++row;
    }
    if (row == kLevels)
        return -1;
    TLevelView& view = views_[row];
    const TFlowLevel& level = levels_[row];
    const int columnWidth = (view.right - view.left) / kColumns;
    if (columnWidth <= 0)
        return -1;
    // The few pixels right of the twelfth column belong to it on screen.
    const int column = std::min((x - view.left) / columnWidth, kColumns - 1);

    int index = column;
    if (level.paged) {
        // On a paged row the outer columns turn the page back or forward by ten and select the
        // first cell of the new page; at either end the page stays and the current cell is
        // selected again.
        if (column == 0 || column == kColumns - 1) {
            const int candidate = view.firstVisible + (column == 0 ? -kPageSize : kPageSize);
            index = view.selected;
            if (candidate >= 0 && candidate < level.count) {
                view.firstVisible = static_cast<std::int16_t>(candidate);
                index = candidate;
            }
        } else {
            index = view.firstVisible + column - 1;
        }
    }
    // A column past the last cell, on an unpaged row shorter than twelve or a short last page, is
    // refused without changing anything.
    if (index < 0 || index >= level.count) {
        message_ = kEmptyCellMessage;
        return 1;
    }
    // The snapshot is taken after a page turn, so a refused click keeps the new page.
    const auto levels = levels_;
    const auto views = views_;
    view.selected = static_cast<std::int16_t>(index);
    if (row < kLevels - 1)
        BuildLevels(row);

    const TFlowLevel& hours = levels_[kLevels - 1];
    if (hours.count == 0) { // a refused click leaves the grid as it was
        levels_ = levels;
        views_ = views;
        message_ = kEmptyCellMessage;
        return 1;
    }
    const TFlowCell& hour = Selected(kLevels - 1);
    // The chosen moment is the middle of the selected hour; a zero-length hour gets a small fixed
    // offset instead.
    float half = static_cast<float>((hour.end - hour.start) / 2);
    if (half <= 0)
        half = 0.0000591f;
    chosen_ = hour.start + half;
    return 0;
}

} // namespace tovex
