#pragma once
#include "platform/RichDoc.h"

#include <string>
#include <string_view>

namespace tovex {

// A complete UTF-8 HTML page showing the document with inline styles: one <p>
// per paragraph (spaces and tabs kept, line breaks as <br>), one <span> per
// run. Text, font names and the title are escaped.
std::string toHtml(const RichDoc& doc, std::string_view title = {});

// The document as a UTF-8 text file: its plain text with "\n" after every
// paragraph (empty for an empty document).
std::string toPlainTextFile(const RichDoc& doc);

} // namespace tovex
