#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tovex {

// Tells which entries of one folder were created, written, changed in their
// status, renamed or removed since it last asked, from the kernel's change
// notices, so that a folder of a hundred thousand files need not be looked
// at file by file to learn that nothing changed. Where it cannot tell for
// sure (not watching, notices lost, the folder itself moved or removed, a
// network file system whose other clients send no notices) it says so, and
// the caller looks at the whole folder.
class FolderWatch {
public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Starts watching the folder, ending an earlier watch; false (and not
    // watching) when the folder cannot be watched reliably.
    bool start(const std::filesystem::path& folder);
    void stop();
    bool watching() const { return fd_ >= 0; }

    // The names of the entries changed since start or the last call (a name
    // may repeat); nullopt, and the watch ended, when it cannot tell.
    std::optional<std::vector<std::string>> takeChanges();

private:
    int fd_ = -1;
};

} // namespace tovex
