/*
 * Turns lunar dates and four pillars into the command line's text and JSON, and maps date errors
 * to exit codes. lunarJson extends the object from lunarNumbersJson with the date text and the
 * year's pillar and animal; pillarsJson adds the ten-minute pillar, pillar year and animal to the
 * four pillars.
 */
#include "cli/CalendarText.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"

namespace tovex::cli {

int dateErrorExitCode(const std::string& error)
{
    // rfind from position 0 can only match at the start, so this is a prefix test: any error
    // beginning with kNoSuchDateMessage gives 1, as does the exact year-range message; every other
    // error gives 2.
    return error == kYearRangeMessage || error.rfind(kNoSuchDateMessage, 0) == 0 ? 1 : 2;
}

std::string animalOf(int pillar)
{
    return std::string(kAnimalChars[BranchOfPillar(pillar)]);
}

std::string lunarDateText(const TDateTimeRec& lunar, bool leap)
{
    return MYiDateEx::LunarMonthName(lunar.month, leap) + MYiDateEx::LunarDayName(lunar.day);
}

Json lunarNumbersJson(const TDateTimeRec& lunar, bool leap, int monthDays)
{
    Json j = Json::object();
    j.set("year", ToUserYear(lunar.year));
    j.set("month", int(lunar.month));
    j.set("day", int(lunar.day));
    j.set("leap", leap);
    j.set("monthDays", monthDays);
    return j;
}

Json lunarJson(const TDateTimeRec& lunar, bool leap, int monthDays)
{
    Json j = lunarNumbersJson(lunar, leap, monthDays);
    j.set("text", lunarDateText(lunar, leap));
    // The pillar and animal come from the lunar year, not from a solar-term year.
    j.set("yearPillar", PillarName(YearPillarOfYear(lunar.year)));
    j.set("animal", animalOf(YearPillarOfYear(lunar.year)));
    return j;
}

std::string pillarsText(const TFourPillars& p)
{
    return PillarName(p.year) + "年 " + PillarName(p.month) + "月 " + PillarName(p.day) + "日 " + PillarName(p.hour)
           + "时";
}

Json pillarsJson(const TFourPillars& p)
{
    Json j = Json::object();
    j.set("year", PillarName(p.year));
    j.set("month", PillarName(p.month));
    j.set("day", PillarName(p.day));
    j.set("hour", PillarName(p.hour));
    j.set("tenMinute", PillarName(p.tenMinute));
    j.set("pillarYear", ToUserYear(p.pillarYear));
    j.set("animal", animalOf(p.year));
    return j;
}

} // namespace tovex::cli
