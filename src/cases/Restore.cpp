#include "cases/MRecordBase.h"
#include "cases/Maintenance.h"
#include "cases/SqlDb.h"
#include "cases/SqlText.h"
#include "cases/StoreFiles.h"
#include "platform/FileIO.h"

#include <system_error>

namespace tovex {

namespace fs = std::filesystem;

namespace {

// Moves a folder's entries that are not comment files into another folder,
// so that a restore replaces the comment files and nothing else.
void carryOtherFiles(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isRtfFile(*it) && !fs::exists(to / it->path().filename(), ec))
            // Links are copied as links: a link to a folder elsewhere must not
            // pull that folder (or the whole disk) into the data folder.
            fs::copy(it->path(), to / it->path().filename(),
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    }
}

} // namespace

// Replaces the database and the comment files by those of a backup folder.
// Everything is checked and staged beside the live files first; only then
// are the comment folder and the database swapped in by renames, and a
// failed swap is undone, so the old cases and comments never get lost.
bool MRecordBase::Restore(const fs::path& folder, TaskControl* task, const ProgressFn& progress)
{
    const StoreUse use(use_);
    StoreLockHold hold(lock_, StoreLock::Kind::Exclusive, StoreLock::kExclusiveWaitMs);
    if (!hold.held()) {
        lastError_ = lock_.FailureMessage();
        return false;
    }
    FinishInterruptedRestore();
    std::error_code ec;
    const fs::path sourceDb = folder / "Tovex.db";
    const fs::path sourceComments = folder / "Tovex_f";
    if (!fs::is_regular_file(sourceDb, ec)) {
        lastError_ = "没有源db文件！";
        return false;
    }
    if (!fs::is_directory(sourceComments, ec)) {
        lastError_ = "没有源评语文件夹！";
        return false;
    }
    const auto sourceFiles = rtfFiles(sourceComments);
    if (sourceFiles.empty()) {
        lastError_ = "找不到源评语文件！";
        return false;
    }
    // A backup writes save.txt last: without it the backup was cut short and
    // lacks comment files.
    if (!fs::is_regular_file(fs::symlink_status(sourceComments / "save.txt", ec))) {
        lastError_ = "这个备份不完整（缺少 Tovex_f/save.txt，备份可能在完成前被中断），无法还原。请选择一个完整的备份。";
        return false;
    }
    const fs::path stagedDb = withSuffix(dbPath_, ".restore");
    const fs::path stagedComments = withSuffix(commentDir_, ".restore");
    removeDatabaseFile(stagedDb);
    trash_.moveAside(stagedComments);
    ProgressSteps steps("还原进度：", static_cast<long long>(sourceFiles.size()) + 1, progress);
    bool ok = RestoreInto(folder, stagedDb, stagedComments, sourceFiles, steps, task);
    // Up to the swap nothing live has changed: a stop asked for now leaves
    // the old database and comments in place. The swap is the point of no return.
    if (ok ? !PassPointOfNoReturn(task) : Cancelled(task)) {
        lastError_ = kCancelledText;
        ok = false;
    }
    if (ok) {
        settleJournal(dbPath_);
        ok = SwapInRestored(stagedDb, stagedComments);
    }
    removeDatabaseFile(stagedDb);
    trash_.moveAside(stagedComments);
    if (ok)
        steps.done();
    return ok;
}

// Builds the restored state in the staging places: a consistent copy of the
// backup's database that opens as a case database, and its comment files
// with those its cases lack written from their texts.
bool MRecordBase::RestoreInto(const fs::path& folder, const fs::path& stagedDb, const fs::path& stagedComments,
                              const std::vector<fs::path>& comments, ProgressSteps& steps,
                              const TaskControl* task)
{
    std::error_code ec;
    SqlDb source;
    if (!source.open(folder / "Tovex.db", SqlDb::Mode::ReadOnly) || !source.backupTo(stagedDb)) {
        lastError_ = "无法复制db文件！";
        return false;
    }
    source.close();
    // The whole copy is checked before anything live is touched: a damaged
    // backup would replace sound cases by what is left of its own.
    // A mark of pending work copied along names work of another data folder.
    SqlDb copy;
    if (!copy.open(stagedDb, SqlDb::Mode::ReadWriteCreate) || !copy.quickCheck()) {
        lastError_ = std::string("备份里的案例数据库文件已经损坏，无法还原。请选择另一个备份。\n") + copy.error();
        return false;
    }
    if (!copy.exec(sql::kClearPending)) {
        lastError_ = "无法复制db文件！\n" + copy.explain();
        return false;
    }
    copy.close();
    fs::create_directories(stagedComments, ec);
    long long copied = 0;
    for (const auto& file : comments) {
        if (!fs::copy_file(file, stagedComments / file.filename(), fs::copy_options::overwrite_existing, ec)) {
            lastError_ = "无法复制评语文件！";
            return false;
        }
        if (Cancelled(task))
            return false; // Restore says why
        steps.step(++copied);
    }
    carryOtherFiles(commentDir_, stagedComments);
    MRecordBase staged(appDir_);
    staged.commentDir_ = stagedComments;
    if (staged.Open(stagedDb, false) == -1) {
        lastError_ = staged.LastError();
        return false;
    }
    if (!staged.RebuildCommentFiles()) {
        lastError_ = "无法写入还原的评语文件：" + staged.LastError();
        return false;
    }
    // The restored cases are another generation than the backup's, which may
    // equal the one of the store when the backup was made.
    if (!staged.Connect() || !staged.NewGeneration(staged.batch_) || !staged.Disconnect()) {
        lastError_ = staged.LastError();
        return false;
    }
    // The staged files must be on the disk before the renames make them live.
    if (!syncFileSystemOf(stagedComments)) {
        lastError_ = "无法复制评语文件！";
        return false;
    }
    return true;
}

// The swap: the comment folder moves aside to Tovex_f.old, the staged one
// takes its place, and the rename of the staged database over the live one
// makes the restore take effect. Tovex_f.old is removed last.
bool MRecordBase::SwapInRestored(const fs::path& stagedDb, const fs::path& stagedComments)
{
    std::error_code ec;
    const fs::path oldComments = withSuffix(commentDir_, ".old");
    if (fs::exists(oldComments, ec)) {
        lastError_ = "无法更改文件名！"; // the comments of a restore that could not be undone
        return false;
    }
    const bool hadComments = fs::exists(commentDir_, ec);
    if (hadComments)
        fs::rename(commentDir_, oldComments, ec);
    if (!ec)
        fs::rename(stagedComments, commentDir_, ec);
    if (!ec)
        fs::rename(stagedDb, dbPath_, ec);
    if (ec) {
        // Put the old comment folder back where it was.
        std::error_code undo;
        if (fs::exists(oldComments, undo)) {
            if (fs::exists(commentDir_, undo))
                fs::rename(commentDir_, stagedComments, undo);
            fs::rename(oldComments, commentDir_, undo);
        }
        lastError_ = "无法更改文件名！";
        return false;
    }
    trash_.moveAside(oldComments);
    damaged_ = false;
    if (!ReloadLastId())
        lastId_ = 0;
    return true;
}

// A restore cut short inside its swap (the process ended between its
// renames) leaves Tovex_f.old behind. While the staged database is still
// there, the database was not swapped yet: the old comment folder goes back
// and the state before the restore is whole again. Without it, the restore
// took effect and only the old comment folder is left to remove.
void MRecordBase::FinishInterruptedRestore()
{
    std::error_code ec;
    const fs::path oldComments = withSuffix(commentDir_, ".old");
    if (!fs::is_directory(oldComments, ec))
        return;
    const fs::path stagedDb = withSuffix(dbPath_, ".restore");
    if (!fs::exists(stagedDb, ec)) {
        trash_.moveAside(oldComments);
        return;
    }
    const fs::path stagedComments = withSuffix(commentDir_, ".restore");
    trash_.moveAside(stagedComments);
    if (fs::exists(commentDir_, ec))
        fs::rename(commentDir_, stagedComments, ec);
    if (!ec)
        fs::rename(oldComments, commentDir_, ec);
    if (!ec)
        removeDatabaseFile(stagedDb);
    trash_.moveAside(stagedComments);
}

// What a restore killed while staging and a tidy killed while copying leave
// beside the live files: the staged database and comment folder, the tidy's
// work file. They are removed at the next start unless another program is
// restoring or tidying right now, and the trash of earlier runs is swept.
void MRecordBase::ClearLeftovers()
{
    std::error_code ec;
    const fs::path stagedDb = withSuffix(dbPath_, ".restore");
    const fs::path stagedComments = withSuffix(commentDir_, ".restore");
    const fs::path tidyWork = dbPath_.parent_path() / "Tovex_back.db";
    trash_.sweep();
    auto present = [&](const fs::path& p) { return fs::exists(fs::symlink_status(p, ec)); };
    if (!present(stagedDb) && !present(stagedComments) && !present(tidyWork))
        return;
    StoreLockHold hold(lock_, StoreLock::Kind::Exclusive, 0);
    if (!hold.held())
        return;
    removeDatabaseFile(stagedDb);
    trash_.moveAside(stagedComments);
    removeDatabaseFile(tidyWork);
}

} // namespace tovex
