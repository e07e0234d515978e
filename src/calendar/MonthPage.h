#pragma once
#include "calendar/DateTime.h"
#include "calendar/MYiDateEx.h"
#include "calendar/SolarTerms.h"
#include "platform/CanvasLayout.h"

#include <string>
#include <vector>

// A page of the perpetual calendar: the days of one civil month with their
// lunar dates, solar terms and festivals, the era names of the year and the
// four pillars of the chosen moment, and its picture as a 7 × 7 grid. The
// window shows the texts and paints the picture; nothing here needs a window
// system.
namespace tovex {

// One day of the page.
struct MonthPageDay {
    int day = 0;           // civil day of the month, 1 … 31 (October 1582 skips 5 … 14)
    int cell = 0;          // 0 … 41: row (cell / 7) + 1 of the grid, column cell % 7 (Monday = 0)
    std::string dayText;   // "2月" on the 1st, else "4"; " 立春" added on the day of a term
    bool term = false;     // a solar term falls on the day
    std::string lunarText; // "闰正月初一"
    std::string festival;  // "春节", or empty
    TDateTimeRec lunar;    // the lunar date: year, month (13 for an ancient extra month) and day
    bool leap = false;     // in a leap month
    int lunarMonthDays = 0; // length of the lunar month, 29 or 30
    int termIndex = -1;    // index of the solar term falling on the day, -1 for none
};

struct MonthPage {
    TDateTimeRec moment;   // the chosen moment, internal year
    int monthDays = 0;     // days shown: 21 for October 1582
    std::vector<MonthPageDay> days;
    std::vector<TTermRec> terms; // the solar terms of the month, in time order
    std::string title;     // "2024年2月", the year as users read it
    std::string eraNames;  // era names of the pillar year
    std::string eraText;   // the era names and "  【龙年】"
    std::string termText;  // "立春:4日16时27分\r\n\r\n" per term of the month
    std::string pillarText; // "甲辰年\r\n丙寅月\r\n己亥日\r\n甲子时"
    TFourPillars pillars;  // of the moment, 子 hour counted as the next day's
};

// Days of the month of a date as the page counts them: the month length
// (21 for October 1582) when the date exists in it, else 0. Days 5 … 14 of
// October 1582 do not exist.
int PageMonthDays(const TDateTimeRec& date);

// The page of an existing moment (PageMonthDays of it not 0).
MonthPage BuildMonthPage(MYiDateEx& cal, const TDateTimeRec& moment);

// Draws the page into the image, filling its whole size: a header row of
// weekdays (星期一 … 星期日, Monday first, the weekend in red) over six rows of
// days. A day shows its number (the month on the 1st) in blue, or in red with
// the name of a term falling on it, the lunar date below it and a festival
// under that in red; the chosen day is framed in red. Font sizes grow with
// the image beyond 450 × 330 pixels.
void DrawMonthPage(const MonthPage& page, CanvasImage& image);

// The day of the month drawn at a point of an image of the given size, 0
// outside the month's cells.
int MonthPageDayAt(const MonthPage& page, int width, int height, CanvasPoint point);

// Moves the moment a month back (delta -1) or forward (+1) to the 1st of
// that month, keeping the clock time; from January to December of the year
// before, the year before 1 being -1. False, unchanged, at January -4713 and
// December 9999.
bool StepPageMonth(TDateTimeRec& moment, int delta);
// Moves the moment to the same month of the year before or after (the last
// day of the month where it is shorter). False, unchanged, outside -4713 … 9999.
bool StepPageYear(TDateTimeRec& moment, int delta);
// Moves the moment by whole days across months and years. False, unchanged,
// when that leaves -4713 … 9999.
bool StepPageDay(TDateTimeRec& moment, int days);

// The size the page is laid out for; larger images enlarge the fonts.
inline constexpr int kMonthPageWidth = 450;
inline constexpr int kMonthPageHeight = 330;

// Background of the page and of the calendar window: RGB(255, 255, 200).
inline constexpr Color kPageBackground{255, 255, 200};
// The colours of the page's texts (terms, weekends and festivals red, days
// blue, weekdays green), each readable on the background: a contrast of at
// least 4.5 to 1.
inline constexpr Color kPageRed{190, 0, 0};
inline constexpr Color kPageBlue{0, 0, 255};
inline constexpr Color kPageGreen{0, 128, 0};

} // namespace tovex
