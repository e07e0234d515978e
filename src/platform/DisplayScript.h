#pragma once
#include "platform/Script.h"

#include <filesystem>
#include <string>

namespace tovex {

// The display script setting: key iScript of section set in dat/set.ini,
// 0 简体, 1 繁體（臺灣）, 2 繁體（香港）. Programs that do not know the key
// ignore it.

// The stored script. A set.ini without the key (written by an older program)
// reads as simplified; no set.ini at all (the first start) gives firstStart,
// the script of the user's locale. Unknown values read as simplified.
Script readDisplayScript(const std::filesystem::path& setIni, Script firstStart);

// Stores the script; every other line of the file stays as it was. False
// with a message on failure.
bool writeDisplayScript(const std::filesystem::path& setIni, Script script, std::string& error);

} // namespace tovex
