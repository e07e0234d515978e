#pragma once
#include <string>
#include <string_view>

namespace tovex {

// Mandarin pinyin of Chinese text, for sorting names by the initial of the
// surname (the case tree converts the first character with flags 0 and takes
// the first letter).
class ImCode {
public:
    // Flag bits of ToPinyin.
    static constexpr int kWholeSyllables = 1; // "Zhang" instead of "Z"
    static constexpr int kMarkUnknown = 2;    // "?" for a double-byte character without reading
    static constexpr int kPassAll = 4;        // every single-byte and full-width ASCII character passes,
                                              // not only letters and digits

    // Converts UTF-8 text character by character, each as its GBK code reads:
    // an ASCII character passes (or, without kPassAll, only letters and digits
    // do); a full-width ASCII character passes as its ASCII form; a circled,
    // parenthesised, dotted or Roman numeral gives its number; a Greek letter
    // its upper-case transliteration (A, B, G, …, TH, PH, KH, PS); any other
    // character the upper-case initial of its syllable, or the whole syllable
    // with an upper-case first letter with kWholeSyllables; a character
    // without reading (including one outside GBK) gives nothing, or "?" with
    // kMarkUnknown. Every character's piece is followed by one blank.
    // Negative flags give an empty text.
    static std::string ToPinyin(std::string_view text, int flags);
};

} // namespace tovex
