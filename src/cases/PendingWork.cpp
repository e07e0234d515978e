// Work that a committed transaction leaves to do on the files beside the
// database. An import and the legacy conversion write their comment files
// into a staging folder first; the transaction that stores their cases also
// marks the database (its user_version) with what is left to do. Whatever
// happens afterwards, the next open sees the mark and finishes the work, or
// sees no mark and removes the staged files of a transaction that never
// committed. Either way no comment file is orphaned and none goes missing.
#include "cases/MRecordBase.h"

#include "cases/RecordCodec.h"
#include "cases/SqlText.h"
#include "cases/StoreFiles.h"
#include "cases/StoreSession.h"
#include "platform/IniFile.h"

#include <system_error>

namespace tovex {

namespace fs = std::filesystem;

namespace {

// Marks in the database's user_version; a database with nothing left to do keeps 0.
constexpr int kPendingImport = 0x54560001;     // move the staged comment files in
constexpr int kPendingConversion = 0x54560002; // that, then retire the legacy case file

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
    return mark == kPendingImport || mark == kPendingConversion ? mark : 0;
}

fs::path MRecordBase::StagingDir() const
{
    return withSuffix(commentDir_, ".new");
}

bool MRecordBase::SetPending(SqlDb& db, bool conversion)
{
    // A pragma takes no bound parameter; the values are our own constants.
    const int mark = conversion ? kPendingConversion : kPendingImport;
    const std::string statement = "pragma user_version=" + std::to_string(mark) + ";";
    if (db.exec(statement))
        return true;
    NoteFailure(db);
    return false;
}

void MRecordBase::MoveStagedComments()
{
    std::error_code ec;
    fs::create_directories(commentDir_, ec);
    for (fs::directory_iterator it(StagingDir(), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = commentDir_ / it->path().filename();
        std::error_code moveEc;
        // The name was free when it was staged; a file there now is one a
        // finished earlier attempt already moved.
        if (!fs::exists(fs::symlink_status(target, moveEc)))
            fs::rename(it->path(), target, moveEc);
    }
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
    if (pending == 0 && !fs::exists(StagingDir(), ec))
        return 0;
    // Another process may be importing right now: its staged files are its
    // own until it is done, so the look is repeated once it is.
    StoreLockHold hold(lock_, StoreLock::Kind::Exclusive, StoreLock::kExclusiveWaitMs);
    if (!hold.held()) {
        lastError_ = StoreLock::BusyMessage();
        return -1;
    }
    if ((pending = ReadPending()) == -1)
        return -1;
    if (pending == kPendingImport || pending == kPendingConversion) {
        MoveStagedComments();
        if (pending == kPendingConversion) {
            fs::remove(appDir_ / "dat" / "Tovex.dat", ec);
            IniFile(appDir_ / "dat" / "bzinit.ini").eraseSection("classes");
            // A comment file that cannot be written leaves its case without
            // one; the case keeps its text in the database, which the window
            // shows instead.
            static_cast<void>(RebuildCommentFiles());
        }
        Session s(*this);
        if (!s.ok() || !s.db().exec(sql::kClearPending)) {
            if (s.ok())
                NoteFailure(s.db());
            return -1;
        }
    }
    fs::remove_all(StagingDir(), ec);
    return 0;
}

} // namespace tovex
