// Processes of tovex-cli sharing one data folder at the same time: adds
// against adds, against a tidy and against an import. Each check counts what
// the processes reported as stored against what the database and the comment
// folder hold afterwards; it does not depend on how the processes interleave.
#include "CaseFixture.h"

#include "platform/TextEncoding.h"
#include "support/CliProcess.h"

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <thread>

using namespace tovex;

namespace {

class SharedFolder : public tovex::test::CaseFolder {
protected:
    // Runs tovex-cli --data dir WORDS… to its end; its exit code.
    int cli(const std::vector<std::string>& words) const { return tovex::test::RunCliProcess(dir, words); }

    // n adds of the same person, each with its own comment "<tag> <i>"; the
    // comments of the adds that reported success.
    std::vector<std::string> addMany(const std::string& tag, int n) const
    {
        std::vector<std::string> stored;
        for (int i = 0; i < n; ++i) {
            const std::string comment = tag + " " + std::to_string(i);
            if (cli({"cases", "add", "--date", "1980-05-12", "--time", "08:30", "--sex", "m", "--name", "张三",
                     "--comment", comment})
                == 0)
                stored.push_back(comment);
        }
        return stored;
    }

    void fill(const std::filesystem::path& db, int n)
    {
        MRecordBase s(dir);
        ASSERT_EQ(s.Open(db, false), 0);
        ASSERT_TRUE(s.Connect());
        for (int i = 0; i < n; ++i) {
            TRecordData c = tovex::test::MakeCase("旧" + std::to_string(i), 1950 + i % 50, 1 + i % 12, 1, 0, 0);
            c.remarkFile = "旧" + std::to_string(i);
            c.remarkText = "旧评语 " + std::to_string(i);
            ASSERT_NE(s.InsertCase(c), -1);
        }
        ASSERT_TRUE(s.Disconnect());
        ASSERT_TRUE(s.RebuildCommentFiles());
    }

    // Every stored comment text, checking on the way that each case has a
    // comment file of its own that holds its text.
    std::multiset<std::string> storedComments()
    {
        MRecordBase s(dir);
        EXPECT_EQ(s.Open(dbPath(), true), 0) << s.LastError();
        std::multiset<std::string> texts;
        std::set<std::string> files;
        EXPECT_TRUE(s.ForEachCase([&](const TRecordData& r) {
            texts.insert(r.remarkText);
            EXPECT_TRUE(files.insert(r.remarkFile).second) << r.remarkFile << " is shared";
            std::string text;
            EXPECT_TRUE(ReadCommentText(s.CommentDir() / (r.remarkFile + ".rtf"), text)) << r.remarkFile;
            EXPECT_EQ(text, r.remarkText) << r.remarkFile;
            return true;
        }));
        std::size_t onDisk = 0;
        for (const auto& e : std::filesystem::directory_iterator(s.CommentDir()))
            onDisk += e.path().extension() == ".rtf";
        EXPECT_EQ(onDisk, files.size()) << "comment files without a case";
        return texts;
    }
};

} // namespace

TEST_F(SharedFolder, TwoAddersStoreEveryCaseWithItsOwnComment)
{
    std::vector<std::string> a, b;
    std::thread first([&] { a = addMany("甲", 100); });
    std::thread second([&] { b = addMany("乙", 100); });
    first.join();
    second.join();
    EXPECT_EQ(a.size() + b.size(), 200u);
    const auto texts = storedComments();
    EXPECT_EQ(texts.size(), 200u);
    for (const auto& list : {a, b})
        for (const auto& comment : list)
            EXPECT_EQ(texts.count(comment), 1u) << comment;
}

TEST_F(SharedFolder, AddsDuringATidyAreNotLost)
{
    fill(dbPath(), 1500);
    std::vector<std::string> added;
    std::atomic<bool> adding{true};
    std::thread adder([&] {
        added = addMany("新", 40);
        adding = false;
    });
    int tidies = 0;
    while (adding && tidies < 50) {
        EXPECT_EQ(cli({"cases", "tidy", "--yes"}), 0);
        ++tidies;
    }
    adder.join();
    const auto texts = storedComments();
    EXPECT_EQ(texts.size(), 1500 + added.size());
    for (const auto& comment : added)
        EXPECT_EQ(texts.count(comment), 1u) << comment << " was reported stored";
}

TEST_F(SharedFolder, AddsDuringAnImportAreNotLost)
{
    fill(dbPath(), 10);
    const auto source = dir / "source.db";
    {
        MRecordBase s(dir);
        ASSERT_EQ(s.Open(source, false), 0);
        ASSERT_TRUE(s.Connect());
        for (int i = 0; i < 3000; ++i) {
            TRecordData c = tovex::test::MakeCase("外" + std::to_string(i), 1960, 1 + i % 12, 1, 0, 0);
            c.remarkFile = "外" + std::to_string(i);
            c.remarkText = "外来 " + std::to_string(i);
            ASSERT_NE(s.InsertCase(c), -1);
        }
        ASSERT_TRUE(s.Disconnect());
    }
    std::vector<std::string> added;
    std::thread adder([&] { added = addMany("新", 30); });
    const int imported = cli({"cases", "import", source.string()}) == 0 ? 3000 : 0;
    adder.join();
    EXPECT_EQ(imported, 3000);
    const auto texts = storedComments();
    EXPECT_EQ(texts.size(), 10 + imported + added.size());
    for (const auto& comment : added)
        EXPECT_EQ(texts.count(comment), 1u) << comment;
}

// A lock file that cannot be used (a link, a folder, a pipe, no permission)
// cannot keep a tidy from losing what is written meanwhile: writes are
// refused, reads go on.
TEST_F(SharedFolder, UnusableLockFileRefusesWrites)
{
    fill(dbPath(), 3);
    const auto lock = dir / "dat" / "Tovex.lock";
    const auto elsewhere = dir / "elsewhere";
    std::ofstream(elsewhere) << "";
    struct Kind {
        const char* name;
        std::function<void()> make;
    };
    std::vector<Kind> kinds = {
        {"link", [&] { std::filesystem::create_symlink(elsewhere, lock); }},
        {"folder", [&] { std::filesystem::create_directory(lock); }},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }},
    };
    if (::geteuid() != 0) // the superuser may open any file
        kinds.push_back({"no permission", [&] {
                             std::ofstream(lock) << "";
                             std::filesystem::permissions(lock, std::filesystem::perms::none);
                         }});
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::filesystem::remove_all(lock);
        kind.make();
        EXPECT_EQ(cli({"cases", "add", "--date", "1980-05-12", "--time", "08:30", "--sex", "m"}), 1);
        EXPECT_EQ(cli({"cases", "tidy", "--yes"}), 1);
        EXPECT_EQ(cli({"cases", "list", "--all"}), 0);
        MRecordBase s(dir);
        ASSERT_EQ(s.Open(dbPath(), true), 0) << s.LastError();
        TRecordData r = tovex::test::MakeCase("甲", 1980, 1, 1, 0, 0);
        EXPECT_EQ(s.InsertCase(r), -1);
        EXPECT_NE(s.LastError().find("锁文件"), std::string::npos) << s.LastError();
        EXPECT_EQ(Scalar(dbPath(), "select count(*) from case_data"), "3");
    }
    std::filesystem::remove_all(lock);
    EXPECT_EQ(cli({"cases", "add", "--date", "1980-05-12", "--time", "08:30", "--sex", "m"}), 0);
}
