#include "cases/CommentIndex.h"

#include "cases/MRecordBase.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unordered_set>

#include <sys/stat.h>

namespace tovex {

namespace fs = std::filesystem;

namespace {

const char kMagic[] = "tovex comment index 1\n";

std::string nameOf(const fs::path& p)
{
    const auto s = p.filename().u8string();
    return std::string(s.begin(), s.end());
}

// The modification time of a file in nanoseconds of the file clock, as
// std::filesystem::last_write_time gives it.
long long modificationNs(const struct stat& st)
{
    using namespace std::chrono;
    const sys_time<nanoseconds> sys{seconds(st.st_mtim.tv_sec) + nanoseconds(st.st_mtim.tv_nsec)};
    return duration_cast<nanoseconds>(file_clock::from_sys(sys).time_since_epoch()).count();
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
        // One stat per file: the folder may hold tens of thousands.
        struct stat st;
        if (::stat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const std::uintmax_t size = static_cast<std::uintmax_t>(st.st_size);
        const long long ns = modificationNs(st);
        seen.insert(name);
        auto known = entries_.find(name);
        if (known != entries_.end() && known->second.size == size && known->second.mtimeNs == ns)
            continue;
        Entry& e = entries_[name];
        e.size = size;
        e.mtimeNs = ns;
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
