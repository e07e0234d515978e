#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tovex {

// The record an import or a legacy conversion leaves in its staging folder
// (Tovex_f.new/.pending) before it commits: the mark it puts into the
// database, which ties the database's mark to this very staging folder (a
// mark in a database copied from elsewhere has no such record), and the old
// comment files the work retires once its cases are stored.
struct PendingRecord {
    int mark = 0;
    std::vector<std::string> retiredFiles; // plain file names in Tovex_f

    // The kinds of work a mark stands for.
    enum class Kind { None, Import, Conversion };
    static Kind KindOf(int mark);
    // A new mark of the kind, unique to one piece of work.
    static int NewMark(Kind kind);

    std::string Format() const;
    // Reads a record; false when the bytes are not a whole, sound record (a
    // file name that is not a plain name makes the whole record unsound).
    bool Parse(std::string_view bytes);
};

} // namespace tovex
