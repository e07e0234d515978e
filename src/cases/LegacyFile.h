#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tovex {

// One record of the legacy case file of an older version: fixed 152-byte
// records, no header, little-endian. Texts are the raw GBK bytes up to their
// NUL (or the end of their field).
struct TLegacyCase {
    static constexpr std::size_t kSize = 152;

    bool deleted = false;      // byte 4 not 0
    std::string name;          // bytes 5..15
    std::string className;     // bytes 16..29
    std::int16_t year = 0;     // bytes 30..31, astronomical
    std::int16_t month = 0;
    std::int16_t day = 0;
    std::int16_t hour = 0;
    std::int16_t minute = 0;
    std::uint8_t lunar = 0;    // byte 40
    std::uint8_t leap = 0;     // byte 41
    std::uint8_t male = 0;     // byte 42, 1 = male
    std::int16_t province = 0; // bytes 44..45
    std::int16_t city = 0;     // bytes 46..47
    float longitude = 0;       // bytes 52..55
    float latitude = 0;        // bytes 56..59
    std::string placeName;     // bytes 68..118
    std::string commentFile;   // bytes 119..151: base name of the RTF comment file

    // Decodes one whole record.
    static TLegacyCase Decode(const unsigned char* bytes);
};

// Reader of the legacy case file dat/Tovex.dat.
class MDataBase {
public:
    MDataBase() = default;
    virtual ~MDataBase();
    MDataBase(const MDataBase&) = delete;
    MDataBase& operator=(const MDataBase&) = delete;

    // path = folder/dat/<base name>.dat with base name 0 = "Tovex" (the only
    // kind). A missing file is created empty.
    void Open(const std::filesystem::path& folder, int kind);
    const std::filesystem::path& Path() const { return path_; }

    // Number of whole records in the file (a trailing partial record is ignored).
    long Count() const;

    // Opens the file for reading and stores the record count.
    bool BeginRead();
    // Reads record i: false for i outside 0 … count-1 or an unreadable
    // record; otherwise true exactly when the record is live (not deleted).
    bool Read(long i, TLegacyCase& out);
    void EndRead();

private:
    std::filesystem::path path_;
    std::ifstream file_;
    long count_ = 0;
};

} // namespace tovex
