// Work that a committed transaction leaves to do on the files beside the
// database. An import and the legacy conversion write their comment files
// into a staging folder first; before the transaction that stores their
// cases commits, a record of the work goes into the staging folder and a
// mark unique to this work into the database (its user_version). Whatever
// happens afterwards, the next open sees the mark and its record and
// finishes the work, or sees no mark and removes the staged files of a
// transaction that never committed. Either way no comment file is orphaned
// and none goes missing. A mark without its record (a database copied from
// elsewhere) names no work of this data folder: it is cleared and nothing it
// seems to ask for is done.
#include "cases/MRecordBase.h"

#include "cases/PendingRecord.h"
#include "cases/RecordCodec.h"
#include "cases/SqlText.h"
#include "cases/StoreFiles.h"
#include "cases/StoreSession.h"
#include "platform/FileIO.h"
#include "platform/IniFile.h"

#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tovex {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRecordName = ".pending";

// The same file (not one a link leads to) under both paths.
bool sameFile(const fs::path& a, const fs::path& b)
{
    struct stat first {}, second {};
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

} // namespace

// The mark of the database: 0 (nothing left to do), a pending mark, or -1
// when it cannot be read.
int MRecordBase::ReadPending()
{
    Session s(*this);
    TContentValues rows;
    if (!s.ok())
        return -1;
    if (!s.db().query(sql::kReadPending, {}, rows) || rows.empty() || rows[0].empty()) {
        NoteFailure(s.db());
        return -1;
    }
    const int mark = TextToInt(rows[0].begin()->second, 0);
    return PendingRecord::KindOf(mark) == PendingRecord::Kind::None ? 0 : mark;
}

fs::path MRecordBase::StagingDir() const
{
    return withSuffix(commentDir_, ".new");
}

bool MRecordBase::SetPending(SqlDb& db, bool conversion, const std::vector<std::string>& retiredFiles)
{
    PendingRecord record;
    record.mark = PendingRecord::NewMark(conversion ? PendingRecord::Kind::Conversion : PendingRecord::Kind::Import);
    record.retiredFiles = retiredFiles;
    std::string error;
    if (!writeFileAtomic(StagingDir() / kRecordName, record.Format(), error, false)) {
        lastError_ = "无法写入评语文件，请检查磁盘空间。";
        return false;
    }
    // A pragma takes no bound parameter; the value is a number of our own.
    if (db.exec("pragma user_version=" + std::to_string(record.mark) + ";"))
        return true;
    NoteFailure(db);
    return false;
}

// The record of the work the mark stands for, when the staging folder is a
// real folder of the data folder (not a link) and holds the record of this
// very mark.
bool MRecordBase::ReadPendingRecord(int mark, PendingRecord& record) const
{
    std::error_code ec;
    const fs::path file = StagingDir() / kRecordName;
    if (!fs::is_directory(fs::symlink_status(StagingDir(), ec)) || !fs::is_regular_file(fs::symlink_status(file, ec)))
        return false;
    std::string bytes, error;
    return readFileBytes(file, bytes, error, std::size_t(64) << 20) && record.Parse(bytes) && record.mark == mark;
}

bool MRecordBase::MoveStagedComments()
{
    bool moved = true;
    std::error_code ec;
    fs::create_directories(commentDir_, ec);
    for (fs::directory_iterator it(StagingDir(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        // Only the comment files the work wrote (regular files), never its record.
        if (it->path().filename() != kRecordName && it->symlink_status(typeEc).type() == fs::file_type::regular)
            moved = MoveStagedComment(it->path()) && moved;
    }
    return moved && !ec;
}

// Moves a staged file into CommentDir() without ever replacing what is
// there. The name was free when the file was staged; a file there now is
// either this very file (an earlier move was cut short before the staged
// name was gone) or one that something else put there since (a file made by
// hand, another program's case), and then the staged file takes the next
// free name of its case.
bool MRecordBase::MoveStagedComment(const fs::path& staged)
{
    const fs::path target = commentDir_ / staged.filename();
    const int error = renameNoReplace(staged, target);
    if (error == 0)
        return true;
    if (error != EEXIST)
        return false;
    if (sameFile(staged, target))
        return ::unlink(staged.c_str()) == 0;
    return MoveStagedCommentAside(staged);
}

bool MRecordBase::MoveStagedCommentAside(const fs::path& staged)
{
    const std::string oldName = staged.stem().string();
    Session s(*this);
    TContentValues rows;
    if (!s.ok())
        return false;
    if (!s.db().query(sql::kLoadCasesByRemarkFile, {oldName}, rows)) {
        NoteFailure(s.db());
        return false;
    }
    // No case names the file any more: an earlier attempt already gave its
    // case the file under another name.
    if (rows.empty())
        return ::unlink(staged.c_str()) == 0;
    const TRecordData record = ValuesToCase(rows[0]);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string name = FreeCommentName(record, StagingDir());
        const fs::path claimed = commentDir_ / (name + ".rtf");
        // The new name is claimed by a link to the staged file first, so that
        // the case never names a file that is not there.
        if (::link(staged.c_str(), claimed.c_str()) != 0) {
            if (errno == EEXIST)
                continue; // taken in the meantime: the next free name
            return false;
        }
        WriteTransaction t(s.db(), s.standalone());
        if (t.ok() && s.db().exec(sql::kRenameRemarkFile, {oldName, name}) && t.commit())
            return ::unlink(staged.c_str()) == 0;
        NoteFailure(s.db());
        ::unlink(claimed.c_str());
        return false;
    }
    return false;
}

// The old comment files a conversion copied to new names. Removing them is
// the last step of the work, so a conversion cut short before it is done
// leaves none behind once the next open finishes it.
void MRecordBase::RetireOldComments(const std::vector<std::string>& names)
{
    std::error_code ec;
    for (const auto& name : names)
        fs::remove(commentDir_ / name, ec); // a link is removed as the link
}

// Finishes what a committed import or conversion left, and removes staged
// files nobody committed. -1 only when the database could not be read or
// the data folder's lock could not be had.
int MRecordBase::FinishPendingWork()
{
    std::error_code ec;
    int pending = ReadPending();
    if (pending == -1)
        return -1;
    if (pending == 0 && !fs::exists(fs::symlink_status(StagingDir(), ec)))
        return 0;
    // Another process may be importing right now: its staged files are its
    // own until it is done, so the look is repeated once it is.
    StoreLockHold hold(lock_, StoreLock::Kind::Exclusive, StoreLock::kExclusiveWaitMs);
    if (!hold.held()) {
        lastError_ = lock_.FailureMessage();
        return -1;
    }
    if ((pending = ReadPending()) == -1)
        return -1;
    if (pending != 0) {
        PendingRecord record;
        if (ReadPendingRecord(pending, record)) {
            // A staged file that could not be moved in is written afresh
            // from its case's text, so that no stored case lacks its comment.
            const bool moved = MoveStagedComments();
            if (PendingRecord::KindOf(pending) == PendingRecord::Kind::Import && !moved)
                static_cast<void>(RebuildCommentFiles());
            if (PendingRecord::KindOf(pending) == PendingRecord::Kind::Conversion) {
                fs::remove(appDir_ / "dat" / "Tovex.dat", ec);
                IniFile(appDir_ / "dat" / "bzinit.ini").eraseSection("classes");
                // A comment file that cannot be written leaves its case without
                // one; the case keeps its text in the database, which the window
                // shows instead.
                static_cast<void>(RebuildCommentFiles());
                RetireOldComments(record.retiredFiles);
            }
        } else {
            // A mark of work this data folder never started: its cases are
            // stored; comment files they lack are written from their texts.
            static_cast<void>(RebuildCommentFiles());
        }
        // The finished work gave the store other cases: the mark gives way
        // to a new generation number.
        Session s(*this);
        if (!s.ok() || !NewGeneration(s.db()))
            return -1;
    }
    RemoveStaging();
    return 0;
}

// The staging folder once its work is done or abandoned: as a rule empty
// but for the record, and removed at once; whatever else is in it (the
// files of an import cut short) goes to the trash.
void MRecordBase::RemoveStaging()
{
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(StagingDir(), ec))) {
        fs::remove(StagingDir() / kRecordName, ec);
        if (fs::remove(StagingDir(), ec))
            return;
    }
    trash_.moveAside(StagingDir());
}

} // namespace tovex
