#pragma once
#include <string_view>

// Reading numbers out of typed or stored text.
namespace tovex {

// Reads an integer the way settings files and typed fields write them: a
// decimal integer with an optional sign, or hexadecimal after "0x" or "$"
// (which wraps to 32 bits, as colours are written). No blanks are allowed.
// False, leaving out unchanged, for anything else or a value outside int.
bool parseInteger(std::string_view s, int& out);

// The text without leading and trailing blanks and control characters (bytes <= 0x20).
std::string_view trimBlanks(std::string_view s);

} // namespace tovex
