#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tovex::cli {

// A message of the program as a terminal shows it: "\r\n" line breaks as "\n"
// and without trailing line breaks.
std::string terminalText(std::string_view message);

// A stored text (a name, a class, a comment) as a terminal may show it: the
// control characters that would move the cursor, clear the screen or change
// the colours (C0 but tab, DEL, C1) and bytes that are not UTF-8 are written
// out visibly ("\x1b", "\u009b"). A multiline text keeps its line breaks
// ("\r\n" as "\n"); in any other text they are written out too.
std::string visibleText(std::string_view text, bool multiline = false);

// Positional words joined by one blank, so that a text may be given quoted
// or as several words.
std::string joinWords(const std::vector<std::string>& words);

} // namespace tovex::cli
