/*
 * Tests ParseCorpus and TextCorpus on small inputs and on user corpus files. "@id" starts an
 * entry, each "|" line adds text, and lines are joined with CRLF; "#" lines and blank lines are
 * skipped. Parse gathers the entries and problems and Summary flattens the entries into one string
 * for comparison. The UserCorpusFile fixture gives each test an empty folder and writes corpus.txt
 * into it. LoadCorpus lays that file over the shipped corpus.
 */
#include "chart/Corpus.h"

#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace tovex {
namespace {

struct Parsed {
    std::vector<CorpusEntry> entries;
    std::vector<CorpusProblem> problems;
};

Parsed Parse(std::string_view text)
{
    Parsed p;
    // "test.txt" is the source name that every problem from these inputs carries.
    p.entries = ParseCorpus(text, "test.txt", p.problems);
    return p;
}

// Entries as "id=text;" for compact comparison.
std::string Summary(const std::vector<CorpusEntry>& entries)
{
    std::string s;
    for (const CorpusEntry& e : entries)
        s += std::to_string(e.id) + "=" + e.text + ";";
    return s;
}

TEST(CorpusParser, WellFormedInput)
{
    struct Case { const char* name; std::string input; std::string entries; };
    // Each case shows one rule. Text lines after the first are joined by "\r\n", a bare "|" keeps
    // an empty line, and an entry without text stays as empty text. Everything after "|" is kept
    // byte for byte, including "#", "|", "@" and trailing spaces. CR LF ends, a leading BOM and
    // spaces around the id are dropped, and 65535 is still accepted.
    const Case cases[] = {
        {"one entry", "@101\n|潜龙，勿用。x象曰：潜龙勿用，阳在下也。\n", "101=潜龙，勿用。x象曰：潜龙勿用，阳在下也。;"},
        {"lines joined by a line break", "@4000\n|甲\n|乙\n", "4000=甲\r\n乙;"},
        {"empty line of text", "@1\n|甲\n|\n|乙\n", "1=甲\r\n\r\n乙;"},
        {"entry without text", "@5\n@6\n|x\n", "5=;6=x;"},
        {"comments and blank lines", "# head\n\n@1\n# inside\n|a\n\n  \n@2\n|b", "1=a;2=b;"},
        {"text kept exactly", "@700\n|乾为天  #| @x  \n", "700=乾为天  #| @x  ;"},
        {"CR LF line ends", "@1\r\n|a\r\n|b\r\n", "1=a\r\nb;"},
        {"byte-order mark", "\xEF\xBB\xBF@1\n|a\n", "1=a;"},
        {"spaces around the id", "@ 12 \n|a\n", "12=a;"},
        {"largest id", "@65535\n|a\n", "65535=a;"},
        {"empty input", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = Parse(c.input);
        EXPECT_EQ(Summary(p.entries), c.entries);
        // The first problem's message is printed only when a problem was raised where none is
        // expected.
        EXPECT_TRUE(p.problems.empty()) << (p.problems.empty() ? "" : p.problems[0].message);
    }
}

// Every fault skips what it spoils and names the line; the rest is kept.
TEST(CorpusParser, MalformedInputIsSkippedAndReported)
{
    struct Case { const char* name; std::string input; std::string entries; int problemLine; };
    // A bad id loses everything up to the next "@". An unknown line inside an entry throws away
    // that whole entry, text before and after it. Problem lines count from 1.
    const Case cases[] = {
        {"id not a number", "@abc\n|lost\n@2\n|b\n", "2=b;", 1},
        {"id too large", "@65536\n|lost\n@2\n|b\n", "2=b;", 1},
        {"negative id", "@-1\n|lost\n", "", 1},
        {"missing id", "@\n|lost\n", "", 1},
        {"id with trailing words", "@12 a\n|lost\n", "", 1},
        {"text before any entry", "|stray\n@1\n|a\n", "1=a;", 1},
        {"unknown line drops its entry", "@1\n|a\nplain text\n|b\n@2\n|c\n", "2=c;", 3},
        {"unknown line outside entries", "plain\n@1\n|a\n", "1=a;", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = Parse(c.input);
        EXPECT_EQ(Summary(p.entries), c.entries);
        // Each of these inputs raises exactly one problem.
        ASSERT_EQ(p.problems.size(), 1u);
        EXPECT_EQ(p.problems[0].line, c.problemLine);
        EXPECT_EQ(p.problems[0].source, "test.txt");
        EXPECT_FALSE(p.problems[0].message.empty());
    }
}

TEST(CorpusParser, RepeatedIdKeepsTheLaterEntryAndSaysSo)
{
    TextCorpus corpus;
    corpus.addText("@1\n|first\n@1\n|second\n", "a.txt");
    EXPECT_EQ(corpus.text(1), "second");
    ASSERT_EQ(corpus.problems().size(), 1u);
    EXPECT_EQ(corpus.problems()[0].line, 3);
    // DescribeProblem gives "source 第N行：message".
    EXPECT_EQ(DescribeProblem(corpus.problems()[0]), "a.txt 第3行：" + corpus.problems()[0].message);
}

TEST(CorpusParser, InvalidUtf8BecomesReplacementCharacters)
{
    const Parsed p = Parse("@1\n|a\xFF\xFE b\n");
    ASSERT_EQ(p.entries.size(), 1u);
    EXPECT_TRUE(isValidUtf8(p.entries[0].text));
    // Each of the bytes FF and FE becomes its own U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(p.entries[0].text, "a\xEF\xBF\xBD\xEF\xBF\xBD b");
}

TEST(TextCorpus, AbsentIdGivesEmptyText)
{
    TextCorpus corpus;
    corpus.addText("@1\n|a\n", "");
    EXPECT_TRUE(corpus.contains(1));
    EXPECT_FALSE(corpus.contains(2));
    EXPECT_EQ(corpus.text(2), "");
    // A negative id reads as empty text, like any id that is not there.
    EXPECT_EQ(corpus.text(-5), "");
}

class UserCorpusFile : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override
    {
        // The folder name carries the process id and the test name, so runs and tests do not share
        // it, and anything left over is removed first.
        dir = std::filesystem::temp_directory_path()
              / ("tovex-corpus-" + std::to_string(::getpid()) + "-"
                 + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string& bytes)
    {
        const std::filesystem::path file = dir / "corpus.txt";
        // Binary mode writes the bytes unchanged, which the GBK test relies on.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
};

TEST_F(UserCorpusFile, AddsAndReplacesShippedEntries)
{
    const TextCorpus shipped = ShippedCorpus();
    ASSERT_FALSE(shipped.text(101).empty());
    const TextCorpus corpus = LoadCorpus(write("@101\n|自己的解说x象曰：自己的象\n@2001\n|3330：自己的诗\n@4001\n"));
    EXPECT_EQ(corpus.text(101), "自己的解说x象曰：自己的象");
    EXPECT_EQ(corpus.text(2001), "3330：自己的诗");
    EXPECT_TRUE(corpus.contains(4001)); // an empty entry blanks a shipped text
    EXPECT_EQ(corpus.text(4001), "");
    EXPECT_EQ(corpus.text(102), shipped.text(102)); // the rest stays
    // Only 2001 is new. 101 and 4001 replace entries that are already shipped, so the size grows
    // by one.
    EXPECT_EQ(corpus.size(), shipped.size() + 1);
    EXPECT_TRUE(corpus.problems().empty());
}

TEST_F(UserCorpusFile, GbkFileIsRead)
{
    const TextCorpus corpus = LoadCorpus(write(utf8ToGbk("@2001\n|3330：洞门无锁钥\n")));
    EXPECT_EQ(corpus.text(2001), "3330：洞门无锁钥");
}

TEST_F(UserCorpusFile, MalformedFileKeepsTheShippedCorpus)
{
    const TextCorpus corpus = LoadCorpus(write("@101\n|changed\nnonsense\n@x\n|y\n"));
    // Any problem in the user file discards all of it, so the changed 101 is not used.
    EXPECT_EQ(corpus.text(101), ShippedCorpus().text(101));
    ASSERT_EQ(corpus.problems().size(), 2u);
    EXPECT_EQ(corpus.problems()[0].source, (dir / "corpus.txt").string());
    EXPECT_EQ(corpus.problems()[0].line, 3);
    EXPECT_EQ(corpus.problems()[1].line, 4);
}

TEST_F(UserCorpusFile, MissingFileIsNoProblemButAnUnreadableOneIs)
{
    EXPECT_TRUE(LoadCorpus(dir / "absent.txt").problems().empty());
    std::filesystem::create_directories(dir / "folder.txt");
    const TextCorpus corpus = LoadCorpus(dir / "folder.txt");
    ASSERT_EQ(corpus.problems().size(), 1u);
    EXPECT_EQ(corpus.problems()[0].line, 0);
    EXPECT_EQ(corpus.size(), ShippedCorpus().size());
}

} // namespace
} // namespace tovex
