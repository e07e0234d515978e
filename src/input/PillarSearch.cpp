#include "input/PillarSearch.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"
#include "platform/TextParse.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tovex {

namespace {

// Stem 1 … 5 that opens the cycle of month or hour stems: the stem index with
// 0 taken as 10, then 6 … 10 folded onto 1 … 5 (甲 and 己 alike).
int foldedStem(int pillar)
{
    const int stem = StemOfPillar(pillar) == 0 ? 10 : StemOfPillar(pillar);
    return stem < 6 ? stem : stem - 5;
}

// Pillar number of a stem and branch, or -1 when their parity differs.
int pillarOf(int stem, int branch)
{
    if (stem % 2 != branch % 2)
        return -1;
    return MYiDateEx::GanZhiNumber(stem, branch);
}

// Julian day number of the civil date of a record (the day of its noon).
long dayNumberOf(const TDateTimeRec& rec)
{
    TDateTimeRec noon = rec;
    noon.hour = 12;
    noon.minute = 0;
    return static_cast<long>(std::floor(RecToJulianDay(noon)));
}

// Minutes from the start of Julian day number 0 to a record's minute.
long long minuteOf(const TDateTimeRec& rec)
{
    return dayNumberOf(rec) * 1440LL + rec.hour * 60 + rec.minute;
}

// The Beijing clock moment whose true solar or local mean time is the local
// moment, to the minute: the longitude's offset taken back, then the
// equation of time at the moment found, until the forward conversion gives
// the local moment again.
TDateTimeRec clockOfLocal(const MYiDateEx& cal, const TDateTimeRec& local, const ChartClock& clock)
{
    TDateTimeRec guess = local;
    for (int step = 0; step < 4; ++step) {
        TDateTimeRec there = guess;
        cal.ToLocalTime(clock.longitude, there, clock.timeMode);
        const long long behind = minuteOf(local) - minuteOf(there);
        if (behind == 0)
            break;
        guess = JulianDayToRec(RecToJulianDay(guess) + static_cast<double>(behind) / 1440);
    }
    return guess;
}

} // namespace

bool MakeSearchPillars(const PillarChoice& choice, std::array<int, 4>& pillars, std::string& message)
{
    // Branch list index 0 = 子 … 11 = 亥 to branch index 1 = 子 … 0 = 亥.
    auto branch = [](int listIndex) { return PositiveMod(listIndex + 1, 12); };
    auto stem = [](int listIndex) { return PositiveMod(listIndex + 1, 10); };
    // Each pillar is checked before the next one is derived from it.
    auto exists = [&pillars, &message](int i) {
        static constexpr const char* kNames[] = {"年", "月", "日", "时"};
        if (pillars[i] >= 0)
            return true;
        message = std::string("不存在这个") + kNames[i] + "柱！";
        return false;
    };
    pillars[0] = pillarOf(stem(choice.yearStem), branch(choice.yearBranch));
    if (!exists(0))
        return false;
    // The months count from 寅: 子 is the 11th, 丑 the 12th.
    pillars[1] = pillarOf(
        PositiveMod(PositiveMod(choice.monthBranch + 10, 12) + (2 * foldedStem(pillars[0]) + 1) % 10, 10),
        branch(choice.monthBranch));
    if (!exists(1))
        return false;
    pillars[2] = pillarOf(stem(choice.dayStem), branch(choice.dayBranch));
    if (!exists(2))
        return false;
    // The hours count from 子.
    pillars[3] = pillarOf(PositiveMod((2 * foldedStem(pillars[2]) - 1) % 10 + choice.hourBranch, 10),
                          branch(choice.hourBranch));
    return exists(3);
}

int StemListIndex(int stem)
{
    return stem == -1 ? -1 : PositiveMod(stem + 9, 10);
}

int BranchListIndex(int branch)
{
    return branch == -1 ? -1 : PositiveMod(branch + 11, 12);
}

bool ReadStartYear(std::string_view text, int& internalYear, std::string& message)
{
    int year = -5000;
    if (!parseInteger(trimBlanks(text), year) || !IsSupportedUserYear(year)) {
        message = kStartYearMessage;
        return false;
    }
    internalYear = ToInternalYear(year);
    return true;
}

bool SearchPillarDate(const MYiDateEx& cal, const std::array<int, 4>& pillars, int startYear, TDateTimeRec& found)
{
    return SearchChartDate(cal, pillars, startYear, ChartClock{}, found);
}

bool SearchChartDate(const MYiDateEx& cal, const std::array<int, 4>& pillars, int startYear, const ChartClock& clock,
                     TDateTimeRec& found)
{
    const int yearPillar = PositiveMod(pillars[0], 60);
    const int monthBranch = BranchOfPillar(pillars[1]);
    const int dayPillar = PositiveMod(pillars[2], 60);
    const int hourIndex = PositiveMod(BranchOfPillar(pillars[3]) - 1, 12); // 子 = 0 … 亥 = 11
    // The Gregorian month of the jie that opens the month: 寅 → 2 … 子 → 12, 丑 → 1.
    const int month = monthBranch - 1 + (monthBranch < 2 ? 12 : 0);
    const bool beijingTime = clock.timeMode == 0;

    startYear = std::max(startYear, kMinYear);
    int year = startYear + PositiveMod(yearPillar - YearPillarOfYear(startYear), 60);
    for (; year < kMaxYear; year += 60) {
        const int jieYear = month == 1 ? year + 1 : year;
        TDateTimeRec jie;
        TDateTimeRec nextJie;
        cal.TermOfMonth(jieYear, month, true, jie);
        if (month == 12)
            cal.TermOfMonth(jieYear + 1, 1, true, nextJie);
        else
            cal.TermOfMonth(jieYear, month + 1, true, nextJie);

        // The first day with the day pillar from the jie term's day, both in
        // the chart's time; its opening hour of the double hour.
        TDateTimeRec chartJie = jie;
        if (!beijingTime)
            cal.ToLocalTime(clock.longitude, chartJie, clock.timeMode);
        const int k = PositiveMod(dayPillar - cal.DayGanZhi(chartJie), 60);
        TDateTimeRec chartMoment = JulianDayToRec(static_cast<double>(dayNumberOf(chartJie) + k));
        chartMoment.hour = static_cast<std::int16_t>(2 * hourIndex);
        chartMoment.minute = 0;
        // The year and month pillars follow the Beijing moment.
        const TDateTimeRec candidate = beijingTime ? chartMoment : clockOfLocal(cal, chartMoment, clock);
        if (minuteOf(candidate) < minuteOf(jie) || minuteOf(candidate) >= minuteOf(nextJie))
            continue;
        found = candidate;
        return true;
    }
    return false;
}

int NextSearchYear(const TDateTimeRec& found)
{
    return found.year + 59;
}

std::string FoundDateLine(const TDateTimeRec& found)
{
    return std::to_string(ToUserYear(found.year)) + "年 " + std::to_string(found.month) + "月 " +
           std::to_string(found.day) + "日 " + std::to_string(found.hour) + "时 " + std::to_string(found.minute) +
           "分";
}

bool ParseDateLine(std::string_view line, TDateTimeRec& out)
{
    const std::string text = " " + std::string(line);
    TDateTimeRec result;
    std::int16_t* fields[] = {&result.year, &result.month, &result.day, &result.hour, &result.minute};
    static constexpr std::string_view kUnits[] = {"年", "月", "日", "时", "分"};
    for (int i = 0; i < 5; ++i) {
        const std::size_t unit = text.find(kUnits[i]);
        if (unit == std::string::npos || unit == 0)
            return false;
        const std::size_t blank = text.rfind(' ', unit - 1); // found: the text starts with one
        int value = 0;
        if (!parseInteger(std::string_view(text).substr(blank + 1, unit - blank - 1), value) ||
            value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
            value = 0;
        *fields[i] = static_cast<std::int16_t>(value);
    }
    if (result.year < 0)
        result.year = static_cast<std::int16_t>(result.year + 1);
    out = result;
    return true;
}

} // namespace tovex
