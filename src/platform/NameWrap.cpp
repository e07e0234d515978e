/*
 * Splits the text into names, each with the blanks that follow it. It then packs names greedily
 * into lines. Each candidate line is measured without its trailing blanks, so a blank at the end
 * never pushes it past the width.
 */
#include "platform/NameWrap.h"

namespace tovex {

namespace {

constexpr std::string_view kListBreak = "；";

// The names of the text, each with the blanks that follow it ("陈顼 ") or
// closed by "；".
std::vector<std::string> Names(std::string_view text)
{
    // Blanks join the name before them and the next non-blank closes it: "A  B；C" gives "A  ",
    // "B；" and "C".
    std::vector<std::string> names;
    std::string current;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            current += ' ';
            ++i;
            continue;
        }
        if (!current.empty() && current.back() == ' ') {
            names.push_back(current);
            current.clear();
        }
        if (text.substr(i, kListBreak.size()) == kListBreak) {
            current += kListBreak;
            names.push_back(current);
            current.clear();
            i += kListBreak.size();
            continue;
        }
        current += text[i++];
    }
    if (!current.empty())
        names.push_back(current);
    return names;
}

std::string WithoutTrailingBlanks(std::string line)
{
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

} // namespace

std::vector<std::string> WrapAtNames(std::string_view text, int width, const TextMeasure& measure,
                                     const CanvasFont& font)
{
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& name : Names(text)) {
        const std::string longer = line + name;
        // Because an empty line is never broken, a name too wide for the width goes on a line
        // alone rather than after an empty line.
        if (!line.empty() && measure.textWidth(WithoutTrailingBlanks(longer), font) > width) {
            lines.push_back(WithoutTrailingBlanks(line));
            line = name;
        } else {
            line = longer;
        }
    }
    // Empty or all-blank text gives no lines.
    if (!WithoutTrailingBlanks(line).empty())
        lines.push_back(WithoutTrailingBlanks(line));
    return lines;
}

} // namespace tovex
