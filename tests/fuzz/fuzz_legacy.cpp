// Reads arbitrary bytes as the legacy case file of an older version and
// converts it into a case database that already holds a case of the user's.
// The conversion must not crash, must store exactly the live records, keep
// the user's case, store only texts without apostrophes, delete the legacy
// file and write nothing outside the data folder.
#include "FuzzFolder.h"
#include "cases/LegacyFile.h"
#include "cases/MRecordBase.h"
#include "platform/TextEncoding.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace tovex;

using tovex::fuzz::check;

namespace {

// Live records of the file: whole 152-byte records whose deleted mark is 0.
int liveRecords(const std::uint8_t* data, std::size_t size)
{
    int live = 0;
    for (std::size_t at = 0; at + TLegacyCase::kSize <= size; at += TLegacyCase::kSize)
        live += data[at + 4] == 0 ? 1 : 0;
    return live;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tovex::fuzz::FuzzFolder folder("legacy");
    tovex::fuzz::makeDataFolder(folder.path);
    const fs::path db = folder.path / "dat" / "Tovex.db";
    TRecordData mine;
    mine.name = "本人";
    mine.className = "家人";
    mine.remarkFile = "本人_198005120830";
    mine.remarkText = "我的评语";
    {
        MRecordBase store(folder.path);
        check(store.Open(db, false) == 0);
        check(store.InsertCase(mine) == 1);
    }
    std::ofstream(folder.path / "Tovex_f" / "本人_198005120830.rtf") << "{\\rtf1 mine}";
    // A comment file that a record may name (its name is in the seeds).
    std::ofstream(folder.path / "Tovex_f" / "old.rtf") << "{\\rtf1 it's the old comment}";
    {
        std::ofstream out(folder.path / "dat" / "Tovex.dat", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    MRecordBase store(folder.path);
    const int live = liveRecords(data, size);
    const int opened = store.Open(db, true);
    check(opened == (live > 0 ? 1 : 0));
    check(store.LastId() == 1 + live);
    check(!fs::exists(folder.path / "dat" / "Tovex.dat"));

    TRecordData first;
    check(store.LoadCase(1, first) && first.name == mine.name && first.remarkText == mine.remarkText);
    int stored = 0;
    check(store.ForEachCase([&](const TRecordData& r) {
        ++stored;
        for (const std::string* text : {&r.name, &r.className, &r.placeName, &r.remarkFile, &r.remarkText})
            check(isValidUtf8(*text) && text->find('\'') == std::string::npos);
        check(codePointCount(r.name) <= 10 && codePointCount(r.className) <= 10);
        return true;
    }));
    check(stored == 1 + live);

    // Nothing but the database, its lock file, the comment files and the folders themselves.
    for (const auto& entry : fs::recursive_directory_iterator(folder.path)) {
        const fs::path parent = entry.path().parent_path();
        check(entry.path() == folder.path / "dat" || entry.path() == folder.path / "Tovex_f"
              || entry.path() == db || entry.path() == folder.path / "dat" / "Tovex.lock" || (parent == folder.path / "Tovex_f" && entry.path().extension() == ".rtf"));
    }
    return 0;
}
