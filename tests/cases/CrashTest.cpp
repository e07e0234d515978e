#include "CaseFixture.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace tovex;
using tovex::test::MakeCase;

namespace {

// Kills the process the moment an operation reports the given progress text.
class Interrupted : public tovex::test::CaseFolder {
protected:
    void fill(const std::filesystem::path& file, const std::string& prefix, int n, std::size_t remarkBytes = 200)
    {
        MRecordBase s(dir);
        ASSERT_EQ(s.Open(file, false), 0);
        ASSERT_TRUE(s.Connect());
        for (int i = 0; i < n; ++i) {
            TRecordData c = MakeCase(prefix + std::to_string(i), 1900 + i % 100, 1 + i % 12, 1, 0, 0,
                                     i % 3 ? "家人" : "朋友");
            c.remarkText = std::string(remarkBytes, 'x'); // enough data to spill pages to the file
            ASSERT_NE(s.InsertCase(c), -1);
        }
        ASSERT_TRUE(s.Disconnect());
    }

    // Runs work in a child process that SIGKILLs itself at the progress text killAt.
    static void killMidway(const std::function<void(MRecordBase&, const ProgressFn&)>& work,
                           const std::filesystem::path& appDir, const std::filesystem::path& db,
                           const std::string& killAt)
    {
        pid_t pid = ::fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            MRecordBase s(appDir);
            if (s.Open(db, false) != 0)
                ::_exit(3);
            work(s, [&](const std::string& text) {
                if (text == killAt)
                    ::kill(::getpid(), SIGKILL);
            });
            ::_exit(4); // never reached the kill point
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }

    std::vector<std::string> names(const std::filesystem::path& db)
    {
        MRecordBase s(dir);
        EXPECT_EQ(s.Open(db, false), 0);
        std::vector<std::string> out;
        EXPECT_TRUE(s.ForEachCase([&](const TRecordData& r) {
            out.push_back(std::to_string(r.id) + ":" + r.name);
            return true;
        }));
        return out;
    }
};

} // namespace

TEST_F(Interrupted, TidyKilledHalfwayLosesNoCase)
{
    fill(dbPath(), "人", 3000);
    {
        MRecordBase s(dir);
        ASSERT_EQ(s.Open(dbPath(), false), 0);
        ASSERT_TRUE(s.Connect());
        for (int id = 1; id <= 3000; id += 7)
            ASSERT_TRUE(s.DeleteCase(id));
        ASSERT_TRUE(s.Disconnect());
    }
    const auto before = names(dbPath());
    killMidway([](MRecordBase& s, const ProgressFn& p) { static_cast<void>(s.Compact(p)); }, dir, dbPath(), "整理进度：50％");
    EXPECT_EQ(names(dbPath()), before);

    // The next tidy starts afresh and gives every case a consecutive id.
    MRecordBase s(dir);
    ASSERT_EQ(s.Open(dbPath(), false), 0);
    EXPECT_EQ(s.Compact({}), static_cast<int>(before.size()));
    auto after = names(dbPath());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.back(), std::to_string(before.size()) + ":人2999");
}

TEST_F(Interrupted, ImportKilledHalfwayLeavesTheDatabaseAsItWas)
{
    fill(dbPath(), "本", 5);
    const std::filesystem::path source = dir / "source.db";
    fill(source, "外", 3000);
    const auto before = names(dbPath());
    killMidway([&](MRecordBase& s, const ProgressFn& p) { static_cast<void>(s.ImportDatabase(source, p)); }, dir, dbPath(),
               "导入进度：50％");
    EXPECT_EQ(names(dbPath()), before);
    // The comment files the killed import had written so far are gone by the
    // next start, and none ever reached the comment folder.
    const auto files = [&](const std::filesystem::path& folder) {
        std::error_code ec;
        long n = 0;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            ++n;
        return n;
    };
    EXPECT_EQ(files(dir / "Tovex_f"), 0);
    MRecordBase s(dir);
    ASSERT_EQ(s.Open(dbPath(), true), 0);
    EXPECT_EQ(files(dir / "Tovex_f.new"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "Tovex_f.new"));
    EXPECT_EQ(s.LastId(), 5);
    EXPECT_EQ(s.ImportDatabase(source, {}), 3000);
    EXPECT_EQ(s.LastId(), 3005);
    EXPECT_EQ(files(dir / "Tovex_f"), 3000);
}

// A disk that fills up part way through an import (here: the process may not
// grow a file by more than a little): SQLite gives up the transaction, and
// nothing of the import may stay, neither cases nor comment files.
TEST_F(Interrupted, ImportOntoAFullDiskAddsNothing)
{
    fill(dbPath(), "本", 5);
    const std::filesystem::path source = dir / "source.db";
    fill(source, "外", 3000, 3000); // more than SQLite's page cache holds: pages spill during the import
    const auto before = names(dbPath());
    const auto limit = static_cast<rlim_t>(std::filesystem::file_size(dbPath()) + 400 * 1024);
    pid_t pid = ::fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending the process
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        MRecordBase s(dir);
        if (s.Open(dbPath(), false) != 0)
            ::_exit(3);
        ::_exit(s.ImportDatabase(source, {}) == 0 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the import was reported done";
    EXPECT_EQ(names(dbPath()), before);
    long files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "Tovex_f"))
        files += e.path().extension() == ".rtf";
    EXPECT_EQ(files, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "Tovex_f.new"));
}
