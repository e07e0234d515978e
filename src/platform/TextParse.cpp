/*
 * Parses integers from typed or stored text and trims blanks. parseInteger peels off an optional
 * sign, then a "0x", "0X" or "$" prefix that selects base 16, reads the digits as an unsigned
 * 64-bit magnitude with std::from_chars, and only then applies the sign and checks the int range.
 */
#include "platform/TextParse.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace tovex {

bool parseInteger(std::string_view s, int& out)
{
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.starts_with("0x") || s.starts_with("0X")) {
        base = 16;
        s.remove_prefix(2);
    } else if (s.starts_with("$")) {
        base = 16;
        s.remove_prefix(1);
    }
    // Refuses an empty digit part (such as "", "-" or "0x") and a second sign (such as "+-5" or
    // "$+1").
    if (s.empty() || s.front() == '-' || s.front() == '+')
        return false;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // The digits must fill the whole text, so "12 " or "1a" in decimal fails.
    if (ec != std::errc() || end != s.data() + s.size())
        return false;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFu)
            return false;
        // hexadecimal wraps to 32 bits, as colours are written
        const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        // For example, "-0x80000000" wraps to INT_MIN, which cannot be negated within int.
        if (negative && bits == std::numeric_limits<std::int32_t>::min())
            return false;
        // The sign applies after wrapping: "-$10" gives -16, and "0xFFFFFFFF" gives -1.
        out = negative ? -bits : bits;
        return true;
    }
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    // "2147483648" is refused, while "-2147483648" gives INT_MIN.
    if (magnitude > 0x80000000u || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}

std::string_view trimBlanks(std::string_view s)
{
    // An empty or all-blank text gives an empty view.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace tovex
