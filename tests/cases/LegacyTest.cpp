/*
 * Tests how MRecordBase::Open converts the legacy case file dat/Tovex.dat into the case database.
 * A test builds 152-byte binary records with the record function from Legacy values, writes
 * comment files as RTF into Tovex_f, then opens the store and checks the cases, comments, class
 * list and ini file it finds. Open returns 1 when it converted cases, 0 when nothing was
 * converted, and -1 on failure, in which case the legacy file stays. Other tests cover the raw
 * reader MDataBase, the rebuild of comment files, databases that refuse the conversion or are
 * damaged, a conversion killed in a child process, and places that cannot be right.
 */
#include "CaseFixture.h"

#include "cases/LegacyFile.h"
#include "platform/IniFile.h"
#include "platform/RichDoc.h"
#include "platform/RichDocFile.h"
#include "platform/TextEncoding.h"

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace tovex;

namespace {

// The fields of one legacy record, with text held in UTF-8. The defaults give a valid date and
// place, so each test sets only what it is about.
struct Legacy {
    bool deleted = false;
    std::string name, className, placeName, commentFile; // UTF-8
    std::int16_t year = 1980, month = 5, day = 12, hour = 8, minute = 30;
    std::uint8_t lunar = 0, leap = 0, male = 1;
    std::int16_t province = 0, city = 3;
    float longitude = 119.3f, latitude = 26.08f;
};

// Builds a live record that differs from the defaults only in its text fields.
Legacy named(const std::string& name, const std::string& className = {}, const std::string& placeName = {},
             const std::string& commentFile = {})
{
    Legacy l;
    l.name = name;
    l.className = className;
    l.placeName = placeName;
    l.commentFile = commentFile;
    return l;
}

// Writes the value in little-endian order, low byte first. For example, 1980 is 0x07BC and gives
// the bytes BC 07. Negative years go in as two's complement.
void put16(std::string& b, std::size_t at, std::int16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Converts the text to GBK and copies at most size-1 bytes. The last byte of the field keeps the
// zero the buffer was filled with, so every field ends with a zero byte. Longer text is cut to
// fit.
void putText(std::string& b, std::size_t at, std::size_t size, const std::string& utf8)
{
    std::string gbk = utf8ToGbk(utf8);
    std::memcpy(&b[at], gbk.data(), std::min(gbk.size(), size - 1));
}

// One 152-byte record by the documented layout; unread bytes hold junk.
std::string record(const Legacy& l)
{
    // Field offsets: name at 5, class at 16, the five date values from 30, calendar, leap and sex
    // flags at 40 to 42, province and city at 44 and 46, longitude and latitude at 52 and 56,
    // place name at 68, comment file name at 119.
    std::string b(152, '\0');
    b[0] = 'J';
    b[4] = l.deleted ? 1 : 0;
    putText(b, 5, 11, l.name);
    putText(b, 16, 14, l.className);
    put16(b, 30, l.year);
    put16(b, 32, l.month);
    put16(b, 34, l.day);
    put16(b, 36, l.hour);
    put16(b, 38, l.minute);
    b[40] = static_cast<char>(l.lunar);
    b[41] = static_cast<char>(l.leap);
    b[42] = static_cast<char>(l.male);
    b[43] = 'J';
    put16(b, 44, l.province);
    put16(b, 46, l.city);
    // Copies the floats in host byte order.
    std::memcpy(&b[52], &l.longitude, 4);
    std::memcpy(&b[56], &l.latitude, 4);
    b[60] = 'J';
    putText(b, 68, 51, l.placeName);
    putText(b, 119, 33, l.commentFile);
    return b;
}

class LegacyConversion : public tovex::test::CaseFolder {
protected:
    void writeLegacy(const std::vector<Legacy>& records, const std::string& tail = {})
    {
        // Writes the records back to back. tail appends extra bytes, so a test can leave a partial
        // record at the end of the file.
        std::ofstream out(dir / "dat" / "Tovex.dat", std::ios::binary);
        for (const auto& r : records)
            out << record(r);
        out << tail;
    }
    void writeComment(const std::string& base, const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(saveRtf(dir / "Tovex_f" / (base + ".rtf"), RichDoc::fromPlainText(text, CharFormat{}), error));
    }
    // The return value of ReadCommentText is ignored; the test compares only the text it leaves
    // behind.
    std::string commentOf(const std::string& base)
    {
        std::string text;
        ReadCommentText(dir / "Tovex_f" / (base + ".rtf"), text);
        return text;
    }
};

} // namespace

TEST_F(LegacyConversion, ReaderCountsWholeRecordsAndSkipsDeletedOnes)
{
    Legacy live;
    live.name = "张三";
    live.year = -119;
    live.lunar = 1;
    live.leap = 1;
    Legacy gone = live;
    gone.deleted = true;
    // Two records take 2 × 152 = 304 bytes, and the tail adds 1 byte. Count includes the deleted
    // record, but Read refuses it, just as it refuses indexes 2 and -1, which lie outside the
    // file.
    writeLegacy({live, gone}, std::string(1, 'x')); // 305 bytes: two whole records
    MDataBase file;
    file.Open(dir, 0);
    EXPECT_EQ(file.Count(), 2);
    ASSERT_TRUE(file.BeginRead());
    TLegacyCase c;
    ASSERT_TRUE(file.Read(0, c));
    EXPECT_EQ(gbkToUtf8(c.name), "张三");
    EXPECT_EQ(c.year, -119);
    EXPECT_EQ(c.month, 5);
    EXPECT_EQ(c.province, 0);
    EXPECT_EQ(c.city, 3);
    EXPECT_FLOAT_EQ(c.longitude, 119.3f);
    EXPECT_EQ(c.lunar, 1);
    EXPECT_EQ(c.leap, 1);
    EXPECT_FALSE(file.Read(1, c));
    EXPECT_FALSE(file.Read(2, c));
    EXPECT_FALSE(file.Read(-1, c));
    file.EndRead();

    // Opening where there is no file creates an empty one.
    std::filesystem::remove(dir / "dat" / "Tovex.dat");
    file.Open(dir, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "dat" / "Tovex.dat"));
    EXPECT_EQ(file.Count(), 0);
}

TEST_F(LegacyConversion, ConvertsLiveCasesOnceAndReportsThem)
{
    // Record d is deleted, so only a, b and c are converted. LastId of 3 shows that the deleted
    // record takes no id.
    Legacy a = named("张三", "朋友", "福建省-福州", "zs");
    Legacy b = named("李四", "家人", "北京市-北京", "ls");
    Legacy c = named("王五", "朋友", "", "none");
    Legacy d = a;
    d.deleted = true;
    d.name = "删掉";
    writeLegacy({a, d, b, c});
    writeComment("zs", "张三's 评语");
    {
        IniFile ini(dir / "dat" / "bzinit.ini");
        ASSERT_TRUE(ini.writeString("classes", "c1", "朋友"));
        ASSERT_TRUE(ini.writeString("other", "k", "v"));
    }

    MRecordBase store(dir);
    // A return value of 1 means cases were converted, and LastError then holds the report for the
    // user rather than an error.
    ASSERT_EQ(store.Open(dbPath(), true), 1) << store.LastError();
    EXPECT_EQ(store.LastError(), "已经把旧版数据库转换到新版，共转换 3 个案例！");
    EXPECT_EQ(store.LastId(), 3);
    EXPECT_FALSE(std::filesystem::exists(dir / "dat" / "Tovex.dat"));

    TRecordData r;
    ASSERT_TRUE(store.LoadCase(1, r));
    EXPECT_EQ(r.name, "张三");
    EXPECT_EQ(r.className, "朋友");
    EXPECT_EQ(r.placeName, "福建省-福州");
    EXPECT_EQ(r.remarkFile, "zs");
    EXPECT_EQ(r.remarkText, "张三s 评语"); // apostrophes never reach the database
    EXPECT_EQ(r.city, 3);
    // The legacy layout has no field for the extra place values, so the converted case gets -1
    // there.
    EXPECT_EQ(r.placeExtra[0], -1);
    ASSERT_TRUE(store.LoadCase(3, r));
    EXPECT_EQ(r.name, "王五");
    // Case c names a comment file that does not exist, so it gets the default comment text.
    EXPECT_EQ(r.remarkText, "输入自己的评语：");
    // Cases without a comment file get one written from their text.
    EXPECT_EQ(commentOf("none"), "输入自己的评语：");

    std::vector<std::string> classes;
    ASSERT_TRUE(store.ReadClassList(classes));
    std::vector<std::string> expected = {"朋友"};
    for (const auto& cls : DefaultClasses())
        expected.push_back(cls);
    // The class list starts with the ini classes and is followed by the default classes, with no
    // name repeated. Afterwards the classes section of the ini file is gone, while the other
    // sections stay.
    EXPECT_EQ(classes, expected); // 家人 came second, but it is a default class already listed

    IniFile ini(dir / "dat" / "bzinit.ini");
    EXPECT_FALSE(ini.sectionExists("classes"));
    EXPECT_EQ(ini.readString("other", "k", ""), "v");

    // A second start finds nothing to convert.
    MRecordBase again(dir);
    // With the legacy file gone, the second Open returns 0 and adds no cases.
    EXPECT_EQ(again.Open(dbPath(), true), 0);
    EXPECT_EQ(again.LastId(), 3);
}

TEST_F(LegacyConversion, FileWithoutLiveCasesIsDeletedSilently)
{
    // A file that holds only deleted records converts nothing. Open returns 0 with no report,
    // still removes the file, and leaves the class list at its defaults.
    Legacy gone = named("甲");
    gone.deleted = true;
    writeLegacy({gone});
    MRecordBase store(dir);
    EXPECT_EQ(store.Open(dbPath(), true), 0);
    EXPECT_EQ(store.LastId(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "dat" / "Tovex.dat"));
    std::vector<std::string> classes;
    ASSERT_TRUE(store.ReadClassList(classes));
    EXPECT_EQ(classes, DefaultClasses());
}

TEST_F(LegacyConversion, CleanedNameTakesItsCommentAlong)
{
    // Spaces and characters such as '?' and ':' are taken out of the names. The comment gets a new
    // file called name_date; with the default date of 1980-05-12 08:30, that gives
    // 张三_198005120830. The old file is removed.
    Legacy odd = named("张 三?", "家 人", "某:地", "张 三?");
    writeLegacy({odd});
    writeComment("张 三?", "旧的评语");
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), true), 1);
    TRecordData r;
    ASSERT_TRUE(store.LoadCase(1, r));
    EXPECT_EQ(r.name, "张三");
    EXPECT_EQ(r.className, "家人");
    EXPECT_EQ(r.placeName, "某地");
    EXPECT_EQ(r.remarkFile, "张三_198005120830");
    EXPECT_EQ(r.remarkText, "旧的评语");
    EXPECT_EQ(commentOf("张三_198005120830"), "旧的评语");
    EXPECT_FALSE(std::filesystem::exists(dir / "Tovex_f" / "张 三?.rtf"));
}

TEST_F(LegacyConversion, RebuildWritesOnlyMissingCommentFiles)
{
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), false), 0);
    TRecordData has = tovex::test::MakeCase("甲", 2000, 1, 1, 0, 0);
    has.remarkFile = "has";
    has.remarkText = "数据库里的文字";
    TRecordData lacks = has;
    lacks.remarkFile = "lacks";
    // A comment file name that points outside the comment folder must not lead to a file being
    // written there.
    TRecordData hostile = has;
    hostile.remarkFile = "../outside";
    ASSERT_EQ(store.InsertCase(has), 1);
    ASSERT_EQ(store.InsertCase(lacks), 2);
    ASSERT_EQ(store.InsertCase(hostile), 3);
    writeComment("has", "文件里的文字");
    // Only missing files are written. "has" keeps the text in its file, even though the database
    // holds a different text.
    ASSERT_TRUE(store.RebuildCommentFiles());
    EXPECT_EQ(commentOf("has"), "文件里的文字");
    EXPECT_EQ(commentOf("lacks"), "数据库里的文字");
    EXPECT_FALSE(std::filesystem::exists(dir / "outside.rtf"));
}

// The legacy file goes only once every live record is stored; otherwise it
// stays, nothing is converted and the reason is reported.
TEST_F(LegacyConversion, KeptWhenItsCasesCannotAllBeStored)
{
    // Each case prepares the database before Open runs. rowsAfter is compared as text with what
    // Scalar returns for the count query.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& db)> setUp;
        const char* reason;
        const char* rowsAfter; // cases in the database afterwards
    } cases[] = {
        {"the case table refuses the second case",
         [](const std::filesystem::path& db) {
             // The check constraint refuses 李四, the second record. A row count of 0 afterwards
             // shows that the first insert was undone as well.
             Exec(db, "create table case_data(id integer primary key,name check(name<>'李四'),sex,className,dateY,"
                      "dateNum,dateStyle,addrInd,addrName,addrNum,remarkFile,tag1,tag2,remarkText)");
         },
         "第 2 条记录无法保存", "0"},
        {"the database file is damaged",
         [](const std::filesystem::path& db) { std::ofstream(db, std::ios::binary) << std::string(8192, 'x'); },
         "损坏", "<none>"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dbPath());
        writeLegacy({named("张三", "家人", "", "zs"), named("李四"), named("王五")});
        writeComment("zs", "张三的评语");
        c.setUp(dbPath());
        // Snapshots the legacy file, to prove that a failed conversion leaves it byte for byte as
        // it was.
        const std::string before = tovex::test::FileBytes(dir / "dat" / "Tovex.dat");
        MRecordBase store(dir);
        EXPECT_EQ(store.Open(dbPath(), true), -1) << c.what;
        EXPECT_NE(store.LastError().find(c.reason), std::string::npos) << c.what << ": " << store.LastError();
        EXPECT_NE(store.LastError().find("旧版案例文件已经保留"), std::string::npos) << c.what;
        EXPECT_EQ(tovex::test::FileBytes(dir / "dat" / "Tovex.dat"), before) << c.what;
        EXPECT_EQ(Scalar(dbPath(), "select count(*) from case_data"), c.rowsAfter)
            << c.what;
        EXPECT_EQ(commentOf("zs"), "张三的评语") << c.what;
    }

    // A legacy "file" that is no regular file (a folder, a named pipe) is
    // neither read (a pipe would hang the start) nor removed.
    std::filesystem::remove(dbPath());
    std::filesystem::remove(dir / "dat" / "Tovex.dat");
    // Replaces the legacy file with a named pipe. Open must refuse it without reading from it, and
    // the pipe must still exist afterwards.
    ASSERT_EQ(::mkfifo((dir / "dat" / "Tovex.dat").c_str(), 0644), 0);
    MRecordBase store(dir);
    EXPECT_EQ(store.Open(dbPath(), true), -1);
    EXPECT_NE(store.LastError().find("不是普通文件"), std::string::npos) << store.LastError();
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "dat" / "Tovex.dat"));
}

TEST_F(LegacyConversion, ReportsATrailingPartialRecordAndFindsGbkNamedComments)
{
    // One record of 152 bytes plus 40 trailing bytes. Open still converts the record and reports
    // the 40 bytes it could not use.
    writeLegacy({named("张三", "家人", "", "张三评语")}, std::string(40, 'x'));
    // A folder copied from an older installation keeps the GBK bytes of the name.
    std::string error;
    // Names the comment file by the GBK bytes of its name, not by UTF-8, as a folder copied from
    // an older installation would.
    const std::string gbkName = utf8ToGbk("张三评语") + ".rtf";
    ASSERT_TRUE(saveRtf(dir / "Tovex_f" / gbkName, RichDoc::fromPlainText("旧评语", CharFormat{}), error));
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), true), 1);
    EXPECT_NE(store.LastError().find("末尾有 40 个字节不足一条记录"), std::string::npos) << store.LastError();
    TRecordData r;
    ASSERT_TRUE(store.LoadCase(1, r));
    EXPECT_EQ(r.remarkText, "旧评语");
    EXPECT_EQ(commentOf(r.remarkFile), "旧评语");
}

// A conversion killed at any point either did nothing or, at the next start,
// completes: every case keeps its comment, the legacy file goes, and no
// comment file is left without its case.
TEST_F(LegacyConversion, KilledConversionCompletesAtTheNextStart)
{
    constexpr int kCases = 600;
    // The kill happens at half-way progress and again at the final progress text. Each round
    // starts with no database and an empty comment folder.
    for (const char* killAt : {"转换进度：50％", "转换进度：100％"}) {
        std::filesystem::remove(dbPath());
        std::filesystem::remove_all(dir / "Tovex_f");
        std::filesystem::create_directories(dir / "Tovex_f");
        std::vector<Legacy> records;
        for (int i = 0; i < kCases; ++i) {
            // Every other name holds a space: cleaning it gives the comment a new file.
            std::string name = (i % 2 ? "甲 " : "乙") + std::to_string(i);
            records.push_back(named(name, "家人", "", "c" + std::to_string(i)));
            records.back().minute = static_cast<std::int16_t>(i % 60);
            writeComment("c" + std::to_string(i), "评语" + std::to_string(i));
        }
        writeLegacy(records);

        // The child kills itself with SIGKILL when the progress callback sees killAt. The exit
        // code 4 shows that the kill point was never reached.
        pid_t pid = ::fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            MRecordBase s(dir);
            static_cast<void>(s.Open(dbPath(), true, [&](const std::string& text) {
                if (text == killAt)
                    ::kill(::getpid(), SIGKILL);
            }));
            ::_exit(4); // never reached the kill point
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << killAt << ": child exit code " << WEXITSTATUS(status);

        MRecordBase store(dir);
        // The next start may convert what is left (1) or find the work already done (0); both
        // pass.
        EXPECT_GE(store.Open(dbPath(), true), 0) << store.LastError();
        int detached = 0, stored = 0;
        std::set<std::string> files;
        EXPECT_TRUE(store.ForEachCase([&](const TRecordData& r) {
            ++stored;
            files.insert(r.remarkFile + ".rtf");
            // Takes the text from the first digit of the name. For example, "甲 7" is stored as
            // "甲7", its digits are "7", and the expected comment is "评语7". Both the file and the
            // database text must match.
            const std::string expected = "评语" + r.name.substr(r.name.find_first_of("0123456789"));
            if (commentOf(r.remarkFile) != expected || r.remarkText != expected)
                ++detached;
            return true;
        }));
        EXPECT_EQ(stored, kCases) << killAt;
        EXPECT_EQ(detached, 0) << killAt;
        EXPECT_FALSE(std::filesystem::exists(dir / "dat" / "Tovex.dat")) << killAt;
        EXPECT_FALSE(std::filesystem::exists(dir / "Tovex_f.new")) << killAt;
        // Counts files in the comment folder that no stored case refers to.
        int orphans = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir / "Tovex_f"))
            if (!files.count(e.path().filename().string()))
                ++orphans;
        // The old files of cleaned names, whose content lives on under the
        // new names, are retired too, even after a kill in the last step.
        EXPECT_EQ(orphans, 0) << killAt;
    }
}

TEST_F(LegacyConversion, ImpossiblePlacesBecomeTheDefaultPlace)
{
    Legacy odd = named("张三");
    // A NaN longitude and a latitude of 1e30 cannot be a place, so the case gets the default place
    // of 120 and 30.
    odd.longitude = std::numeric_limits<float>::quiet_NaN();
    odd.latitude = 1e30f;
    writeLegacy({odd});
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), true), 1) << store.LastError();
    TRecordData r;
    ASSERT_TRUE(store.LoadCase(1, r));
    EXPECT_EQ(r.longitude, 120.0f);
    EXPECT_EQ(r.latitude, 30.0f);
}
