#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tovex::cli {

// A message of the program as a terminal shows it: "\r\n" line breaks as "\n"
// and without trailing line breaks.
std::string terminalText(std::string_view message);

// Positional words joined by one blank, so that a text may be given quoted
// or as several words.
std::string joinWords(const std::vector<std::string>& words);

} // namespace tovex::cli
