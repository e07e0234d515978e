#pragma once
#include "cases/RecordData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tovex {

// The settings of the condition search. The main window keeps one for the
// whole run, so a new search starts from the previous one.
struct TSearchCriteria {
    std::string name;      // name text (at most 20 GBK bytes)
    std::string className; // class text (at most 20 GBK bytes)
    std::string comment;   // comment keyword (at most 40 GBK bytes)
    bool male = false;     // the sex looked for when sexOn
    std::int16_t yearFrom = 0; // first birth year, astronomical
    std::int16_t yearTo = 0;   // last birth year, astronomical
    std::int16_t province = -1; // province index; -1 = any
    // 0 no condition, 1 the case's text contains the given one, 2 equals it
    // (ASCII letters compared without regard to case).
    std::uint8_t nameMode = 0;
    std::uint8_t classMode = 0;
    bool commentOn = false;
    bool sexOn = false;
    bool yearOn = false;
};

// Whether a typed year (as shown: no year 0, BC negative) may bound the
// condition search, which covers -850 ... 2100.
bool IsSearchableYear(int typedYear);

// Whether a case meets every condition that is on, given the plain text of
// its comment file (only read when commentOn).
bool MatchesCriteria(const TRecordData& record, const TSearchCriteria& criteria, const std::string& commentText);

// The earthly branch of an hour 0..23: 子 for 23 and 0, 丑 for 1–2, … 亥 for 21–22.
std::string HourBranch(int hour);

// The first eight texts the keyword search looks in: name, 男/女, place,
// class, "%d年" (stored year), "%d月", "%d日", "%s时" (hour branch). The
// ninth, the comment file's plain text, is added by the caller when needed.
std::array<std::string, 8> FuzzyFields(const TRecordData& record);

// The keywords of a typed text: words separated by runs of ASCII spaces; no
// empty word.
std::vector<std::string> SearchKeywords(const std::string& text);

// "张三      公1980-05-12 08:30  男  家人": a line of the found-cases list,
// the case's caption in the tree (name, 公 or 农, date and time) followed by
// the sex and the class, so that lunar and Gregorian cases, men and women
// can be told apart.
std::string FoundCaseLine(const TRecordData& record);

// Greedy keyword matching: each field, in order, accounts for the first
// remaining keyword that occurs in it; true when every keyword was accounted
// for. field(i) gives field i of fieldCount; it is only asked for while
// all remaining keywords can still be found, so a costly last field is often
// never produced.
bool MatchesKeywords(const std::vector<std::string>& keywords, std::size_t fieldCount,
                     const std::function<std::string(std::size_t)>& field);

} // namespace tovex
