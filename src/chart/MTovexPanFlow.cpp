// The flow moment of a natal chart: the pillars of a later moment and its
// month, day and hour hexagrams, derived from the year hexagram of the age
// at that moment.
#include "chart/MTovexPan.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"
#include "calendar/JulianDay.h"
#include "chart/FlowHexagrams.h"
#include "chart/LuckPeriods.h"

#include <cmath>

namespace tovex {

namespace {

constexpr const char* kFlowBeforeBirthMessage = "流年时间必须在出生时间后面！";
constexpr const char* kFlowYearRangeMessage = "流年时间越界，年份在 -4713到9999之间";
constexpr const char* kNoFlowYearMessage = "星衡卦行运：不存在这个流年！";

TDateTimeRec AtNoon(TDateTimeRec r)
{
    r.hour = 12;
    r.minute = 0;
    return r;
}

} // namespace

bool MTovexPan::CalculateFlow(const TDateTimeRec& moment)
{
    LoadSettings();
    flow_ = {};
    flow_.moment = moment;
    flowCalculated_ = 0;
    if (cal_.ToJulianDay(moment) < in_.clockJd)
        return Fail(kFlowBeforeBirthMessage);
    if (!PrepareFlowDate())
        return false;
    flowJd_ = cal_.ToJulianDay(moment);
    ComputeFlowPillars();

    int year = moment.year;
    if (YearPillarOfYear(year) != flow_.pillars[0])
        --year;
    flow_.ganzhiYear = static_cast<std::int16_t>(year);
    flow_.age = static_cast<std::int16_t>(year - natal_.ganzhiYear + 1);
    if (flow_.age < 1 || flow_.age >= kYearSlots || natal_.years[flow_.age].age == 0)
        return Fail(kNoFlowYearMessage);
    ComputeFlowHexagrams();
    // Set only now, so that a refused moment never leaves a half-filled block marked valid.
    flowCalculated_ = 1;
    return true;
}

bool MTovexPan::PrepareFlowDate()
{
    message_.clear();
    const TDateTimeRec& moment = flow_.moment;
    if (!IsClockTime(moment) || !cal_.IsValidDate(moment))
        return Fail(kNoSuchDateMessage);
    // From 23:00 the lunar date is the next day's, whatever the zi-hour setting.
    TDateTimeRec day = moment;
    if (day.hour == 23)
        cal_.NextDay(day);
    if (!InYearRange(day.year))
        return Fail(kFlowYearRangeMessage);
    flow_.leap = cal_.SolarToLunar(day, flow_.lunarDate) ? 1 : 0;
    return true;
}

void MTovexPan::ComputeFlowPillars()
{
    // The moment as picked, with the 子 hour counted as the next day's.
    const TFourPillars p = cal_.FourPillars(flow_.moment, flow_.moment, kZiNextDayNextHour);
    flow_.pillars = {static_cast<std::int16_t>(p.year), static_cast<std::int16_t>(p.month),
                     static_cast<std::int16_t>(p.day), static_cast<std::int16_t>(p.hour)};
    flow_.jieJd = cal_.ToJulianDay(p.jie[0]);
    flow_.qiJd = cal_.ToJulianDay(p.jie[1]);
}

void MTovexPan::ComputeFlowHexagrams()
{
    const FlowYearRecord& year = natal_.years[flow_.age];
    const auto months = TwelveSteps(year.hexagram, year.line);
    const FlowStep& month = months[FlowMonthOfBranch(BranchOfPillar(flow_.pillars[1]))];

    // Days since the jie that opened the month: to the minute, or whole
    // calendar days (with ten seconds against rounding).
    int n = 0;
    if (in_.settings.riGuaCalc == 0) {
        n = static_cast<int>(std::floor(flowJd_ - flow_.jieJd));
    } else {
        TDateTimeRec jieDay;
        cal_.FromJulianDay(flow_.jieJd, jieDay);
        n = static_cast<int>(std::floor(cal_.ToJulianDay(AtNoon(flow_.moment)) - cal_.ToJulianDay(AtNoon(jieDay))
                                        + 10.0 / 86400));
    }
    const FlowStep day = DayStep(month, n, in_.settings.riGua);
    int hourBranch = BranchOfPillar(flow_.pillars[3]);
    if (hourBranch == 0)
        hourBranch = 12;
    const FlowStep hour = HourStep(day, hourBranch, in_.settings.shiGua);

    const FlowStep* steps[3] = {&month, &day, &hour};
    for (int i = 0; i < 3; ++i) {
        flow_.hexagrams[i] = static_cast<std::uint8_t>(steps[i]->hexagram);
        flow_.lines[i] = static_cast<std::uint8_t>(steps[i]->line);
        flow_.palaces[i] = static_cast<std::uint8_t>(steps[i]->palace);
    }
}

} // namespace tovex
