/*
 * Builds a year's era text by joining every row of EraRows whose span holds the year.
 */
#include "calendar/EraTable.h"

namespace tovex {

std::string MEraTable::EraNames(int year) const
{
    std::string text;
    for (const TEraRec& row : EraRows()) {
        if (year < row.start || year >= row.start + row.years)
            continue;
        text += text.empty() ? "[" : "；[";
        text += std::string(row.dynasty) + "] " + row.title + " " + row.ruler + " ";
        // Example: a 1912 row with offset 0 gives 1930 - 1912 + 0 + 1 = 19.
        text += std::string(row.era) + std::to_string(year - row.start + row.offset + 1) + "年";
    }
    return text;
}

} // namespace tovex
