#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace tovex {

// Index of the first entry of a name table equal to text, or −1.
template <std::size_t N>
constexpr int IndexOfName(const std::array<std::string_view, N>& table, std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (table[i] == text)
            return static_cast<int>(i);
    return -1;
}

} // namespace tovex
