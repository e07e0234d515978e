#include "cases/CommentIndex.h"

#include "cases/MRecordBase.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

#include <dirent.h>
#include <sys/stat.h>

namespace tovex {

namespace fs = std::filesystem;

namespace {

const char kMagic[] = "tovex comment index 1\n";

// The modification time of a file in nanoseconds of the file clock, as
// std::filesystem::last_write_time gives it.
long long modificationNs(const struct stat& st)
{
    using namespace std::chrono;
    const sys_time<nanoseconds> sys{seconds(st.st_mtim.tv_sec) + nanoseconds(st.st_mtim.tv_nsec)};
    return duration_cast<nanoseconds>(file_clock::from_sys(sys).time_since_epoch()).count();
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
        entries_.clear();
        source_ = commentDir;
        if (!load(indexFile))
            entries_.clear();
    }
    // The folder may hold a hundred thousand files: it is read entry by entry
    // and each file is looked at by its name within the open folder, once.
    DIR* dir = ::opendir(commentDir.c_str());
    if (!dir) {
        if (!entries_.empty()) {
            entries_.clear();
            save(indexFile);
        }
        return true;
    }
    ++pass_;
    bool changed = false;
    bool stopped = false;
    // Without an index yet, every file is read: the share of them is counted.
    const std::size_t total = progress ? (entries_.empty() ? entryCount(commentDir) : entries_.size()) : 0;
    std::size_t looked = 0;
    while (const dirent* item = ::readdir(dir)) {
        if (progress && ++looked % kProgressEvery == 0 && !progress(looked, std::max(looked, total))) {
            stopped = true;
            break;
        }
        const std::string_view name(item->d_name);
        if (!isCommentFileName(name))
            continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), item->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue;
        const std::uintmax_t size = static_cast<std::uintmax_t>(st.st_size);
        const long long ns = modificationNs(st);
        Entry& e = entries_[std::string(name)];
        e.seenInPass = pass_;
        if (e.known && e.size == size && e.mtimeNs == ns)
            continue;
        e.known = true;
        e.size = size;
        e.mtimeNs = ns;
        e.readable = ReadCommentText(commentDir / std::string(name), e.text);
        changed = true;
    }
    ::closedir(dir);
    // Files not looked at are not gone.
    for (auto it = entries_.begin(); !stopped && it != entries_.end();) {
        if (it->second.seenInPass == pass_) {
            ++it;
        } else {
            it = entries_.erase(it);
            changed = true;
        }
    }
    if (changed)
        save(indexFile);
    return !stopped;
}

const std::string* CommentIndex::text(const std::string& fileName) const
{
    auto it = entries_.find(fileName);
    return it == entries_.end() || !it->second.readable ? nullptr : &it->second.text;
}

// Layout: a magic line, then per file a line "size mtime readable length name"
// followed by length bytes of text and a newline.
bool CommentIndex::load(const fs::path& indexFile)
{
    std::ifstream in(indexFile, std::ios::binary);
    if (!in)
        return false;
    std::string magic(sizeof kMagic - 1, '\0');
    if (!in.read(magic.data(), static_cast<std::streamsize>(magic.size())) || magic != kMagic)
        return false;
    std::string header;
    while (std::getline(in, header)) {
        std::istringstream fields(header);
        Entry e;
        e.known = true;
        std::size_t length = 0;
        std::string name;
        if (!(fields >> e.size >> e.mtimeNs >> e.readable >> length) || fields.get() != ' ' ||
            !std::getline(fields, name) || name.empty())
            return false;
        e.text.resize(length);
        if (!in.read(e.text.data(), static_cast<std::streamsize>(length)) || in.get() != '\n')
            return false;
        entries_[name] = std::move(e);
    }
    return in.eof();
}

bool CommentIndex::save(const fs::path& indexFile) const
{
    const fs::path temp = indexFile.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << kMagic;
        for (const auto& [name, e] : entries_) {
            if (name.find('\n') != std::string::npos)
                continue; // such a file is simply read again next time
            out << e.size << ' ' << e.mtimeNs << ' ' << e.readable << ' ' << e.text.size() << ' ' << name << '\n'
                << e.text << '\n';
        }
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    fs::rename(temp, indexFile, ec);
    if (ec)
        fs::remove(temp, ec);
    return !ec;
}

} // namespace tovex
