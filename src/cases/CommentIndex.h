#pragma once
#include "platform/FolderWatch.h"

#include <cstdint>
#include <filesystem>
#include <functional>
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
// folder would give. Between refreshes it watches the folder, so a refresh
// after which nothing changed looks at no file at all.
class CommentIndex {
public:
    // Told, while refresh reads comment files, how many files of the folder
    // it has looked at and how many there are; returns false to stop.
    using Progress = std::function<bool(std::size_t looked, std::size_t total)>;

    // Brings the texts up to date with the comment folder, loading the
    // index file first when nothing is in memory, and rewrites the index file
    // when anything changed. A missing, unreadable or damaged index file is
    // rebuilt. When progress stops it, the texts read so far are kept (and
    // saved) and false is returned: the index is then incomplete until the
    // next refresh.
    bool refresh(const std::filesystem::path& commentDir, const std::filesystem::path& indexFile,
                 const Progress& progress = {});

    // The plain text of a comment file of the folder (by file name), or
    // nullptr when there is no such file or it cannot be read.
    const std::string* text(const std::string& fileName) const;

    // Replaces the entries by those of the bytes of an index file; false,
    // with no entry kept, when the bytes are not a whole, sound index.
    bool parse(std::string_view bytes);

private:
    struct Entry {
        bool known = false; // size and mtimeNs describe a file read before
        std::uintmax_t size = 0;
        long long mtimeNs = 0;
        long long ctimeNs = 0;
        bool readable = false;
        std::string text;
        std::uint64_t seenInPass = 0; // the last refresh that found the file
    };

    // Reads the folder's every file anew where it changed; false when progress stopped it.
    bool lookAtEveryFile(const std::filesystem::path& commentDir, const Progress& progress, bool& changed);
    // Brings the entry of one file of the open folder up to date; true when it changed.
    bool lookAt(int dirFd, const std::filesystem::path& commentDir, const std::string& name);
    bool load(const std::filesystem::path& indexFile);
    bool save(const std::filesystem::path& indexFile) const;

    std::unordered_map<std::string, Entry> entries_;
    std::filesystem::path source_; // the comment folder the entries describe
    std::uint64_t pass_ = 0;       // refreshes so far
    FolderWatch watch_;            // changes of the folder since its last whole look
};

} // namespace tovex
