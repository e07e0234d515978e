/*
 * Converts simplified UTF-8 text to Taiwan or Hong Kong traditional, and either script back to
 * simplified, through lazily opened OpenCC converters, each run wrapped in a TermOverrides protect
 * and restore. toScript hands the text to a ClauseCache chosen by region and kind, giving it
 * toScriptAtOnce as the conversion to call. simplifiedCharacters instead folds the text code point
 * by code point through toSimplified and remembers each result.
 */
#include "platform/ScriptConverter.h"

#include "platform/ClauseCache.h"
#include "platform/TermOverrides.h"
#include "platform/TextEncoding.h"

#include <opencc.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace tovex {

namespace {

// One OpenCC converter, opened at first use; a converter that cannot be
// opened (dictionaries missing) converts nothing.
class Dictionary {
public:
    explicit Dictionary(const char* config) : config_(config) {}
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;
    ~Dictionary()
    {
        // Only a handle that opened is closed: nullptr means open() never ran, and kFailed means
        // it failed.
        if (handle_ != kFailed && handle_ != nullptr)
            opencc_close(handle_);
    }

    bool available()
    {
        open();
        return handle_ != kFailed;
    }

    std::string convert(std::string_view text)
    {
        open();
        if (handle_ == kFailed || text.empty())
            return std::string(text);
        // The library throws on bytes that are not UTF-8; such text stays as it is.
        if (!isValidUtf8(text) || text.find('\0') != std::string_view::npos)
            return std::string(text);
        try {
            std::unique_ptr<char, decltype(&opencc_convert_utf8_free)> out(
                opencc_convert_utf8(handle_, text.data(), text.size()), &opencc_convert_utf8_free);
            // The result is read up to its first NUL, which is why text holding a NUL was returned
            // unconverted above; a null result also leaves the text as it was.
            return out ? std::string(out.get()) : std::string(text);
        } catch (...) {
            return std::string(text);
        }
    }

private:
    // opencc_open signals failure with the value -1, so that value marks a converter that could
    // not be opened.
    inline static const opencc_t kFailed = reinterpret_cast<opencc_t>(-1);

    void open()
    {
        // call_once makes the first use from any thread open the converter exactly once; a failed
        // open is not retried.
        std::call_once(once_, [this] { handle_ = opencc_open(config_); });
    }

    const char* config_;
    std::once_flag once_;
    opencc_t handle_ = nullptr;
};

Dictionary& dictionaryFor(Script script, TextKind kind)
{
    static Dictionary taiwan("s2tw.json");
    static Dictionary taiwanWords("s2twp.json");
    static Dictionary hongKong("s2hk.json");
    // Hong Kong uses one dictionary for both kinds; every other script, Hans included, gets a
    // Taiwan dictionary, though the callers return before this for Hans.
    if (script == Script::HantHk)
        return hongKong;
    return kind == TextKind::Interface ? taiwanWords : taiwan;
}

Dictionary& simplifying()
{
    static Dictionary dictionary("t2s.json");
    return dictionary;
}

// ASCII text is the same in every script; most numbers and keys are.
bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string convertWith(Dictionary& dictionary, const TermOverrides& overrides, std::string_view text)
{
    // protect never matches at an ASCII character, so skipping the overrides here changes nothing
    // but the cost.
    if (isAscii(text))
        return std::string(text);
    return overrides.restore(dictionary.convert(overrides.protect(text)));
}


ClauseCache& clauseCacheFor(Script script, TextKind kind)
{
    static ClauseCache caches[2][2];
    // Hans never reaches here, so row 0 serves Taiwan alone: HantTw with Interface uses
    // caches[0][1], and HantHk with Document uses caches[1][0].
    return caches[script == Script::HantHk ? 1 : 0][kind == TextKind::Interface ? 1 : 0];
}

} // namespace

std::string toScript(std::string_view simplified, Script script, TextKind kind)
{
    if (script == Script::Hans || isAscii(simplified))
        return std::string(simplified);
    return clauseCacheFor(script, kind).convert(simplified, [&](std::string_view clauses) {
        return toScriptAtOnce(clauses, script, kind);
    });
}

std::string toScriptAtOnce(std::string_view simplified, Script script, TextKind kind)
{
    if (script == Script::Hans)
        return std::string(simplified);
    return convertWith(dictionaryFor(script, kind), TermOverrides::toTraditional(), simplified);
}

std::string toSimplified(std::string_view text)
{
    return convertWith(simplifying(), TermOverrides::toSimplified(), text);
}

std::string simplifiedCharacters(std::string_view text)
{
    if (isAscii(text))
        return std::string(text);
    static std::mutex mutex;
    static std::unordered_map<char32_t, std::string> folded;
    std::string out;
    out.reserve(text.size());
    // The lock covers the whole loop because folded is shared between threads; it is still held
    // while toSimplified runs for a new character.
    std::lock_guard lock(mutex);
    for (char32_t c : CodePoints(text)) {
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        auto it = folded.find(c);
        if (it == folded.end()) {
            std::string one;
            appendUtf8(one, c);
            std::string simplified = toSimplified(one);
            // Only one-to-one folds: a character that would become two stays.
            it = folded.emplace(c, codePointCount(simplified) == 1 ? simplified : one).first;
        }
        out += it->second;
    }
    return out;
}

bool scriptConversionAvailable(Script script)
{
    if (script == Script::Hans)
        return true;
    // Both Taiwan dictionaries must open; for Hong Kong the same dictionary is checked twice.
    return dictionaryFor(script, TextKind::Document).available() && dictionaryFor(script, TextKind::Interface).available();
}

} // namespace tovex
