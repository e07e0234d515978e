#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace tovex {

// One row of the era table: a dynasty's reign era (年号), or a reign or span
// without one, in force for the years start … start + years − 1.
struct TEraRec {
    std::int16_t start;  // first year, internal (astronomical) numbering
    std::int16_t years;  // number of years covered
    std::int16_t offset; // years already counted before start; the first year is offset + 1
    const char* dynasty; // dynasty or period, e.g. 唐, 北朝/北魏, 近、现代 (UTF-8, at most 10 GBK bytes)
    const char* title;   // ruler's title or state name (at most 10 GBK bytes)
    const char* ruler;   // ruler's personal name, may be empty (at most 30 GBK bytes)
    const char* era;     // era name, may be empty (at most 10 GBK bytes)
};

// The era table compiled into the program (calendar/generated/EraTable.cpp),
// grouped by dynasty, mostly in ascending order of start. Its last rows are
// 中华民国 (1912-1948) and 当代 from 1949 (counted as 公历纪元 plus the year).
std::span<const TEraRec> EraRows();

// Era names of a year for the perpetual calendar.
class MEraTable {
public:
    // Every row in force in the year (internal numbering; the calendar passes
    // the pillar year that begins at 立春), in table order, each as
    // "[dynasty] title ruler " followed by the era name and the year within
    // it with 年, the entries separated by "；". Empty before the first row.
    // Example: 1930 gives "[近、现代] 中华民国  民国19年".
    std::string EraNames(int year) const;
};

} // namespace tovex
