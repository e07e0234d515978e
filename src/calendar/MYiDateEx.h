#pragma once
#include "calendar/DateTime.h"
#include "calendar/MCalendarBase.h"
#include "calendar/SolarTerms.h"

#include <array>
#include <string>

namespace tovex {

// The four pillars of a moment and what they were derived from. Pillar
// numbers are 0 ... 59 (1 = 甲子 ... 59 = 壬戌, 0 = 癸亥).
struct TFourPillars {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int tenMinute = 0; // the ten-minute block within the hour (six-line chart)
    // The year of the year pillar (internal numbering): the civil year, or the
    // one before it ahead of that year's 立春. Era names are looked up by it.
    int pillarYear = 0;
    // The jie bracket of the year-and-month moment: the jie term at or before
    // it, the qi term after that and the next jie term, rounded to the minute.
    std::array<TDateTimeRec, 3> jie{};
    int monthBranch = 0; // branch of the month: 1 = 子 ... 11 = 戌, 0 = 亥
};

// How a moment in 23:00-23:59 is counted: the day pillar of the next day or
// the current one, and the 子 hour of the next day or as counted from the
// current one.
enum TZiHourMode : int {
    kZiNextDayNextHour = 0,       // 明日明时
    kZiNextDayCurrentHour = 1,    // 明日今时
    kZiCurrentDayNextHour = 2,    // 今日明时
    kZiCurrentDayCurrentHour = 3, // 今日今时
};

// The calendar object every date-computing part of the program owns: the
// conversions of the time-scale layer, the solar terms to the minute, and
// (built on MCalendarBase) the days of terms and new moons of the lunar
// calendar. Records are Beijing civil time, astronomical years. An instance
// must not serve two computations at once.
class MYiDateEx : public MCalendarBase {
public:
    MYiDateEx() = default;
    explicit MYiDateEx(LayoutSource source) : MCalendarBase(source) {}

    static constexpr const char* kNoSuchLunarDateMessage = "不存在这个农历日期，无法转换到公历！";

    // Julian day of a record (the instant hh:mm:01) and back, rounded to the minute.
    double ToJulianDay(const TDateTimeRec& rec) const;
    void FromJulianDay(double jd, TDateTimeRec& rec) const;
    bool IsValidDate(const TDateTimeRec& rec) const;
    void NextDay(TDateTimeRec& rec) const;
    int WeekDay(const TDateTimeRec& rec) const; // 0 = Sunday ... 6 = Saturday

    // Beijing civil Julian day of the instant at which the Sun's apparent
    // longitude reaches the term at angleDeg degrees counted from the March
    // equinox of the year (-75 = 小寒 of January, -45 = 立春, 270 = 冬至 of
    // December), from the accurate series.
    static double TermInstant(int year, int angleDeg);

    // Instant, rounded to the minute, of the jie (isJie) or qi term of a
    // Gregorian month: month 1 gives 小寒 / 大寒 ... month 12 大雪 / 冬至.
    void TermOfMonth(int year, int month, bool isJie, TDateTimeRec& out) const;

    // The jie term at or before the moment, the qi term after it and the next
    // jie term (out[0], out[1], out[2], rounded to the minute). Returns the
    // earthly branch of the sexagenary month: 1 = 子 ... 11 = 戌, 0 = 亥.
    int JieBracket(const TDateTimeRec& moment, std::array<TDateTimeRec, 3>& out) const;

    // The solar terms whose minute falls in the Gregorian year, in time order,
    // closed by an entry of year kTermListEnd. Returns the number of terms: 24,
    // fewer at the limits of the supported years.
    int YearTerms(int year, TTermList& out) const;

    // Lunar date of a civil day. The lunar year is the civil year of its
    // 正月初一, month 1 ... 12 (13 for the extra month of an ancient year),
    // day 1 ... 30; hour and minute are copied. Returns whether the month is
    // leap; monthDays gets its length (29 or 30).
    bool SolarToLunar(const TDateTimeRec& civil, TDateTimeRec& lunar, int& monthDays);
    bool SolarToLunar(const TDateTimeRec& civil, TDateTimeRec& lunar);
    // Civil day of a lunar date (leap: in the leap month of that number), with
    // the lunar record's hour and minute. False with kNoSuchLunarDateMessage in
    // message, and civil untouched, when no such date lies within 180 days of
    // the civil date of the same numbers. Where a year has two months of one
    // number (762, and the 秦汉 years whose post-ninth month is numbered 10),
    // the one nearer that civil date in the direction of the search is found.
    bool LunarToSolar(const TDateTimeRec& lunar, TDateTimeRec& civil, bool leap, std::string& message);

    // A number in Chinese numerals: 1 ... 30 as day and month numbers are
    // read (十三, 二十, 廿五, 三十), anything else digit by digit with ○ for
    // zero (二○二四; 0 gives ○○○○; 前 before a negative number).
    static std::string ChineseNumber(int n);
    // 正月, 二月 ... 十二月, 十三月, with 闰 before a leap month.
    static std::string LunarMonthName(int month, bool leap);
    // 初一 ... 初十, 十一 ... 二十, 廿一 ... 廿九, 三十.
    static std::string LunarDayName(int day);

    // Pillar number of a stem (0 = 癸, 1 = 甲 ... 9 = 壬) and a branch
    // (0 = 亥, 1 = 子 ... 11 = 戌, 12 counts as 0) of the same parity.
    static std::int16_t GanZhiNumber(int stem, int branch);
    // Day pillar of the record's date (its clock time does not count).
    int DayGanZhi(const TDateTimeRec& rec) const;
    // Year and month pillars from moment a (they change at the minute of the
    // jie term), day and hour pillars and the ten-minute pillar from moment r
    // (the same moment, or a converted to local time), with the 子 hour
    // counted by ziMode (TZiHourMode).
    TFourPillars FourPillars(const TDateTimeRec& a, const TDateTimeRec& r, int ziMode) const;

    // Equation of time (true minus mean solar time) at a Beijing moment, seconds.
    double EquationOfTimeSec(const TDateTimeRec& rec) const;
    // Moves a Beijing moment to local mean time (mode 2) or true solar time
    // (mode 1) at a longitude in degrees east: four minutes per degree from
    // 120 degrees, plus for mode 1 the equation of time in whole seconds,
    // which is returned (0 for mode 2).
    int ToLocalTime(float longitude, TDateTimeRec& rec, int mode) const;
    // x rounded to n decimals; an exact half goes down.
    static double RoundTo(double x, int n);

private:
    // Lunar date of a day number through its year layout.
    struct LunarDay {
        int year = 0;
        int month = 0;
        int day = 0;
        bool leap = false;
        int monthDays = 0;
    };
    LunarDay lunarOfDay(int d);
    // The first day within 180 days from start (step +1 forward, -1 back)
    // whose lunar date is the one asked for.
    bool findLunarDay(const TDateTimeRec& lunar, bool leap, int start, int step, int& found);

    // TermInstant through a small cache of the instants last computed, so that
    // the pillars of neighbouring moments and repeated term lists cost little.
    double cachedTermInstant(int year, int angleDeg) const;
    struct TermInstantSlot {
        int year = 0;
        int angleDeg = 0;
        bool used = false;
        double jd = 0;
    };
    mutable std::array<TermInstantSlot, 32> termInstants_{};
};

} // namespace tovex
