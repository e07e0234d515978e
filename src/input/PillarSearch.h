#pragma once
#include "calendar/DateTime.h"

#include <array>
#include <string>
#include <string_view>

namespace tovex {

class MYiDateEx;

// The search from four pillars back to the dates that carry them ("反推八字").
// Pillar numbers are 0 … 59 (1 = 甲子 … 59 = 壬戌, 0 = 癸亥), in the order
// year, month, day, hour.

// What the user chooses in the lists of the search: stems as list indices
// 0 = 甲 … 9 = 癸, branches 0 = 子 … 11 = 亥. The month and hour stems are not
// chosen; they follow from the year and day stems.
struct PillarChoice {
    int yearStem = 0;
    int yearBranch = 0;
    int monthBranch = 0;
    int dayStem = 0;
    int dayBranch = 0;
    int hourBranch = 0;
};

// The four pillars of a choice, the month stem following from the year stem
// (a 甲 or 己 year starts with 丙寅) and the hour stem from the day stem.
// False with the message "不存在这个年柱！" (月, 日, 时) for the first pillar
// whose stem and branch differ in parity.
bool MakeSearchPillars(const PillarChoice& choice, std::array<int, 4>& pillars, std::string& message);

// The list index showing a stem (甲 = 1 … 壬 = 9, 癸 = 0) or a branch
// (子 = 1 … 戌 = 11, 亥 = 0) of the sexagenary numbering; -1 (no selection)
// for -1.
int StemListIndex(int stem);
int BranchListIndex(int branch);

// Reads the start year as typed (historical numbering, no year 0, -4713 …
// 9999) into internal numbering. False with kStartYearMessage otherwise.
bool ReadStartYear(std::string_view text, int& internalYear, std::string& message);

// The first moment at or after the beginning of internal year startYear that
// carries the four pillars, as the even clock hour that opens the double hour
// (子 00:00, 丑 02:00 … 亥 22:00) of the first day in the month with that day
// pillar. Only the years carrying the year pillar are tried, one per sixty
// (each costs two solar terms), up to 9998; a day whose opening hour lies
// before the month's jie term (or at or after the next one) does not count.
// Start years before -4712 count as -4712. False when no such moment exists
// before 9999.
bool SearchPillarDate(const MYiDateEx& cal, const std::array<int, 4>& pillars, int startYear, TDateTimeRec& found);

// How a chart reads the clock: the time its day and hour pillars follow
// (0 北京时间 as entered, 1 真太阳时, 2 地方时 at the longitude, degrees east)
// and the 子-hour mode (TZiHourMode). Its year and month pillars always follow
// the Beijing clock moment.
struct ChartClock {
    int timeMode = 0;
    float longitude = 120;
    int ziMode = 0;
};

// SearchPillarDate in the time the chart reads: the found moment is the
// Beijing clock moment (to the minute) whose chart carries the four pillars,
// its year and month pillars from that moment and its day and hour pillars
// from the same moment in true solar or local mean time at the longitude: the
// opening hour of the double hour (子 00:00 … 亥 22:00) in that time. With
// time mode 0 the same as SearchPillarDate.
bool SearchChartDate(const MYiDateEx& cal, const std::array<int, 4>& pillars, int startYear, const ChartClock& clock,
                     TDateTimeRec& found);

// The start year of the next search after a found date: its year + 59, so
// that the next search finds the next sixty-year cycle.
int NextSearchYear(const TDateTimeRec& found);

// The list line of a found date: "1904年 3月 5日 16时 0分" (year as users
// read it).
std::string FoundDateLine(const TDateTimeRec& found);

// Reads a list line back: the integer before each of 年 月 日 时 分 (back to
// the blank before it; 0 when it is no number), the year into internal
// numbering. False when a unit is missing.
bool ParseDateLine(std::string_view line, TDateTimeRec& out);

// Messages and captions of the search.
inline constexpr const char* kStartYearMessage =
    "起始年必须在-4713到9999年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-120";
inline constexpr const char* kStartYearTitle = "年份错误";
inline constexpr const char* kInvalidPillarsTitle = "无效的八字";
inline constexpr const char* kNoMatchingDateMessage = "没有符合的八字，改变起始年反推，或许可以找到。\r\n\r\n";
inline constexpr const char* kChooseDateMessage = "请先选择一个日期！";
inline constexpr const char* kNoDateInLineMessage = "无法提取日期排盘！";
// The start year the search dialog shows first.
inline constexpr int kDefaultStartYear = 1800;

} // namespace tovex
