#pragma once
#include <cstddef>
#include <string_view>

namespace tovex {

// A data file compiled into the program (see cmake/TovexEmbed.cmake).
struct EmbeddedFile {
    const char* path;          // relative path with '/' separators
    const unsigned char* data; // bytes, followed by a 0 byte not counted in size
    std::size_t size;

    std::string_view bytes() const { return {reinterpret_cast<const char*>(data), size}; }
};

} // namespace tovex
