#include "input/PastedPillars.h"

#include "platform/TextEncoding.h"

#include <string>
#include <vector>

namespace tovex {

namespace {

// Alphabet positions 1 (甲) … 22 (亥).
constexpr std::u32string_view kAlphabet = U"甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥";
// Only the first eight characters of a line are ever read.
constexpr std::size_t kUsedPerLine = 8;

int stemValue(int position)
{
    return position % 10;
}

// Remainder with the sign of the dividend, as the stored numbering expects:
// 子 1 … 戌 11, 亥 0; a stem gives -9 … 0.
int branchValue(int position)
{
    return (position - 10) % 12;
}

// The lines of alphabet positions, at most four, each holding its first
// kUsedPerLine characters.
std::vector<std::vector<int>> alphabetLines(std::string_view text)
{
    std::vector<std::vector<int>> lines;
    std::vector<int> current;
    bool nonEmpty = false;
    int breaks = 0;
    auto close = [&] {
        if (nonEmpty)
            lines.push_back(current);
        current.clear();
        nonEmpty = false;
    };
    for (std::size_t pos = 0; pos < text.size() && lines.size() < 4;) {
        const char32_t c = nextCodePoint(text, pos);
        if (const std::size_t at = kAlphabet.find(c); at != std::u32string_view::npos) {
            nonEmpty = true;
            if (current.size() < kUsedPerLine)
                current.push_back(static_cast<int>(at) + 1);
        } else if ((c == U'\r' || c == U'\n') && ++breaks % 2 == 0) {
            close();
        }
    }
    if (lines.size() < 4)
        close();
    return lines;
}

} // namespace

bool ParsePastedPillars(std::string_view text, PillarChars& out)
{
    const std::vector<std::vector<int>> lines = alphabetLines(text);
    out = PillarChars{};
    auto at = [&lines](std::size_t line, std::size_t i) { return i < lines[line].size() ? lines[line][i] : 0; };
    auto set = [](std::array<int, 4>& values, std::size_t k, int position, int (*value)(int)) {
        if (position > 0)
            values[k] = value(position);
    };
    switch (lines.size()) {
    case 1:
        for (std::size_t k = 0; k < 4; ++k) {
            set(out.stems, k, at(0, 2 * k), stemValue);
            set(out.branches, k, at(0, 2 * k + 1), branchValue);
        }
        return true;
    case 2:
        for (std::size_t k = 0; k < 4; ++k) {
            set(out.stems, k, at(0, k), stemValue);
            set(out.branches, k, at(1, k), branchValue);
        }
        return true;
    case 4:
        for (std::size_t k = 0; k < 4; ++k) {
            set(out.stems, k, at(k, 0), stemValue);
            set(out.branches, k, at(k, 1), branchValue);
        }
        return true;
    default:
        return false;
    }
}

bool ParsePastedLines(std::string_view text, PillarChars& out)
{
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the LF that follows writes the pair
        if (text[i] == '\n' || text[i] == '\r')
            crlf += "\r\n";
        else
            crlf += text[i];
    }
    return ParsePastedPillars(crlf, out);
}

} // namespace tovex
