// Imports a malformed or hostile case database into a data folder holding
// the user's own cases. The database to import is built from the input:
// either the input bytes are the file itself, or they describe one (tables
// missing or of another shape, NULLs, numbers, blobs, huge texts,
// apostrophes, repeated and unordered ids, odd primary ids and kinds).
// An import must not crash; when it fails it says why and leaves the user's
// cases and comment files as they were; when it succeeds the user's cases
// are kept, every imported case is stored clean with its comment file inside
// the comment folder; the imported file is never changed.
#include "FuzzFolder.h"
#include "cases/MRecordBase.h"
#include "cases/RecordCodec.h"
#include "cases/SqlDb.h"
#include "cases/SqlText.h"
#include "platform/TextEncoding.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;
using namespace tovex;

using tovex::fuzz::check;

namespace {

std::string fileBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::set<std::string> folderEntries(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// Bytes of very long texts one database may still get, so that an input stays quick.
std::size_t longTextBudget = 0;

// A value for a column: NULL, a number, a real, a blob or a text that may
// hold apostrophes, invalid UTF-8, digits and spaces, or be very long.
std::string valueSql(FuzzedDataProvider& in, SqlParams& params)
{
    switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return "NULL";
    case 1:
        return std::to_string(in.ConsumeIntegral<std::int64_t>());
    case 2:
        return std::to_string(in.ConsumeFloatingPoint<double>());
    case 3:
        return "x'" + std::string(in.ConsumeBool() ? "00ff27" : "") + "'";
    case 4: {
        std::string piece = in.ConsumeRandomLengthString(16);
        std::string text;
        for (int n = in.ConsumeIntegralInRange(1, 20000); n > 0 && text.size() < longTextBudget; --n)
            text += piece.empty() ? std::string("'") : piece;
        longTextBudget -= std::min(longTextBudget, text.size());
        params.push_back(text);
        return "?" + std::to_string(params.size());
    }
    default:
        params.push_back(in.ConsumeRandomLengthString(64));
        return "?" + std::to_string(params.size());
    }
}

// The columns of case_data, shuffled, some left out, one unknown column added,
// or the schema of the program itself.
std::string caseTable(FuzzedDataProvider& in, std::vector<std::string>& columns)
{
    if (in.ConsumeBool()) {
        columns.assign(kCaseColumns.begin(), kCaseColumns.end());
        return sql::kCreateCaseData;
    }
    for (const char* c : kCaseColumns)
        if (in.ConsumeIntegralInRange(0, 7) != 0)
            columns.insert(columns.begin() + in.ConsumeIntegralInRange<std::size_t>(0, columns.size()), c);
    if (in.ConsumeBool())
        columns.push_back("junk");
    if (columns.empty())
        columns.push_back("id");
    std::string sql = "create table case_data(";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? "," : "") + columns[i];
        if (columns[i] == "id")
            sql += in.ConsumeBool() ? " integer primary key" : in.ConsumeBool() ? " integer" : "";
    }
    return sql + ");";
}

void describedDatabase(FuzzedDataProvider& in, const fs::path& file)
{
    SqlDb db;
    check(db.open(file, SqlDb::Mode::ReadWriteCreate));
    longTextBudget = 300000;
    std::vector<std::string> columns;
    const bool withCases = in.ConsumeIntegralInRange(0, 9) != 0;
    if (withCases)
        db.exec(caseTable(in, columns));
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        break; // no case_extra
    case 1:
        db.exec(sql::kCreateCaseExtra);
        break; // and no row
    case 2:
        db.exec("create table case_extra(primaryId,baseType);");
        break;
    default:
        db.exec(sql::kCreateCaseExtra);
        for (int rows = in.ConsumeIntegralInRange(1, 2); rows > 0; --rows) {
            SqlParams params;
            std::string primaryId = in.ConsumeBool() ? std::to_string(in.ConsumeIntegralInRange(-2, 60))
                                                     : valueSql(in, params);
            std::string classes = valueSql(in, params);
            std::string kind = in.ConsumeIntegralInRange(0, 3) != 0 ? "'birthData'" : valueSql(in, params);
            db.exec("insert into case_extra values (0,1000," + primaryId + "," + classes + "," + kind + ");", params);
        }
    }
    if (!withCases)
        return;
    for (int rows = in.ConsumeIntegralInRange(0, 40); rows > 0 && in.remaining_bytes() > 0; --rows) {
        SqlParams params;
        std::string values;
        for (const auto& c : columns) {
            std::string v = c == "id" && in.ConsumeBool() ? std::to_string(in.ConsumeIntegralInRange(-3, 60))
                                                          : valueSql(in, params);
            values += (values.empty() ? "" : ",") + v;
        }
        db.exec("insert into case_data values (" + values + ");", params);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tovex::fuzz::FuzzFolder folder("import");
    tovex::fuzz::makeDataFolder(folder.path);
    const fs::path db = folder.path / "dat" / "Tovex.db";
    const fs::path source = folder.path / "import.db";
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        const auto bytes = in.ConsumeRemainingBytes<char>();
        std::ofstream(source, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } else {
        describedDatabase(in, source);
    }
    const std::string sourceBefore = fileBytes(source);

    MRecordBase store(folder.path);
    check(store.Open(db, false) == 0);
    for (const char* name : {"本人", "家人"}) {
        TRecordData mine;
        mine.name = name;
        mine.remarkFile = name;
        mine.remarkText = "我的评语";
        check(store.InsertCase(mine) != -1);
        std::ofstream(folder.path / "Tovex_f" / (std::string(name) + ".rtf")) << "{\\rtf1 mine}";
    }
    const std::set<std::string> commentsBefore = folderEntries(folder.path / "Tovex_f");
    const std::set<std::string> folderBefore = folderEntries(folder.path);

    const int imported = store.ImportDatabase(source, {});
    check(imported >= 0);
    check(fileBytes(source) == sourceBefore);
    check(folderEntries(folder.path) == folderBefore);

    MRecordBase reopened(folder.path);
    check(reopened.Open(db, false) == 0);
    check(reopened.LastId() == 2 + imported);
    int stored = 0;
    check(reopened.ForEachCase([&](const TRecordData& r) {
        ++stored;
        if (r.id <= 2) {
            check(r.remarkText == "我的评语");
            return true;
        }
        for (const std::string* text : {&r.name, &r.className, &r.placeName, &r.remarkFile, &r.remarkText})
            check(isValidUtf8(*text) && text->find('\'') == std::string::npos);
        auto comment = reopened.CommentPath(r.remarkFile);
        check(comment && fs::is_regular_file(*comment));
        return true;
    }));
    check(stored == 2 + imported);
    if (imported == 0)
        check(folderEntries(folder.path / "Tovex_f") == commentsBefore);
    for (const char* name : {"本人", "家人"})
        check(fileBytes(folder.path / "Tovex_f" / (std::string(name) + ".rtf")) == "{\\rtf1 mine}");
    return 0;
}
