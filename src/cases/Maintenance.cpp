#include "cases/Maintenance.h"

#include "cases/DateRepair.h"
#include "cases/RecordCodec.h"
#include "cases/SqlText.h"
#include "cases/StoreSession.h"
#include "cases/StoreFiles.h"
#include "platform/FileIO.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace tovex {

namespace fs = std::filesystem;

namespace {

void addOnce(std::vector<std::string>& list, const std::string& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// The classes that have cases: those of the class list in its order, then
// those found only in cases, in the order they were found.
std::vector<std::string> inListOrder(const std::vector<std::string>& found, const std::vector<std::string>& listed)
{
    std::vector<std::string> ordered;
    for (const auto& c : listed)
        if (std::find(found.begin(), found.end(), c) != found.end())
            addOnce(ordered, c);
    for (const auto& c : found)
        addOnce(ordered, c);
    return ordered;
}

std::string timeStamp(const std::tm& t)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d年%d月%d日%d时%d分%d秒", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return buf;
}

} // namespace

void ProgressSteps::step(long long written)
{
    if (total_ <= 0)
        return;
    long long p = written * 100 / total_;
    if (p % 10 == 0)
        show(p);
}

void ProgressSteps::done()
{
    show(100);
}

void ProgressSteps::show(long long p)
{
    if (!report_ || p == shown_)
        return;
    shown_ = p;
    report_(prefix_ + std::to_string(p) + "％");
}

std::string BackupFolderName(const std::tm& local)
{
    return "朗岳星衡命谱_备份_" + timeStamp(local);
}

fs::path ExportFilePath(const fs::path& folder, const std::tm& local)
{
    return folder / ("朗岳星衡命谱_" + timeStamp(local) + ".db");
}

// Imports every case of another case database in one batch while no other
// process may use the database: a failure or a crash part way leaves the own
// database as it was. The comment files wait in the staging folder until the
// cases are committed (see FinishPendingWork), so an import cut short leaves
// none behind.
int MRecordBase::ImportDatabase(const fs::path& path, const ProgressFn& progress, TaskControl* task)
{
    const StoreUse use(use_);
    lastError_.clear();
    std::error_code ec;
    if (fs::equivalent(path, dbPath_, ec)) {
        lastError_ = "不能导入正在使用的数据库文件！";
        return 0;
    }
    // The file to import is only read, never changed.
    MRecordBase source(appDir_);
    if (!source.OpenReadOnly(path)) {
        lastError_ = "无法打开导入的数据库文件！";
        return 0;
    }
    if (!source.CheckBaseType(kBaseType)) {
        lastError_ = "不是相同的数据库类型，无法导入！";
        return 0;
    }
    if (!Writable())
        return 0;
    StoreLockHold hold(lock_, StoreLock::Kind::Exclusive, StoreLock::kExclusiveWaitMs);
    if (!hold.held()) {
        lastError_ = lock_.FailureMessage();
        return 0;
    }
    // The class list is rewritten with the new classes added: without the
    // list as it is, the import would replace it.
    std::vector<std::string> classes;
    if (!ReadClassList(classes)) {
        if (lastError_.empty())
            lastError_ = "无法读取案例类别！";
        return 0;
    }
    const int lastIdBefore = lastId_;
    RemoveStaging();
    fs::create_directories(StagingDir(), ec);
    if (!Connect())
        return 0;
    int count = 0;
    int repaired = 0;
    std::string failure;
    ProgressSteps steps("导入进度：", source.CountStoredCases(), progress);
    // Every row of the file is imported, also those whose id is repeated or
    // not positive; any case that cannot be stored fails the whole import.
    bool read = source.Connect(BatchKind::Read) && source.ForEachStoredCase([&](const TRecordData& found) {
        TRecordData record = found;
        RemoveApostrophes(record);
        if (RepairImpossibleDate(record.date, record.lunar))
            ++repaired;
        // A name that is taken (or that no file can have) gives way to the
        // first free name of the case; nothing is ever overwritten.
        if (!CommentNameFree(record.remarkFile))
            record.remarkFile = FreeCommentName(record, StagingDir());
        const fs::path staged = StagingDir() / (record.remarkFile + ".rtf");
        if (!CreateCommentFile(staged, record.remarkText)) {
            failure = "无法写入评语文件 " + staged.string() + "，请检查磁盘空间和文件夹权限。";
            return false;
        }
        if (InsertCase(record) == -1) {
            fs::remove(staged, ec);
            failure = "无法导入案例“" + record.name + "”：" + lastError_;
            return false;
        }
        ++count;
        addOnce(classes, record.className);
        steps.step(count);
        return true;
    }, task);
    // The source is only read: ending its batch cannot lose anything.
    static_cast<void>(source.Disconnect());
    if (!read && failure.empty())
        failure = Cancelled(task) ? std::string(kCancelledText) : "无法读取导入的数据库文件：" + source.LastError();
    if (failure.empty() && count == 0)
        failure = "导入的数据库文件里没有案例，没有导入任何案例！";
    if (failure.empty() && !WriteClassList(classes))
        failure = lastError_;
    if (failure.empty() && (!syncFileSystemOf(StagingDir()) || !SetPending(batch_, false)))
        failure = lastError_.empty() ? "无法写入评语文件，请检查磁盘空间。" : lastError_;
    // The commit is the point of no return.
    if (failure.empty() && !PassPointOfNoReturn(task))
        failure = kCancelledText;
    if (failure.empty() && !Disconnect())
        failure = lastError_;
    if (!failure.empty()) {
        AbortBatch();
        lastId_ = lastIdBefore;
        RemoveStaging();
        lastError_ = failure;
        return 0;
    }
    FinishPendingWork();
    lastError_ = repaired == 0 ? std::string()
                               : "其中 " + std::to_string(repaired)
                                     + " 个案例的出生时间不存在（如13月、40日、25时、61分），已改为最接近的有效时间。";
    return count;
}

int MRecordBase::ExportDatabase(const fs::path& path, const std::vector<std::string>& classes, bool all,
                                const ProgressFn& progress, TaskControl* task)
{
    const StoreUse use(use_);
    lastError_.clear();
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    if (!FullCheck())
        return 0;
    MRecordBase target(appDir_);
    if (target.Open(path, false) == -1) {
        lastError_ = target.LastError();
        if (!existed)
            removeDatabaseFile(path);
        return 0;
    }
    std::vector<std::string> exported;
    int count = 0;
    ProgressSteps steps("导出进度：", lastId_, progress);
    if (!target.Connect()) {
        lastError_ = target.LastError();
        return 0;
    }
    std::string failure;
    bool read = Connect(BatchKind::Read) && ForEachCase([&](const TRecordData& found) {
        if (!all && std::find(classes.begin(), classes.end(), found.className) == classes.end())
            return true;
        // A case that cannot be copied stops the export: a file that lacks
        // it must not pass for a whole export.
        TRecordData record = found;
        if (target.InsertCase(record) == -1) {
            failure = "无法导出编号为 " + std::to_string(found.id) + " 的案例：" + target.LastError();
            return false;
        }
        ++count;
        addOnce(exported, record.className);
        steps.step(count);
        return true;
    }, CaseColumns::All, task);
    if (!Disconnect() && read)
        failure = lastError_;
    if (read && failure.empty() && count == 0)
        failure = "没有可以导出的案例！";
    if (read && failure.empty() && !target.WriteClassList(exported))
        failure = target.LastError();
    if (read && failure.empty() && !PassPointOfNoReturn(task))
        failure = kCancelledText;
    if (read && failure.empty() && !target.Disconnect())
        failure = target.LastError();
    if (!read || !failure.empty()) {
        if (!failure.empty())
            lastError_ = failure;
        target.AbortBatch();
        if (!existed)
            removeDatabaseFile(path);
        return 0;
    }
    steps.done();
    return count;
}

// Rewrites the database with consecutive ids 1, 2, … into a work file beside
// it, then renames the work file over it in one step: until that rename the
// old database is untouched, so a failure or a crash loses nothing.
int MRecordBase::Compact(const ProgressFn& progress, TaskControl* task)
{
    const StoreUse use(use_);
    lastError_.clear();
    // No other process may write while the file is rewritten: a case it
    // added to the old file after the copy would be lost with it.
    StoreLockHold hold(lock_, StoreLock::Kind::Exclusive, StoreLock::kExclusiveWaitMs);
    if (!hold.held()) {
        lastError_ = lock_.FailureMessage();
        return 0;
    }
    if (!FullCheck())
        return 0;
    const fs::path work = dbPath_.parent_path() / "Tovex_back.db";
    // A work file left by an interrupted tidy holds copies of cases still in
    // the database; it starts again from nothing.
    removeDatabaseFile(work);
    int count = 0;
    {
        MRecordBase copy(appDir_);
        if (copy.Open(work, false) == -1) {
            lastError_ = copy.LastError();
            removeDatabaseFile(work);
            return 0;
        }
        std::vector<std::string> classes, listed;
        // An unreadable class list leaves the classes in the order they are found.
        static_cast<void>(ReadClassList(listed));
        ProgressSteps steps("整理进度：", CountStoredCases(), progress);
        std::string failure;
        // Every row is copied, also those whose id is repeated or not positive.
        bool read = copy.Connect() && Connect() && ForEachStoredCase([&](const TRecordData& found) {
            // A case that cannot be copied stops the tidy: the rename would lose it.
            TRecordData record = found;
            if (copy.InsertCase(record) == -1) {
                failure = "无法整理编号为 " + std::to_string(found.id) + " 的案例，案例数据没有改变：" + copy.LastError();
                return false;
            }
            ++count;
            addOnce(classes, record.className);
            steps.step(count);
            return true;
        }, task);
        if (!Disconnect() && read)
            failure = lastError_;
        if (read && failure.empty() && !copy.WriteClassList(inListOrder(classes, listed)))
            failure = copy.LastError();
        if (read && failure.empty() && !copy.Disconnect())
            failure = copy.LastError();
        if (!read || !failure.empty()) {
            if (!failure.empty())
                lastError_ = failure;
            else if (lastError_.empty())
                lastError_ = copy.LastError();
            copy.AbortBatch();
            removeDatabaseFile(work);
            return 0;
        }
    }
    // The rename is the point of no return.
    if (!PassPointOfNoReturn(task)) {
        lastError_ = kCancelledText;
        removeDatabaseFile(work);
        return 0;
    }
    settleJournal(dbPath_);
    std::error_code ec;
    fs::rename(work, dbPath_, ec);
    if (ec) {
        lastError_ = "无法更改文件名！";
        removeDatabaseFile(work);
        return 0;
    }
    lastId_ = count;
    ProgressSteps("整理进度：", 1, progress).done();
    return count;
}

// A damaged database is not backed up: a copy of it would pass for a sound
// backup and could later replace a repaired database.
bool MRecordBase::Backup(const fs::path& folder, const TaskControl* task)
{
    const StoreUse use(use_);
    if (!FullCheck()) {
        lastError_ = "无法备份：" + lastError_;
        return false;
    }
    SqlDb live;
    if (!live.open(dbPath_, SqlDb::Mode::ReadOnly) || !live.backupTo(folder / "Tovex.db")) {
        lastError_ = "无法复制db文件！\n" + live.explain();
        return false;
    }
    live.close();
    if (Cancelled(task)) {
        lastError_ = kCancelledText;
        return false;
    }
    // A mark of work pending here means nothing in another data folder.
    SqlDb copy;
    if (!copy.open(folder / "Tovex.db", SqlDb::Mode::ReadWriteCreate) || !copy.exec(sql::kClearPending)) {
        lastError_ = "无法复制db文件！\n" + copy.explain();
        return false;
    }
    copy.close();
    const fs::path comments = folder / "Tovex_f";
    std::error_code ec;
    fs::create_directories(comments, ec);
    if (!fs::is_directory(comments, ec)) {
        lastError_ = "无法创建目的评语文件夹！";
        return false;
    }
    std::vector<fs::path> files = rtfFiles(commentDir_);
    if (files.empty()) {
        lastError_ = "找不到评语文件！";
        return false;
    }
    if (!copyInto(files, comments)) {
        lastError_ = "无法复制评语文件！";
        return false;
    }
    // Written last, and only once everything else is on the disk: a restore
    // takes a backup folder without it for one that was cut short.
    std::string error;
    if (!syncFileSystemOf(comments) || !writeFileAtomic(comments / "save.txt", "save\n", error, false)) {
        lastError_ = "无法写入备份完成标记 save.txt，请检查磁盘空间。";
        return false;
    }
    return true;
}

bool MRecordBase::DeleteAll()
{
    const StoreUse use(use_);
    StoreLockHold hold(lock_, StoreLock::Kind::Exclusive, StoreLock::kExclusiveWaitMs);
    if (!hold.held()) {
        lastError_ = lock_.FailureMessage();
        return false;
    }
    removeDatabaseFile(dbPath_);
    std::error_code ec;
    bool ok = !fs::exists(dbPath_, ec);
    for (const auto& f : rtfFiles(commentDir_))
        ok = fs::remove(f, ec) && ok;
    return ok;
}

// SQLite's check of the whole file, before the operations that copy or
// rewrite all of it.
bool MRecordBase::FullCheck()
{
    if (!Writable())
        return false;
    Session s(*this);
    if (!s.ok())
        return false;
    if (!s.db().quickCheck()) {
        NoteFailure(s.db());
        return false;
    }
    return true;
}

} // namespace tovex
