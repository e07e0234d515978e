#pragma once
#include <map>
#include <string>

namespace tovex {

class TextCorpus;

// A person's verse book: the 78 entries of the book of the year pillar's
// sound element (men's book, or the women's book 100 ids above), each an
// entry "NNNN：verse" whose first four characters are its verse number.
class VerseBook {
public:
    VerseBook(const TextCorpus& corpus, int soundElement, bool male);

    // The whole entry (number and colon included) that carries the number,
    // the later one when two do; empty when none does.
    std::string verse(int number) const;

private:
    std::map<int, std::string> byNumber_;
};

// "【顺数 = verse】　　【逆数 = verse】", a number without a verse as
// "【顺数 = 2130：数空。】".
std::string VersePairText(const VerseBook& book, int shun, int ni);

} // namespace tovex
