/*
 * Keeps one table tying each Script to its command-line code and its caption, looks entries up in
 * either direction, and picks a script from a locale string or from the locale environment
 * variables.
 */
#include "platform/Script.h"

#include <array>
#include <cstdlib>

namespace tovex {

namespace {

struct ScriptName {
    Script script;
    std::string_view code;
    std::string_view caption;
};

constexpr std::array<ScriptName, 3> kNames = {{
    {Script::Hans, "hans", "简体"},
    {Script::HantTw, "hant", "繁體（臺灣）"},
    {Script::HantHk, "hant-hk", "繁體（香港）"},
}};

// A value missing from the table falls back to the first entry, Hans.
const ScriptName& nameOf(Script script)
{
    for (const ScriptName& n : kNames)
        if (n.script == script)
            return n;
    return kNames.front();
}

} // namespace

std::string_view scriptCode(Script script)
{
    return nameOf(script).code;
}

std::optional<Script> scriptFromCode(std::string_view code)
{
    for (const ScriptName& n : kNames)
        if (n.code == code)
            return n.script;
    return std::nullopt;
}

std::string_view scriptCaption(Script script)
{
    return nameOf(script).caption;
}

Script scriptOfLocale(std::string_view locale)
{
    // The match is case-sensitive and needs at least five characters: "zh_TW.UTF-8" passes with
    // region "TW", while "zh", "zh_tw" and "en_US" all give Hans.
    if (locale.size() < 5 || locale.substr(0, 2) != "zh" || (locale[2] != '_' && locale[2] != '-'))
        return Script::Hans;
    const std::string_view region = locale.substr(3, 2);
    if (region == "TW")
        return Script::HantTw;
    if (region == "HK" || region == "MO")
        return Script::HantHk;
    return Script::Hans;
}

Script scriptOfEnvironment()
{
    // The first variable that is set and non-empty decides, so LC_ALL=en_US yields Hans without
    // LANG being read.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return scriptOfLocale(value);
    }
    return Script::Hans;
}

} // namespace tovex
