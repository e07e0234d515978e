#pragma once
#include <string>

namespace tovex {

// The characters that cannot appear in a name, a class name or a place text:
// they are not allowed in file names, and the apostrophe and space have
// meanings in the database. In this order.
inline constexpr const char kForbiddenChars[] = {'"', '*', '<', '>', '?', '\\', '/', '|', ':', '\'', ' '};

// Cleans a text before it becomes part of a file name or a class list: an
// empty text becomes 甲; otherwise every forbidden character is removed and
// the text is cut to maxChars characters (0 = no limit). True when the text
// was changed. A text made only of forbidden characters ends up empty.
bool SanitizeText(std::string& text, int maxChars);

} // namespace tovex
