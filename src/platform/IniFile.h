#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovex {

// A settings file in INI format ("[section]" lines, "key=value" lines).
//
// - Section and key names match without regard to ASCII case; the first
//   section of a name and its first line of a key count, as other readers
//   of these files do.
// - A missing key, or a number that cannot be read, gives the default.
// - Every write reaches the disk at once and atomically (temporary file beside
//   it, then rename). Lines not written to (comments, blank lines, unknown keys,
//   their order and line ends) stay byte for byte.
// - The file is GBK, or UTF-8 when it starts with a byte-order mark; writes
//   keep its encoding, and a new file is GBK with "\r\n" line ends.
// - Reads re-parse the file when it changed on disk, so several objects on
//   one file see each other's writes; a write first re-reads the file.
//   One object is for one thread at a time.
//
// Line rules: a line whose first non-blank character is '[' names a section
// (up to the first ']' or the line's end); ';' or '#' first makes a comment;
// other lines with '=' are "key=value" with both sides trimmed, and a value in
// matching quotes loses them; any other line is kept but means nothing. A line
// ends at "\r\n", "\n" or a lone "\r"; a NUL byte ends the meaning of its line.
// Keys before the first section belong to no section and are never found.
class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
    // A decimal integer with optional sign, or hexadecimal after "0x" or "$".
    int readInt(std::string_view section, std::string_view key, int def) const;
    // An integer; non-zero is true.
    bool readBool(std::string_view section, std::string_view key, bool def) const;
    // A decimal number with '.' (exponent allowed); not finite gives the default.
    double readReal(std::string_view section, std::string_view key, double def) const;

    // Each write returns false and keeps a message in lastError() when the file
    // cannot be written or the name or value cannot be stored in a line (empty
    // name, a line break or NUL, '=' in a key, ']' in a section, a non-finite real).
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInt(std::string_view section, std::string_view key, int value);
    bool writeBool(std::string_view section, std::string_view key, bool value); // 1 or 0
    bool writeReal(std::string_view section, std::string_view key, double value); // plain decimal

    bool sectionExists(std::string_view section) const;
    bool keyExists(std::string_view section, std::string_view key) const;
    // Section names in file order (each name once).
    std::vector<std::string> sections() const;
    // The keys of a section in file order with their values (each key once).
    std::vector<std::pair<std::string, std::string>> sectionValues(std::string_view section) const;

    // Erasing what does not exist succeeds without touching the file.
    bool eraseKey(std::string_view section, std::string_view key);
    bool eraseSection(std::string_view section); // every section of that name

    // Holds the writes and erases that follow in memory until endUpdate(),
    // which stores them in one atomic rewrite (none when nothing changed).
    // Reads in between see the held values. A failed write inside the update
    // still returns false at once and changes nothing.
    void beginUpdate();
    // Returns false and keeps a message in lastError() when the file cannot be written.
    bool endUpdate();

    const std::string& lastError() const { return lastError_; }

    // Text of a real as writeReal stores it: the shortest plain decimal that reads back exactly.
    static std::string formatReal(double value);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string raw; // bytes in the file's encoding, without the line end
        std::string eol; // "\r\n", "\n", "\r" or "" for the last line
        Kind kind = Kind::Other;
        std::string name;  // section or key, UTF-8
        std::string value; // key value, UTF-8
    };
    struct Stamp {
        bool exists = false;
        std::uintmax_t size = 0;
        std::int64_t mtimeNs = 0;
        std::int64_t ctimeNs = 0;
        std::uint64_t inode = 0;
        bool operator==(const Stamp&) const = default;
    };

    void refresh() const;
    bool reloadForWrite();
    void parse(const std::string& bytes) const;
    Line makeLine(Kind kind, std::string_view name, std::string_view value) const;
    std::string encode(std::string_view utf8) const;
    bool store();
    bool storeOrHold(); // store() now, or at endUpdate() while updating
    bool eraseLines(std::string_view section, std::string_view key);
    bool checkNames(std::string_view section, std::string_view key);
    const Line* findKey(std::string_view section, std::string_view key) const;
    std::size_t findSection(std::string_view section) const; // line index or npos

    std::filesystem::path path_;
    mutable std::vector<Line> lines_;
    mutable bool utf8_ = false;
    mutable bool readable_ = true;
    mutable std::string newline_ = "\r\n";
    mutable Stamp stamp_;
    mutable bool loaded_ = false;
    bool updating_ = false;
    bool held_ = false; // changes waiting for endUpdate()
    std::string lastError_;
};

} // namespace tovex
