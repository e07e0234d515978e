/*
 * Reads cases from a legacy binary file of fixed 152-byte records with no header. Decode unpacks
 * one record's bytes with little-endian helpers. MDataBase builds the file path, and BeginRead
 * opens the stream and stores the record count. Read seeks to record i and decodes it, and EndRead
 * closes the stream. Read must follow BeginRead, because until then count_ is 0 and every index is
 * refused.
 */
#include "cases/LegacyFile.h"

#include <bit>
#include <cstring>
#include <system_error>

namespace tovex {

namespace {

std::uint16_t u16At(const unsigned char* b, std::size_t offset)
{
    // Low byte first: the bytes 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(b[offset] | (b[offset + 1] << 8));
}

std::int16_t i16At(const unsigned char* b, std::size_t offset)
{
    return static_cast<std::int16_t>(u16At(b, offset));
}

float f32At(const unsigned char* b, std::size_t offset)
{
    // The low half comes from offset and the high half from offset+2; bit_cast keeps the bits
    // unchanged.
    std::uint32_t bits = static_cast<std::uint32_t>(u16At(b, offset))
                         | (static_cast<std::uint32_t>(u16At(b, offset + 2)) << 16);
    return std::bit_cast<float>(bits);
}

// The bytes of a NUL-terminated field (all of them when it has no NUL).
std::string textAt(const unsigned char* b, std::size_t offset, std::size_t size)
{
    const char* start = reinterpret_cast<const char*>(b + offset);
    const void* nul = std::memchr(start, 0, size);
    // With no NUL, the whole field is kept.
    std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - start) : size;
    return std::string(start, length);
}

const char* baseName(int kind)
{
    (void)kind; // kind 0 is the only one there is
    return "Tovex";
}

} // namespace

TLegacyCase TLegacyCase::Decode(const unsigned char* b)
{
    TLegacyCase c;
    c.deleted = b[4] != 0;
    c.name = textAt(b, 5, 11);
    c.className = textAt(b, 16, 14);
    c.year = i16At(b, 30);
    c.month = i16At(b, 32);
    c.day = i16At(b, 34);
    c.hour = i16At(b, 36);
    c.minute = i16At(b, 38);
    c.lunar = b[40];
    c.leap = b[41];
    c.male = b[42];
    c.province = i16At(b, 44);
    c.city = i16At(b, 46);
    c.longitude = f32At(b, 52);
    c.latitude = f32At(b, 56);
    c.placeName = textAt(b, 68, 51);
    c.commentFile = textAt(b, 119, 33);
    return c;
}

MDataBase::~MDataBase() = default;

void MDataBase::Open(const std::filesystem::path& folder, int kind)
{
    path_ = folder / "dat" / (std::string(baseName(kind)) + ".dat");
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec))
        std::ofstream(path_, std::ios::binary);
}

long MDataBase::Count() const
{
    std::error_code ec;
    auto size = std::filesystem::file_size(path_, ec);
    // A trailing partial record is dropped: a 400-byte file gives 2 records.
    return ec ? 0 : static_cast<long>(size / TLegacyCase::kSize);
}

bool MDataBase::BeginRead()
{
    file_.close();
    file_.clear();
    file_.open(path_, std::ios::binary);
    count_ = file_ ? Count() : 0;
    return static_cast<bool>(file_);
}

bool MDataBase::Read(long i, TLegacyCase& out)
{
    if (i < 0 || i >= count_ || !file_.is_open())
        return false;
    unsigned char bytes[TLegacyCase::kSize];
    file_.clear();
    // Record i starts at i×152; i = 3 starts at byte 456.
    file_.seekg(static_cast<std::streamoff>(i) * static_cast<std::streamoff>(TLegacyCase::kSize));
    if (!file_.read(reinterpret_cast<char*>(bytes), sizeof bytes))
        return false;
    out = TLegacyCase::Decode(bytes);
    // A deleted record is still decoded into out.
    return !out.deleted;
}

void MDataBase::EndRead()
{
    file_.close();
    count_ = 0;
}

} // namespace tovex
