/*
 * Tests an INI reader and writer that keeps a file's bytes, encoding and line ends unchanged
 * except where a value changes. Each test gets its own empty folder, seeds the file as raw bytes
 * with put, drives IniFile, and then compares raw bytes or counts folder entries to catch leftover
 * temporary files. Writes go to disk at once, or, between beginUpdate and endUpdate, are held in
 * memory and stored in one rewrite. Inode checks tell a rewrite apart from an untouched file.
 */
#include "platform/IniFile.h"
#include "platform/TextEncoding.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using tovex::IniFile;

namespace {

// Gives each test a private folder and file, plus raw-byte helpers, so expectations can name exact
// bytes rather than parsed values.
class IniFileTest : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;

    void SetUp() override
    {
        // The folder name joins the process id with the test name, so concurrent runs and the
        // tests of one run get separate folders; remove_all clears anything left by an aborted
        // run.
        dir = fs::temp_directory_path() /
              ("tovex-ini-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "test.ini";
    }
    void TearDown() override { fs::remove_all(dir); }

    void put(const std::string& bytes)
    {
        // Binary mode passes CR, CRLF, NUL and GBK bytes to the file without translation.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string bytes() const
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // After a write the folder should hold only the INI file, so a count above 1 shows a temporary
    // file left behind.
    std::size_t filesInDir() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
};

} // namespace

TEST_F(IniFileTest, MissingFileGivesDefaultsAndFirstWriteCreatesGbk)
{
    IniFile ini(file);
    EXPECT_EQ(ini.readString("address", "name", "未知地"), "未知地");
    EXPECT_EQ(ini.readInt("address", "iProv", 34), 34);
    EXPECT_DOUBLE_EQ(ini.readReal("address", "fLong", 120.0), 120.0);
    EXPECT_TRUE(ini.readBool("window", "skined", true));
    EXPECT_FALSE(ini.sectionExists("address"));
    // The reads above did not create the file; only the first write does.
    EXPECT_FALSE(fs::exists(file));

    ASSERT_TRUE(ini.writeString("address", "name", "北京市-北京")) << ini.lastError();
    // A new file is written in GBK with CRLF line ends, even though the caller passes UTF-8.
    EXPECT_EQ(bytes(), "[address]\r\nname=" + tovex::utf8ToGbk("北京市-北京") + "\r\n");
    EXPECT_EQ(filesInDir(), 1u); // no temporary file left
}

TEST_F(IniFileTest, NamesMatchWithoutCaseAndFirstOccurrenceWins)
{
    // Names here differ only in case; the second "[address]" and the "FLAT" line are duplicates
    // that reads pass over.
    put("[Address]\r\nfLat=31.5\r\nFLAT=99\r\n[address]\r\nfLat=77\r\nother=1\r\n");
    IniFile ini(file);
    EXPECT_DOUBLE_EQ(ini.readReal("ADDRESS", "flat", 0), 31.5);
    EXPECT_FALSE(ini.keyExists("address", "other")); // only the first section counts
    // The write changes the first matching line in place, keeping its spelling "fLat", and leaves
    // the duplicates as they are.
    ASSERT_TRUE(ini.writeReal("address", "flat", 30.25));
    EXPECT_EQ(bytes(), "[Address]\r\nfLat=30.25\r\nFLAT=99\r\n[address]\r\nfLat=77\r\nother=1\r\n");
    // sections() gives one name per case-insensitive section, spelled as it first appears.
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"Address"}));
}

TEST_F(IniFileTest, NumbersReadLikeWindowsReaders)
{
    put("[n]\n"
        "a=42\nb= -7 \nc=12abc\nd=\ne=abc\nf=0x10\ng=$FF\nh=99999999999\ni=+5\nj=0xFFFFFFFF\n"
        "r1=116.5\nr2=1e3\nr3=1,5\nr4=nan\nr5=inf\nr6= 3.25 \nr7=.5\nr8=-0.25\n"
        "b1=1\nb2=0\nb3=2\nb4=yes\nq1=\"  padded  \"\nq2='x'\nq3=\"x\n");
    IniFile ini(file);
    struct IntCase {
        const char* key;
        int expected;
    };
    // Surrounding spaces and a sign are accepted, "0x10" gives 16 and "$FF" gives 255. Trailing
    // letters as in "12abc", an empty or non-numeric value, and the overflowing "99999999999" give
    // the default.
    for (const IntCase& c : std::vector<IntCase>{{"a", 42},
                                                 {"b", -7},
                                                 {"c", -1},
                                                 {"d", -1},
                                                 {"e", -1},
                                                 {"f", 16},
                                                 {"g", 255},
                                                 {"h", -1},
                                                 {"i", 5},
                                                 {"j", -1},
                                                 {"missing", -1}})
        EXPECT_EQ(ini.readInt("n", c.key, -1), c.expected) << c.key;
    // A different default shows that -1 is the parsed value and not the fallback.
    EXPECT_EQ(ini.readInt("n", "j", 3), -1); // 0xFFFFFFFF wraps like a colour value

    struct RealCase {
        const char* key;
        double expected;
    };
    // Reals accept point and exponent forms and ignore surrounding spaces; "1,5", nan, inf and
    // plain text fall back to -9.
    for (const RealCase& c : std::vector<RealCase>{{"r1", 116.5},
                                                   {"r2", 1000},
                                                   {"r3", -9},
                                                   {"r4", -9},
                                                   {"r5", -9},
                                                   {"r6", 3.25},
                                                   {"r7", 0.5},
                                                   {"r8", -0.25},
                                                   {"e", -9}})
        EXPECT_DOUBLE_EQ(ini.readReal("n", c.key, -9), c.expected) << c.key;

    // Any integer other than 0 reads as true, so "2" is true. "yes" is not a number, and the two
    // calls with opposite defaults show that it falls back either way.
    EXPECT_TRUE(ini.readBool("n", "b1", false));
    EXPECT_FALSE(ini.readBool("n", "b2", true));
    EXPECT_TRUE(ini.readBool("n", "b3", false));
    EXPECT_TRUE(ini.readBool("n", "b4", true)); // unreadable: the default
    EXPECT_FALSE(ini.readBool("n", "b4", false));
    // One pair of matching double or single quotes around a value is removed, and the spaces
    // inside are kept; an unmatched quote as in q3 stays in the value.
    EXPECT_EQ(ini.readString("n", "q1", ""), "  padded  ");
    EXPECT_EQ(ini.readString("n", "q2", ""), "x");
    EXPECT_EQ(ini.readString("n", "q3", ""), "\"x");
}

TEST_F(IniFileTest, WrittenValuesReadBackExactly)
{
    IniFile ini(file);
    ASSERT_TRUE(ini.writeBool("s", "bOn", true));
    ASSERT_TRUE(ini.writeBool("s", "bOff", false));
    ASSERT_TRUE(ini.writeInt("s", "i", -2147483647 - 1));
    for (double v : {120.0, 116.38333333333334, -0.1, 1e-7, 123456789.125})
    {
        ASSERT_TRUE(ini.writeReal("s", "r", v));
        // The comparison uses ==, so the text written must carry enough digits to give back the
        // same double, as with 116.38333333333334.
        EXPECT_EQ(ini.readReal("s", "r", 0), v);
    }
    // Reading trims spaces and strips quotes, and one value lies outside GBK, yet each value reads
    // back exactly through a fresh IniFile, so the stored form must survive both.
    for (const char* v : {"  lead", "trail ", "\"quoted\"", "'single'", "", "a=b;c", "𠀀 outside GBK"})
    {
        ASSERT_TRUE(ini.writeString("s", "t", v));
        EXPECT_EQ(IniFile(file).readString("s", "t", "?"), v);
    }
    EXPECT_EQ(ini.readString("s", "bOn", ""), "1");
    EXPECT_EQ(ini.readString("s", "bOff", ""), "0");
    EXPECT_EQ(ini.readInt("s", "i", 0), -2147483647 - 1);
    // Trailing ".0" is dropped, negative zero prints as "0", and small numbers are written without
    // an exponent.
    EXPECT_EQ(IniFile::formatReal(120.0), "120");
    EXPECT_EQ(IniFile::formatReal(-0.0), "0");
    EXPECT_EQ(IniFile::formatReal(1e-7), "0.0000001");
}

TEST_F(IniFileTest, RefusesWhatCannotBeStoredInALine)
{
    put("[s]\r\nk=1\r\n");
    IniFile ini(file);
    // A line break would split the line; "=" in a key, "]" in a section name, empty names and a
    // leading ";" would parse back differently; infinity has no readable form.
    EXPECT_FALSE(ini.writeString("s", "k", "two\nlines"));
    EXPECT_FALSE(ini.writeString("s", "a=b", "1"));
    EXPECT_FALSE(ini.writeString("s]", "k", "1"));
    EXPECT_FALSE(ini.writeString("", "k", "1"));
    EXPECT_FALSE(ini.writeString("s", "", "1"));
    EXPECT_FALSE(ini.writeString("s", ";k", "1"));
    EXPECT_FALSE(ini.writeReal("s", "k", std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(ini.lastError().empty());
    // Refused writes leave the file exactly as it was.
    EXPECT_EQ(bytes(), "[s]\r\nk=1\r\n");
}

TEST_F(IniFileTest, RewriteKeepsCommentsOrderUnknownKeysAndLineEnds)
{
    // LF ends, ";" and "#" comments, blank lines, a key the program does not know, and a last line
    // without a line end must all survive.
    const std::string original = "; settings\n\n[window]\nskined=0\n# note\nunknown = x y \n\n"
                                 "[winpos]\nleft=10\n\n\n[tail]\nlast=1";
    put(original);
    IniFile ini(file);
    ASSERT_TRUE(ini.writeInt("window", "skined", 1));
    ASSERT_TRUE(ini.writeInt("winpos", "top", 20));
    ASSERT_TRUE(ini.writeInt("tail", "more", 2));
    ASSERT_TRUE(ini.writeString("new", "k", "v"));
    // A new key goes right after the last key of its section, before that section's blank lines.
    // The unterminated last line gets an LF before "more=2", and a new section is appended at the
    // end, all with LF ends.
    EXPECT_EQ(bytes(), "; settings\n\n[window]\nskined=1\n# note\nunknown = x y \n\n"
                       "[winpos]\nleft=10\ntop=20\n\n\n[tail]\nlast=1\nmore=2\n[new]\nk=v\n");
    // Spaces around "=" and at the end of the value are trimmed when read, though the line keeps
    // them on disk.
    EXPECT_EQ(ini.readString("window", "unknown", ""), "x y");
}

TEST_F(IniFileTest, UpdateHoldsWritesAndStoresThemInOneRewrite)
{
    const std::string original = "; settings\n[window]\nskined=0\nunknown=x\n[winpos]\nleft=10\n";
    put(original);
    // The final check treats an unchanged inode as "not rewritten", so comparing inodes shows
    // whether a store replaced the file.
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    IniFile ini(file);
    ini.beginUpdate();
    ASSERT_TRUE(ini.writeInt("window", "skined", 1));
    ASSERT_TRUE(ini.writeInt("winpos", "top", 20));
    ASSERT_TRUE(ini.eraseKey("window", "unknown"));
    ASSERT_TRUE(ini.writeString("new", "k", "v"));
    // Validation still runs while writes are held, and a refused write adds nothing.
    EXPECT_FALSE(ini.writeString("new", "bad=key", "v"));
    EXPECT_EQ(ini.readInt("winpos", "top", 0), 20); // held values read back
    EXPECT_EQ(bytes(), original);                   // nothing on disk yet
    struct stat held {};
    ASSERT_EQ(::stat(file.c_str(), &held), 0);
    EXPECT_EQ(held.st_ino, before.st_ino);
    ASSERT_TRUE(ini.endUpdate());
    EXPECT_EQ(bytes(), "; settings\n[window]\nskined=1\n[winpos]\nleft=10\ntop=20\n[new]\nk=v\n");

    struct stat stored {};
    ASSERT_EQ(::stat(file.c_str(), &stored), 0);
    ini.beginUpdate();
    // A held write equal to the stored value leaves nothing to store, so endUpdate keeps the file
    // and its inode.
    ASSERT_TRUE(ini.writeInt("window", "skined", 1)); // the same value again
    ASSERT_TRUE(ini.endUpdate());
    struct stat unchanged {};
    ASSERT_EQ(::stat(file.c_str(), &unchanged), 0);
    EXPECT_EQ(unchanged.st_ino, stored.st_ino); // no rewrite when nothing changed
}

TEST_F(IniFileTest, UpdateThatCannotBeStoredIsReported)
{
    // With a folder at the path, the write is refused at once even inside an update, so nothing is
    // held and endUpdate has nothing to fail on.
    fs::create_directories(file / "inside"); // the target name is taken by a folder
    IniFile ini(file);
    ini.beginUpdate();
    EXPECT_FALSE(ini.writeInt("s", "k", 2));
    EXPECT_TRUE(ini.endUpdate()); // nothing was held
    // The parent folder is missing, so the held write is accepted and only endUpdate fails; its
    // error names the file, and the held value is discarded.
    IniFile fresh(dir / "missing" / "x.ini");
    fresh.beginUpdate();
    EXPECT_TRUE(fresh.writeInt("s", "k", 2));
    EXPECT_FALSE(fresh.endUpdate());
    EXPECT_NE(fresh.lastError().find("x.ini"), std::string::npos);
    EXPECT_EQ(fresh.readInt("s", "k", 0), 0); // the held value is dropped with the failed store
}

TEST_F(IniFileTest, KeepsGbkOrBomUtf8Encoding)
{
    const std::string gbkName = tovex::utf8ToGbk("福建省");
    put("[" + gbkName + "]\r\n" + tovex::utf8ToGbk("福州") + "=119:18*26:5\r\n");
    {
        IniFile ini(file);
        EXPECT_EQ(ini.readString("福建省", "福州", ""), "119:18*26:5");
        ASSERT_TRUE(ini.writeString("福建省", "厦门", "118:4*24:27"));
        EXPECT_EQ(bytes(), "[" + gbkName + "]\r\n" + tovex::utf8ToGbk("福州") + "=119:18*26:5\r\n" +
                               tovex::utf8ToGbk("厦门") + "=118:4*24:27\r\n");
    }
    // A file starting with the UTF-8 byte order mark stays UTF-8. Erasing the only section removes
    // the line right after the mark, and the mark must still lead the file.
    put("\xEF\xBB\xBF[地点]\nname=杭州\n");
    IniFile ini(file);
    EXPECT_EQ(ini.readString("地点", "name", ""), "杭州");
    ASSERT_TRUE(ini.writeString("地点", "name", "上海"));
    ASSERT_TRUE(ini.eraseSection("地点"));
    ASSERT_TRUE(ini.writeString("新", "k", "宁波"));
    EXPECT_EQ(bytes(), "\xEF\xBB\xBF[新]\nk=宁波\n"); // the mark survives erasing the first line
}

TEST_F(IniFileTest, GbkTrailBytesLikeBracketsStayPartOfTheName)
{
    // The second GBK byte of 乚 is ']' and of 乕 is '[': names are decoded before they are parsed.
    put(tovex::utf8ToGbk("[乚乕]\r\n俔乚=乕]\r\n"));
    // GBK is decoded before "[", "]" and "=" are looked for, so these trail bytes stay inside the
    // names and the value "乕]".
    IniFile ini(file);
    EXPECT_EQ(ini.sections(), (std::vector<std::string>{"乚乕"}));
    EXPECT_EQ(ini.readString("乚乕", "俔乚", ""), "乕]");
    ASSERT_TRUE(ini.writeString("乚乕", "新", "乚"));
    EXPECT_EQ(IniFile(file).readString("乚乕", "新", ""), "乚");
}

TEST_F(IniFileTest, SectionValuesInFileOrderAndErase)
{
    // The section holds a comment and a second "福州" line; sectionValues skips both, keeps file
    // order and takes the first value, "1".
    put(tovex::utf8ToGbk("[福建省]\r\n福州=1\r\n厦门=2\r\n; c\r\n泉州=3\r\n福州=dup\r\n[x]\r\na=1\r\n"));
    IniFile ini(file);
    const auto values = ini.sectionValues("福建省");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], (std::pair<std::string, std::string>("福州", "1")));
    EXPECT_EQ(values[1].first, "厦门");
    EXPECT_EQ(values[2].first, "泉州");
    EXPECT_TRUE(ini.sectionValues("none").empty());

    // eraseKey removes every line of the key, including the duplicate.
    ASSERT_TRUE(ini.eraseKey("福建省", "福州"));
    EXPECT_FALSE(ini.keyExists("福建省", "福州")); // both lines of the key go
    ASSERT_TRUE(ini.eraseSection("X"));
    EXPECT_FALSE(ini.sectionExists("x"));
    EXPECT_EQ(tovex::gbkToUtf8(bytes()), "[福建省]\r\n厦门=2\r\n; c\r\n泉州=3\r\n");
    // Erasing from a missing section has nothing to remove and still reports success.
    EXPECT_TRUE(ini.eraseKey("nothing", "here"));
}

TEST_F(IniFileTest, MalformedLinesHaveDefinedMeaning)
{
    // Lines end with CR alone. One key comes before any section, one line has no "=", one has an
    // empty key, one header lacks "]", and another has inner spaces and trailing text.
    std::string text = "orphan=1\r[a]\rk=1\rno equals sign\r=novalue\r[unterminated\rk=2\r"
                       "[  spaced  ] trailing\rk=3\r";
    // The explicit length keeps the NUL inside the string; the value read stops at it, giving
    // "ab".
    text += std::string("nul=ab\0cd\r", 10);
    text += "huge=" + std::string(200000, 'x') + "\r";
    text += "\xFF\xFE=junk\r";
    put(text);
    IniFile ini(file);
    EXPECT_EQ(ini.readString("a", "k", ""), "1");
    // A key before the first section belongs to no section and cannot be read through "a".
    EXPECT_EQ(ini.readString("a", "orphan", "-"), "-");
    // "[unterminated" still opens a section named "unterminated", and "[  spaced  ] trailing"
    // opens "spaced", with the spaces trimmed and the text after "]" ignored.
    EXPECT_EQ(ini.readString("unterminated", "k", ""), "2");
    EXPECT_EQ(ini.readString("spaced", "k", ""), "3");
    EXPECT_EQ(ini.readString("spaced", "nul", ""), "ab");
    EXPECT_EQ(ini.readString("spaced", "huge", "").size(), 200000u);
    // Only "k" counts in "a": the line without "=" and the "=novalue" line add no entries.
    EXPECT_EQ(ini.sectionValues("a").size(), 1u);
    ASSERT_TRUE(ini.writeInt("a", "k", 5));
    std::string expected = text;
    expected.replace(expected.find("k=1"), 3, "k=5");
    EXPECT_EQ(bytes(), expected); // every other byte is kept, CR line ends too
}

TEST_F(IniFileTest, TwoObjectsOnOneFileSeeEachOthersWrites)
{
    // Each object's reads must see what the other one wrote, so neither can answer from a copy
    // taken before the other's write.
    IniFile window(file);
    IniFile dialog(file);
    EXPECT_EQ(window.readString("CommAddr", "name", "未知地"), "未知地");
    ASSERT_TRUE(window.writeInt("winpos", "left", 10));
    ASSERT_TRUE(dialog.writeString("CommAddr", "name", "杭州"));
    EXPECT_EQ(window.readString("CommAddr", "name", ""), "杭州");
    ASSERT_TRUE(window.writeInt("winpos", "top", 20));
    EXPECT_EQ(dialog.readInt("winpos", "left", 0), 10);
    EXPECT_EQ(IniFile(file).readString("CommAddr", "name", ""), "杭州");
    EXPECT_EQ(IniFile(file).readInt("winpos", "top", 0), 20);
}

TEST_F(IniFileTest, FailedWriteIsReportedAndLeavesNoTemporary)
{
    IniFile missingFolder(dir / "missing" / "x.ini");
    EXPECT_FALSE(missingFolder.writeInt("s", "k", 1));
    EXPECT_NE(missingFolder.lastError().find("x.ini"), std::string::npos);

    // The folder and its contents stay, and the count of 1 shows that no temporary file was left.
    fs::create_directories(file / "inside"); // the target name is taken by a folder
    IniFile ini(file);
    EXPECT_FALSE(ini.writeInt("s", "k", 2));
    EXPECT_FALSE(ini.lastError().empty());
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(IniFileTest, WriteThroughSymlinkReplacesTarget)
{
    put("[s]\nk=1\n");
    const fs::path link = dir / "link.ini";
    fs::create_symlink(file, link);
    // Writing through a symlink stores into the file it points to and keeps the link as a link.
    IniFile ini(link);
    ASSERT_TRUE(ini.writeInt("s", "k", 2));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(bytes(), "[s]\nk=2\n");
}
