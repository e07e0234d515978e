#include "cases/CommentIndex.h"

#include "cases/MRecordBase.h"
#include "platform/FileIO.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <system_error>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovex {

namespace fs = std::filesystem;

namespace {

const char kMagic[] = "tovex comment index 2\n";

// An index larger than this is not read but rebuilt.
constexpr std::size_t kMaxIndexBytes = std::size_t(1) << 30;

std::string nameOf(const fs::path& p)
{
    const auto s = p.filename().u8string();
    return std::string(s.begin(), s.end());
}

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

} // namespace

void CommentIndex::refresh(const fs::path& commentDir, const fs::path& indexFile)
{
    if (source_ != commentDir) {
        entries_.clear();
        source_ = commentDir;
        if (!load(indexFile))
            entries_.clear();
    }
    bool changed = false;
    std::unordered_set<std::string> seen;
    std::error_code ec;
    for (fs::directory_iterator it(commentDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = nameOf(it->path());
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".rtf") != 0)
            continue;
        // One lstat per file: the folder may hold tens of thousands. A link
        // is no comment file (it could lead out of the data folder).
        struct stat st;
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const std::uintmax_t size = static_cast<std::uintmax_t>(st.st_size);
        const long long mtime = fileClockNs(st.st_mtim);
        const long long ctime = fileClockNs(st.st_ctim);
        seen.insert(name);
        auto known = entries_.find(name);
        if (known != entries_.end() && known->second.size == size && known->second.mtimeNs == mtime
            && known->second.ctimeNs == ctime)
            continue;
        Entry& e = entries_[name];
        e.size = size;
        e.mtimeNs = mtime;
        e.ctimeNs = ctime;
        e.readable = ReadCommentText(it->path(), e.text);
        changed = true;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (seen.count(it->first)) {
            ++it;
        } else {
            it = entries_.erase(it);
            changed = true;
        }
    }
    if (changed)
        save(indexFile);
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
