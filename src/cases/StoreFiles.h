#pragma once
#include <filesystem>
#include <vector>

// File operations shared by the maintenance commands of the case store.
namespace tovex {

// The comment files (*.rtf, the extension in any case) directly in a folder:
// regular files only, never a link.
std::vector<std::filesystem::path> rtfFiles(const std::filesystem::path& folder);
// Whether an entry of a folder is such a comment file.
bool isRtfFile(const std::filesystem::directory_entry& entry);

// Copies files into a folder, replacing files of the same name; false at the
// first file that cannot be copied.
bool copyInto(const std::vector<std::filesystem::path>& files, const std::filesystem::path& folder);

// The path with a suffix added to its file name ("Tovex.db" + "-journal").
std::filesystem::path withSuffix(const std::filesystem::path& p, const char* suffix);

// Removes a database file and the rollback journal SQLite may have left beside it.
void removeDatabaseFile(const std::filesystem::path& p);

// Reading a database once rolls back a journal left by a crashed writer, so
// that no stale journal is applied to a file renamed into its place.
void settleJournal(const std::filesystem::path& p);

} // namespace tovex
