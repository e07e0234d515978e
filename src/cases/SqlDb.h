#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tovex {

// One row of a query result: column name -> the column's text (SQL NULL reads
// as empty text), and a whole result in row order.
using TMapValue = std::map<std::string, std::string>;
using TContentValues = std::vector<TMapValue>;

// One row of a query without copies: the column names and the column texts
// (SQL NULL reads as empty text), both in the query's column order. Valid only
// during the call that hands it over.
struct TRowTexts {
    const std::vector<std::string>& names;
    const std::vector<std::string_view>& texts;
};

// A value bound to a statement parameter: a whole number or a text.
using SqlValue = std::variant<long long, std::string>;
using SqlParams = std::vector<SqlValue>;

// A connection to one SQLite database file. Statements take their values as
// bound parameters; failures return false and leave SQLite's own error text
// in error().
class SqlDb {
public:
    enum class Mode { ReadWriteCreate, ReadOnly };

    SqlDb() = default;
    ~SqlDb();
    SqlDb(const SqlDb&) = delete;
    SqlDb& operator=(const SqlDb&) = delete;

    // Opens the file (creating an empty database in ReadWriteCreate mode).
    // A file whose schema is hostile cannot run code through it: triggers and
    // views of the file are not trusted.
    bool open(const std::filesystem::path& path, Mode mode);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs one statement to its end.
    bool exec(std::string_view sql, const SqlParams& params = {});
    // Runs a query and collects every row.
    bool query(std::string_view sql, const SqlParams& params, TContentValues& rows);
    // Runs a query and hands its rows one at a time to fn, which returns false
    // to stop early. Rows are not collected, so any result size is fine.
    bool forEachRow(std::string_view sql, const SqlParams& params,
                    const std::function<bool(const TMapValue&)>& fn);

    // The same for a long scan: the rows come as views of SQLite's own texts,
    // without building a map per row.
    bool forEachRowTexts(std::string_view sql, const SqlParams& params,
                         const std::function<bool(const TRowTexts&)>& fn);

    // Copies the whole database, consistently even while it is in use, into
    // a new file at target (replacing any file there).
    bool backupTo(const std::filesystem::path& target);

    // False once a transaction begun on this connection has ended, as when
    // SQLite rolls it back by itself after a full disk or a disk error.
    bool inTransaction() const;

    const std::string& error() const { return error_; }
    // The primary SQLite result code of the last failure (SQLITE_FULL, …), 0 after success.
    // What went wrong, in words a user can act on (Chinese).
    std::string explain() const;
    // The text of a damaged database file.
    static const char* DamagedMessage();
    // True when the last failure says the file is damaged.
    bool damaged() const;
    // True when the file itself refused the statement: a table or a column
    // the statement names is not in it.
    bool refusedBySchema() const;

    // Reads every page of the case table's tree (not the row contents): a
    // cheap way to find a damaged file, in proportion to its size.
    bool countRows(const char* table, long long& count);
    // SQLite's own check of the whole file; true when it finds nothing wrong.
    bool quickCheck();

private:
    sqlite3* db_ = nullptr;
    int code_ = 0;
    std::unordered_map<std::string, sqlite3_stmt*> cache_; // prepared statements by SQL text
    // Loop statements not in use, by SQL text: a loop run again (one case
    // read by id after another) binds anew instead of preparing again.
    std::unordered_map<std::string, sqlite3_stmt*> idleLoops_;
    std::string error_;

    sqlite3_stmt* cached(std::string_view sql);
    // A statement of its own for a loop over rows (the loop may run other
    // statements of this connection, even the same SQL); nullptr after fail().
    // Hand it back with endLoop.
    sqlite3_stmt* prepareLoop(std::string_view sql, const SqlParams& params);
    void endLoop(sqlite3_stmt* stmt);
    bool bind(sqlite3_stmt* stmt, const SqlParams& params);
    bool fail();
};

} // namespace tovex
