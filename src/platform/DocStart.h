#pragma once
#include "platform/RichDoc.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tovex {

// How much of a document is read and kept when only its start is wanted.
struct DocLimits {
    std::size_t fileBytes;  // bytes read from the start of the file
    std::size_t characters; // code points kept
    std::size_t paragraphs; // paragraphs kept
};

// The start of a document: what was kept, and whether that is all of it.
struct DocStart {
    RichDoc doc;
    bool whole = true;
    std::uintmax_t fileBytes = 0; // size of the whole file
};

// Reads the start of a document file as loadRichDoc does (RTF, else plain
// text), within the limits: the time it takes does not grow with the file.
// False with a message when the file cannot be read.
bool loadDocStart(const std::filesystem::path& path, const DocLimits& limits, const CharFormat& plainFormat,
                  DocStart& start, std::string& error);

// Cuts a document to the limits' characters and paragraphs; true when
// something was cut.
bool cutDoc(RichDoc& doc, const DocLimits& limits);

} // namespace tovex
