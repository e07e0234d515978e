/*
 * Parses JSON by recursive descent into a tree of JsonValue, for tests that check printed output.
 * JsonReader keeps only a view of the text and one byte position. value() skips whitespace and
 * dispatches on the next character to object, array, string, the literals or number, and each of
 * these consumes what it reads and advances the position. parse succeeds only when one value is
 * followed by nothing but whitespace. On failure the position where reading stopped becomes the
 * reported offset.
 */
#pragma once
// A small JSON reader for tests that compare with reference files: objects,
// arrays, strings (with \u escapes), numbers, true, false, null.
#include "platform/TextEncoding.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tovex::test {

// Every field exists side by side; only the one matching kind is filled, and the rest keep their
// defaults.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> array;
    std::map<std::string, JsonValue> object;

    // Member of an object; a null value when absent.
    const JsonValue& operator[](const std::string& key) const
    {
        // A shared static empty value lets lookups chain through absent keys, as in v["a"]["b"],
        // and the result is a value of kind Null.
        static const JsonValue none;
        const auto it = object.find(key);
        return it == object.end() ? none : it->second;
    }
    // has tells an absent key from one that is present with the value null, which operator[]
    // cannot do.
    bool has(const std::string& key) const { return object.count(key) != 0; }
};

// Parses a JSON text; false with the byte offset of the fault in error.
class JsonReader {
public:
    static bool parse(std::string_view text, JsonValue& out, std::string& error)
    {
        JsonReader reader(text);
        // The comma expression skips trailing whitespace before checking for the end. For "[1] x",
        // value stops at 3, the skip reaches 4, 4 is not 5, and the error reports byte 4.
        if (reader.value(out) && (reader.skipSpace(), reader.pos_ == text.size()))
            return true;
        error = "JSON error at byte " + std::to_string(reader.pos_);
        return false;
    }

private:
    explicit JsonReader(std::string_view text) : s_(text) {}

    void skipSpace()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
            ++pos_;
    }
    // take skips whitespace first, so punctuation matches whatever spacing surrounds it.
    bool take(char c)
    {
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool word(std::string_view w)
    {
        // substr clamps at the end of the text, so a tail shorter than w simply compares unequal.
        if (s_.substr(pos_, w.size()) != w)
            return false;
        pos_ += w.size();
        return true;
    }

    bool value(JsonValue& v)
    {
        skipSpace();
        if (pos_ >= s_.size())
            return false;
        const char c = s_[pos_];
        if (c == '{')
            return object(v);
        if (c == '[')
            return array(v);
        if (c == '"') {
            v.kind = JsonValue::Kind::String;
            return string(v.string);
        }
        // c still holds the first character, so its 't' tells true from false after word has
        // advanced past the literal.
        if (word("true") || word("false")) {
            v.kind = JsonValue::Kind::Bool;
            v.boolean = c == 't';
            return true;
        }
        // v is left as it is; values the parser creates itself start as Null.
        if (word("null"))
            return true;
        // Anything else is tried as a number; with no number characters there, the parse fails
        // with pos_ on the offending character.
        return number(v);
    }

    bool object(JsonValue& v)
    {
        v.kind = JsonValue::Kind::Object;
        // Steps over the '{' that value() has already seen.
        ++pos_;
        if (take('}'))
            return true;
        do {
            std::string key;
            // string() does not skip whitespace itself, so it is skipped here before the key.
            skipSpace();
            if (!string(key) || !take(':') || !value(v.object[key]))
                return false;
        } while (take(','));
        // After the last member only '}' may follow. A trailing comma fails instead, because
        // string() then meets the '}'.
        return take('}');
    }

    bool array(JsonValue& v)
    {
        v.kind = JsonValue::Kind::Array;
        ++pos_;
        if (take(']'))
            return true;
        do {
            // The element is appended first and then parsed in place; if it fails, the whole parse
            // fails.
            v.array.emplace_back();
            if (!value(v.array.back()))
                return false;
        } while (take(','));
        return take(']');
    }

    bool number(JsonValue& v)
    {
        const std::size_t start = pos_;
        // Collects the longest run of characters that can occur in a number and hands it to
        // std::stod.
        while (pos_ < s_.size() && std::string_view("+-0123456789.eE").find(s_[pos_]) != std::string_view::npos)
            ++pos_;
        if (pos_ == start)
            return false;
        v.kind = JsonValue::Kind::Number;
        v.number = std::stod(std::string(s_.substr(start, pos_ - start)));
        return true;
    }

    bool hex4(std::uint32_t& out)
    {
        // Four hex digits of either case are required; for example "00e9" gives 0xE9.
        if (pos_ + 4 > s_.size())
            return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[pos_++];
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0)
                return false;
            out = out * 16 + static_cast<std::uint32_t>(d);
        }
        return true;
    }

    bool escape(std::string& out)
    {
        if (pos_ >= s_.size())
            return false;
        const char c = s_[pos_++];
        // plain and meant are parallel: the index of the escape letter in plain picks the
        // character it stands for, so 'n' at index 5 gives '\n'.
        const std::string_view plain = "\"\\/bfnrt";
        const std::string_view meant = "\"\\/\b\f\n\r\t";
        if (const std::size_t i = plain.find(c); i != std::string_view::npos) {
            out += meant[i];
            return true;
        }
        std::uint32_t cp = 0;
        if (c != 'u' || !hex4(cp))
            return false;
        if (cp >= 0xD800 && cp < 0xDC00) {
            std::uint32_t low = 0;
            if (!word("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        tovex::appendUtf8(out, static_cast<char32_t>(cp));
        return true;
    }

    bool string(std::string& out)
    {
        if (pos_ >= s_.size() || s_[pos_] != '"')
            return false;
        ++pos_;
        while (pos_ < s_.size()) {
            // Unescaped bytes, raw UTF-8 included, are copied unchanged.
            const char c = s_[pos_++];
            if (c == '"')
                return true;
            if (c == '\\') {
                if (!escape(out))
                    return false;
            } else {
                out += c;
            }
        }
        // Running out of text before the closing quote fails.
        return false;
    }

    // s_ only views the caller's text, which parse keeps alive by holding the reader as a local.
    std::string_view s_;
    std::size_t pos_ = 0;
};

} // namespace tovex::test
