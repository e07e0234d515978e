#include "cases/SanitizeText.h"

#include "platform/TextEncoding.h"

#include <algorithm>
#include <iterator>

namespace tovex {

namespace {

bool isForbidden(char c)
{
    return std::find(std::begin(kForbiddenChars), std::end(kForbiddenChars), c) != std::end(kForbiddenChars);
}

} // namespace

bool SanitizeText(std::string& text, int maxChars)
{
    if (text.empty()) {
        text = "甲";
        return true;
    }
    // Removing passes until nothing is left to remove come to removing every
    // forbidden character. They are ASCII, so they never match a byte inside
    // a multi-byte character.
    std::size_t before = text.size();
    text.erase(std::remove_if(text.begin(), text.end(), isForbidden), text.end());
    bool changed = text.size() != before;
    if (maxChars > 0 && codePointCount(text) > static_cast<std::size_t>(maxChars)) {
        text = cutToCodePoints(text, static_cast<std::size_t>(maxChars));
        changed = true;
    }
    return changed;
}

} // namespace tovex
