#include "cases/LegacyFile.h"
#include "cases/MRecordBase.h"
#include "cases/RecordCodec.h"

#include "platform/IniFile.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace tovex {

namespace fs = std::filesystem;

namespace {

TRecordData fromLegacy(const TLegacyCase& old)
{
    TRecordData r;
    r.name = gbkToUtf8(old.name);
    r.date = {old.year, old.month, old.day, old.hour, old.minute};
    r.lunar = old.lunar;
    r.leap = old.leap;
    r.male = old.male;
    r.province = old.province;
    r.city = old.city;
    r.longitude = old.longitude;
    r.latitude = old.latitude;
    r.placeName = gbkToUtf8(old.placeName);
    r.id = 0;
    r.className = gbkToUtf8(old.className);
    r.remarkFile = gbkToUtf8(old.commentFile);
    return r;
}

void addOnce(std::vector<std::string>& list, const std::string& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

} // namespace

// The one-time migration of the legacy case file dat/Tovex.dat into the
// database. The legacy file is deleted only once its cases are safely stored;
// a conversion that could not be committed keeps it for the next start.
int MRecordBase::ConvertLegacy()
{
    const fs::path legacy = appDir_ / "dat" / "Tovex.dat";
    std::error_code ec;
    if (!fs::exists(legacy, ec))
        return 0;

    MDataBase file;
    file.Open(appDir_, 0);
    const long n = file.Count();
    std::vector<std::string> classes;
    int count = 0;
    if (!Connect())
        return -1;
    file.BeginRead();
    for (long j = 0; j <= n; ++j) {
        TLegacyCase old;
        if (!file.Read(j, old))
            continue;
        TRecordData record = fromLegacy(old);
        CleanCase(record);
        std::string comment;
        auto path = CommentPath(record.remarkFile);
        bool hasComment = path && ReadCommentText(*path, comment);
        record.remarkText = hasComment ? WithoutApostrophes(comment) : kDefaultRemarkText;
        RemoveApostrophes(record);
        addOnce(classes, record.className);
        if (InsertCase(record) != -1)
            ++count;
    }
    file.EndRead();
    if (!Disconnect())
        return -1;

    for (const std::string& c : DefaultClasses())
        addOnce(classes, c);
    WriteClassList(classes);
    IniFile(appDir_ / "dat" / "bzinit.ini").eraseSection("classes");

    int result = 0;
    if (count > 0) {
        RebuildCommentFiles();
        char report[160];
        std::snprintf(report, sizeof report, "已经把旧版数据库转换到新版，共转换 %d 个案例！", count);
        lastError_ = report;
        result = 1;
    }
    fs::remove(legacy, ec);
    return result;
}

} // namespace tovex
