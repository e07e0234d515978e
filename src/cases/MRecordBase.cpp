#include "cases/MRecordBase.h"

#include "cases/RecordCodec.h"
#include "cases/SqlText.h"

#include <algorithm>
#include <climits>
#include <system_error>
#include <unordered_set>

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
    case MRecordBase::CaseColumns::All:
        break;
    }
    return sql::kLoadCaseRange;
}

} // namespace

// The batch connection while a batch runs; otherwise a connection of its own,
// opened for one operation and closed when the operation ends.
class MRecordBase::Session {
public:
    explicit Session(MRecordBase& store)
    {
        if (store.batch_.isOpen())
            db_ = &store.batch_;
        else if (own_.open(store.dbPath_, store.mode_))
            db_ = &own_;
        else
            store.lastError_ = own_.error();
    }
    bool ok() const { return db_ != nullptr; }
    SqlDb& db() { return *db_; }

private:
    SqlDb own_;
    SqlDb* db_ = nullptr;
};

MRecordBase::MRecordBase(fs::path appDir)
    : appDir_(std::move(appDir)), commentDir_(appDir_ / "Tovex_f")
{
}

MRecordBase::~MRecordBase()
{
    CloseBatch();
}

int MRecordBase::Open(const fs::path& path, bool convert)
{
    CloseBatch();
    dbPath_ = path;
    mode_ = SqlDb::Mode::ReadWriteCreate;
    if (convert)
        FinishInterruptedRestore();
    bool ok = true;
    std::error_code ec;
    if (fs::exists(path, ec)) {
        if (!TableExists("case_data"))
            CreateCaseTable();
        if (!TableExists("case_extra"))
            CreateExtraTable();
    } else {
        SqlDb db;
        if (!db.open(path, mode_)) {
            lastError_ = "无法创建或者打开数据库！";
            return -1;
        }
        db.close();
        ok = CreateCaseTable() && CreateExtraTable();
    }
    if (ok) {
        int id = ReadPrimaryId();
        ok = id != -1;
        if (ok)
            lastId_ = std::max(id, HighestStoredId());
    }
    if (ok && convert)
        return ConvertLegacy();
    return ok ? 0 : -1;
}

bool MRecordBase::OpenReadOnly(const fs::path& path)
{
    CloseBatch();
    dbPath_ = path;
    mode_ = SqlDb::Mode::ReadOnly;
    int id = ReadPrimaryId();
    if (id == -1)
        return false;
    lastId_ = std::max(id, HighestStoredId());
    return true;
}

// Ends a running batch whatever its depth, keeping what it did.
void MRecordBase::CloseBatch()
{
    batchDepth_ = std::min(batchDepth_, 1);
    Disconnect();
}

// Ends a running batch whatever its depth, undoing what it did.
void MRecordBase::AbortBatch()
{
    if (batch_.isOpen())
        batch_.exec(sql::kRollback);
    batch_.close();
    batchDepth_ = 0;
}

bool MRecordBase::Connect()
{
    if (batchDepth_ > 0) {
        ++batchDepth_;
        return true;
    }
    if (!batch_.open(dbPath_, mode_) || !batch_.exec(sql::kBegin)) {
        lastError_ = batch_.error();
        batch_.close();
        return false;
    }
    batchDepth_ = 1;
    return true;
}

bool MRecordBase::Disconnect()
{
    if (batchDepth_ == 0 || --batchDepth_ > 0)
        return true;
    bool ok = batch_.exec(sql::kCommit);
    if (!ok) {
        lastError_ = batch_.error();
        batch_.exec(sql::kRollback);
    }
    batch_.close();
    return ok;
}

bool MRecordBase::TableExists(const std::string& name)
{
    Session s(*this);
    TContentValues rows;
    if (!s.ok() || !s.db().query(sql::kTableExists, {name}, rows)) {
        if (s.ok())
            lastError_ = s.db().error();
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

int MRecordBase::ReadPrimaryId()
{
    Session s(*this);
    TContentValues rows;
    if (!s.ok())
        return -1;
    if (!s.db().query(sql::kSelectPrimaryId, {}, rows)) {
        lastError_ = s.db().error();
        return -1;
    }
    int id = -1;
    if (!rows.empty())
        if (auto it = rows[0].find("primaryId"); it != rows[0].end())
            id = TextToInt(it->second, -1);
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

bool MRecordBase::ExecCase(const char* statement, const TRecordData& record, int id)
{
    Session s(*this);
    return s.ok() && s.db().exec(statement, caseParams(record, id));
}

int MRecordBase::InsertCase(TRecordData& record)
{
    Session s(*this);
    if (!s.ok() || lastId_ >= INT_MAX) {
        lastError_ = "无法保存案例！";
        return -1;
    }
    record.id = lastId_ + 1;
    if (!s.db().exec(sql::kInsertCase, caseParams(record, record.id))) {
        lastError_ = "无法保存案例！";
        return -1;
    }
    lastId_ = record.id;
    if (!s.db().exec(sql::kUpdatePrimaryId, {static_cast<long long>(lastId_)})) {
        lastError_ = "无法更新主键id！";
        return -1;
    }
    return record.id;
}

bool MRecordBase::UpdateCase(int id, const TRecordData& record)
{
    if (!ExecCase(sql::kUpdateCase, record, id)) {
        lastError_ = "无法修改案例！";
        return false;
    }
    return true;
}

bool MRecordBase::DeleteCase(int id)
{
    Session s(*this);
    if (!s.ok() || !s.db().exec(sql::kDeleteCase, {static_cast<long long>(id)})) {
        lastError_ = "无法删除案例！";
        return false;
    }
    return true;
}

bool MRecordBase::LoadCase(int id, TRecordData& record)
{
    Session s(*this);
    TContentValues rows;
    if (!s.ok())
        return false;
    if (!s.db().query(sql::kLoadCase, {static_cast<long long>(id)}, rows)) {
        lastError_ = s.db().error();
        return false;
    }
    if (rows.empty())
        return false;
    record = ValuesToCase(rows[0]);
    return true;
}

bool MRecordBase::ForEachCase(const std::function<bool(const TRecordData&)>& fn, CaseColumns columns)
{
    Session s(*this);
    if (!s.ok())
        return false;
    bool first = true;
    int previous = 0;
    bool cancelled = false;
    bool ok = s.db().forEachRowTexts(caseRangeQuery(columns), {1LL, static_cast<long long>(lastId_)},
                                     [&](const TRowTexts& row) {
                                    if (CancelRequested()) {
                                        cancelled = true;
                                        return false;
                                    }
                                    TRecordData record = TextsToCase(row);
                                    // A file of other software may repeat an id; loading by id
                                    // finds the first row only.
                                    if (!first && record.id == previous)
                                        return true;
                                    first = false;
                                    previous = record.id;
                                    return fn(record);
                                });
    if (cancelled) {
        lastError_ = kCancelledText;
        return false;
    }
    if (!ok)
        lastError_ = s.db().error();
    return ok;
}

bool MRecordBase::LoadCases(const std::vector<int>& ids, std::unordered_map<int, TRecordData>& found)
{
    found.clear();
    if (ids.empty())
        return true;
    Session s(*this);
    if (!s.ok())
        return false;
    auto [lo, hi] = std::minmax_element(ids.begin(), ids.end());
    long long span = static_cast<long long>(*hi) - *lo + 1;
    bool ok;
    if (static_cast<long long>(ids.size()) * 4 >= span) {
        // Dense ids: one ordered pass over their range.
        std::unordered_set<int> wanted(ids.begin(), ids.end());
        ok = s.db().forEachRow(sql::kLoadCaseRange, {static_cast<long long>(*lo), static_cast<long long>(*hi)},
                               [&](const TMapValue& row) {
                                   TRecordData record = ValuesToCase(row);
                                   if (wanted.count(record.id))
                                       found.try_emplace(record.id, std::move(record));
                                   return true;
                               });
    } else {
        TContentValues rows;
        ok = true;
        for (int id : ids) {
            if (found.count(id))
                continue;
            if (!(ok = s.db().query(sql::kLoadCase, {static_cast<long long>(id)}, rows)))
                break;
            if (!rows.empty())
                found.try_emplace(id, ValuesToCase(rows[0]));
        }
    }
    if (!ok)
        lastError_ = s.db().error();
    return ok;
}

bool MRecordBase::ReadClassList(std::vector<std::string>& list)
{
    Session s(*this);
    TContentValues rows;
    if (!s.ok())
        return false;
    if (!s.db().query(sql::kSelectClassList, {}, rows)) {
        lastError_ = s.db().error();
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
    Session s(*this);
    if (!s.ok() || !s.db().exec(sql::kUpdateClassList, {WithoutApostrophes(joinBySpace(list))})) {
        lastError_ = "无法更新案例类别！";
        return false;
    }
    return true;
}

bool MRecordBase::CheckBaseType(const std::string& value)
{
    Session s(*this);
    TContentValues rows;
    if (!s.ok())
        return false;
    if (!s.db().query(sql::kSelectBaseType, {}, rows)) {
        lastError_ = s.db().error();
        return false;
    }
    if (rows.empty())
        return false;
    auto it = rows[0].find("baseType");
    return it != rows[0].end() && it->second == value;
}

} // namespace tovex
