#include "cases/LegacyFile.h"
#include "cases/MRecordBase.h"
#include "cases/Maintenance.h"
#include "cases/RecordCodec.h"

#include "input/Coordinates.h"
#include "platform/IniFile.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <optional>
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
    // A place that cannot exist (a damaged record) becomes the default place,
    // as it does when read back from the database.
    r.longitude = IsValidLongitude(old.longitude) ? old.longitude : 120;
    r.latitude = IsValidLatitude(old.latitude) ? old.latitude : 30;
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
// database, in one transaction and all or nothing: the legacy file is kept,
// and the reason reported, unless every live record was stored. Comment files
// the conversion writes wait in the staging folder until the cases are
// committed, and the commit marks the database so that a conversion cut
// short after it is completed by the next open (FinishPendingWork).
int MRecordBase::ConvertLegacy(const ProgressFn& progress)
{
    const fs::path legacy = appDir_ / "dat" / "Tovex.dat";
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(legacy, ec)))
        return 0;
    auto kept = [&](const std::string& why) {
        lastError_ = "旧版案例文件 " + legacy.string() + " 没有转换：" + why
                     + "\n旧版案例文件已经保留，没有转换任何案例；解决问题后重新打开软件即可再次转换。";
        return -1;
    };
    if (!fs::is_regular_file(fs::symlink_status(legacy, ec)))
        return kept("它不是普通文件。");
    if (!Writable())
        return kept(lastError_);
    StoreLockHold hold(lock_, StoreLock::Kind::Exclusive, StoreLock::kExclusiveWaitMs);
    if (!hold.held())
        return kept(lock_.FailureMessage());
    if (!fs::exists(legacy, ec))
        return 0; // another process converted it meanwhile

    MDataBase file;
    file.Open(appDir_, 0);
    if (!file.BeginRead())
        return kept("无法读取这个文件，请检查它的读取权限。");
    const auto size = fs::file_size(legacy, ec);
    const long n = file.Count();
    RemoveStaging();
    fs::create_directories(StagingDir(), ec);
    std::vector<std::string> classes;
    std::vector<fs::path> replaced; // old comment files whose content moved to a new name
    int count = 0;
    std::string failure;
    ProgressSteps steps("转换进度：", n, progress);
    if (!Connect())
        failure = lastError_;
    for (long j = 0; j < n && failure.empty(); ++j) {
        TLegacyCase old;
        if (!file.Read(j, old)) {
            if (old.deleted)
                continue;
            failure = "第 " + std::to_string(j + 1) + " 条记录无法读取。";
            break;
        }
        TRecordData record = fromLegacy(old);
        const std::optional<fs::path> oldComment = LegacyCommentPath(old);
        std::string comment;
        const bool hasComment = oldComment && ReadCommentText(*oldComment, comment);
        const bool renamed = CleanCase(record);
        const bool otherSpelling = oldComment && oldComment->filename() != fs::path(record.remarkFile + ".rtf");
        if (renamed || otherSpelling) {
            // The case's comment file gets the name stored with it; the old
            // file is copied there now and removed once the cases are stored.
            if (!renamed && !CommentNameFree(record.remarkFile))
                record.remarkFile = FreeCommentName(record, StagingDir());
            const fs::path staged = StagingDir() / (record.remarkFile + ".rtf");
            bool ok = hasComment ? fs::copy_file(*oldComment, staged, ec)
                                 : CreateCommentFile(staged, kDefaultRemarkText);
            if (!ok) {
                failure = "无法写入评语文件 " + staged.string() + "。";
                break;
            }
            if (hasComment)
                replaced.push_back(*oldComment);
        }
        record.remarkText = hasComment ? WithoutApostrophes(comment) : kDefaultRemarkText;
        RemoveApostrophes(record);
        addOnce(classes, record.className);
        if (InsertCase(record) == -1) {
            failure = "第 " + std::to_string(j + 1) + " 条记录无法保存：" + lastError_;
            break;
        }
        ++count;
        steps.step(j);
    }
    file.EndRead();
    for (const std::string& c : DefaultClasses())
        addOnce(classes, c);
    if (failure.empty() && !WriteClassList(classes))
        failure = lastError_;
    std::vector<std::string> retired;
    for (const auto& p : replaced)
        retired.push_back(p.filename().string());
    if (failure.empty() && !SetPending(batch_, true, retired))
        failure = lastError_;
    if (failure.empty() && !Disconnect())
        failure = lastError_;
    if (!failure.empty()) {
        AbortBatch();
        RemoveStaging();
        ReloadLastId();
        return kept(failure);
    }
    // The cases are stored; what is left is done again by the next open if
    // this process ends before it is through.
    steps.done();
    if (FinishPendingWork() == -1)
        return -1;

    if (count == 0)
        return 0;
    char report[200];
    std::snprintf(report, sizeof report, "已经把旧版数据库转换到新版，共转换 %d 个案例！", count);
    lastError_ = report;
    if (const auto rest = size % TLegacyCase::kSize)
        lastError_ += "\n旧版案例文件末尾有 " + std::to_string(rest) + " 个字节不足一条记录，已经忽略。";
    return 1;
}

bool MRecordBase::CommentNameFree(const std::string& name) const
{
    std::error_code ec;
    const fs::path file = name + ".rtf";
    return CommentPath(name) && !fs::exists(fs::symlink_status(commentDir_ / file, ec))
           && !fs::exists(fs::symlink_status(StagingDir() / file, ec));
}

// The comment file of a legacy record. Its name is GBK text; a folder
// copied from an older installation may keep the name in those very bytes
// rather than in UTF-8, so both spellings are looked for.
std::optional<fs::path> MRecordBase::LegacyCommentPath(const TLegacyCase& old) const
{
    std::error_code ec;
    // A link is not followed: it could lead out of the data folder.
    if (auto path = CommentPath(gbkToUtf8(old.commentFile)); path && fs::is_regular_file(fs::symlink_status(*path, ec)))
        return path;
    if (auto path = CommentPath(old.commentFile); path && fs::is_regular_file(fs::symlink_status(*path, ec)))
        return path;
    return std::nullopt;
}

} // namespace tovex
