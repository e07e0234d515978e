/*
 * Reads and writes the iScript key of section set through IniFile, mapping 0, 1 and 2 to Script
 * values.
 */
#include "platform/DisplayScript.h"

#include "platform/IniFile.h"

namespace tovex {

namespace {

constexpr const char* kSection = "set";
constexpr const char* kKey = "iScript";

} // namespace

Script readDisplayScript(const std::filesystem::path& setIni, Script firstStart)
{
    std::error_code ec;
    // An error while checking for the file also counts as a missing file and gives firstStart.
    if (!std::filesystem::exists(setIni, ec))
        return firstStart;
    // A missing key reads as 0, so it falls to simplified.
    switch (IniFile(setIni).readInt(kSection, kKey, 0)) {
    case 1: return Script::HantTw;
    case 2: return Script::HantHk;
    default: return Script::Hans;
    }
}

bool writeDisplayScript(const std::filesystem::path& setIni, Script script, std::string& error)
{
    // Any script other than the two traditional ones is stored as 0.
    const int value = script == Script::HantTw ? 1 : script == Script::HantHk ? 2 : 0;
    IniFile ini(setIni);
    if (ini.writeInt(kSection, kKey, value))
        return true;
    error = ini.lastError();
    return false;
}

} // namespace tovex
