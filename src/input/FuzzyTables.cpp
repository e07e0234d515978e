#include "input/FuzzyTables.h"

#include <vector>

namespace tovex::fuzzy {

std::uint8_t CharClass(char32_t c)
{
    // Every character of the sets lies in the Basic Multilingual Plane.
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> t(0x10000, 0);
        for (char32_t s : kSeparators)
            t[s] |= kSeparatorClass;
        for (char32_t s : {U'\r', U'\n', U'\t'})
            t[s] |= kSeparatorClass;
        for (char32_t a : kArabicRun)
            t[a] |= kArabicRunClass;
        for (char32_t h : kChineseRun)
            t[h] |= kChineseRunClass;
        return t;
    }();
    return c < table.size() ? table[c] : 0;
}

} // namespace tovex::fuzzy
