/*
 * Writes and reads the text record of pending work: a fixed header line, the mark as a decimal
 * number, then one file name per line, each line ending in a newline. NewMark makes marks that
 * KindOf recognises by their tag and low kind bits. Parse accepts a record only if every part
 * fits, and otherwise leaves mark 0 and no names.
 */
#include "cases/PendingRecord.h"

#include <charconv>
#include <random>

namespace tovex {

namespace {

const char kHeader[] = "tovex pending work 1\n";

// Marks: 0x54 in the top byte, a random part, the kind in the low four bits.
constexpr unsigned kTag = 0x54000000u;
constexpr unsigned kTagMask = 0xff000000u;
constexpr unsigned kKindMask = 0xfu;

bool plainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
           && name.find('\0') == std::string_view::npos;
}

} // namespace

PendingRecord::Kind PendingRecord::KindOf(int mark)
{
    const auto bits = static_cast<unsigned>(mark);
    if ((bits & kTagMask) != kTag)
        return Kind::None;
    switch (bits & kKindMask) {
    case 1:
        return Kind::Import;
    case 2:
        return Kind::Conversion;
    default:
        return Kind::None;
    }
}

int PendingRecord::NewMark(Kind kind)
{
    std::random_device random;
    // The shift and the mask keep the random bits out of both the tag byte and the kind bits, so
    // the three parts never overlap.
    const unsigned unique = (random() << 4) & ~(kTagMask | kKindMask);
    // Any kind other than Conversion, None included, is written as 1, which reads back as Import.
    return static_cast<int>(kTag | unique | (kind == Kind::Conversion ? 2u : 1u));
}

std::string PendingRecord::Format() const
{
    std::string text = kHeader + std::to_string(mark) + "\n";
    for (const auto& name : retiredFiles)
        text += name + "\n";
    return text;
}

bool PendingRecord::Parse(std::string_view bytes)
{
    retiredFiles.clear();
    mark = 0;
    const std::string_view header(kHeader, sizeof kHeader - 1);
    // The final newline means every name line, the last one included, ends in '\n'.
    if (!bytes.starts_with(header) || !bytes.ends_with('\n'))
        return false;
    bytes.remove_prefix(header.size());
    const std::size_t end = bytes.find('\n');
    const auto [stop, ec] = std::from_chars(bytes.data(), bytes.data() + end, mark);
    // The mark must be digits right up to its newline and carry the tag and a known kind.
    if (ec != std::errc() || stop != bytes.data() + end || KindOf(mark) == Kind::None) {
        mark = 0;
        return false;
    }
    bytes.remove_prefix(end + 1);
    while (!bytes.empty()) {
        const std::size_t lineEnd = bytes.find('\n');
        const std::string_view name = bytes.substr(0, lineEnd);
        // One bad name rejects the whole record, not just that line.
        if (!plainFileName(name)) {
            retiredFiles.clear();
            mark = 0;
            return false;
        }
        retiredFiles.emplace_back(name);
        bytes.remove_prefix(lineEnd + 1);
    }
    return true;
}

} // namespace tovex
