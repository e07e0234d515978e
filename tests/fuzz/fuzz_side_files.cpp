// Reads arbitrary bytes as the side files the case store reads at start and
// at a search: the comment index (first byte even) or the record of pending
// work in the staging folder, with the database marked for an import or a
// conversion (first byte odd). Neither may crash the store, make it ask for
// more memory than the file holds, touch anything outside the data folder
// or lose the user's case; a search still finds what the comment files say.
#include "FuzzFolder.h"
#include "cases/CommentIndex.h"
#include "cases/MRecordBase.h"
#include "cases/PendingRecord.h"
#include "cases/SqlDb.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace tovex;

using tovex::fuzz::check;

namespace {

void writeBytes(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void fuzzIndex(const fs::path& dir, std::string_view bytes)
{
    writeBytes(dir / "dat" / "Tovex_comments.idx", bytes);
    MRecordBase store(dir);
    check(store.Open(dir / "dat" / "Tovex.db", false) == 0);
    check(store.FuzzySearch({"红楼"}).ids == std::vector<int>{1});
    CommentIndex written;
    std::ifstream in(dir / "dat" / "Tovex_comments.idx", std::ios::binary);
    check(written.parse(std::string(std::istreambuf_iterator<char>(in), {})));
}

void fuzzPending(const fs::path& dir, bool conversion, std::string_view bytes)
{
    {
        SqlDb db;
        check(db.open(dir / "dat" / "Tovex.db", SqlDb::Mode::ReadWriteCreate));
        check(db.exec("pragma user_version=" + std::to_string(conversion ? 0x54560002 : 0x54560001) + ";"));
    }
    fs::create_directories(dir / "Tovex_f.new");
    writeBytes(dir / "Tovex_f.new" / ".pending", bytes);
    writeBytes(dir / "Tovex_f.new" / "staged.rtf", "{\\rtf1 staged}");
    MRecordBase store(dir);
    check(store.Open(dir / "dat" / "Tovex.db", true) == 0);
    TRecordData mine;
    check(store.LoadCase(1, mine) && mine.name == "本人");
    check(!fs::exists(dir / "Tovex_f.new"));
    SqlDb db;
    TContentValues rows;
    check(db.open(dir / "dat" / "Tovex.db", SqlDb::Mode::ReadOnly) && db.query("pragma user_version;", {}, rows));
    // No mark is left: the value is 0 or the store's generation number,
    // which lies below every mark.
    check(!rows.empty());
    const long long value = std::stoll(rows[0].begin()->second);
    check(value >= 0 && value < 0x40000000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const tovex::fuzz::FuzzFolder folder("side_files");
    tovex::fuzz::makeDataFolder(folder.path);
    // A file of the user's beside the data folder that nothing may touch.
    const fs::path outside = folder.path.parent_path() / (folder.path.filename().string() + "-outside.rtf");
    writeBytes(outside, "{\\rtf1 mine}");
    {
        MRecordBase store(folder.path);
        check(store.Open(folder.path / "dat" / "Tovex.db", false) == 0);
        TRecordData mine;
        mine.name = "本人";
        mine.remarkFile = "本人";
        mine.remarkText = "红楼一梦";
        check(store.InsertCase(mine) == 1);
        check(store.RebuildCommentFiles());
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        fuzzIndex(folder.path, bytes);
    else
        fuzzPending(folder.path, data[0] % 4 == 3, bytes);
    std::ifstream in(outside, std::ios::binary);
    check(std::string(std::istreambuf_iterator<char>(in), {}) == "{\\rtf1 mine}");
    fs::remove(outside);
    return 0;
}
