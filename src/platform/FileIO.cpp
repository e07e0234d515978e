/*
 * File helpers built on POSIX and Linux calls. readFileBytes reads a whole regular file up to a
 * size bound. writeFileAtomic replaces a file through a flushed temporary beside it and a rename.
 * syncFileSystemOf flushes a whole file system, and renameNoReplace moves a file only to a free
 * name. Failures report an errno or a message that includes the path.
 */
#include "platform/FileIO.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tovex {

namespace fs = std::filesystem;

bool readFileBytes(const fs::path& path, std::string& bytes, std::string& error, std::size_t maxBytes)
{
    // Opening without blocking and checking the kind of file before reading
    // keeps a named pipe or a device at the path from hanging the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "无法打开文件 " + path.string();
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    // Anything but a regular file is refused here, before any read.
    if (ok && !S_ISREG(st.st_mode)) {
        error = "不是普通文件，无法读取 " + path.string();
        ok = false;
    } else if (ok && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        error = "文件太大，无法读取 " + path.string();
        ok = false;
    } else if (!ok) {
        error = "无法读取文件 " + path.string();
    }
    if (ok) {
        // The buffer is sized from fstat. The loop retries reads interrupted by a signal and stops
        // at end of file or at any other error.
        bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done); // a file that shrank while it was read
        // A short read still succeeds with the bytes read; only a nonempty file yielding nothing
        // fails.
        if (done == 0 && st.st_size > 0) {
            error = "无法读取文件 " + path.string();
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

namespace {

bool writeAll(int fd, std::string_view bytes)
{
    // write may take only part of the bytes, so the loop continues until all are written.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool writeFileAtomic(const fs::path& path, std::string_view bytes, std::string& error, bool followLink)
{
    std::error_code ec;
    fs::path target = path;
    // weakly_canonical resolves the whole chain of links; if it fails, the path is kept and the
    // link itself is replaced.
    if (followLink && fs::is_symlink(target, ec)) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    struct stat old {};
    // lstat means only an existing regular file lends its mode; a new file, or a link that is not
    // followed, gets 0644.
    const bool existed = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    std::string name = ".";
    name += target.filename().string();
    name += ".tmp-XXXXXX";
    // The temporary file lives in the target's folder, as .set.ini.tmp-XXXXXX for set.ini, so the
    // rename stays within one file system; mkstemp fills in the Xs.
    std::string pattern = (target.parent_path() / name).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = "无法写入 " + path.string() + "：" + std::strerror(errno);
        return false;
    }
    // 07777 keeps the permission bits together with the setuid, setgid and sticky bits.
    const mode_t mode = existed ? (old.st_mode & 07777) : 0644;
    // EPERM is tolerated: the file is still written, with the mode mkstemp gave it.
    bool ok = ::fchmod(fd, mode) == 0 || errno == EPERM;
    // fsync comes before the rename, so the name never points at contents that are not yet on
    // disk.
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // errno is saved here because close may overwrite it.
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(pattern.c_str(), target.c_str()) == 0)
        return true;
    // Reports the errno of the rename or close when the earlier steps succeeded, else the saved
    // one.
    error = "无法写入 " + path.string() + "：" + std::strerror(ok ? errno : savedErrno);
    ::unlink(pattern.c_str());
    return false;
}

bool syncFileSystemOf(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // syncfs flushes the whole file system that holds the folder, not just the folder.
    const bool ok = ::syncfs(fd) == 0;
    return (::close(fd) == 0) && ok;
}

int renameNoReplace(const fs::path& from, const fs::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Other errors, EEXIST among them, are returned as they are; only an unsupported flag falls
    // back.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system without the exclusive rename: a hard link claims the
    // name just as exclusively.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    // If unlink fails, the file stays under both names and the errno is returned.
    return ::unlink(from.c_str()) == 0 ? 0 : errno;
}

} // namespace tovex
