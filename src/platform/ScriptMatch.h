#pragma once
#include <string>

namespace tovex {

// A search word that finds texts in either script: kept as typed and in
// simplified characters.
struct ScriptKeyword {
    explicit ScriptKeyword(std::string typedWord);
    std::string typed;
    std::string simplified;
};

// A searched text. A short text (a name, a place, a class) is compared in
// simplified characters, so that 張 finds 张三 and 张 finds 張三; a long one
// (a comment) is searched for the word as typed or in simplified characters.
class ScriptField {
public:
    explicit ScriptField(std::string text);
    bool contains(const ScriptKeyword& keyword) const;

private:
    std::string text_;
    std::string simplified_; // empty for a long text
};

} // namespace tovex
