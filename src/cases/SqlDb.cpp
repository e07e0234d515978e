/*
 * Wraps one SQLite connection for the case store. open checks the file and the files beside it,
 * then sets a busy timeout and turns off the file's triggers and views. Single statements run
 * through exec on statements cached by their SQL text. Row loops (query, forEachRow,
 * forEachRowTexts) instead take a statement of their own from prepareLoop and hand it back through
 * endLoop, which keeps one idle copy per SQL text. Most failures record SQLite's message and
 * primary code in error_ and code_, and explain, damaged and refusedBySchema read that last code.
 */
#include "cases/SqlDb.h"

#include <sqlite3.h>

#include <cstdlib>

namespace tovex {

namespace {

// Milliseconds a statement waits for another connection's lock before
// failing: long enough for another process's whole batch on a loaded machine.
constexpr int kBusyTimeoutMs = 30000;

// NULL comes back as empty text. The length comes from sqlite3_column_bytes, called after
// sqlite3_column_text, so a text holding zero bytes is kept whole.
std::string columnText(sqlite3_stmt* stmt, int col)
{
    const unsigned char* text = sqlite3_column_text(stmt, col);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

// Reads the rows of a bound statement; stops when fn returns false.
int stepRows(sqlite3_stmt* stmt, const std::function<bool(const TMapValue&)>& fn)
{
    // Column names are read once, and the one row map is cleared and refilled for each row. When
    // two result columns share a name, only the first one's text is kept, because emplace does not
    // overwrite. Returns SQLITE_DONE at the end or on an early stop, and otherwise the failing
    // step's code.
    const int columns = sqlite3_column_count(stmt);
    std::vector<std::string> names;
    for (int c = 0; c < columns; ++c) {
        const char* n = sqlite3_column_name(stmt, c);
        names.emplace_back(n ? n : "");
    }
    TMapValue row;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        row.clear();
        for (int c = 0; c < columns; ++c)
            row.emplace(names[static_cast<std::size_t>(c)], columnText(stmt, c));
        if (!fn(row))
            return SQLITE_DONE;
    }
    return rc;
}

} // namespace

// Finalizes every statement still held in the maps before closing the connection.
SqlDb::~SqlDb()
{
    close();
}

namespace {

// What SQLite would open beside or at a database file must be a regular file
// (or absent): a named pipe there would never answer and hang the program,
// and a link or a folder is nothing SQLite wrote. The database itself may be
// reached through a link (a file the user picked).
bool safeToOpen(const std::filesystem::path& path, std::string& why)
{
    namespace fs = std::filesystem;
    // If the status cannot be read for a reason other than absence, the type is none, so the file
    // is refused like any other non-regular file.
    std::error_code ec;
    const auto main = fs::status(path, ec).type();
    if (main != fs::file_type::not_found && main != fs::file_type::regular) {
        why = path.string() + " is not a regular file";
        return false;
    }
    // symlink_status, unlike the status call above, does not follow a link, so a link named like a
    // journal or WAL file is refused.
    for (const char* suffix : {"-journal", "-wal"}) {
        fs::path side = path;
        side += suffix;
        const auto type = fs::symlink_status(side, ec).type();
        if (type != fs::file_type::not_found && type != fs::file_type::regular) {
            why = side.string() + " is not a regular file";
            return false;
        }
    }
    return true;
}

} // namespace

bool SqlDb::open(const std::filesystem::path& path, Mode mode)
{
    // Reopening first releases the old connection and every statement prepared on it.
    close();
    if (!safeToOpen(path, error_)) {
        // SQLITE_CANTOPEN makes explain point the user at the file and its -journal file.
        code_ = SQLITE_CANTOPEN;
        return false;
    }
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(path.string().c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // Keeps only the low byte, SQLite's primary result code, so an extended code such as a
        // specific I/O error compares equal to SQLITE_IOERR in explain.
        code_ = rc & 0xff;
        // SQLite may hand back a handle even when the open fails, and that handle must be closed;
        // closing a null handle does nothing.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Set right after opening, before any statement reads the file's schema.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    error_.clear();
    code_ = 0;
    return true;
}

void SqlDb::close()
{
    // Statements are finalized first, because SQLite will not fully close a connection that still
    // has unfinalized statements.
    for (auto& entry : cache_)
        sqlite3_finalize(entry.second);
    cache_.clear();
    for (auto& entry : idleLoops_)
        sqlite3_finalize(entry.second);
    idleLoops_.clear();
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

bool SqlDb::fail()
{
    error_ = db_ ? sqlite3_errmsg(db_) : "database is not open";
    code_ = db_ ? (sqlite3_errcode(db_) & 0xff) : SQLITE_MISUSE;
    // Raised to SQLITE_ERROR so that code_ is never 0 after a failure.
    if (code_ == SQLITE_OK)
        code_ = SQLITE_ERROR;
    return false;
}

std::string SqlDb::explain() const
{
    // code_ holds primary codes only, so each case covers every extended code of its kind;
    // SQLITE_ERROR falls to the default.
    switch (code_) {
    case SQLITE_FULL:
        return "磁盘已满，请腾出磁盘空间后再试。";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DamagedMessage();
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "案例数据库正被另一个程序使用，请稍后再试。";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "案例数据库是只读的，请检查文件和文件夹的写入权限。";
    case SQLITE_CANTOPEN:
        return "无法打开案例数据库文件，请检查它是否存在、是否有读写权限，它旁边的 -journal 文件是否是普通文件。";
    case SQLITE_IOERR:
        return "读写磁盘出错，请检查磁盘后再试。";
    case SQLITE_NOMEM:
        return "内存不足，请关闭其他程序后再试。";
    default:
        // A statement refused by the file itself: its tables are not those of a case database.
        return "数据库文件不是本软件的案例数据库，或者缺少它需要的表和列。";
    }
}

bool SqlDb::inTransaction() const
{
    // Autocommit is off exactly while a transaction is open; with no connection the result is
    // false.
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

bool SqlDb::damaged() const
{
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
}

bool SqlDb::refusedBySchema() const
{
    return code_ == SQLITE_ERROR;
}

const char* SqlDb::DamagedMessage()
{
    return "案例数据库文件已经损坏，为免丢失更多案例，软件不再往里写入。请用“还原案例数据”从备份还原。";
}

bool SqlDb::countRows(const char* table, long long& count)
{
    TContentValues rows;
    // The table name is pasted into the SQL because a name cannot be a bound parameter, so only
    // known table names may be passed. count(*) yields one row whose only column holds the number
    // as text.
    if (!query(std::string("select count(*) as n from ") + table + ";", {}, rows) || rows.empty())
        return false;
    count = std::strtoll(rows[0].begin()->second.c_str(), nullptr, 10);
    return true;
}

bool SqlDb::quickCheck()
{
    TContentValues rows;
    // The argument 1 limits the report to the first problem found; a sound file answers a single
    // row reading "ok".
    if (!query("pragma quick_check(1);", {}, rows))
        return false;
    if (rows.empty() || rows[0].empty() || rows[0].begin()->second != "ok") {
        // The first problem SQLite names becomes the error text, and code_ is set to
        // SQLITE_CORRUPT so that damaged() reports the file.
        error_ = rows.empty() || rows[0].empty() ? "quick_check failed" : rows[0].begin()->second;
        code_ = SQLITE_CORRUPT;
        return false;
    }
    return true;
}

sqlite3_stmt* SqlDb::cached(std::string_view sql)
{
    std::string key(sql);
    // A cached statement is reset and its bindings cleared, so a run with fewer parameters does
    // not carry over values from the previous run.
    if (auto it = cache_.find(key); it != cache_.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    // A statement that fails to prepare is not cached, so the next call with the same SQL tries
    // again.
    if (sqlite3_prepare_v2(db_, key.c_str(), static_cast<int>(key.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    cache_.emplace(std::move(key), stmt);
    return stmt;
}

bool SqlDb::bind(sqlite3_stmt* stmt, const SqlParams& params)
{
    for (std::size_t i = 0; i < params.size(); ++i) {
        // Parameter i goes to ?(i+1), so the first value fills ?1. Passing more values than the
        // statement has parameters makes the bind fail.
        int index = static_cast<int>(i) + 1;
        int rc;
        if (const auto* number = std::get_if<long long>(&params[i])) {
            rc = sqlite3_bind_int64(stmt, index, *number);
        } else {
            const std::string& text = std::get<std::string>(params[i]);
            // SQLITE_TRANSIENT makes SQLite copy the text, so params need not outlive the call.
            rc = sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

bool SqlDb::exec(std::string_view sql, const SqlParams& params)
{
    if (!db_)
        return fail();
    sqlite3_stmt* stmt = cached(sql);
    if (!stmt || !bind(stmt, params))
        return fail();
    int rc;
    // Any rows the statement returns are stepped past and dropped until it ends.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // The statement is reset before the check, so it does not stay active after an error.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        return fail();
    return true;
}

bool SqlDb::query(std::string_view sql, const SqlParams& params, TContentValues& rows)
{
    // On failure, rows keeps whatever rows were read before the error.
    rows.clear();
    return forEachRow(sql, params, [&rows](const TMapValue& row) {
        rows.push_back(row);
        return true;
    });
}

sqlite3_stmt* SqlDb::prepareLoop(std::string_view sql, const SqlParams& params)
{
    if (!db_) {
        fail();
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    std::string text(sql);
    // An idle statement of this SQL is reused and rebound; otherwise a new one is prepared.
    if (auto idle = idleLoops_.find(text); idle != idleLoops_.end()) {
        stmt = idle->second; // taken out while in use: a nested loop of the same SQL prepares its own
        idleLoops_.erase(idle);
    } else if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK) {
        fail();
        sqlite3_finalize(stmt);
        return nullptr;
    }
    // A statement that fails to bind is finalized rather than kept idle.
    if (!bind(stmt, params)) {
        fail();
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

void SqlDb::endLoop(sqlite3_stmt* stmt)
{
    // Reset and cleared before going idle, so it holds no pending step and no old values.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const char* text = sqlite3_sql(stmt);
    // Keyed by the statement's own SQL text. If an idle statement of the same SQL is already
    // there, as when a nested loop of the same SQL ended first, this one is finalized, so at most
    // one idle statement per text remains.
    if (!text || !idleLoops_.emplace(text, stmt).second)
        sqlite3_finalize(stmt);
}

bool SqlDb::forEachRowTexts(std::string_view sql, const SqlParams& params,
                            const std::function<bool(const TRowTexts&)>& fn)
{
    sqlite3_stmt* stmt = prepareLoop(sql, params);
    if (!stmt)
        return false;
    const int columns = sqlite3_column_count(stmt);
    std::vector<std::string> names;
    for (int c = 0; c < columns; ++c) {
        const char* n = sqlite3_column_name(stmt, c);
        names.emplace_back(n ? n : "");
    }
    // texts is refilled for each row and row refers to names and texts, so fn always sees the
    // current row. Each view points into SQLite's memory and lasts only until the next step.
    std::vector<std::string_view> texts(static_cast<std::size_t>(columns));
    const TRowTexts row{names, texts};
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(stmt, c);
            texts[static_cast<std::size_t>(c)] =
                text ? std::string_view(reinterpret_cast<const char*>(text),
                                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)))
                     : std::string_view();
        }
        // An early stop by fn counts as success.
        if (!fn(row)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok)
        fail();
    endLoop(stmt);
    return ok;
}

bool SqlDb::forEachRow(std::string_view sql, const SqlParams& params,
                       const std::function<bool(const TMapValue&)>& fn)
{
    // A statement of the loop's own: fn may run other statements of this connection.
    sqlite3_stmt* stmt = prepareLoop(sql, params);
    if (!stmt)
        return false;
    // stepRows turns an early stop into SQLITE_DONE, so only a failing step makes ok false.
    int rc = stepRows(stmt, fn);
    bool ok = rc == SQLITE_DONE;
    if (!ok)
        fail();
    endLoop(stmt);
    return ok;
}

bool SqlDb::backupTo(const std::filesystem::path& target)
{
    if (!db_)
        return fail();
    sqlite3* dest = nullptr;
    // The target gets a connection of its own; the backup overwrites whatever it held.
    if (sqlite3_open_v2(target.string().c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // A null handle means SQLite could not allocate one, hence the fixed text.
        error_ = dest ? sqlite3_errmsg(dest) : "out of memory";
        sqlite3_close(dest);
        return false;
    }
    sqlite3_busy_timeout(dest, kBusyTimeoutMs);
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db_, "main");
    // If sqlite3_backup_init fails, rc stays SQLITE_ERROR and the destination's message tells why.
    int rc = SQLITE_ERROR;
    if (backup) {
        // A page count of -1 copies every page in one step, so rc is SQLITE_DONE only when the
        // whole copy succeeded; finish releases the backup either way.
        rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    bool ok = rc == SQLITE_DONE;
    error_ = ok ? std::string() : std::string(sqlite3_errmsg(dest));
    code_ = ok ? 0 : (rc & 0xff); // a full disk is told as such
    sqlite3_close(dest);
    return ok;
}

} // namespace tovex
