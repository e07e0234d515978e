#pragma once
// Lunar dates and pillars as the calendar subcommands print them.
#include "cli/Json.h"

#include "calendar/MYiDateEx.h"

#include <string>

namespace tovex::cli {

// Exit code for a date the parser refused: 1 when the system refuses it (a
// year out of range, a day that does not exist), 2 when the text is no date.
int dateErrorExitCode(const std::string& error);

// The animal of a pillar: "龙".
std::string animalOf(int pillar);

// A lunar date as read: month and day names, e.g. "闰二月初一".
std::string lunarDateText(const TDateTimeRec& lunar, bool leap);
// {"year", "month", "day", "leap", "monthDays"}, the year in the user's numbering.
Json lunarNumbersJson(const TDateTimeRec& lunar, bool leap, int monthDays);
// The same with "text", "yearPillar" and "animal" added;
// the year in the user's numbering, its pillar that of the lunar year.
Json lunarJson(const TDateTimeRec& lunar, bool leap, int monthDays);

// "甲辰年 丙寅月 戊戌日 庚申时".
std::string pillarsText(const TFourPillars& p);
// {"year", "month", "day", "hour", "tenMinute", "pillarYear", "animal"}: pillar
// names, the pillar year in the user's numbering and the animal of the year pillar.
Json pillarsJson(const TFourPillars& p);

} // namespace tovex::cli
