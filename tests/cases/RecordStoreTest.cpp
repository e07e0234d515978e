/*
 * Runs MRecordBase against a real SQLite file in the folder the CaseFolder fixture provides
 * through dir and dbPath. Open creates or accepts the case_data and case_extra tables; the one row
 * of case_extra keeps the class list and the last issued id, and the case calls go through the
 * record codec. Results are checked through the store and also by raw SQL with Scalar and Exec,
 * which bypass it, so tests can inspect or damage the file directly. Further tests cover LastError
 * messages, batch reads, column subsets of ForEachCase and the naming of comment files under
 * Tovex_f.
 */
#include "CaseFixture.h"

#include <gmock/gmock.h>

#include "cases/RecordCodec.h"
#include "cases/SqlText.h"

#include <fstream>
#include <functional>

using namespace tovex;
using tovex::test::MakeCase;

namespace {

class RecordStore : public tovex::test::CaseFolder {};

} // namespace

TEST_F(RecordStore, NewFileGetsBothTablesAndTheExtraRow)
{
    MRecordBase store(dir);
    // Open returns 0 on success and -1 on failure; streaming LastError puts the reason into the
    // failure report.
    ASSERT_EQ(store.Open(dbPath(), false), 0) << store.LastError();
    EXPECT_EQ(store.LastId(), 0);
    // The creation statements are kept as issued (SQLite writes the leading
    // keywords in capitals and drops the closing semicolon).
    auto stored = [](std::string statement) {
        // Assumes the issued text begins with the 12-character "create table" and ends in ';'. The
        // semicolon is popped, and then those 12 characters are replaced by the capitalised
        // keywords.
        statement.pop_back();
        return "CREATE TABLE" + statement.substr(12);
    };
    EXPECT_EQ(Scalar(dbPath(), "select sql from sqlite_master where name='case_data'"),
              stored(sql::kCreateCaseData));
    EXPECT_EQ(Scalar(dbPath(), "select sql from sqlite_master where name='case_extra'"),
              "CREATE TABLE case_extra(PlatformId,verCode,primaryId,className,baseType)");
    // The single extra row starts with primaryId 0, stored as an integer so that typeof reports
    // integer, and holds the class list as one space-separated text.
    EXPECT_EQ(Scalar(dbPath(),
                     "select PlatformId||'|'||verCode||'|'||primaryId||'|'||className||'|'||baseType||'|'||"
                     "typeof(primaryId) from case_extra"),
              "0|1000|0|家人 亲戚朋友 富商巨贾 政界名人 社会名流 影视明星 命理学者 IT名人 宗教人士 历史人物 "
              "军事家 文学家 科学家 刑事犯罪 临时保存|birthData|integer");

    TRecordData c = MakeCase("张三", 1980, 5, 12, 8, 30);
    // InsertCase returns the new id, writes it into c.id and advances primaryId in case_extra to
    // match.
    EXPECT_EQ(store.InsertCase(c), 1);
    EXPECT_EQ(c.id, 1);
    EXPECT_EQ(Scalar(dbPath(), "select primaryId from case_extra"), "1");
    // Storage types follow the codec: id, sex and year are bound as integers, and the joined
    // dateNum as text.
    EXPECT_EQ(Scalar(dbPath(), "select typeof(id)||typeof(sex)||typeof(dateY)||typeof(dateNum) from case_data"),
              "integerintegerintegertext");
}

TEST_F(RecordStore, IdsAreNeverReused)
{
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), false), 0);
    TRecordData a = MakeCase("甲", 1990, 1, 1, 0, 0);
    ASSERT_EQ(store.InsertCase(a), 1);
    ASSERT_TRUE(store.DeleteCase(1));
    TRecordData b = MakeCase("乙", 1990, 1, 1, 0, 0);
    // Ids come from the primaryId counter, not from the highest stored id. The deleted id 1 is
    // therefore skipped, and b gets 2.
    EXPECT_EQ(store.InsertCase(b), 2);
    TRecordData out;
    EXPECT_FALSE(store.LoadCase(1, out));
    ASSERT_TRUE(store.LoadCase(2, out));
    EXPECT_EQ(out.name, "乙");

    MRecordBase again(dir);
    ASSERT_EQ(again.Open(dbPath(), false), 0);
    // A second store over the same file reads the counter back rather than starting from zero
    // again.
    EXPECT_EQ(again.LastId(), 2);
}

TEST_F(RecordStore, UpdateAndLoadKeepEveryField)
{
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), false), 0);
    // Year -119 and 23:59 sit at the edges of the date fields, so the round trip checks them too.
    TRecordData c = MakeCase("张三", -119, 3, 15, 23, 59);
    ASSERT_EQ(store.InsertCase(c), 1);
    c.name = "李四";
    c.male = 0;
    c.lunar = 1;
    c.leap = 1;
    c.longitude = 116.4f;
    c.latitude = 39.9f;
    c.placeExtra = {3, 4, 5, 6, 7};
    c.remarkText = "多行\r\n评语";
    c.id = 99; // ignored by an update
    // UpdateCase writes every field under the id passed in, which is why out.id reads 1 below.
    ASSERT_TRUE(store.UpdateCase(1, c));
    TRecordData out;
    ASSERT_TRUE(store.LoadCase(1, out));
    EXPECT_EQ(out.id, 1);
    EXPECT_EQ(out.name, "李四");
    EXPECT_EQ(out.male, 0);
    EXPECT_EQ(out.date, c.date);
    EXPECT_EQ(out.lunar, 1);
    EXPECT_EQ(out.leap, 1);
    EXPECT_FLOAT_EQ(out.longitude, 116.4f);
    EXPECT_FLOAT_EQ(out.latitude, 39.9f);
    EXPECT_EQ(out.placeExtra, c.placeExtra);
    EXPECT_EQ(out.remarkText, c.remarkText);
    EXPECT_TRUE(store.UpdateCase(42, c)); // no such row: not a failure
}

TEST_F(RecordStore, MissingExtraTableIsCreatedAndIdsContinueAfterTheStoredOnes)
{
    // The case table is created by hand, with rows 1 and 5 and no case_extra table beside it.
    Exec(dbPath(), sql::kCreateCaseData);
    Exec(dbPath(), "insert into case_data(id,name) values (1,'a'),(5,'b')");
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), false), 0) << store.LastError();
    // Open creates case_extra with primaryId 0 and leaves it there; it does not write the stored
    // maximum into it.
    EXPECT_EQ(Scalar(dbPath(), "select primaryId from case_extra"), "0");
    // The new extra row says 0, but id 5 is taken: the next case gets 6.
    EXPECT_EQ(store.LastId(), 5);
    TRecordData c = MakeCase("丙", 2000, 1, 1, 0, 0);
    EXPECT_EQ(store.InsertCase(c), 6);
}

TEST_F(RecordStore, ExistingTablesAreLeftAlone)
{
    {
        // This store lives only inside the braces, so it is destroyed before the second store
        // opens the same file.
        MRecordBase store(dir);
        ASSERT_EQ(store.Open(dbPath(), false), 0);
        ASSERT_TRUE(store.WriteClassList({"b", "a"}));
    }
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), false), 0);
    std::vector<std::string> classes;
    ASSERT_TRUE(store.ReadClassList(classes));
    // The list comes back in the order it was written, not sorted.
    EXPECT_EQ(classes, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Scalar(dbPath(), "select count(*) from case_extra"), "1");
}

TEST_F(RecordStore, FailuresCarryTheirMessages)
{
    // A case table that refuses long names makes inserts and updates fail.
    Exec(dbPath(), "create table case_data(id integer primary key,name char(20) check(length(name)<3),sex integer,"
                   "className,dateY,dateNum,dateStyle,addrInd,addrName,addrNum,remarkFile,tag1,tag2,remarkText)");
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), false), 0);
    TRecordData ok = MakeCase("甲", 2000, 1, 1, 0, 0);
    // A one-character name passes the check; the three-character name below breaks it.
    ASSERT_EQ(store.InsertCase(ok), 1);
    TRecordData bad = MakeCase("甲乙丙", 2000, 1, 1, 0, 0);
    EXPECT_EQ(store.InsertCase(bad), -1);
    // The system's message comes first; the next line says what went wrong.
    EXPECT_THAT(store.LastError(), ::testing::StartsWith("无法保存案例！\n"));
    // The failed insert used up no id.
    EXPECT_EQ(store.LastId(), 1);
    EXPECT_FALSE(store.UpdateCase(1, bad));
    EXPECT_THAT(store.LastError(), ::testing::StartsWith("无法修改案例！\n"));

    Exec(dbPath(), "drop table case_extra");
    // case_extra now has only a primaryId column and no row, and Open fails with the message
    // checked below.
    Exec(dbPath(), "create table case_extra(primaryId)");
    MRecordBase broken(dir);
    EXPECT_EQ(broken.Open(dbPath(), false), -1);
    EXPECT_EQ(broken.LastError(), "无法读取额外表的主键id！");
    // On failure ReadClassList leaves the vector as it was, so the stale "x" is still there.
    std::vector<std::string> classes{"x"};
    EXPECT_FALSE(broken.ReadClassList(classes));
    EXPECT_EQ(classes, std::vector<std::string>{"x"});
    EXPECT_FALSE(broken.WriteClassList({"a"}));
    EXPECT_THAT(broken.LastError(), ::testing::StartsWith("无法更新案例类别！\n"));
}

TEST_F(RecordStore, UnopenableOrForeignFiles)
{
    MRecordBase store(dir);
    // The folder does not exist, so the file can be neither created nor opened.
    EXPECT_EQ(store.Open(dir / "no-such-folder" / "x.db", false), -1);
    EXPECT_EQ(store.LastError(), "无法创建或者打开数据库！");

    std::filesystem::path junk = dir / "dat" / "junk.db";
    { std::ofstream(junk) << std::string(4096, 'j'); }
    // 4096 bytes of 'j' are not a SQLite file: Open fails with some message and must leave the
    // file's bytes as they were.
    EXPECT_EQ(store.Open(junk, false), -1);
    EXPECT_FALSE(store.LastError().empty());
    std::ifstream in(junk);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, std::string(4096, 'j')); // nothing was written into it
}

TEST_F(RecordStore, BatchesGiveTheSameResultsAsSingleCalls)
{
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), false), 0);
    // The inserts and the delete run between Connect and Disconnect, and must give the same ids
    // and rows as single calls.
    ASSERT_TRUE(store.Connect());
    for (int i = 0; i < 20; ++i) {
        TRecordData c = MakeCase("人" + std::to_string(i), 1950 + i, 1, 1, 0, 0);
        ASSERT_EQ(store.InsertCase(c), i + 1);
    }
    ASSERT_TRUE(store.DeleteCase(4));
    ASSERT_TRUE(store.Disconnect());

    std::vector<int> seen;
    // ForEachCase hands over the rows in ascending id, so with 4 deleted the fourth id seen is 5.
    ASSERT_TRUE(store.ForEachCase([&](const TRecordData& r) {
        seen.push_back(r.id);
        return true;
    }));
    EXPECT_EQ(seen.size(), 19u);
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen[3], 5);

    std::unordered_map<int, TRecordData> found;
    // Missing ids are skipped without failing: 4 is deleted, so only 20 and 2 are found.
    ASSERT_TRUE(store.LoadCases({20, 4, 2}, found)); // sparse: probed one by one
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(found.at(20).name, "人19");
    // found is refilled, not added to: of 3, 4, 5, 6 and 99 only 3, 5 and 6 exist, so its size is
    // 3, not 5.
    ASSERT_TRUE(store.LoadCases({3, 4, 5, 6, 99}, found));
    EXPECT_EQ(found.size(), 3u);
}

TEST_F(RecordStore, CommentPathsStayInsideTheCommentFolder)
{
    MRecordBase store(dir);
    // CommentPath maps a remark file name to Tovex_f/<name>.rtf and returns an empty optional when
    // the result would leave that folder.
    EXPECT_EQ(*store.CommentPath("张三_198005120830"), dir / "Tovex_f" / "张三_198005120830.rtf");
    EXPECT_EQ(*store.CommentPath(" "), dir / "Tovex_f" / " .rtf");
    // ".." plus the suffix is the plain file name "...rtf", which stays inside the folder.
    EXPECT_EQ(*store.CommentPath(".."), dir / "Tovex_f" / "...rtf");
    EXPECT_FALSE(store.CommentPath("../../x"));
    EXPECT_FALSE(store.CommentPath("/etc/passwd"));
    EXPECT_FALSE(store.CommentPath(std::string("a\0b", 3)));
}

TEST_F(RecordStore, NewCommentFileTakesTheFirstFreeName)
{
    MRecordBase store(dir);
    TRecordData c = MakeCase("张三", 1980, 5, 12, 8, 30);
    // The name joins the person's name and the date, written as the year followed by a two-digit
    // month, day, hour and minute: 1980-5-12 8:30 gives 198005120830. The result also goes into
    // remarkFile.
    EXPECT_EQ(store.NewCommentFile(c), dir / "Tovex_f" / "张三_198005120830.rtf");
    EXPECT_EQ(c.remarkFile, "张三_198005120830");
    std::ofstream(dir / "Tovex_f" / "张三_198005120830.rtf");
    // When that name is taken, _0, _1 and so on are tried until a free one is found.
    EXPECT_EQ(store.NewCommentFile(c).filename(), "张三_198005120830_0.rtf");
    std::ofstream(dir / "Tovex_f" / "张三_198005120830_0.rtf");
    EXPECT_EQ(store.NewCommentFile(c).filename(), "张三_198005120830_1.rtf");
    EXPECT_EQ(c.remarkFile, "张三_198005120830_1");

    TRecordData old = MakeCase("古人", -119, 3, 5, 0, 0);
    // A negative year is written as it stands: -119, 3, 5, 0:00 gives -11903050000.
    EXPECT_EQ(store.NewCommentFile(old).filename(), "古人_-11903050000.rtf");
    // A name from a foreign file never leads out of the folder.
    TRecordData hostile = MakeCase("../../x", 2000, 1, 1, 0, 0);
    EXPECT_EQ(store.NewCommentFile(hostile).parent_path(), dir / "Tovex_f");
}

// The narrow scans read fewer columns but must hand every caller the same
// values in the fields it uses, including those the codec fills in for empty
// or damaged columns (an empty class reads as 临时保存).
TEST_F(RecordStore, NarrowScansGiveTheFieldsTheirCallersUse)
{
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), false), 0);
    TRecordData a = MakeCase("张三", -119, 5, 12, 23, 30, "亲戚朋友");
    a.male = 0;
    a.lunar = 1;
    a.leap = 1;
    a.province = 3;
    a.placeName = "福建省-福州";
    a.remarkText = "早年辛苦";
    TRecordData b = MakeCase("李四", 1980, 1, 2, 3, 4);
    ASSERT_EQ(store.InsertCase(a), 1);
    ASSERT_EQ(store.InsertCase(b), 2);
    ASSERT_EQ(store.InsertCase(b), 3);
    // Row 2 is damaged behind the store's back, so every scan has to apply the codec's fallbacks.
    // Row 3 is removed, which leaves two rows.
    Exec(dbPath(), "update case_data set className='', dateNum='x', remarkText=null where id=2");
    Exec(dbPath(), "delete from case_data where id=3");

    // Collects every record that one ForEachCase pass with the given column set hands over.
    auto scan = [&](MRecordBase::CaseColumns columns) {
        std::vector<TRecordData> cases;
        EXPECT_TRUE(store.ForEachCase(
            [&](const TRecordData& r) {
                cases.push_back(r);
                return true;
            },
            columns));
        return cases;
    };
    using Fields = std::function<std::string(const TRecordData&)>;
    auto date = [](const TRecordData& r) {
        return std::to_string(r.date.year) + "-" + std::to_string(r.date.month) + "-" + std::to_string(r.date.day)
               + " " + std::to_string(r.date.hour) + ":" + std::to_string(r.date.minute);
    };
    // Each entry pairs a column set with a function that joins the fields its callers read into
    // one string, so a single comparison covers all of them.
    const struct {
        MRecordBase::CaseColumns columns;
        Fields fields;
    } table[] = {
        {MRecordBase::CaseColumns::Search,
         [&](const TRecordData& r) {
             return r.name + "|" + std::to_string(r.male) + "|" + r.className + "|" + date(r) + "|"
                    + std::to_string(r.province) + "|" + r.placeName + "|" + r.remarkFile;
         }},
        {MRecordBase::CaseColumns::Duplicates,
         [&](const TRecordData& r) {
             return r.name + "|" + date(r) + "|" + std::to_string(r.lunar) + std::to_string(r.leap) + "|"
                    + r.remarkText;
         }},
        {MRecordBase::CaseColumns::Class, [](const TRecordData& r) { return r.className; }},
        {MRecordBase::CaseColumns::Tree,
         [&](const TRecordData& r) {
             return r.name + "|" + std::to_string(r.male) + "|" + r.className + "|" + date(r) + "|"
                    + std::to_string(r.lunar) + std::to_string(r.leap);
         }},
    };
    const std::vector<TRecordData> all = scan(MRecordBase::CaseColumns::All);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].className, kDefaultClassName);
    for (const auto& row : table) {
        const std::vector<TRecordData> narrow = scan(row.columns);
        // Narrow and full scans must return the same rows in the same order, matched by id.
        ASSERT_EQ(narrow.size(), all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(narrow[i].id, all[i].id);
            EXPECT_EQ(row.fields(narrow[i]), row.fields(all[i])) << "case " << all[i].id;
        }
    }
}
