/*
 * Builds lower-case pinyin initials for names, reading a leading surname from a sorted generated
 * table and the rest through ImCode. SurnameSyllables finds the byte ends of the first two
 * characters and tries the longer prefix first, so a two-character surname wins over its first
 * character. NameInitials joins the initials of those syllables with the ImCode initials of the
 * rest.
 */
#include "input/NameInitials.h"

#include "input/ImCode.h"
#include "input/generated/SurnameTable.h"

#include <algorithm>
#include <cctype>

namespace tovex {

namespace {

// The table entry of exactly this surname, or nullptr.
const SurnameReading* findSurname(std::string_view surname)
{
    const SurnameReading* first = kSurnameReadings;
    const SurnameReading* last = kSurnameReadings + kSurnameReadingCount;
    // The binary search needs kSurnameReadings sorted by surname in byte order; the equality check
    // below rejects the nearest larger entry.
    const SurnameReading* it = std::lower_bound(
        first, last, surname, [](const SurnameReading& e, std::string_view s) { return std::string_view(e.surname) < s; });
    return it != last && std::string_view(it->surname) == surname ? it : nullptr;
}

// Bytes of the UTF-8 character starting at pos (1 for a stray byte).
std::size_t characterBytes(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    // A continuation or ASCII byte counts as one; the clamp keeps a character cut off at the end
    // from reaching past the text, e.g. lead 0xE6 of 曾 gives 3.
    const std::size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(n, text.size() - pos);
}

// The first letters of blank-separated syllables, lower case.
void appendInitials(std::string& out, std::string_view syllables)
{
    bool atStart = true;
    for (char c : syllables) {
        if (c == ' ') {
            atStart = true;
        } else if (atStart) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            atStart = false;
        }
    }
}

} // namespace

std::string_view SurnameSyllables(std::string_view name, std::size_t& surnameBytes)
{
    // A compound surname first: 万俟 rather than 万.
    constexpr int kLongestSurname = 2;
    std::size_t ends[kLongestSurname] = {};
    std::size_t pos = 0;
    int characters = 0;
    // An empty name gives no characters, so no lookup runs and surnameBytes is 0.
    while (characters < kLongestSurname && pos < name.size()) {
        pos += characterBytes(name, pos);
        ends[characters++] = pos;
    }
    for (int n = characters; n > 0; --n)
        if (const SurnameReading* e = findSurname(name.substr(0, ends[n - 1]))) {
            surnameBytes = ends[n - 1];
            return e->syllables;
        }
    surnameBytes = 0;
    return {};
}

std::string NameInitials(std::string_view name)
{
    std::size_t surnameBytes = 0;
    std::string initials;
    appendInitials(initials, SurnameSyllables(name, surnameBytes));
    return initials + CommonInitials(name.substr(surnameBytes));
}

std::string CommonInitials(std::string_view name)
{
    std::string initials;
    // With flags 0 ImCode gives upper-case initials each followed by a blank, e.g. 国藩 gives "G F
    // ", which becomes "gf".
    for (char c : ImCode::ToPinyin(name, 0))
        if (c != ' ')
            initials += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return initials;
}

} // namespace tovex
