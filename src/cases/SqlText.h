#pragma once

// Every SQL statement the case store issues, in one place. Values travel as
// bound parameters (?1, ?2, …); the texts stored are exactly those the record
// codec produces, so files written here and files of the original schema
// read the same either way.
namespace tovex::sql {

// The two tables of a case database. These statements are stored verbatim in
// sqlite_master and must stay byte for byte as they are.
inline constexpr const char* kCreateCaseData =
    "create table case_data(id integer primary key,name char(20),sex integer,className char(20),"
    "dateY integer,dateNum char(30),dateStyle char(5),addrInd char(30),addrName varchar(150),"
    "addrNum char(40),remarkFile char(50),tag1 varchar(100),tag2 varchar(100),remarkText text);";
inline constexpr const char* kCreateCaseExtra =
    "create table case_extra(PlatformId,verCode,primaryId,className,baseType);";

// The single row of case_extra: platform 0, version 1000, ?1 primaryId,
// ?2 class list, ?3 base type.
inline constexpr const char* kInsertExtra =
    "insert into case_extra(PlatformId,verCode,primaryId,className,baseType) values (0, 1000, ?1, ?2, ?3);";
inline constexpr const char* kTableExists =
    "select name from sqlite_master where type='table' and name=?1;";
inline constexpr const char* kSelectPrimaryId = "select primaryId from case_extra";
inline constexpr const char* kUpdatePrimaryId = "update case_extra set primaryId=?1;";
inline constexpr const char* kSelectClassList = "select className from case_extra;";
inline constexpr const char* kUpdateClassList = "update case_extra set className=?1;";
inline constexpr const char* kSelectBaseType = "select baseType from case_extra;";
// The columns of case_data: one row per column, its name in "name".
inline constexpr const char* kCaseTableColumns = "pragma table_info(case_data);";

// case_data, columns in table order.
inline constexpr const char* kInsertCase =
    "insert into case_data values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14);";
inline constexpr const char* kUpdateCase =
    "update case_data set name=?2, sex=?3, className=?4, dateY=?5, dateNum=?6, dateStyle=?7, "
    "addrInd=?8, addrName=?9, addrNum=?10, remarkFile=?11, tag1=?12, tag2=?13, remarkText=?14 "
    "where id=?1;";
inline constexpr const char* kDeleteCase = "delete from case_data where id = ?1;";
inline constexpr const char* kLoadCase = "select * from case_data where id=?1;";
// Every case with an id in ?1 … ?2, in id order: the same rows as loading
// each id of the range one by one.
inline constexpr const char* kLoadCaseRange =
    "select * from case_data where id>=?1 and id<=?2 order by id;";
// The same rows with only the columns a scan needs: what the searches look
// at, what the duplicate finder compares, the class of each case.
inline constexpr const char* kLoadSearchColumnsRange =
    "select id,name,sex,className,dateY,dateNum,addrInd,addrName,remarkFile from case_data "
    "where id>=?1 and id<=?2 order by id;";
inline constexpr const char* kLoadDuplicateColumnsRange =
    "select id,name,dateY,dateNum,dateStyle,remarkText from case_data where id>=?1 and id<=?2 order by id;";
inline constexpr const char* kLoadTreeColumnsRange =
    "select id,name,sex,className,dateY,dateNum,dateStyle from case_data where id>=?1 and id<=?2 order by id;";
inline constexpr const char* kLoadClassColumnsRange =
    "select id,className from case_data where id>=?1 and id<=?2 order by id;";
// Every row, whatever its id, in two queries: the rows with positive whole-
// number ids in id order (repeated ids too), read along the table's own key
// without sorting; then those a file of other software may hold with an id
// that is not positive or not a whole number.
inline constexpr const char* kLoadPositiveIdRows =
    "select * from case_data where typeof(id)='integer' and id>=1 order by id;";
inline constexpr const char* kLoadOtherIdRows =
    "select * from case_data where not (typeof(id)='integer' and id>=1);";
inline constexpr const char* kSelectMaxId = "select max(id) from case_data;";
// Every case of one name (stored text ?1), in id order.
inline constexpr const char* kLoadCasesByName = "select * from case_data where name=?1 order by id;";
// The number of cases a case list can show.
inline constexpr const char* kCountListableCases =
    "select count(*) from case_data where id>=1 and id<=2147483647;";
// The ids a case list can show (1 … 2^31 − 1), highest first.
inline constexpr const char* kSelectCaseIdsDescending =
    "select id from case_data where id>=1 and id<=2147483647 order by id desc;";
// The cases whose comment file is named ?1 (stored text), and their move to the name ?2.
inline constexpr const char* kLoadCasesByRemarkFile = "select * from case_data where remarkFile=?1 order by id;";
inline constexpr const char* kRenameRemarkFile = "update case_data set remarkFile=?2 where remarkFile=?1;";

inline constexpr const char* kBegin = "begin;";
// A write transaction takes the database's write lock at once, so that the
// next id it reads cannot be taken by another process before it inserts.
inline constexpr const char* kBeginWrite = "begin immediate;";
// The file's user_version records work that a committed transaction left to
// finish on the files beside the database (see MRecordBase::FinishPendingWork);
// while none is pending it holds the store's generation number (see
// MRecordBase::Generation).
inline constexpr const char* kReadPending = "pragma user_version;";
// A copy of the database (a backup, a restore being staged) carries no mark
// and no generation of its own; the store that opens it gives it one.
inline constexpr const char* kClearPending = "pragma user_version=0;";
inline constexpr const char* kCommit = "commit;";
inline constexpr const char* kRollback = "rollback;";

} // namespace tovex::sql
