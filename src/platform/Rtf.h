#pragma once
#include "platform/RichDoc.h"

#include <string>
#include <string_view>

namespace tovex {

// RichDoc -> RTF as common word processors read it: code page 936, a font
// table (charset 134 for fonts that carry Chinese text), a colour table, sizes
// in half points, bold/italic/underline, alignment and indents (twips), "\par"
// after every paragraph and "\line" for line breaks inside one. Characters of
// GBK are written as "\'xx" bytes, all others as "\uN?". The result is ASCII.
std::string writeRtf(const RichDoc& doc);

// Whether the bytes start (after blanks or a UTF-8 byte-order mark) with "{\rtf".
bool looksLikeRtf(std::string_view bytes);

// RTF -> RichDoc. Tolerant: reads what it understands (font and colour
// tables, character and paragraph formatting, "\'xx" bytes in the code page
// of the font's charset or of "\ansicpg", "\uN" with "\ucN" fallbacks,
// groups) and skips unknown and ignorable destinations, pictures and binary
// data. Malformed input (unbalanced or too deep groups, truncated escapes,
// huge numbers, junk) never crashes or hangs and needs memory in proportion
// to its size. False with a message only when the bytes are not RTF at all.
bool readRtf(std::string_view rtf, RichDoc& doc, std::string& error);

} // namespace tovex
