#include "chart/VerseBook.h"

#include "chart/Corpus.h"
#include "chart/CorpusIds.h"

namespace tovex {

namespace {

// The number in the first four characters of an entry; 0 when they are not
// four decimal digits.
int LeadingNumber(const std::string& entry)
{
    if (entry.size() < 4)
        return 0;
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (entry[i] < '0' || entry[i] > '9')
            return 0;
        n = n * 10 + (entry[i] - '0');
    }
    return n;
}

std::string OneVerse(const VerseBook& book, const char* label, int number)
{
    const std::string v = book.verse(number);
    std::string text = "【";
    text += label;
    text += " = ";
    if (v.empty()) {
        text += std::to_string(number);
        text += "：数空。";
    } else {
        text += v;
    }
    text += "】";
    return text;
}

} // namespace

VerseBook::VerseBook(const TextCorpus& corpus, int soundElement, bool male)
{
    const int base = VerseBookBase(soundElement, male ? 0 : 1);
    for (int i = 1; i <= kVerseBookSize; ++i) {
        const std::string& entry = corpus.text(base + i);
        if (const int number = LeadingNumber(entry); number != 0)
            byNumber_[number] = entry; // a later entry with the same number wins
    }
}

std::string VerseBook::verse(int number) const
{
    const auto it = byNumber_.find(number);
    return it == byNumber_.end() ? std::string() : it->second;
}

std::string VersePairText(const VerseBook& book, int shun, int ni)
{
    return OneVerse(book, "顺数", shun) + "　　" + OneVerse(book, "逆数", ni);
}

} // namespace tovex
