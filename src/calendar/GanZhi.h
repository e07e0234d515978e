#pragma once
#include <array>
#include <string>
#include <string_view>

// The sexagenary primitives every layer above the calendar counts with: the
// stems, branches and sixty pillars, their names, the year pillar of a year
// and the branch of a clock hour.
//
// Numbering: pillar number 0..59 with 1 = 甲子, 2 = 乙丑 … 59 = 壬戌, 0 = 癸亥.
// Stem index = pillar mod 10 (0 = 癸, 1 = 甲 … 9 = 壬); branch index = pillar
// mod 12 (0 = 亥, 1 = 子 … 11 = 戌). Odd stems, branches and pillars are yang.
namespace tovex {

inline constexpr std::array<std::string_view, 10> kStemChars = {
    "癸", "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬"};
inline constexpr std::array<std::string_view, 12> kBranchChars = {
    "亥", "子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌"};
// The animal of each branch (生肖), by branch index.
inline constexpr std::array<std::string_view, 12> kAnimalChars = {
    "猪", "鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗"};

// Weekday characters, Sunday first (星期日 … 星期六).
inline constexpr std::array<std::string_view, 7> kWeekdayChars = {"日", "一", "二", "三", "四", "五", "六"};

// Remainder in 0..m-1 also for negative numbers.
constexpr int PositiveMod(int n, int m) { return ((n % m) + m) % m; }

constexpr int StemOfPillar(int pillar) { return PositiveMod(pillar, 10); }
constexpr int BranchOfPillar(int pillar) { return PositiveMod(pillar, 12); }
// Index of a pillar's branch as the double hours count it: 子 = 0, 丑 = 1 … 亥 = 11.
constexpr int HourOrdinal(int pillar) { return (BranchOfPillar(pillar) + 11) % 12; }
constexpr bool IsYangPillar(int pillar) { return PositiveMod(pillar, 2) == 1; }
constexpr bool IsYangIndex(int stemOrBranch) { return PositiveMod(stemOrBranch, 2) == 1; }

// Pillar number of a calendar year (astronomical numbering): 1984 is 甲子 (1),
// 2024 甲辰 (41). The year pillar of a moment changes at 立春, not on 1 January.
constexpr int YearPillarOfYear(int year) { return PositiveMod(year + 6897, 60); }

// The double hour of a clock hour 0..23, as HourOrdinal counts it: 23 and 0
// are 子 (0), 1 and 2 丑 (1) … 21 and 22 亥 (11).
constexpr int DoubleHourOfClock(int hour) { return PositiveMod(hour + PositiveMod(hour, 2), 24) / 2; }
// Branch index of a clock hour: 23 and 0 are 子 (1), 1 and 2 丑 (2) … 21 and 22 亥 (0).
constexpr int BranchOfHour(int hour) { return (DoubleHourOfClock(hour) + 1) % 12; }

// Stem and branch characters of a pillar number, e.g. "甲子" for 1.
std::string PillarName(int pillar);

} // namespace tovex
