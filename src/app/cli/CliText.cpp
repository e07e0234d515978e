/*
 * Prepares stored and program texts for a terminal. visibleText walks the UTF-8 text one code
 * point at a time with nextCodePoint and copies each one either unchanged or as a visible escape.
 * terminalText only normalises the line ends of a message. joinWords joins positional words with
 * single blanks.
 */
#include "cli/CliText.h"

#include "platform/TextEncoding.h"

#include <cstdio>

namespace tovex::cli {

namespace {

std::string escaped(const char* format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool isControl(char32_t c)
{
    // This covers C0 without tab, DEL (0x7F) and C1 (0x80–0x9F). Line breaks fall in C0, so
    // outside multiline mode they come out as "\x0a".
    return (c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::string visibleText(std::string_view text, bool multiline)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = nextCodePoint(text, pos);
        // A decoded U+FFFD counts as invalid only when it was not literally written as EF BF BD.
        // Only the byte at start is shown in hex.
        const bool invalid = c == kReplacementChar && text.substr(start, pos - start) != "\xEF\xBF\xBD";
        // A lone "\r" is no line break here and is escaped as "\x0d". For "\r\n", the "\r" adds
        // nothing and the following "\n" adds the one break.
        const bool lineBreak = c == '\n' || (c == '\r' && text.substr(pos, 1) == "\n");
        if (multiline && lineBreak)
            out += c == '\n' ? "\n" : ""; // "\r\n" gives one line break
        else if (invalid)
            out += escaped("\\x%02x", static_cast<unsigned char>(text[start]));
        else if (isControl(c))
            out += escaped(c < 0x80 ? "\\x%02x" : "\\u%04x", static_cast<unsigned>(c));
        else
            out.append(text, start, pos - start);
    }
    return out;
}

std::string terminalText(std::string_view message)
{
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i)
        if (!(message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n'))
            out += message[i];
    // Only trailing "\n" and "\r" are removed. A lone "\r" inside the message is kept.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

std::string joinWords(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

} // namespace tovex::cli
