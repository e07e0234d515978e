#pragma once
// The connections of the case store's operations; used by its source files only.
#include "cases/MRecordBase.h"
#include "cases/SqlText.h"

namespace tovex {

// The batch connection while a batch runs; otherwise a connection of its own,
// opened for one operation and closed when the operation ends.
// Either way the data folder's lock is held shared while it is in use.
class MRecordBase::Session {
public:
    explicit Session(MRecordBase& store) : hold_(store.lock_, StoreLock::Kind::Shared, StoreLock::kSharedWaitMs)
    {
        if (store.batch_.isOpen() && store.batchLost_)
            store.lastError_ = kBatchLostText;
        else if (store.batch_.isOpen())
            db_ = &store.batch_;
        else if (!hold_.held())
            store.lastError_ = store.lock_.FailureMessage();
        else if (own_.open(store.dbPath_, store.mode_))
            db_ = &own_;
        else
            store.NoteFailure(own_);
    }
    bool ok() const { return db_ != nullptr; }
    SqlDb& db() { return *db_; }
    bool standalone() const { return db_ == &own_; }

private:
    StoreLockHold hold_;
    SqlDb own_;
    SqlDb* db_ = nullptr;
};

// A write transaction of a standalone operation (a batch already is one).
class WriteTransaction {
public:
    WriteTransaction(SqlDb& db, bool standalone) : db_(db), own_(standalone)
    {
        ok_ = !own_ || db_.exec(sql::kBeginWrite);
    }
    ~WriteTransaction()
    {
        if (own_ && ok_)
            db_.exec(sql::kRollback);
    }
    bool ok() const { return ok_; }
    bool commit()
    {
        if (!own_)
            return true;
        ok_ = false;
        if (db_.exec(sql::kCommit))
            return true;
        db_.exec(sql::kRollback);
        return false;
    }

private:
    SqlDb& db_;
    bool own_;
    bool ok_ = false;
};

} // namespace tovex
