#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovex {

// Reads a whole file as bytes. False with a message when it cannot be read
// or is larger than maxBytes.
bool readFileBytes(const std::filesystem::path& path, std::string& bytes, std::string& error,
                   std::size_t maxBytes = std::size_t(256) << 20);

// Writes a file so that it is either fully replaced or untouched: the bytes go
// to a temporary file beside it, are flushed to the disk, and the temporary
// file is renamed over the target (a symbolic link is followed unless
// followLink is false, when the link itself is replaced; the file keeps its
// permissions). The parent folder must exist. False with a message on
// failure, leaving no temporary file behind.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                     bool followLink = true);

// Flushes to the disk everything written so far on the file system that holds
// the folder, so that files copied into it survive a power cut before a rename
// makes them live. False when the folder cannot be opened or flushed.
bool syncFileSystemOf(const std::filesystem::path& folder);

// Renames a file to a name where nothing is, never replacing what is there:
// 0 when moved, EEXIST when something already has the name, else the errno
// of the failure. A cut short fallback move (on a file system without an
// exclusive rename) may leave the file under both names.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace tovex
