#pragma once
#include <filesystem>

namespace tovex {

// The lock that keeps the processes sharing one data folder from replacing
// the case database under each other: every reader and writer holds it
// shared while it uses the database file, and the operations that replace
// or rewrite the file as a whole (tidy, restore, import, delete-all, the
// legacy conversion) hold it exclusively for their whole run. The lock is an
// advisory file lock on dat/Tovex.lock and ends with the process, so a
// killed process never leaves it behind.
//
// Holds nest: a hold asked for while a stronger or equal one is held only
// counts; the lock is released when the outermost hold ends.
class StoreLock {
public:
    enum class Kind { Shared, Exclusive };

    // How long a reader or writer waits while another process tidies,
    // restores, imports or deletes (a tidy of a large database takes a
    // while), and how long those wait for the readers and writers of the
    // moment to finish.
    static constexpr int kSharedWaitMs = 180000;
    static constexpr int kExclusiveWaitMs = 30000;

    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Uses the lock file at path (created when missing). An empty path makes
    // every hold succeed without locking. A lock file that cannot be used
    // (a link, a folder, a pipe, one the user may not open, a read-only
    // folder without it) leaves the lock unusable: shared holds (readers)
    // still succeed, exclusive ones fail, and the store writes nothing, as
    // a write without the lock could be lost to another program's tidy.
    void setFile(const std::filesystem::path& path);

    // Waits up to waitMs milliseconds for the lock; false when another
    // process kept it that long, or for an exclusive hold of an unusable lock.
    bool acquire(Kind kind, int waitMs);
    void release();

    // True when a lock file was given but cannot be used.
    bool unusable() const { return unusable_; }

    // Why a hold could not be had: another program holds the lock, or the
    // lock file cannot be used.
    const char* FailureMessage() const;
    static const char* BusyMessage();
    static const char* UnusableMessage();

private:
    int fd_ = -1;
    int depth_ = 0;
    bool unusable_ = false;
    Kind held_ = Kind::Shared;

    void closeFile();
};

// One hold of a StoreLock for a scope.
class StoreLockHold {
public:
    StoreLockHold(StoreLock& lock, StoreLock::Kind kind, int waitMs) : lock_(lock), held_(lock.acquire(kind, waitMs)) {}
    ~StoreLockHold()
    {
        if (held_)
            lock_.release();
    }
    StoreLockHold(const StoreLockHold&) = delete;
    StoreLockHold& operator=(const StoreLockHold&) = delete;
    bool held() const { return held_; }

private:
    StoreLock& lock_;
    bool held_;
};

} // namespace tovex
