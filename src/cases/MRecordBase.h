#pragma once
#include "cases/CaseSearch.h"
#include "cases/CommentIndex.h"
#include "cases/RecordData.h"
#include "cases/SqlDb.h"
#include "cases/StoreLock.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tovex {

// The reason given when a long operation was stopped by the user.
inline constexpr const char* kCancelledText = "操作已取消，案例数据没有改变。";

// Receives the progress text of a long operation ("导入进度：40％"); the
// window shows it in place of the comment pane's text.
using ProgressFn = std::function<void(const std::string& text)>;

// The plain text of a comment file (an RTF document); false, with empty
// text, when the file is missing or unreadable.
bool ReadCommentText(const std::filesystem::path& path, std::string& text);

// The case store: the one object through which the program reads and writes
// the case database (dat/Tovex.db) and the comment files (Tovex_f/*.rtf).
// Failures are results (false, -1 or 0) with the reason in LastError().
//
// Operations either run standalone (open the database, work, close it) or,
// between Connect() and Disconnect(), inside one batch on one connection.
// A batch is one transaction: bulk work is fast, and a batch cut short by a
// crash leaves the database as it was before the batch.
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
    int Open(const std::filesystem::path& path, bool convert, const ProgressFn& progress = {});
    // Opens a database that must not be changed (a file to import) for reading.
    bool OpenReadOnly(const std::filesystem::path& path);

    // Starts a batch. Batches nest: only the outermost Disconnect ends it.
    bool Connect();
    // Ends the batch; false (with LastError) when its changes could not be committed.
    bool Disconnect();

    // Stores a new case with the next free id (set in record); the new id, or
    // -1. The id is read inside the write transaction, so processes adding
    // cases at the same time never collide.
    int InsertCase(TRecordData& record);
    // Stores a new case with a new comment file holding comment: the file
    // name (set in record.remarkFile) is claimed and the id taken in one
    // write transaction. The new id, or -1 with neither row nor file left.
    int InsertCaseWithComment(TRecordData& record, const std::string& comment);
    // Rewrites the row of id with record (record.id is ignored). An id that
    // matches no row is not a failure.
    bool UpdateCase(int id, const TRecordData& record);
    bool DeleteCase(int id);
    // True when a case with this id was read.
    bool LoadCase(int id, TRecordData& record);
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
    // loaded in turn; fn returns false to stop. False on a database error.
    bool ForEachCase(const std::function<bool(const TRecordData&)>& fn, CaseColumns columns = CaseColumns::All);
    // Hands each case of the given ids that exists to fn once (with columns
    // other than All, a dense run of ids reads only those columns, in id order).
    bool VisitCases(const std::vector<int>& ids, const std::function<void(const TRecordData&)>& fn,
                    CaseColumns columns = CaseColumns::All);
    // The ids of the stored cases from the highest down to 1, each once, as
    // the database holds them now (another process may have added or
    // removed cases since this store opened); LastId is brought up to date.
    // False, with LastError, on a database error.
    bool ReadCaseIds(std::vector<int>& ids);
    // The number of cases ReadCaseIds would give now; -1 on a database error.
    int CountCases();
    // The cases of the given ids that exist, by id.
    bool LoadCases(const std::vector<int>& ids, std::unordered_map<int, TRecordData>& found);

    bool ReadClassList(std::vector<std::string>& list);
    bool WriteClassList(const std::vector<std::string>& list);

    int LastId() const { return lastId_; }
    // True once the database file was found damaged; writes are then refused.
    bool Damaged() const { return damaged_; }
    const std::string& LastError() const { return lastError_; }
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
    // Writes the comment file of every stored case that has none, from its remarkText.
    bool RebuildCommentFiles();

    // Searches over every case; ids ascending. A search that looks in the
    // comments first brings the comment index up to date, reading every new
    // or changed comment file, and tells progress how far it got; stopped
    // through the cancel flag it finds nothing (LastError is kCancelledText).
    std::vector<int> Search(const TSearchCriteria& criteria, const ProgressFn& progress = {});
    std::vector<int> FuzzySearch(const std::vector<std::string>& keywords, const ProgressFn& progress = {});

    // Import, export and maintenance. Progress texts go to progress, which
    // may be empty. Restore replaces the database and the comment files as a
    // whole, and either completely or not at all.
    int ImportDatabase(const std::filesystem::path& path, const ProgressFn& progress);
    int ExportDatabase(const std::filesystem::path& path, const std::vector<std::string>& classes, bool all,
                       const ProgressFn& progress);
    bool CheckBaseType(const std::string& value);
    bool Backup(const std::filesystem::path& folder);
    bool Restore(const std::filesystem::path& folder);
    bool DeleteAll();
    int Compact(const ProgressFn& progress);

    // Lets another thread stop a long operation (the searches, import,
    // export, tidy, restore): once *flag is set the case loop ends early, the
    // operation fails as if it had never run and LastError() is kCancelledText.
    // nullptr (the default) turns this off.
    void SetCancelFlag(const std::atomic<bool>* flag) { cancel_ = flag; }
    bool CancelRequested() const { return cancel_ && cancel_->load(); }

private:
    std::filesystem::path appDir_;
    std::filesystem::path commentDir_;
    std::filesystem::path dbPath_;
    SqlDb::Mode mode_ = SqlDb::Mode::ReadWriteCreate;
    int lastId_ = 0;
    bool damaged_ = false;
    StoreLock lock_; // shared with the other processes of the data folder
    SqlDb batch_;    // the connection of the running batch, if any
    int batchDepth_ = 0;
    std::string lastError_;
    const std::atomic<bool>* cancel_ = nullptr;
    CommentIndex commentIndex_; // the comment texts the searches look in

    // The connection of the running batch, or a standalone one opened for one operation.
    class Session;

    void CloseBatch();
    // Notes a failed statement: LastError says what to do, and a damaged file is remembered.
    void NoteFailure(const SqlDb& db);
    // False, with the damage message, once the file is known to be damaged.
    bool Writable();
    bool ValidCoordinates(const TRecordData& record);
    // Walks the case table once at open to find a damaged file.
    bool CheckAtOpen();
    bool FullCheck();
    void RefreshLastId(SqlDb& db);
    bool IsOwnDatabase(const std::filesystem::path& path) const;
    // Comment files of an import or a conversion wait in StagingDir() until
    // their cases are committed, then move into CommentDir().
    std::filesystem::path StagingDir() const;
    bool SetPending(SqlDb& db, bool conversion);
    int ReadPending();
    int FinishPendingWork();
    void MoveStagedComments();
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
    // False, with kCancelledText, when the cancel flag stopped it.
    bool RefreshCommentIndex(const ProgressFn& progress);
    bool WriteCommentFile(const std::filesystem::path& path, const std::string& text);
    // Writes a new comment file; false, touching nothing, when anything is
    // already at path (a file, a folder, a link) or it cannot be written.
    bool CreateCommentFile(const std::filesystem::path& path, const std::string& text);
    bool RestoreInto(const std::filesystem::path& folder, const std::filesystem::path& stagedDb,
                     const std::filesystem::path& stagedComments);
    bool SwapInRestored(const std::filesystem::path& stagedDb, const std::filesystem::path& stagedComments);
    void FinishInterruptedRestore();
};

} // namespace tovex
