#pragma once
#include "platform/RichDoc.h"
#include "platform/Script.h"

namespace tovex {

// The document with its text in the given script (formats unchanged): what
// a report pane shows and what is saved or printed from it. The whole
// document goes through the converter at once.
RichDoc toScript(const RichDoc& doc, Script script);

// One paragraph in the given script, for panes that show a report as it grows.
Paragraph toScript(const Paragraph& paragraph, Script script);

} // namespace tovex
