#pragma once
#include "cases/CaseSearch.h"
#include "cases/CommentIndex.h"
#include "cases/RecordData.h"
#include "cases/SqlDb.h"
#include "cases/StoreLock.h"
#include "cases/Trash.h"
#include "cases/TaskControl.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tovex {

struct PendingRecord;
struct RichDoc;

// The reason given when a long operation was stopped by the user.
inline constexpr const char* kCancelledText = "操作已取消，案例数据没有改变。";

// The reason given when SQLite ended a batch's transaction by itself.
inline constexpr const char* kBatchLostText = "读写磁盘出错或磁盘已满，这次操作没有保存任何内容，请检查磁盘后再试。";

// Receives the progress text of a long operation ("导入进度：40％"); the
// window shows it in place of the comment pane's text.
using ProgressFn = std::function<void(const std::string& text)>;

// What a scan of every case found. error is empty when every case was read;
// otherwise it says why the list is incomplete (a damaged file, a cancel), and
// the list must not pass for a whole one.
struct CaseIdScan {
    std::vector<int> ids;
    std::string error;
    bool complete() const { return error.empty(); }
};

// The message of a list of cases that could not be read whole (why: the
// reason); the list is then not shown, so that it never passes for a whole one.
std::string IncompleteListMessage(const std::string& why);

// The plain text of a comment file (an RTF document); false, with empty
// text, when the file is missing or unreadable.
bool ReadCommentText(const std::filesystem::path& path, std::string& text);

// What the case ids of a store mean at one moment: the identity of its
// database file and the file's generation number. Tidy, restore, import and
// delete-all give the store a new generation (tidy and restore also a new
// file), whichever process runs them; a program that holds ids of the store
// compares generations before it uses them again, since ids of an earlier
// generation may name other cases or none.
struct StoreGeneration {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long number = -1; // -1: no database file, or one that cannot be read
    bool operator==(const StoreGeneration&) const = default;
};

// The case store: the one object through which the program reads and writes
// the case database (dat/Tovex.db) and the comment files (Tovex_f/*.rtf).
// Failures are results (false, -1 or 0) with the reason in LastError().
//
// Operations either run standalone (open the database, work, close it) or,
// between Connect() and Disconnect(), inside one batch on one connection.
// A write batch is one transaction: bulk work is fast, and a batch cut short
// by a crash leaves the database as it was before the batch.
//
// Threads. One store may be used from several threads (the window, the tree
// loader, a long task's worker): every operation, and every batch from its
// Connect to its Disconnect, holds the store for its thread, and works on a
// connection that lives only as long as the operation or the batch. So no
// SQLite connection is ever used by two threads, and operations of different
// threads run one after another; a batch belongs to the thread that began
// it. The window keeps its own thread from waiting on a long batch by
// disabling every store action while one runs.
class MRecordBase {
public:
    // appDir: the data folder holding dat/ and Tovex_f/.
    explicit MRecordBase(std::filesystem::path appDir);
    ~MRecordBase();
    MRecordBase(const MRecordBase&) = delete;
    MRecordBase& operator=(const MRecordBase&) = delete;

    // Opens (creating if need be) the database at path. 0 opened; 1 opened
    // and the legacy case file converted (the report is in LastError); -1
    // failed. convert is set for the program's own database: a legacy
    // dat/Tovex.dat is converted once, and a restore that was cut short in
    // its final renames is first undone or completed. progress receives the
    // progress of a legacy conversion ("转换进度：40％").
    [[nodiscard]] int Open(const std::filesystem::path& path, bool convert, const ProgressFn& progress = {});
    // Opens a database that must not be changed (a file to import) for reading.
    [[nodiscard]] bool OpenReadOnly(const std::filesystem::path& path);

    // A read batch only reads (the tree, the searches, the duplicate finder,
    // the source of an export): a deferred transaction that takes no write
    // lock, so that other processes may start writing meanwhile. A write
    // batch is one transaction holding the write lock.
    enum class BatchKind { Read, Write };
    // Starts a batch. Batches nest: only the outermost Disconnect ends it.
    [[nodiscard]] bool Connect(BatchKind kind = BatchKind::Write);
    // Ends the batch; false (with LastError) when its changes could not be committed.
    [[nodiscard]] bool Disconnect();

    // Stores a new case with the next free id (set in record); the new id, or
    // -1. The id is read inside the write transaction, so processes adding
    // cases at the same time never collide.
    [[nodiscard]] int InsertCase(TRecordData& record);
    // Stores a new case with a new comment file holding comment (written as
    // RTF and flushed to the disk; record.remarkText is stored as given): the
    // file name (set in record.remarkFile) is claimed and the id taken in one
    // write transaction. The new id, or -1 with neither row nor file left.
    [[nodiscard]] int InsertCaseWithComment(TRecordData& record, const RichDoc& comment);
    // Rewrites the row of id with record (record.id is ignored). An id that
    // matches no row is not a failure.
    [[nodiscard]] bool UpdateCase(int id, const TRecordData& record);
    [[nodiscard]] bool DeleteCase(int id);
    // True when a case with this id was read. False with an empty LastError
    // when there is no such case, with the reason when it could not be read.
    [[nodiscard]] bool LoadCase(int id, TRecordData& record);
    // The columns a scan of every case reads. A narrower scan is faster; the
    // fields of a case that come from columns it does not read keep the
    // values of an empty column.
    enum class CaseColumns {
        All,
        Search,     // id, name, sex, class, date, place (index and name), comment file name
        Duplicates, // id, name, date with its style, comment text
        Class,      // id, class
        Tree,       // id, name, sex, class, date with its style: a tree line
    };
    // Every case with an id from 1 to LastId, in id order, as if each id were
    // loaded in turn; fn returns false to stop. False on a database error, and
    // when the task was cancelled (LastError is then kCancelledText).
    [[nodiscard]] bool ForEachCase(const std::function<bool(const TRecordData&)>& fn,
                                   CaseColumns columns = CaseColumns::All, const TaskControl* task = nullptr);
    // Every row of the case table in turn, also those a file of other
    // software may hold that ForEachCase leaves out (an id repeated, not
    // positive, not a number): after the rows with ids 1, 2, … in id order.
    // For the copies of every case (import, tidy). False on a database error.
    [[nodiscard]] bool ForEachStoredCase(const std::function<bool(const TRecordData&)>& fn,
                                         const TaskControl* task = nullptr);
    // The number of rows of the case table; -1 on a database error.
    [[nodiscard]] long long CountStoredCases();
    // Hands each case of the given ids that exists to fn once (with columns
    // other than All, a dense run of ids reads only those columns, in id order).
    [[nodiscard]] bool VisitCases(const std::vector<int>& ids, const std::function<void(const TRecordData&)>& fn,
                                  CaseColumns columns = CaseColumns::All);
    // The ids of the stored cases from the highest down to 1, each once, as
    // the database holds them now (another process may have added or
    // removed cases since this store opened); LastId is brought up to date.
    // False, with LastError, on a database error.
    [[nodiscard]] bool ReadCaseIds(std::vector<int>& ids);
    // The number of cases ReadCaseIds would give now; -1 on a database error.
    [[nodiscard]] int CountCases();
    // The cases of the given ids that exist, by id.
    [[nodiscard]] bool LoadCases(const std::vector<int>& ids, std::unordered_map<int, TRecordData>& found);

    // The generation of the store now (read inside a running batch, it
    // cannot change before the batch ends).
    StoreGeneration Generation();
    // The cases with the name, birth moment, calendar and comment file of
    // like, ids ascending: a case found again after its id may have changed.
    std::vector<int> FindCases(const TRecordData& like);

    [[nodiscard]] bool ReadClassList(std::vector<std::string>& list);
    [[nodiscard]] bool WriteClassList(const std::vector<std::string>& list);

    int LastId() const { return lastId_; }
    // True once the database file was found damaged; writes are then refused.
    bool Damaged() const { return damaged_; }
    // The reason of the last failure (of any thread's operation).
    std::string LastError() const;
    const std::filesystem::path& DatabasePath() const { return dbPath_; }
    const std::filesystem::path& AppDirPath() const { return appDir_; }
    const std::filesystem::path& CommentDir() const { return commentDir_; }

    // The comment file of a case: CommentDir/<remarkFile>.rtf, or nothing when
    // remarkFile is not a plain file name (a file written by other software
    // could name a path outside the comment folder).
    std::optional<std::filesystem::path> CommentPath(const std::string& remarkFile) const;
    // The file name of that comment file (<remarkFile>.rtf), or nothing likewise.
    static std::optional<std::string> CommentFileName(const std::string& remarkFile);
    // The first free comment file name for the case: <name>_YYYYMMDDHHMM.rtf,
    // else with _0, _1, … appended. Sets record.remarkFile and returns the path.
    std::filesystem::path NewCommentFile(TRecordData& record) const;
    // Replaces a comment file of CommentDir() by the bytes of an RTF document,
    // whole or not at all. A link at path is replaced by the file, never
    // written through (it could lead to a file of the user's elsewhere).
    bool WriteCommentRtf(const std::filesystem::path& path, std::string_view rtf);
    // The same name claimed: the file is created (holding rtf, flushed to
    // the disk) where nothing was, so that no other program can take it.
    // An empty path, with LastError, when no file can be created.
    std::filesystem::path ClaimCommentFile(TRecordData& record, const std::string& rtf);
    // Writes the comment file of every stored case that has none, from its remarkText.
    [[nodiscard]] bool RebuildCommentFiles();

    // Searches over every case; ids ascending. A search that looks in the
    // comments first brings the comment index up to date, reading every new
    // or changed comment file, and tells progress how far it got; stopped
    // through the task it finds nothing and its error is kCancelledText.
    [[nodiscard]] CaseIdScan Search(const TSearchCriteria& criteria, const TaskControl* task = nullptr,
                                    const ProgressFn& progress = {});
    [[nodiscard]] CaseIdScan FuzzySearch(const std::vector<std::string>& keywords, const TaskControl* task = nullptr,
                                         const ProgressFn& progress = {});

    // Import, export and maintenance. Progress texts go to progress, which
    // may be empty. Restore replaces the database and the comment files as a
    // whole, and either completely or not at all.
    //
    // task (may be absent) lets another thread stop the operation: a cancel
    // that comes before the operation's point of no return (import's commit,
    // export's commit, tidy's rename, restore's swap) makes it fail as if it
    // had never run, with LastError() kCancelledText; from that point on the
    // operation runs to its end.
    [[nodiscard]] int ImportDatabase(const std::filesystem::path& path, const ProgressFn& progress,
                                     TaskControl* task = nullptr);
    [[nodiscard]] int ExportDatabase(const std::filesystem::path& path, const std::vector<std::string>& classes, bool all,
                       const ProgressFn& progress, TaskControl* task = nullptr);
    [[nodiscard]] bool CheckBaseType(const std::string& value);
    [[nodiscard]] bool Backup(const std::filesystem::path& folder, const TaskControl* task = nullptr);
    [[nodiscard]] bool Restore(const std::filesystem::path& folder, TaskControl* task = nullptr,
                               const ProgressFn& progress = {});
    [[nodiscard]] bool DeleteAll();
    [[nodiscard]] int Compact(const ProgressFn& progress, TaskControl* task = nullptr);

private:
    std::filesystem::path appDir_;
    std::filesystem::path commentDir_;
    std::filesystem::path dbPath_;
    SqlDb::Mode mode_ = SqlDb::Mode::ReadWriteCreate;
    std::atomic<int> lastId_ = 0;
    std::atomic<bool> damaged_ = false;
    // The columns of case_data a file of other software lacks, as found at open.
    std::vector<std::string> missingColumns_;
    // Held by the thread of the running operation or batch.
    mutable std::recursive_mutex use_;
    using StoreUse = std::lock_guard<std::recursive_mutex>;
    StoreLock lock_; // shared with the other processes of the data folder
    SqlDb batch_;    // the connection of the running batch, if any
    int batchDepth_ = 0;
    bool batchLost_ = false; // SQLite ended the batch's transaction by itself
    bool batchWrites_ = false; // the running batch is a write transaction
    std::string lastError_;
    CommentIndex commentIndex_; // the comment texts the searches look in
    Trash trash_;               // leftovers of interrupted work, removed in the background

    // The connection of the running batch, or a standalone one opened for one operation.
    class Session;

    bool ScanCases(const char* query, const SqlParams& params, const TaskControl* task,
                   const std::function<bool(const TRecordData&)>& fn);
    void CloseBatch();
    // Closes the batch's connection and gives the store up.
    void EndBatch();
    // Notes a failed statement: LastError says what to do, and a damaged file is remembered.
    void NoteFailure(const SqlDb& db);
    // False, with the damage message, once the file is known to be damaged.
    bool Writable();
    bool ValidCoordinates(const TRecordData& record);
    // Walks the case table once at open to find a damaged file.
    bool CheckAtOpen();
    void FindMissingColumns(SqlDb& db);
    std::string MissingColumnsMessage() const;
    bool FullCheck();
    void RefreshLastId(SqlDb& db);
    bool IsOwnDatabase(const std::filesystem::path& path) const;
    // Comment files of an import or a conversion wait in StagingDir() until
    // their cases are committed, then move into CommentDir().
    std::filesystem::path StagingDir() const;
    bool SetPending(SqlDb& db, bool conversion, const std::vector<std::string>& retiredFiles = {});
    int ReadPending();
    bool ReadPendingRecord(int mark, PendingRecord& record) const;
    // Gives the database a new generation number (in its user_version, which
    // holds it whenever no work is pending). db: inside a write transaction.
    bool NewGeneration(SqlDb& db);
    // A database that never had a generation number gets one.
    void EnsureGeneration();
    int FinishPendingWork();
    // False when a staged file could not be moved into CommentDir().
    bool MoveStagedComments();
    bool MoveStagedComment(const std::filesystem::path& staged);
    // The staged file under a new free name of its case, which its rows get.
    bool MoveStagedCommentAside(const std::filesystem::path& staged);
    void RetireOldComments(const std::vector<std::string>& names);
    void RemoveStaging();
    // The first comment file name of the case free both in CommentDir() and in also.
    std::string FreeCommentName(const TRecordData& record, const std::filesystem::path& also) const;
    void AbortBatch();
    bool TableExists(const std::string& name);
    bool CreateTables();
    bool CreateCaseTable();
    bool CreateExtraTable();
    // LastId from the database: its primaryId, or the highest stored id when
    // that is higher; false, leaving LastId, when primaryId cannot be read.
    bool ReloadLastId();
    int ReadPrimaryId();
    int HighestStoredId();
    int ConvertLegacy(const ProgressFn& progress);
    bool CommentNameFree(const std::string& name) const;
    std::optional<std::filesystem::path> LegacyCommentPath(const struct TLegacyCase& old) const;
    bool CleanCase(TRecordData& record);
    bool ExecCase(const char* sql, const TRecordData& record, int id);
    // The plain text of a case's comment file (empty when there is none),
    // from the comment index as RefreshCommentIndex last brought it up to date.
    const std::string& IndexedCommentText(const TRecordData& record) const;
    // False, with kCancelledText, when the task was cancelled while it read.
    bool RefreshCommentIndex(const TaskControl* task, const ProgressFn& progress);
    bool WriteCommentFile(const std::filesystem::path& path, const std::string& text);
    // Writes a new comment file; false, touching nothing, when anything is
    // already at path (a file, a folder, a link) or it cannot be written.
    bool CreateCommentFile(const std::filesystem::path& path, const std::string& text);
    // The same with the bytes of an RTF document, flushed to the disk when sync is set.
    bool CreateRtfFile(const std::filesystem::path& path, const std::string& rtf, bool sync);
    bool RestoreInto(const std::filesystem::path& folder, const std::filesystem::path& stagedDb,
                     const std::filesystem::path& stagedComments, const std::vector<std::filesystem::path>& comments,
                     class ProgressSteps& steps, const TaskControl* task);
    bool SwapInRestored(const std::filesystem::path& stagedDb, const std::filesystem::path& stagedComments);
    void FinishInterruptedRestore();
    void ClearLeftovers();
};

} // namespace tovex
