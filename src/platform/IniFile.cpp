/*
 * IniFile reads and writes settings by holding every line of the file as its raw bytes and line
 * end, next to what the line means (section, key or other) in UTF-8. Each read goes through
 * refresh, which stats the file and re-parses it only when size, times or inode changed. Each
 * write first reloads, then edits lines_ in place and hands over to storeOrHold. That either
 * rewrites every raw line at once or, between beginUpdate and endUpdate, only marks the change as
 * held. The cache members are mutable so that const reads can reload.
 */
#include "platform/IniFile.h"

#include "platform/FileIO.h"
#include "platform/TextParse.h"
#include "platform/TextEncoding.h"

#include <charconv>
#include <cmath>
#include <sys/stat.h>

namespace tovex {

namespace {

// Size limit handed to readFileBytes: 64 << 20 bytes, that is 64 MiB.
constexpr std::size_t kMaxIniBytes = std::size_t(64) << 20;
// Its presence at the start of the file chooses UTF-8 over GBK, both for reading and for writing.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Strips only spaces and tabs, the blanks that the line rules ignore around names and values.
std::string_view trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

// Drops one pair of matching quotes and nothing else: "'a'" becomes a, while "'a\"" or a lone
// quote stays as it is.
std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && isQuote(v.front()) && v.front() == v.back())
        return v.substr(1, v.size() - 2);
    return v;
}

// Concatenation without "literal" + std::string, which some optimisers
// misjudge as overlapping copies.
std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view p : parts)
        out += p;
    return out;
}

// The stored form of a value: quoted when reading would otherwise trim or unquote it.
std::string quoteIfNeeded(std::string_view v)
{
    // Quotes a value whose edges trim or unquote would change, so that it reads back unchanged: "
    // a" is stored as "\" a\"" and "'x'" as "\"'x'\"". An empty value stays empty.
    const bool padded = !v.empty() && (trim(v).size() != v.size());
    if (padded || unquote(v).size() != v.size())
        return joined({"\"", v, "\""});
    return std::string(v);
}

bool hasLineBreakOrNul(std::string_view s)
{
    // The explicit length 3 makes the NUL part of the set; a plain literal would end before it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool parseReal(std::string_view s, double& out)
{
    // from_chars takes a '-' but no '+', so one leading '+' is dropped here and a second one, as
    // in "++1", fails. Out-of-range text such as "1e999" fails on ec, and "inf" or "nan" fail on
    // isfinite; on any failure out keeps the caller's default.
    if (s.starts_with("+"))
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

// ---- loading ------------------------------------------------------------------

void IniFile::refresh() const
{
    if (updating_ && loaded_)
        return; // the held lines are the truth until endUpdate()
    Stamp now;
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) {
        now.exists = true;
        now.size = static_cast<std::uintmax_t>(st.st_size);
        now.mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        now.ctimeNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        now.inode = st.st_ino;
    }
    // Same size, mtime, ctime and inode means the held lines still match the disk. A file replaced
    // by rename changes the inode. A missing file keeps the default stamp, so repeated reads of it
    // do not reload.
    if (loaded_ && now == stamp_)
        return;
    stamp_ = now;
    loaded_ = true;
    lines_.clear();
    utf8_ = false;
    readable_ = true;
    // A missing file reads as empty but readable, so the first write creates it with "\r\n" line
    // ends.
    if (!now.exists) {
        newline_ = "\r\n";
        return;
    }
    std::string bytes;
    std::string error;
    // A folder, device or failed read clears readable_, which makes reloadForWrite refuse every
    // write; reads find no lines and give defaults.
    if (!S_ISREG(st.st_mode) || !readFileBytes(path_, bytes, error, kMaxIniBytes)) {
        readable_ = false;
        return;
    }
    parse(bytes);
}

// Splits and interprets the lines. A file without any line end keeps the
// line-end style last seen (a new file gets "\r\n").
void IniFile::parse(const std::string& bytes) const
{
    utf8_ = std::string_view(bytes).starts_with(kBom);
    bool sawEol = false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Example: "a\r\nb\rc" gives a ending in "\r\n", b ending in "\r" and c with no end.
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        Line line;
        line.raw = bytes.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (end == std::string::npos) {
            pos = bytes.size();
        } else if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') {
            line.eol = "\r\n";
            pos = end + 2;
        } else {
            line.eol = std::string(1, bytes[end]);
            pos = end + 1;
        }
        if (lines_.empty() && utf8_)
            line.raw.erase(0, kBom.size()); // the mark is written back by store()
        // Only reached when the first line held nothing but the byte-order mark, so a file of just
        // the mark gives no lines.
        if (line.eol.empty() && line.raw.empty())
            break; // nothing after the last line end
        if (!sawEol && !line.eol.empty()) {
            newline_ = line.eol;
            sawEol = true;
        }
        std::string_view content = line.raw;
        // Meaning stops at the first NUL, while raw keeps the whole line so that it is written
        // back byte for byte.
        content = content.substr(0, content.find('\0'));
        const std::string text = utf8_ ? sanitizeUtf8(content) : gbkToUtf8(content);
        const std::string_view t = trim(text);
        // A header needs no closing ']': "[ a" names section a, and text after a ']' is ignored.
        if (t.starts_with("[")) {
            const std::string_view inner = t.substr(1);
            line.kind = Kind::Section;
            line.name = std::string(trim(inner.substr(0, inner.find(']'))));
        } else if (!t.starts_with(";") && !t.starts_with("#") && t.find('=') != std::string_view::npos) {
            const std::size_t eq = t.find('=');
            const std::string_view key = trim(t.substr(0, eq));
            if (!key.empty()) {
                line.kind = Kind::Key;
                line.name = std::string(key);
                line.value = std::string(unquote(trim(t.substr(eq + 1))));
            }
        }
        lines_.push_back(std::move(line));
    }
}

// ---- lookup -------------------------------------------------------------------

std::size_t IniFile::findSection(std::string_view section) const
{
    // The first section of the name wins; findKey and writeString look only below it.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section))
            return i;
    return std::string::npos;
}

const IniFile::Line* IniFile::findKey(std::string_view section, std::string_view key) const
{
    refresh();
    const std::size_t s = findSection(section);
    if (s == std::string::npos)
        return nullptr;
    // Stops at the next header of any name, so a key under a later repeat of the section is never
    // read.
    for (std::size_t i = s + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i)
        if (lines_[i].kind == Kind::Key && sameName(lines_[i].name, key))
            return &lines_[i];
    return nullptr;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def) const
{
    const Line* line = findKey(section, key);
    return line ? line->value : std::string(def);
}

int IniFile::readInt(std::string_view section, std::string_view key, int def) const
{
    const Line* line = findKey(section, key);
    int value = def;
    return line && parseInteger(line->value, value) ? value : def;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const
{
    // Any readable non-zero number is true, e.g. "2" or "-1"; text that is not a number gives def.
    return readInt(section, key, def ? 1 : 0) != 0;
}

double IniFile::readReal(std::string_view section, std::string_view key, double def) const
{
    const Line* line = findKey(section, key);
    double value = def;
    return line && parseReal(line->value, value) ? value : def;
}

bool IniFile::sectionExists(std::string_view section) const
{
    refresh();
    return findSection(section) != std::string::npos;
}

bool IniFile::keyExists(std::string_view section, std::string_view key) const
{
    return findKey(section, key) != nullptr;
}

std::vector<std::string> IniFile::sections() const
{
    refresh();
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (line.kind != Kind::Section)
            continue;
        // Names compare without ASCII case, so "[A]" and a later "[a]" are listed once, as "A",
        // the first spelling.
        bool seen = false;
        for (const std::string& n : names)
            seen = seen || sameName(n, line.name);
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

std::vector<std::pair<std::string, std::string>> IniFile::sectionValues(std::string_view section) const
{
    refresh();
    std::vector<std::pair<std::string, std::string>> values;
    const std::size_t s = findSection(section);
    if (s == std::string::npos)
        return values;
    // Lists only the first section of the name; for a repeated key the first value wins, the same
    // one readString returns.
    for (std::size_t i = s + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
        if (lines_[i].kind != Kind::Key)
            continue;
        bool seen = false;
        for (const auto& kv : values)
            seen = seen || sameName(kv.first, lines_[i].name);
        if (!seen)
            values.emplace_back(lines_[i].name, lines_[i].value);
    }
    return values;
}

// ---- writing ------------------------------------------------------------------

std::string IniFile::encode(std::string_view utf8) const
{
    // New text takes the file's encoding: it becomes GBK unless the file started with the
    // byte-order mark.
    return utf8_ ? sanitizeUtf8(utf8) : utf8ToGbk(utf8);
}

IniFile::Line IniFile::makeLine(Kind kind, std::string_view name, std::string_view value) const
{
    Line line;
    line.kind = kind;
    line.name = std::string(name);
    line.eol = newline_;
    if (kind == Kind::Section) {
        line.raw = encode(joined({"[", name, "]"}));
    } else {
        line.value = std::string(value);
        line.raw = encode(joined({name, "=", quoteIfNeeded(value)}));
    }
    return line;
}

bool IniFile::reloadForWrite()
{
    // Inside an update the held lines are kept; if the file was unreadable at beginUpdate, each
    // write is refused until endUpdate.
    if (updating_ && loaded_) {
        if (!readable_)
            lastError_ = "无法读取设置文件 " + path_.string() + "，未写入";
        return readable_;
    }
    // Clearing loaded_ forces a full re-read even when the stamp looks unchanged, so the edit
    // starts from the bytes now on disk.
    loaded_ = false;
    refresh();
    if (!readable_) {
        lastError_ = "无法读取设置文件 " + path_.string() + "，未写入";
        return false;
    }
    return true;
}

bool IniFile::checkNames(std::string_view section, std::string_view key)
{
    // Each refused form would read back differently. Padded names get trimmed, ']' ends a section
    // name and '=' splits a key. A key starting with '[', ';' or '#' would become a header or a
    // comment.
    const bool sectionOk = !section.empty() && !hasLineBreakOrNul(section) &&
                           section.find(']') == std::string_view::npos && trim(section).size() == section.size();
    const bool keyOk = !key.empty() && !hasLineBreakOrNul(key) && key.find('=') == std::string_view::npos &&
                       trim(key).size() == key.size() && !key.starts_with("[") && !key.starts_with(";") &&
                       !key.starts_with("#");
    if (!sectionOk || !keyOk) {
        lastError_ = "设置项名称无效：[" + std::string(section) + "] " + std::string(key);
        return false;
    }
    return true;
}

bool IniFile::store()
{
    std::string bytes(utf8_ ? kBom : std::string_view());
    for (const Line& line : lines_)
        bytes += line.raw + line.eol;
    // On failure loaded_ is cleared, so the next read or write goes back to the disk and the
    // unsaved edits are dropped.
    if (!writeFileAtomic(path_, bytes, lastError_)) {
        loaded_ = false;
        return false;
    }
    loaded_ = false; // take the new file's stamp; the lines are already current
    std::vector<Line> kept = std::move(lines_);
    // store runs only while updating_ is false, so this refresh re-stats and re-parses the new
    // file and records its stamp, encoding and line end.
    refresh();
    lines_ = std::move(kept);
    return true;
}

bool IniFile::storeOrHold()
{
    if (!updating_)
        return store();
    held_ = true;
    return true;
}

void IniFile::beginUpdate()
{
    // Re-reads even when the stamp is unchanged; updating_ then stops refresh from reloading until
    // endUpdate.
    loaded_ = false;
    refresh(); // start from the file as it is now
    updating_ = true;
    held_ = false;
}

bool IniFile::endUpdate()
{
    // Cleared first, so that reads from here on go back to the disk. With no held change nothing
    // is written.
    updating_ = false;
    if (!held_)
        return true;
    held_ = false;
    return store();
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value)
{
    if (!checkNames(section, key))
        return false;
    if (hasLineBreakOrNul(value)) {
        lastError_ = "设置值不能包含换行：" + std::string(key);
        return false;
    }
    if (!reloadForWrite())
        return false;
    const std::size_t s = findSection(section);
    if (s == std::string::npos) {
        // A new section goes at the end. If the last line has no line end, it first gets newline_,
        // otherwise the header would join it.
        if (!lines_.empty() && lines_.back().eol.empty())
            lines_.back().eol = newline_;
        lines_.push_back(makeLine(Kind::Section, section, {}));
        lines_.push_back(makeLine(Kind::Key, key, value));
        return storeOrHold();
    }
    std::size_t insertAt = s + 1;
    for (std::size_t i = s + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
        Line& line = lines_[i];
        if (line.kind == Kind::Key && sameName(line.name, key)) {
            // Keeps the key's stored spelling and its own line end. An identical line in an
            // existing file needs no write.
            Line replaced = makeLine(Kind::Key, line.name, value);
            if (replaced.raw == line.raw && stamp_.exists)
                return true;
            replaced.eol = line.eol;
            line = std::move(replaced);
            return storeOrHold();
        }
        // insertAt follows the last non-blank line of the section. With "[a]", "x=1", "", "[b]" a
        // new key goes in at index 2, so the blank line stays before [b].
        if (!trim(line.raw).empty())
            insertAt = i + 1;
    }
    // The line before the insert may be the file's last one, without a line end, e.g. a lone
    // "[a]".
    if (lines_[insertAt - 1].eol.empty())
        lines_[insertAt - 1].eol = newline_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), makeLine(Kind::Key, key, value));
    return storeOrHold();
}

bool IniFile::writeInt(std::string_view section, std::string_view key, int value)
{
    return writeString(section, key, std::to_string(value));
}

bool IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    return writeString(section, key, value ? "1" : "0");
}

std::string IniFile::formatReal(double value)
{
    // -0.0 compares equal to 0, so this turns it into +0.0, which is stored as "0".
    if (value == 0)
        value = 0; // no "-0"
    // The fixed form of a finite double reaches about 327 characters, for the smallest subnormal:
    // "0.", 323 zeros and a digit.
    char buffer[512];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

bool IniFile::writeReal(std::string_view section, std::string_view key, double value)
{
    if (!std::isfinite(value)) {
        lastError_ = "设置值不是有效的数：" + std::string(key);
        return false;
    }
    return writeString(section, key, formatReal(value));
}

bool IniFile::eraseKey(std::string_view section, std::string_view key)
{
    return eraseLines(section, key);
}

bool IniFile::eraseSection(std::string_view section)
{
    return eraseLines(section, {});
}

// Erases the lines of the key (empty key: the whole section, header
// included) in every section of that name.
bool IniFile::eraseLines(std::string_view section, std::string_view key)
{
    if (!reloadForWrite())
        return false;
    bool inSection = false;
    bool erased = false;
    // inSection changes at each header, so every section of that name is affected. With an empty
    // key the header itself matches, because inSection is set on its own line.
    for (std::size_t i = 0; i < lines_.size();) {
        if (lines_[i].kind == Kind::Section)
            inSection = sameName(lines_[i].name, section);
        const bool match = inSection && (key.empty() || (lines_[i].kind == Kind::Key && sameName(lines_[i].name, key)));
        if (match) {
            // i stays put, because the next line has moved into its place.
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
            erased = true;
        } else {
            ++i;
        }
    }
    return erased ? storeOrHold() : true;
}

} // namespace tovex
