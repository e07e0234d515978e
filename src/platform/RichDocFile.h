#pragma once
#include "platform/RichDoc.h"

#include <filesystem>
#include <string>

namespace tovex {

// Reads a document file: RTF when the file holds RTF, otherwise plain text
// (UTF-8 with or without byte-order mark, else GBK) in plainFormat. False
// with a message when the file cannot be read.
bool loadRichDoc(const std::filesystem::path& path, const CharFormat& plainFormat, RichDoc& doc,
                 std::string& error);

// Write a document as RTF, as UTF-8 plain text or as an HTML page. The file is
// replaced atomically; false with a message on failure.
bool saveRtf(const std::filesystem::path& path, const RichDoc& doc, std::string& error);
bool savePlainText(const std::filesystem::path& path, const RichDoc& doc, std::string& error);
bool saveHtml(const std::filesystem::path& path, const RichDoc& doc, std::string& error);

} // namespace tovex
