#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tovex {

// The script texts are shown in. Everything the program holds (its own
// texts, the text corpus, stored cases, settings) is simplified; texts are
// converted when they are shown or written out.
enum class Script { Hans, HantTw, HantHk };

// What a text is, for the choice of dictionaries: the program's own words
// (captions, menus, messages) take the region's vocabulary as well as its
// characters; documents (reports, classical texts, calendar pages) take the
// characters only, since the regional vocabulary would rewrite words of the
// classics ("消息" is not news there).
enum class TextKind { Document, Interface };

// "hans", "hant", "hant-hk": the command line's names of the scripts.
std::string_view scriptCode(Script script);
std::optional<Script> scriptFromCode(std::string_view code);

// 简体, 繁體（臺灣）, 繁體（香港）: the names shown in the settings.
std::string_view scriptCaption(Script script);

// The script readers of a locale expect: zh_TW → traditional (Taiwan),
// zh_HK and zh_MO → traditional (Hong Kong), anything else simplified.
// Accepts the forms "zh_TW.UTF-8", "zh-TW", "zh_TW@…".
Script scriptOfLocale(std::string_view locale);

// The script of the first of LC_ALL, LC_MESSAGES and LANG that is set.
Script scriptOfEnvironment();

} // namespace tovex
