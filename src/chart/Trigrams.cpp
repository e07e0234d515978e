/*
 * Converts between trigram indices 0..7 and three-character line strings through the yang mask 7 −
 * index, and finds indices by image or name in the header tables. For example, 震 (3) has mask 4,
 * so only bit 2 is set and its lines read "221".
 */
#include "chart/Trigrams.h"

#include "chart/TableLookup.h"

namespace tovex {

std::string TrigramLines(int trigram)
{
    if (trigram < 0 || trigram > 7)
        return {};
    const int yangMask = 7 - trigram;
    std::string lines(3, '2');
    for (int j = 0; j < 3; ++j)
        if (yangMask & (1 << j))
            lines[j] = '1';
    return lines;
}

int TrigramOfLines(std::string_view lines)
{
    if (lines.size() != 3)
        return -1;
    int yangMask = 0;
    for (int j = 0; j < 3; ++j) {
        const char c = lines[j];
        if (c == '1' || c == '3')
            yangMask |= 1 << j;
        else if (c != '2' && c != '4')
            return -1;
    }
    return 7 - yangMask;
}

int TrigramOfImage(std::string_view image) { return IndexOfName(kTrigramImages, image); }

int TrigramOfName(std::string_view name) { return IndexOfName(kTrigramNames, name); }

} // namespace tovex
