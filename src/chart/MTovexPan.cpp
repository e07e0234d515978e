/*
 * Builds a natal chart from a request: `Calculate` saves the old inputs, loads the settings and
 * checks and converts the birth dates, then derives the pillars, natal hexagrams, luck periods and
 * verse numbers, and writes the report. All steps share `in_` (request, settings, clock and chart
 * moments, lunar date) and fill `natal_`, so their order matters. `PrepareDates` must set the
 * moments before `ComputePillars`, whose pillars and ganzhi year feed every later step. If the
 * dates are refused, `in_` is restored and `natal_` is left as it was.
 */
#include "chart/MTovexPan.h"

#include "calendar/DateText.h"
#include "chart/LuckPeriods.h"
#include "chart/StemBranch.h"
#include "chart/VerseNumbers.h"
#include "platform/AppDir.h"
#include "platform/ReportWriter.h"

#include <cmath>
#include <cstdio>

namespace tovex {

namespace {

constexpr const char* kLunarResultRangeMessage = "时间越界，年份在-4712 到 9999之间";
// The two texts differ by their spaces.
constexpr const char* kLunarConversionRangeMessage = "公、农历正常转换年份在-4712 到 9999之间";
constexpr const char* kSolarConversionRangeMessage = "公、农历正常转换年份在-4712到9999之间";

// Returns a copy of the record with only the hour and minute replaced, so that two dates at fixed
// times differ by a known part of a day.
TDateTimeRec AtTime(TDateTimeRec r, int hour, int minute)
{
    r.hour = static_cast<std::int16_t>(hour);
    r.minute = static_cast<std::int16_t>(minute);
    return r;
}

// Whole minutes of a span between two record instants. Both ends fall on the
// same second of a minute, so the span is a whole number of minutes; the
// half-second allowance keeps rounding noise of the Julian days from losing one.
long WholeMinutes(double days) { return static_cast<long>(std::floor(days * 1440 + 0.5 / 60)); }

// Adds months (wrapping past 12 into the next year) and years to a record.
void AddYearsMonths(TDateTimeRec& r, int years, int months)
{
    r.month = static_cast<std::int16_t>(r.month + months);
    // One subtraction handles a sum up to 24: month 11 plus 3 gives 14, which becomes February of
    // the next year.
    if (r.month > 12) {
        r.month = static_cast<std::int16_t>(r.month - 12);
        ++r.year;
    }
    r.year = static_cast<std::int16_t>(r.year + years);
}

} // namespace

MTovexPan::MTovexPan() = default;

// Stores the reason and returns false, so a step can end with `return Fail(...)`.
bool MTovexPan::Fail(std::string message)
{
    message_ = std::move(message);
    return false;
}

bool MTovexPan::Calculate(const ChartRequest& request)
{
    // Snapshot taken before anything is overwritten, so a refused request brings back the previous
    // request, settings and dates.
    const Inputs previous = in_;
    in_.request = request;
    // Must come before `PrepareDates`, which reads `iDate` and `zishi` from the settings.
    LoadSettings();
    if (!PrepareDates()) {
        in_ = previous;
        return false;
    }
    // Cleared only after the dates are accepted, so a failure keeps the previous natal block.
    natal_ = {};
    natal_.birthJd = in_.clockJd;
    ComputePillars();
    ComputeNatalHexagrams();
    ComputeLuckPeriods();
    ComputeVerseNumbers(natal_.pillars[2], natal_.pillars[3]);
    WriteNatalReport();
    ScrollToTop();
    // Any flow result belongs to the previous chart.
    flowCalculated_ = 0;
    return true;
}

ChartSettings MTovexPan::CurrentSettings() const
{
    // An empty path falls back to the data folder's file; the override is applied after reading,
    // so its values win.
    ChartSettings settings = ReadChartSettings(settingsFile_.empty() ? AppDir::path("dat/set.ini") : settingsFile_);
    override_.applyTo(settings);
    return settings;
}

void MTovexPan::LoadSettings()
{
    in_.settings = CurrentSettings();
}

bool MTovexPan::PrepareDates()
{
    // Cleared first, so a success leaves `Message()` empty.
    message_.clear();
    ChartRequest& rq = in_.request;
    if (!IsClockTime(rq.date))
        return Fail(kNoSuchDateMessage);
    TDateTimeRec civil = rq.date;
    // The lunar year is checked before conversion, and the converted Gregorian year is checked
    // again afterwards.
    if (rq.lunar) {
        if (!InYearRange(rq.date.year))
            return Fail(kLunarResultRangeMessage);
        std::string conversionMessage;
        if (!cal_.LunarToSolar(rq.date, civil, rq.leap != 0, conversionMessage))
            return Fail(conversionMessage);
        if (!InYearRange(civil.year))
            return Fail(kLunarResultRangeMessage);
    } else if (!cal_.IsValidDate(rq.date)) {
        return Fail(kNoSuchDateMessage);
    }
    // The conversion yields only the date; the hour and minute come from the entry.
    civil.hour = rq.date.hour;
    civil.minute = rq.date.minute;
    in_.clockMoment = civil;
    in_.clockJd = cal_.ToJulianDay(civil);

    in_.chartMoment = civil;
    // A nonzero `iDate` shifts the chart moment by the longitude; the clock moment stays as
    // entered.
    if (in_.settings.iDate != 0)
        cal_.ToLocalTime(rq.longitude, in_.chartMoment, in_.settings.iDate);

    // A birth at 23 h counted as the next day takes that day's lunar date.
    TDateTimeRec day = in_.chartMoment;
    if (day.hour == 23 && in_.settings.zishi <= 1)
        cal_.NextDay(day);
    // Checked after `NextDay`, because a 23 h birth on 31 December lands in the next year.
    if (!InYearRange(day.year))
        return Fail(rq.lunar ? kLunarConversionRangeMessage : kSolarConversionRangeMessage);
    int monthDays = 0;
    // Overwrites the stored request's leap flag with that of the lunar date of the chart moment.
    rq.leap = cal_.SolarToLunar(day, in_.lunarDate, monthDays) ? 1 : 0;
    in_.lunarMonthDays = static_cast<std::int16_t>(monthDays);
    return true;
}

void MTovexPan::ComputePillars()
{
    const TFourPillars p = cal_.FourPillars(in_.clockMoment, in_.chartMoment, in_.settings.zishi);
    // `jie[0]` and `jie[2]` are the jie before and after the birth, used as the two ends for
    // counting the luck start.
    natal_.jieBeforeJd = cal_.ToJulianDay(p.jie[0]);
    natal_.jieAfterJd = cal_.ToJulianDay(p.jie[2]);
    const std::array<int, 4> pillars = {p.year, p.month, p.day, p.hour};
    for (int i = 0; i < 4; ++i) {
        natal_.pillars[i] = static_cast<std::int16_t>(pillars[i]);
        natal_.pillarsCopy[i] = natal_.pillars[i];
        natal_.soundElements[i] = static_cast<std::uint8_t>(SoundElementOfPillar(pillars[i]));
    }
    // The ganzhi year of birth is the chart year unless the year pillar still
    // belongs to the year before (a birth before 立春).
    int year = in_.chartMoment.year;
    if (YearPillarOfYear(year) != natal_.pillars[0])
        --year;
    natal_.ganzhiYear = static_cast<std::int16_t>(year);
    // Runs last, because the direction needs the year pillar and the count needs both jie days.
    ComputeLuckStart();
}

bool MTovexPan::LuckForward() const { return IsForwardOrder(natal_.pillars[0], in_.request.male != 0); }

std::array<int, 12> MTovexPan::LuckPillars() const { return tovex::LuckPillars(natal_.pillars[1], LuckForward()); }

void MTovexPan::ComputeLuckStart()
{
    LuckStart& s = natal_.luckStart;
    const bool forward = LuckForward();
    const int rule = in_.settings.yundate;
    if (rule >= 2) {
        // Whole days between the birth day and the jie day.
        TDateTimeRec jieDay;
        cal_.FromJulianDay(forward ? natal_.jieAfterJd : natal_.jieBeforeJd, jieDay);
        const TDateTimeRec& birthDay = in_.clockMoment;
        // Both dates are set to fixed times 10 minutes apart. A gap of d calendar days then gives
        // d days plus 10 minutes, so `floor` yields d even with rounding noise in the Julian days.
        const double e = forward ? std::floor(cal_.ToJulianDay(AtTime(jieDay, 12, 20))
                                              - cal_.ToJulianDay(AtTime(birthDay, 12, 10)))
                                 : std::floor(cal_.ToJulianDay(AtTime(birthDay, 12, 20))
                                              - cal_.ToJulianDay(AtTime(jieDay, 12, 10)));
        const int days = static_cast<int>(e);
        // Fewer than 5 days gives age 1; otherwise each 3 days adds one, for example 5 or 7 days
        // give 2 and 8 days gives 3.
        s.age = static_cast<std::uint8_t>(days < 5 ? 1 : (days - 5) / 3 + 2);
        // Rule 2 counts from the Gregorian chart year, other rules from the lunar year; for
        // example, age 3 counted from 2000 starts in 2002 on day 1 of month 1.
        s.referenceYear = rule == 2 ? in_.chartMoment.year : in_.lunarDate.year;
        s.year = static_cast<std::int16_t>(s.age + s.referenceYear - 1);
        s.month = 1;
        s.day = 1;
        return;
    }
    // Three days of distance to the jie count as one year of life.
    const auto [years, months, days] =
        SplitLuckMinutes(WholeMinutes(forward ? natal_.jieAfterJd - in_.clockJd : in_.clockJd - natal_.jieBeforeJd));
    // Rule 1 moves to day 1 of the shifted lunar month, then adds back the birth day's offset plus
    // the leftover days through Julian days. For example, lunar day 15 with 4 extra days becomes
    // day 1 plus 18 days, so real month lengths apply.
    if (rule == 1) {
        TDateTimeRec lunar = in_.lunarDate;
        AddYearsMonths(lunar, years, months);
        lunar.day = 1;
        TDateTimeRec civil;
        // The failure text is not used; a failed conversion falls through to the Gregorian count
        // below.
        std::string unused;
        if (cal_.LunarToSolar(lunar, civil, false, unused)) {
            cal_.FromJulianDay(cal_.ToJulianDay(civil) + (in_.lunarDate.day - 1) + days, civil);
            int monthDays = 0;
            cal_.SolarToLunar(civil, lunar, monthDays);
            s.year = lunar.year;
            s.month = lunar.month;
            s.day = lunar.day;
            s.age = static_cast<std::uint8_t>(lunar.year - in_.lunarDate.year + 1);
            s.referenceYear = in_.lunarDate.year;
            s.lunarDate = 1;
            return;
        }
        // A month number that the target lunar year lacks (possible only under
        // the ancient calendars): count by the Gregorian calendar instead.
    }
    TDateTimeRec start = in_.chartMoment;
    AddYearsMonths(start, years, months);
    // Adding the days through the Julian day lets them roll past the month end.
    cal_.FromJulianDay(cal_.ToJulianDay(start) + days, start);
    s.year = start.year;
    s.month = start.month;
    s.day = start.day;
    s.age = static_cast<std::uint8_t>(start.year - in_.chartMoment.year + 1);
    s.referenceYear = in_.chartMoment.year;
}

bool MTovexPan::BornSummerToWinter() const
{
    TDateTimeRec summer, winter;
    cal_.TermOfMonth(in_.clockMoment.year, 6, false, summer);
    cal_.TermOfMonth(in_.clockMoment.year, 12, false, winter);
    // True from that year's June term (inclusive) to its December term (exclusive).
    return in_.clockJd >= cal_.ToJulianDay(summer) && in_.clockJd < cal_.ToJulianDay(winter);
}

Season MTovexPan::BirthSeason() const
{
    // [春分, 夏至) spring, [夏至, 秋分) summer, [秋分, 冬至) autumn, else winter.
    double bounds[4];
    for (int i = 0; i < 4; ++i) {
        TDateTimeRec t;
        // Months 3, 6, 9 and 12 give the four bounds in order; the index `i` of the matching range
        // is cast to `Season`, which assumes spring comes first.
        cal_.TermOfMonth(in_.clockMoment.year, 3 * (i + 1), false, t);
        bounds[i] = cal_.ToJulianDay(t);
    }
    for (int i = 0; i < 3; ++i)
        if (in_.clockJd >= bounds[i] && in_.clockJd < bounds[i + 1])
            return static_cast<Season>(i);
    // Dates before the March term or on or after the December term both fall here.
    return Season::Winter;
}

DerivedTrigrams MTovexPan::DerivedTrigramsOfBirth() const { return DeriveTrigrams(natal_.pillars[0], BirthSeason()); }

void MTovexPan::ComputeNatalHexagrams()
{
    NatalInputs in;
    for (int i = 0; i < 4; ++i)
        in.pillars[i] = natal_.pillars[i];
    in.male = in_.request.male != 0;
    in.ganzhiYear = natal_.ganzhiYear;
    in.summerToWinter = BornSummerToWinter();
    tovex::ComputeNatalHexagrams(in, natal_);
}

void MTovexPan::ComputeLuckPeriods() { tovex::ComputeLuckPeriods(natal_, LuckForward()); }

void MTovexPan::ComputeVerseNumbers(int dayPillar, int hourPillar)
{
    const VerseNumbers v = tovex::ComputeVerseNumbers(dayPillar, hourPillar, natal_.soundElements[0]);
    natal_.verseNumbers = {static_cast<std::int16_t>(v.shun), static_cast<std::int16_t>(v.ni)};
}

void MTovexPan::ScrollToTop()
{
    // Without a report target, nothing happens.
    if (report_)
        report_->scrollToTop();
}

void MTovexPan::GetPillars(std::int16_t (&out)[4]) const
{
    for (int i = 0; i < 4; ++i)
        out[i] = natal_.pillars[i];
}

double MTovexPan::GetBirthMoment(TDateTimeRec& out) const
{
    out = in_.clockMoment;
    return in_.clockJd;
}

std::vector<std::string> MTovexPan::FillAgeList() const
{
    std::vector<std::string> ages;
    const int total = TotalYears(natal_);
    ages.reserve(static_cast<std::size_t>(total));
    // One entry per year from 1 to the total that `TotalYears` gives for the natal block.
    for (int age = 1; age <= total; ++age)
        ages.push_back(std::to_string(age) + "岁");
    return ages;
}

} // namespace tovex
