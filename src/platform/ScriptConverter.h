#pragma once
#include "platform/Script.h"

#include <string>
#include <string_view>

namespace tovex {

// Conversion between simplified and traditional characters with OpenCC and
// the dictionaries of the region (Taiwan: s2tw, with s2twp for the program's
// own words; Hong Kong: s2hk), corrected by our TermOverrides. The converters
// are loaded at first use and kept for the run; safe to call from any thread.
// Without OpenCC's dictionaries texts pass unchanged.

// A simplified UTF-8 text in the given script (the text itself for Hans).
std::string toScript(std::string_view simplified, Script script, TextKind kind = TextKind::Document);

// The same conversion without the clause cache: the whole text through the
// dictionaries at once. What toScript must equal; slower.
std::string toScriptAtOnce(std::string_view simplified, Script script, TextKind kind = TextKind::Document);

// A text in either script in simplified characters, for the parsers and the
// searches; simplified text passes essentially unchanged.
std::string toSimplified(std::string_view text);

// Each character of the text in its simplified form, one for one, without
// regard to the words around it: for comparing texts in either script (a
// search, the pinyin of a name). Fast after a character's first use.
std::string simplifiedCharacters(std::string_view text);

// Whether the dictionaries of the script could be loaded (always for Hans).
bool scriptConversionAvailable(Script script);

} // namespace tovex
