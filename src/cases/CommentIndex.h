#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tovex {

// The plain texts of the comment files, kept in memory and in a file of
// their own beside the database (never inside it), so that a search over
// comments does not parse every RTF file again. Each entry remembers the
// size, modification time and status-change time of its file (a copy that
// keeps the size and the modification time still changes the latter);
// refresh() re-reads exactly the files that were added or changed since and
// forgets removed ones, so the texts are always those a fresh read of the
// folder would give.
class CommentIndex {
public:
    // Brings the texts up to date with the comment folder, loading the
    // index file first when nothing is in memory, and rewrites the index file
    // when anything changed. A missing, unreadable or damaged index file is
    // rebuilt.
    void refresh(const std::filesystem::path& commentDir, const std::filesystem::path& indexFile);

    // The plain text of a comment file of the folder (by file name), or
    // nullptr when there is no such file or it cannot be read.
    const std::string* text(const std::string& fileName) const;

    // Replaces the entries by those of the bytes of an index file; false,
    // with no entry kept, when the bytes are not a whole, sound index.
    bool parse(std::string_view bytes);

private:
    struct Entry {
        std::uintmax_t size = 0;
        long long mtimeNs = 0;
        long long ctimeNs = 0;
        bool readable = false;
        std::string text;
    };

    bool load(const std::filesystem::path& indexFile);
    bool save(const std::filesystem::path& indexFile) const;

    std::unordered_map<std::string, Entry> entries_;
    std::filesystem::path source_; // the comment folder the entries describe
};

} // namespace tovex
