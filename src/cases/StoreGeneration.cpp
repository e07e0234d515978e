// The generation of a case store: what tells a program holding case ids
// that another one has renumbered, replaced or emptied the store since.
#include "cases/MRecordBase.h"

#include "cases/RecordCodec.h"
#include "cases/SqlText.h"
#include "cases/StoreSession.h"

#include <random>
#include <sys/stat.h>

namespace tovex {

namespace {

// Generation numbers lie below the pending-work marks of user_version, so
// that neither is ever taken for the other.
constexpr long long kGenerationLimit = 0x40000000;

long long readUserVersion(SqlDb& db)
{
    TContentValues rows;
    if (!db.query(sql::kReadPending, {}, rows) || rows.empty() || rows[0].empty())
        return -1;
    return TextToInt(rows[0].begin()->second, -1);
}

bool sameCase(const TRecordData& a, const TRecordData& b)
{
    return a.name == b.name && a.date.year == b.date.year && a.date.month == b.date.month &&
           a.date.day == b.date.day && a.date.hour == b.date.hour && a.date.minute == b.date.minute &&
           (a.lunar != 0) == (b.lunar != 0) && (a.leap != 0) == (b.leap != 0) && a.remarkFile == b.remarkFile;
}

} // namespace

StoreGeneration MRecordBase::Generation()
{
    StoreGeneration generation;
    struct stat info {};
    // A missing file is not opened: opening would create an empty one.
    if (::stat(dbPath_.c_str(), &info) != 0)
        return generation;
    generation.device = static_cast<unsigned long long>(info.st_dev);
    generation.inode = static_cast<unsigned long long>(info.st_ino);
    Session s(*this);
    if (s.ok())
        generation.number = readUserVersion(s.db());
    return generation;
}

bool MRecordBase::NewGeneration(SqlDb& db)
{
    const long long current = readUserVersion(db);
    std::random_device device;
    std::uniform_int_distribution<long long> pick(1, kGenerationLimit - 1);
    long long next = pick(device);
    while (next == current)
        next = pick(device);
    // A pragma takes no bound parameter; the value is a number of our own.
    if (db.exec("pragma user_version=" + std::to_string(next) + ";"))
        return true;
    NoteFailure(db);
    return false;
}

void MRecordBase::EnsureGeneration()
{
    Session s(*this);
    if (!s.ok() || readUserVersion(s.db()) != 0)
        return;
    WriteTransaction t(s.db(), s.standalone());
    // Another process may have given it one in the meantime.
    if (t.ok() && readUserVersion(s.db()) == 0 && NewGeneration(s.db()))
        t.commit();
}

std::vector<int> MRecordBase::FindCases(const TRecordData& like)
{
    std::vector<int> ids;
    Session s(*this);
    if (!s.ok())
        return ids;
    const SqlParams name = {CaseToValues(like)[kColumnName]};
    if (!s.db().forEachRow(sql::kLoadCasesByName, name, [&](const TMapValue& row) {
            const TRecordData found = ValuesToCase(row);
            if (sameCase(found, like))
                ids.push_back(found.id);
            return true;
        }))
        NoteFailure(s.db());
    return ids;
}

} // namespace tovex
