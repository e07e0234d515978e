#include "platform/ScriptMatch.h"

#include "platform/ScriptConverter.h"

namespace tovex {

namespace {

// Longer texts are not folded: a comment file's text would cost a lookup per
// character of every case searched.
constexpr std::size_t kFoldedTextBytes = 96;

} // namespace

ScriptKeyword::ScriptKeyword(std::string typedWord)
    : typed(std::move(typedWord)), simplified(simplifiedCharacters(typed))
{
}

ScriptField::ScriptField(std::string text) : text_(std::move(text))
{
    if (text_.size() <= kFoldedTextBytes)
        simplified_ = simplifiedCharacters(text_);
}

bool ScriptField::contains(const ScriptKeyword& keyword) const
{
    if (text_.find(keyword.typed) != std::string::npos)
        return true;
    if (!simplified_.empty())
        return simplified_.find(keyword.simplified) != std::string::npos;
    return keyword.simplified != keyword.typed && text_.find(keyword.simplified) != std::string::npos;
}

} // namespace tovex
