#include "cases/MRecordBase.h"

#include "cases/RecordCodec.h"
#include "cases/SqlText.h"
#include "cases/StoreFiles.h"
#include "cases/StoreSession.h"
#include "input/Coordinates.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <system_error>

namespace tovex {

namespace fs = std::filesystem;

namespace {

std::string joinBySpace(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            text += ' ';
        text += items[i];
    }
    return text;
}

SqlParams caseParams(const TRecordData& record, int id)
{
    auto values = CaseToValues(record);
    values[0] = static_cast<long long>(id);
    return SqlParams(values.begin(), values.end());
}

const char* caseRangeQuery(MRecordBase::CaseColumns columns)
{
    switch (columns) {
    case MRecordBase::CaseColumns::Search:
        return sql::kLoadSearchColumnsRange;
    case MRecordBase::CaseColumns::Duplicates:
        return sql::kLoadDuplicateColumnsRange;
    case MRecordBase::CaseColumns::Class:
        return sql::kLoadClassColumnsRange;
    case MRecordBase::CaseColumns::Tree:
        return sql::kLoadTreeColumnsRange;
    case MRecordBase::CaseColumns::All:
        break;
    }
    return sql::kLoadCaseRange;
}

} // namespace

MRecordBase::MRecordBase(fs::path appDir)
    : appDir_(std::move(appDir)), commentDir_(appDir_ / "Tovex_f"), trash_(appDir_ / "Tovex_f.trash")
{
}

MRecordBase::~MRecordBase()
{
    const StoreUse use(use_);
    CloseBatch();
}

bool MRecordBase::IsOwnDatabase(const fs::path& path) const
{
    return path.lexically_normal() == (appDir_ / "dat" / "Tovex.db").lexically_normal();
}

int MRecordBase::Open(const fs::path& path, bool convert, const ProgressFn& progress)
{
    const StoreUse use(use_);
    CloseBatch();
    dbPath_ = path;
    mode_ = SqlDb::Mode::ReadWriteCreate;
    damaged_ = false;
    lastId_ = 0; // a new file's extra row starts at 0: its first case gets id 1
    lock_.setFile(IsOwnDatabase(path) ? path.parent_path() / "Tovex.lock" : fs::path());
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        lastError_ = "案例数据库 " + path.string() + " 不是普通文件，无法打开！";
        return -1;
    }
    if (convert && fs::exists(withSuffix(commentDir_, ".old"), ec)) {
        StoreLockHold hold(lock_, StoreLock::Kind::Exclusive, StoreLock::kExclusiveWaitMs);
        if (!hold.held()) {
            lastError_ = lock_.FailureMessage();
            return -1;
        }
        FinishInterruptedRestore();
    }
    if (convert)
        ClearLeftovers();
    bool ok = true;
    if (fs::exists(path, ec)) {
        if (!TableExists("case_data") || !TableExists("case_extra"))
            CreateTables(); // an existing file opens even when this fails
    } else {
        SqlDb db;
        if (!db.open(path, mode_)) {
            lastError_ = "无法创建或者打开数据库！";
            return -1;
        }
        db.close();
        ok = CreateTables();
    }
    if (!ok || !ReloadLastId() || !CheckAtOpen()) {
        if (convert && fs::exists(fs::symlink_status(appDir_ / "dat" / "Tovex.dat", ec)))
            lastError_ += "\n旧版案例文件已经保留，没有转换任何案例。";
        return -1;
    }
    if (convert) {
        if (FinishPendingWork() == -1)
            return -1;
        EnsureGeneration();
        return ConvertLegacy(progress);
    }
    return 0;
}

// Creates the missing tables in one write transaction, so that processes
// opening a new database at the same moment never see it half made.
bool MRecordBase::CreateTables()
{
    const int lastIdBefore = lastId_; // a new extra row records the store's own LastId
    if (!Connect())
        return false;
    lastId_ = lastIdBefore;
    bool ok = TableExists("case_data") || CreateCaseTable();
    ok = ok && (TableExists("case_extra") || CreateExtraTable());
    // A new store starts with a generation of its own: a store deleted and
    // made again is never taken for the one before.
    ok = ok && NewGeneration(batch_);
    if (!ok) {
        const std::string why = lastError_;
        AbortBatch();
        lastError_ = why;
        return false;
    }
    return Disconnect();
}

bool MRecordBase::CheckAtOpen()
{
    Session s(*this);
    long long rows = 0;
    if (!s.ok())
        return false;
    if (!s.db().countRows("case_data", rows)) {
        NoteFailure(s.db());
        return false;
    }
    FindMissingColumns(s.db());
    return true;
}

// A case table written by other software may lack columns: the statements
// that name them fail, and their failure then says which columns they are.
void MRecordBase::FindMissingColumns(SqlDb& db)
{
    missingColumns_.clear();
    TContentValues rows;
    if (!db.query(sql::kCaseTableColumns, {}, rows) || rows.empty())
        return;
    for (const char* column : kCaseColumns) {
        const bool present = std::any_of(rows.begin(), rows.end(), [&](const TMapValue& row) {
            auto it = row.find("name");
            return it != row.end() && it->second == column;
        });
        if (!present)
            missingColumns_.emplace_back(column);
    }
}

std::string MRecordBase::MissingColumnsMessage() const
{
    std::string names;
    for (const auto& column : missingColumns_)
        names += (names.empty() ? "" : "、") + column;
    return "案例数据库的 case_data 表缺少这些列：" + names + "。它不是本软件的案例数据库，或者由其他软件写成。";
}

void MRecordBase::NoteFailure(const SqlDb& db)
{
    lastError_ = db.refusedBySchema() && !missingColumns_.empty() ? MissingColumnsMessage() : db.explain();
    if (db.damaged())
        damaged_ = true;
    // A full disk or a disk error may make SQLite roll the batch back by
    // itself; what the batch did so far is gone, and anything more would be
    // committed statement by statement. The batch can only fail now.
    if (&db == &batch_ && batchWrites_ && batch_.isOpen() && !batch_.inTransaction())
        batchLost_ = true;
}

// A case is stored only with a place that can exist.
bool MRecordBase::ValidCoordinates(const TRecordData& record)
{
    if (!IsValidLongitude(record.longitude))
        lastError_ = kLongitudeRangeMessage;
    else if (!IsValidLatitude(record.latitude))
        lastError_ = kLatitudeRangeMessage;
    else
        return true;
    return false;
}

bool MRecordBase::Writable()
{
    if (damaged_)
        lastError_ = SqlDb::DamagedMessage();
    else if (lock_.unusable())
        lastError_ = StoreLock::UnusableMessage();
    return !damaged_ && !lock_.unusable();
}

// The next id comes from the database itself, read inside the write
// transaction: another process may have added cases since this store opened.
void MRecordBase::RefreshLastId(SqlDb& db)
{
    TContentValues rows;
    int stored = lastId_;
    if (db.query(sql::kSelectPrimaryId, {}, rows) && !rows.empty())
        if (auto it = rows[0].find("primaryId"); it != rows[0].end())
            stored = std::max(stored, TextToInt(it->second, 0));
    if (db.query(sql::kSelectMaxId, {}, rows) && !rows.empty() && !rows[0].empty())
        stored = std::max(stored, TextToInt(rows[0].begin()->second, 0));
    lastId_ = stored;
}

bool MRecordBase::OpenReadOnly(const fs::path& path)
{
    const StoreUse use(use_);
    CloseBatch();
    dbPath_ = path;
    mode_ = SqlDb::Mode::ReadOnly;
    return ReloadLastId();
}

// Ends a running batch whatever its depth, keeping what it did.
void MRecordBase::CloseBatch()
{
    batchDepth_ = std::min(batchDepth_, 1);
    // Called when the store is reopened or destroyed: a commit that fails
    // here leaves its reason in LastError and the database as it was.
    static_cast<void>(Disconnect());
}

// Ends a running batch whatever its depth, undoing what it did.
void MRecordBase::AbortBatch()
{
    if (batchDepth_ == 0)
        return;
    batch_.exec(sql::kRollback);
    EndBatch();
}

// The outermost Connect keeps the store's use for its thread until the
// matching Disconnect: another thread's operation waits for the batch.
bool MRecordBase::Connect(BatchKind kind)
{
    std::unique_lock<std::recursive_mutex> use(use_);
    const bool write = kind == BatchKind::Write && mode_ == SqlDb::Mode::ReadWriteCreate;
    if (batchDepth_ > 0) {
        // A write batch inside a read batch: the read transaction becomes a
        // write transaction at its first write; new ids count from the
        // database as it is now.
        if (write && !batchWrites_) {
            batchWrites_ = true;
            RefreshLastId(batch_);
        }
        ++batchDepth_;
        return true;
    }
    if (!lock_.acquire(StoreLock::Kind::Shared, StoreLock::kSharedWaitMs)) {
        lastError_ = lock_.FailureMessage();
        return false;
    }
    // A read batch is a deferred transaction: it sees one state of the
    // database and takes no write lock, so that writers of other processes
    // may start meanwhile (their commit waits for the reads to end).
    if (!batch_.open(dbPath_, mode_) || !batch_.exec(write ? sql::kBeginWrite : sql::kBegin)) {
        NoteFailure(batch_);
        batch_.close();
        lock_.release();
        return false;
    }
    batchWrites_ = write;
    if (write)
        RefreshLastId(batch_);
    batchDepth_ = 1;
    batchLost_ = false;
    use.release();
    return true;
}

bool MRecordBase::Disconnect()
{
    const StoreUse use(use_);
    if (batchDepth_ == 0 || --batchDepth_ > 0)
        return true;
    bool ok = !batchLost_ && batch_.exec(sql::kCommit);
    if (batchLost_)
        lastError_ = kBatchLostText;
    else if (!ok) {
        NoteFailure(batch_);
        batch_.exec(sql::kRollback);
    }
    EndBatch();
    return ok;
}

void MRecordBase::EndBatch()
{
    batch_.close();
    batchWrites_ = false;
    batchDepth_ = 0;
    lock_.release();
    use_.unlock(); // the use the outermost Connect kept
}

std::string MRecordBase::LastError() const
{
    const StoreUse use(use_);
    return lastError_;
}

bool MRecordBase::TableExists(const std::string& name)
{
    Session s(*this);
    TContentValues rows;
    if (!s.ok() || !s.db().query(sql::kTableExists, {name}, rows)) {
        if (s.ok())
            NoteFailure(s.db());
        return false;
    }
    return !rows.empty() && !rows[0].empty();
}

bool MRecordBase::CreateCaseTable()
{
    Session s(*this);
    if (!s.ok() || !s.db().exec(sql::kCreateCaseData)) {
        lastError_ = "无法创建数据主表！";
        return false;
    }
    return true;
}

bool MRecordBase::CreateExtraTable()
{
    Session s(*this);
    if (!s.ok() || !s.db().exec(sql::kCreateCaseExtra)) {
        lastError_ = "无法创建额外表！";
        return false;
    }
    if (!s.db().exec(sql::kInsertExtra, {static_cast<long long>(lastId_), joinBySpace(DefaultClasses()),
                                         std::string(kBaseType)})) {
        lastError_ = "无法往额外表写入数据！";
        return false;
    }
    return true;
}

bool MRecordBase::ReloadLastId()
{
    const int id = ReadPrimaryId();
    if (id == -1)
        return false;
    lastId_ = std::max(id, HighestStoredId());
    return true;
}

int MRecordBase::ReadPrimaryId()
{
    Session s(*this);
    TContentValues rows;
    if (!s.ok())
        return -1;
    if (!s.db().query(sql::kSelectPrimaryId, {}, rows)) {
        NoteFailure(s.db());
        return -1;
    }
    int id = -1;
    if (!rows.empty())
        if (auto it = rows[0].find("primaryId"); it != rows[0].end()) {
            id = TextToInt(it->second, -1);
            // An id beyond the 32-bit range (a file of other software) opens
            // as the last id there is: cases can be read, and a new one is
            // refused with the advice to tidy, which renumbers them all.
            if (id == -1 && std::strtoll(it->second.c_str(), nullptr, 10) > INT_MAX)
                id = INT_MAX;
        }
    if (id == -1) {
        lastError_ = "无法读取额外表的主键id！";
        return -1;
    }
    return id;
}

// The highest id stored in case_data (0 for none). A primaryId left behind the
// stored ids (an interrupted update, a case_extra created afresh) would make
// every later insert collide with a stored case; the store never hands out an
// id at or below this value.
int MRecordBase::HighestStoredId()
{
    Session s(*this);
    TContentValues rows;
    if (!s.ok() || !s.db().query(sql::kSelectMaxId, {}, rows) || rows.empty() || rows[0].empty())
        return 0;
    return std::max(0, TextToInt(rows[0].begin()->second, 0));
}

// Runs one statement about a case; on failure LastError is the given text
// followed by what went wrong.
bool MRecordBase::ExecCase(const char* statement, const TRecordData& record, int id)
{
    Session s(*this);
    if (s.ok() && s.db().exec(statement, caseParams(record, id)))
        return true;
    if (s.ok())
        NoteFailure(s.db());
    return false;
}

int MRecordBase::InsertCase(TRecordData& record)
{
    const StoreUse use(use_);
    auto fail = [this](const char* what) {
        lastError_ = std::string(what) + "\n" + lastError_;
        return -1;
    };
    if (!Writable())
        return -1;
    if (!ValidCoordinates(record))
        return fail("无法保存案例！");
    Session s(*this);
    if (!s.ok())
        return fail("无法保存案例！");
    WriteTransaction t(s.db(), s.standalone());
    if (!t.ok()) {
        NoteFailure(s.db());
        return fail("无法保存案例！");
    }
    if (s.standalone())
        RefreshLastId(s.db());
    if (lastId_ >= INT_MAX) {
        lastError_ = "案例编号已经用完，请先整理数据。";
        return fail("无法保存案例！");
    }
    const int id = lastId_ + 1;
    if (!s.db().exec(sql::kInsertCase, caseParams(record, id))) {
        NoteFailure(s.db());
        return fail("无法保存案例！");
    }
    if (!s.db().exec(sql::kUpdatePrimaryId, {static_cast<long long>(id)})) {
        NoteFailure(s.db());
        if (s.standalone())
            return fail("无法更新主键id！"); // rolled back: nothing was stored
        lastId_ = id;
        record.id = id;
        return fail("无法更新主键id！");
    }
    if (!t.commit()) {
        NoteFailure(s.db());
        return fail("无法保存案例！");
    }
    lastId_ = id;
    record.id = id;
    return id;
}

bool MRecordBase::UpdateCase(int id, const TRecordData& record)
{
    const StoreUse use(use_);
    if (!Writable())
        return false;
    if (!ValidCoordinates(record)) {
        lastError_ = "无法修改案例！\n" + lastError_;
        return false;
    }
    if (!ExecCase(sql::kUpdateCase, record, id)) {
        lastError_ = "无法修改案例！\n" + lastError_;
        return false;
    }
    return true;
}

bool MRecordBase::DeleteCase(int id)
{
    const StoreUse use(use_);
    if (!Writable())
        return false;
    Session s(*this);
    if (!s.ok() || !s.db().exec(sql::kDeleteCase, {static_cast<long long>(id)})) {
        if (s.ok())
            NoteFailure(s.db());
        lastError_ = "无法删除案例！\n" + lastError_;
        return false;
    }
    return true;
}

bool MRecordBase::LoadCase(int id, TRecordData& record)
{
    const StoreUse use(use_);
    Session s(*this);
    TContentValues rows;
    if (!s.ok())
        return false;
    // Read without its missing columns, the case would show made-up values.
    if (!missingColumns_.empty()) {
        lastError_ = MissingColumnsMessage();
        return false;
    }
    if (!s.db().query(sql::kLoadCase, {static_cast<long long>(id)}, rows)) {
        NoteFailure(s.db());
        return false;
    }
    lastError_.clear();
    if (rows.empty())
        return false;
    record = ValuesToCase(rows[0]);
    return true;
}

bool MRecordBase::ForEachCase(const std::function<bool(const TRecordData&)>& fn, CaseColumns columns,
                              const TaskControl* task)
{
    bool first = true;
    int previous = 0;
    return ScanCases(caseRangeQuery(columns), {1LL, static_cast<long long>(lastId_)}, task,
                     [&](const TRecordData& record) {
                         // A file of other software may repeat an id; loading by id finds the first row only.
                         if (!first && record.id == previous)
                             return true;
                         first = false;
                         previous = record.id;
                         return fn(record);
                     });
}

bool MRecordBase::ForEachStoredCase(const std::function<bool(const TRecordData&)>& fn, const TaskControl* task)
{
    bool stopped = false;
    const auto each = [&](const TRecordData& record) {
        stopped = !fn(record);
        return !stopped;
    };
    return ScanCases(sql::kLoadPositiveIdRows, {}, task, each) &&
           (stopped || ScanCases(sql::kLoadOtherIdRows, {}, task, each));
}

// Hands the cases of a query to fn one by one until it returns false; false
// on a database error or when the task was cancelled.
bool MRecordBase::ScanCases(const char* query, const SqlParams& params, const TaskControl* task,
                            const std::function<bool(const TRecordData&)>& fn)
{
    const StoreUse use(use_);
    Session s(*this);
    if (!s.ok())
        return false;
    bool cancelled = false;
    CaseRowReader reader;
    const bool ok = s.db().forEachRowTexts(query, params, [&](const TRowTexts& row) {
        if (Cancelled(task)) {
            cancelled = true;
            return false;
        }
        return fn(reader.Read(row));
    });
    if (cancelled) {
        lastError_ = kCancelledText;
        return false;
    }
    if (!ok)
        NoteFailure(s.db());
    return ok;
}

long long MRecordBase::CountStoredCases()
{
    Session s(*this);
    long long rows = 0;
    if (!s.ok())
        return -1;
    if (!s.db().countRows("case_data", rows)) {
        NoteFailure(s.db());
        return -1;
    }
    return rows;
}

bool MRecordBase::VisitCases(const std::vector<int>& ids, const std::function<void(const TRecordData&)>& fn,
                             CaseColumns columns)
{
    const StoreUse use(use_);
    if (ids.empty())
        return true;
    Session s(*this);
    if (!s.ok())
        return false;
    std::vector<int> unique(ids);
    std::sort(unique.begin(), unique.end());
    unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
    const long long lo = unique.front();
    const long long hi = unique.back();
    // A file of other software may repeat an id; loading by id finds the
    // first row only.
    int previous = 0;
    CaseRowReader reader;
    auto visitRow = [&](const TRowTexts& row) {
        TRecordData record = reader.Read(row);
        if (record.id != previous && std::binary_search(unique.begin(), unique.end(), record.id))
            fn(record);
        previous = record.id;
        return true;
    };
    bool ok = true;
    if (static_cast<long long>(unique.size()) * 4 >= hi - lo + 1) {
        // Dense ids: one ordered pass over their range.
        ok = s.db().forEachRowTexts(caseRangeQuery(columns), {lo, hi}, visitRow);
    } else {
        // Ids far apart: each one's own range, through one prepared statement.
        for (int id : unique) {
            if (!(ok = s.db().forEachRowTexts(caseRangeQuery(columns), {static_cast<long long>(id), static_cast<long long>(id)}, visitRow)))
                break;
        }
    }
    if (!ok)
        NoteFailure(s.db());
    return ok;
}

bool MRecordBase::ReadCaseIds(std::vector<int>& ids)
{
    const StoreUse use(use_);
    ids.clear();
    Session s(*this);
    if (!s.ok())
        return false;
    const bool ok = s.db().forEachRowTexts(sql::kSelectCaseIdsDescending, {}, [&ids](const TRowTexts& row) {
        const int id = TextToInt(row.texts[0], 0);
        if (id >= 1 && (ids.empty() || id != ids.back()))
            ids.push_back(id);
        return true;
    });
    if (!ok) {
        NoteFailure(s.db());
        ids.clear();
        return false;
    }
    if (!ids.empty())
        lastId_ = std::max(lastId_.load(), ids.front());
    return true;
}

int MRecordBase::CountCases()
{
    const StoreUse use(use_);
    Session s(*this);
    TContentValues rows;
    if (!s.ok())
        return -1;
    if (!s.db().query(sql::kCountListableCases, {}, rows) || rows.empty() || rows[0].empty()) {
        NoteFailure(s.db());
        return -1;
    }
    return TextToInt(rows[0].begin()->second, -1);
}

bool MRecordBase::LoadCases(const std::vector<int>& ids, std::unordered_map<int, TRecordData>& found)
{
    const StoreUse use(use_);
    found.clear();
    return VisitCases(ids, [&found](const TRecordData& record) { found.try_emplace(record.id, record); });
}

bool MRecordBase::ReadClassList(std::vector<std::string>& list)
{
    const StoreUse use(use_);
    Session s(*this);
    TContentValues rows;
    if (!s.ok())
        return false;
    if (!s.db().query(sql::kSelectClassList, {}, rows)) {
        NoteFailure(s.db());
        return false;
    }
    if (rows.empty())
        return false;
    auto it = rows[0].find("className");
    list = SplitBySpace(it == rows[0].end() ? std::string() : it->second);
    return true;
}

bool MRecordBase::WriteClassList(const std::vector<std::string>& list)
{
    const StoreUse use(use_);
    if (!Writable())
        return false;
    Session s(*this);
    if (!s.ok() || !s.db().exec(sql::kUpdateClassList, {WithoutApostrophes(joinBySpace(list))})) {
        if (s.ok())
            NoteFailure(s.db());
        lastError_ = "无法更新案例类别！\n" + lastError_;
        return false;
    }
    return true;
}

bool MRecordBase::CheckBaseType(const std::string& value)
{
    const StoreUse use(use_);
    Session s(*this);
    TContentValues rows;
    if (!s.ok())
        return false;
    if (!s.db().query(sql::kSelectBaseType, {}, rows)) {
        NoteFailure(s.db());
        return false;
    }
    if (rows.empty())
        return false;
    auto it = rows[0].find("baseType");
    return it != rows[0].end() && it->second == value;
}

} // namespace tovex
