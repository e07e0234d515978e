#include "cases/CommentIndex.h"

#include "cases/MRecordBase.h"
#include "platform/FileIO.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovex {

namespace fs = std::filesystem;

namespace {

const char kMagic[] = "tovex comment index 2\n";

// An index larger than this is not read but rebuilt.
constexpr std::size_t kMaxIndexBytes = std::size_t(1) << 30;

// A time stamp of a file in nanoseconds of the file clock, as
// std::filesystem::last_write_time gives it.
long long fileClockNs(const struct timespec& t)
{
    using namespace std::chrono;
    const sys_time<nanoseconds> sys{seconds(t.tv_sec) + nanoseconds(t.tv_nsec)};
    return duration_cast<nanoseconds>(file_clock::from_sys(sys).time_since_epoch()).count();
}

// Reads one number and the blank after it from the front of text.
template <typename T>
bool takeNumber(std::string_view& text, T& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data() + text.size() || *end != ' ')
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Progress is told every this many files of the folder.
constexpr std::size_t kProgressEvery = 256;

// The number of entries of a folder (a quick count without looking at them).
std::size_t entryCount(const fs::path& dir)
{
    std::size_t n = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        ++n;
    return n;
}

bool isCommentFileName(std::string_view name)
{
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".rtf") == 0;
}

} // namespace

bool CommentIndex::refresh(const fs::path& commentDir, const fs::path& indexFile, const Progress& progress)
{
    if (source_ != commentDir) {
        watch_.stop();
        entries_.clear();
        source_ = commentDir;
        if (!load(indexFile))
            entries_.clear();
    }
    bool changed = false;
    bool complete = true;
    if (const auto names = watch_.takeChanges()) {
        // Only the files named in the folder's change notices are looked at.
        const int dirFd = ::open(commentDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            for (const std::string& name : *names)
                changed = lookAt(dirFd, commentDir, name) || changed;
            ::close(dirFd);
        } else {
            watch_.stop();
            complete = lookAtEveryFile(commentDir, progress, changed);
        }
    } else {
        complete = lookAtEveryFile(commentDir, progress, changed);
    }
    if (changed)
        save(indexFile);
    return complete;
}

bool CommentIndex::lookAtEveryFile(const fs::path& commentDir, const Progress& progress, bool& changed)
{
    // Watching starts before the look, so that no change made meanwhile is missed.
    watch_.start(commentDir);
    // The folder may hold a hundred thousand files: it is read entry by entry
    // and each file is looked at by its name within the open folder, once.
    DIR* dir = ::opendir(commentDir.c_str());
    if (!dir) {
        watch_.stop();
        changed = !entries_.empty();
        entries_.clear();
        return true;
    }
    ++pass_;
    bool stopped = false;
    // Without an index yet, every file is read: the share of them is counted.
    const std::size_t total = progress ? (entries_.empty() ? entryCount(commentDir) : entries_.size()) : 0;
    std::size_t looked = 0;
    while (const dirent* item = ::readdir(dir)) {
        if (progress && ++looked % kProgressEvery == 0 && !progress(looked, std::max(looked, total))) {
            stopped = true;
            break;
        }
        const std::string name(item->d_name);
        if (isCommentFileName(name))
            changed = lookAt(::dirfd(dir), commentDir, name) || changed;
    }
    ::closedir(dir);
    if (stopped) {
        watch_.stop(); // the next refresh looks at every file again
        return false;
    }
    // Files not looked at are gone.
    changed = std::erase_if(entries_, [this](const auto& entry) { return entry.second.seenInPass != pass_; }) > 0
              || changed;
    return true;
}

bool CommentIndex::lookAt(int dirFd, const fs::path& commentDir, const std::string& name)
{
    if (!isCommentFileName(name))
        return false;
    // One status read per file, by its name within the open folder, not
    // following a link: a link is no comment file (it could lead out of the
    // data folder), nor is a pipe.
    struct stat st;
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return entries_.erase(name) > 0;
    const std::uintmax_t size = static_cast<std::uintmax_t>(st.st_size);
    const long long mtime = fileClockNs(st.st_mtim);
    const long long ctime = fileClockNs(st.st_ctim);
    Entry& e = entries_[name];
    e.seenInPass = pass_;
    if (e.known && e.size == size && e.mtimeNs == mtime && e.ctimeNs == ctime)
        return false;
    e.known = true;
    e.size = size;
    e.mtimeNs = mtime;
    e.ctimeNs = ctime;
    e.readable = ReadCommentText(commentDir / name, e.text);
    return true;
}

const std::string* CommentIndex::text(const std::string& fileName) const
{
    auto it = entries_.find(fileName);
    return it == entries_.end() || !it->second.readable ? nullptr : &it->second.text;
}

bool CommentIndex::load(const fs::path& indexFile)
{
    // Only a regular file of the data folder is read: a link may lead
    // anywhere and a named pipe would never answer.
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(indexFile, ec)))
        return false;
    std::string bytes, error;
    return readFileBytes(indexFile, bytes, error, kMaxIndexBytes) && parse(bytes);
}

// Layout: a magic line, then per file a line
// "size mtime ctime readable length name" followed by length bytes of text
// and a newline. Every number is checked against what is left of the bytes,
// so a damaged index never asks for more than the file holds.
bool CommentIndex::parse(std::string_view bytes)
{
    entries_.clear();
    const std::string_view magic(kMagic, sizeof kMagic - 1);
    if (!bytes.starts_with(magic))
        return false;
    bytes.remove_prefix(magic.size());
    while (!bytes.empty()) {
        Entry e;
        e.known = true;
        int readable = 0;
        std::size_t length = 0;
        if (!takeNumber(bytes, e.size) || !takeNumber(bytes, e.mtimeNs) || !takeNumber(bytes, e.ctimeNs)
            || !takeNumber(bytes, readable) || (readable != 0 && readable != 1) || !takeNumber(bytes, length)) {
            entries_.clear();
            return false;
        }
        const std::size_t lineEnd = bytes.find('\n');
        if (lineEnd == 0 || lineEnd == std::string_view::npos || length > bytes.size() - lineEnd - 1
            || bytes.size() - lineEnd - 1 - length < 1 || bytes[lineEnd + 1 + length] != '\n') {
            entries_.clear();
            return false;
        }
        const std::string name(bytes.substr(0, lineEnd));
        e.readable = readable == 1;
        e.text.assign(bytes.substr(lineEnd + 1, length));
        bytes.remove_prefix(lineEnd + 1 + length + 1);
        entries_[name] = std::move(e);
    }
    return true;
}

// Written to a file of its own name and renamed over the index: a link or a
// pipe at either name is replaced, never written through.
bool CommentIndex::save(const fs::path& indexFile) const
{
    std::string pattern = (indexFile.parent_path() / ".Tovex_comments.idx.tmp-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    std::string bytes = kMagic;
    bool ok = writeAll(fd, bytes);
    for (const auto& [name, e] : entries_) {
        if (!ok)
            break;
        if (name.find('\n') != std::string::npos)
            continue; // such a file is simply read again next time
        bytes = std::to_string(e.size) + ' ' + std::to_string(e.mtimeNs) + ' ' + std::to_string(e.ctimeNs) + ' '
                + (e.readable ? "1 " : "0 ") + std::to_string(e.text.size()) + ' ' + name + '\n';
        ok = writeAll(fd, bytes) && writeAll(fd, e.text) && writeAll(fd, "\n");
    }
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(pattern.c_str(), indexFile.c_str()) == 0)
        return true;
    ::unlink(pattern.c_str());
    return false;
}

} // namespace tovex
