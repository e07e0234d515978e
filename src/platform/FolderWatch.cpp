/*
 * Watches one local folder with inotify for changes to its entries. start opens a nonblocking
 * watch and refuses file systems where notices cannot be trusted. takeChanges drains every pending
 * event and returns the names seen since the last call, which may repeat. It returns nullopt once
 * the watch has ended or events were lost, after which the caller must look at the folder itself.
 */
#include "platform/FolderWatch.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace tovex {

namespace {

// File systems whose changes made by other machines send no notices here.
bool isNetworkFileSystem(const std::filesystem::path& folder)
{
    struct statfs fs {};
    if (::statfs(folder.c_str(), &fs) != 0)
        return true; // unknown: do not trust notices
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE
    case 0x01021997UL: // 9P
        return true;
    default:
        return false;
    }
}

// Changes to the entries inside the folder.
constexpr std::uint32_t kEntryChanges =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
// Events that end the watch or mean events were lost. IN_IGNORED, IN_UNMOUNT and IN_Q_OVERFLOW are
// delivered without being asked for, so only the two SELF events are added to the watch mask.
constexpr std::uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT | IN_Q_OVERFLOW;

} // namespace

FolderWatch::~FolderWatch()
{
    stop();
}

bool FolderWatch::start(const std::filesystem::path& folder)
{
    // Starting again first closes any earlier watch.
    stop();
    if (isNetworkFileSystem(folder))
        return false;
    // Nonblocking, so takeChanges can read until the queue is empty without waiting.
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0)
        return false;
    // IN_ONLYDIR makes a path that is not a folder fail here.
    if (::inotify_add_watch(fd_, folder.c_str(), kEntryChanges | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR) < 0) {
        stop();
        return false;
    }
    return true;
}

void FolderWatch::stop()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

std::optional<std::vector<std::string>> FolderWatch::takeChanges()
{
    if (fd_ < 0)
        return std::nullopt;
    std::vector<std::string> names;
    // The buffer is aligned for inotify_event; reads repeat until the queue is empty.
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN means the queue is empty; the names may be empty too.
        if (n < 0 && errno == EAGAIN)
            return names;
        // End of file or any other error is treated as a broken watch.
        if (n <= 0) {
            stop();
            return std::nullopt;
        }
        for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(n);) {
            inotify_event event;
            // memcpy avoids reading the header at an address left unaligned by the variable-length
            // name before it.
            std::memcpy(&event, buffer + at, sizeof event);
            // One such event discards the names gathered so far; the caller must look at the whole
            // folder again.
            if (event.mask & kFolderGone) {
                stop();
                return std::nullopt;
            }
            if (event.len > 0)
                names.emplace_back(buffer + at + sizeof event); // the name is NUL-padded
            // Each record is a header followed by len bytes of padded name.
            at += sizeof event + event.len;
        }
    }
}

} // namespace tovex
