#pragma once
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>

class QTextEdit;

namespace tovex {

// What the comment pane shows of a case's comment.
struct ShownComment {
    bool whole = true;            // false: only its start, the pane read-only
    std::uintmax_t fileBytes = 0; // size of the comment file (0 without one)
};

// Shows a case's comment in the comment pane: its comment file (RTF or plain
// text) when it can be read, else the stored text. A comment too long to lay
// out at once is cut to its start and the pane made read-only, so that the
// window keeps answering and the rest can never be saved away; the pane is
// editable otherwise.
ShownComment ShowComment(QTextEdit& pane, const std::filesystem::path& file, const std::string& storedText);

// The note that says a comment is shown in part, or empty text.
QString PartialCommentNote(const ShownComment& shown);

} // namespace tovex
