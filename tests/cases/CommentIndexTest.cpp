#include "CaseFixture.h"

#include "cases/CommentIndex.h"
#include "platform/RichDoc.h"
#include "platform/RichDocFile.h"

#include <atomic>
#include <fstream>
#include <sys/stat.h>
#include <thread>

using namespace tovex;
using tovex::test::MakeCase;
namespace fs = std::filesystem;

namespace {

// The comment searches read comment texts through an index file beside the
// database; whatever happens to the comment files, they must find exactly
// what reading every file would find.
class CommentSearch : public tovex::test::StoreFolder {
protected:
    void SetUp() override
    {
        StoreFolder::SetUp();
        for (const char* name : {"甲", "乙", "丙"}) {
            TRecordData c = MakeCase(name, 1980, 5, 12, 8, 30);
            ASSERT_NE(store->InsertCase(c), -1);
        }
        comment("甲", "红楼一梦");
        comment("乙", "西游一记");
    }
    void comment(const std::string& name, const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(saveRtf(dir / "Tovex_f" / (name + "_file.rtf"), RichDoc::fromPlainText(text, CharFormat{}), error));
    }
    TSearchCriteria byComment(const std::string& text)
    {
        TSearchCriteria c;
        c.commentOn = true;
        c.comment = text;
        return c;
    }
    fs::path indexFile() const { return dir / "dat" / "Tovex_comments.idx"; }
};

} // namespace

TEST_F(CommentSearch, FollowsEveryChangeOfTheCommentFiles)
{
    using Ids = std::vector<int>;
    EXPECT_EQ(store->FuzzySearch({"一"}).ids, (Ids{1, 2}));
    EXPECT_EQ(store->Search(byComment("红楼")).ids, Ids{1});
    ASSERT_TRUE(fs::exists(indexFile()));
    const std::string schemaBefore = Scalar(dbPath(), "select count(*) from sqlite_master;");

    // Changed (same size, later time), added and removed files.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    comment("甲", "水浒一传");
    comment("丙", "红楼再梦");
    fs::remove(dir / "Tovex_f" / "乙_file.rtf");
    EXPECT_EQ(store->Search(byComment("红楼")).ids, Ids{3});
    EXPECT_EQ(store->FuzzySearch({"一"}).ids, Ids{1});

    // A fresh store reads the index file; a damaged one is rebuilt.
    MRecordBase again(dir);
    ASSERT_EQ(again.Open(dbPath(), false), 0);
    EXPECT_EQ(again.FuzzySearch({"水浒"}).ids, Ids{1});
    std::ofstream(indexFile(), std::ios::trunc) << "tovex comment index 1\n99 1 1 50000 甲_file.rtf\nshort";
    MRecordBase third(dir);
    ASSERT_EQ(third.Open(dbPath(), false), 0);
    EXPECT_EQ(third.FuzzySearch({"红楼"}).ids, Ids{3});
    EXPECT_EQ(Scalar(dbPath(), "select count(*) from sqlite_master;"), schemaBefore);
}

TEST(CommentIndexFile, KeepsTextsAcrossLoads)
{
    const fs::path folder = fs::temp_directory_path() / ("tovex-index-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "f");
    std::string error;
    ASSERT_TRUE(saveRtf(folder / "f" / "a.rtf", RichDoc::fromPlainText("第一行", CharFormat{}), error));
    std::ofstream(folder / "f" / "b.txt") << "not a comment";
    CommentIndex first;
    first.refresh(folder / "f", folder / "idx");
    ASSERT_NE(first.text("a.rtf"), nullptr);
    EXPECT_EQ(*first.text("a.rtf"), "第一行");
    EXPECT_EQ(first.text("b.txt"), nullptr);
    CommentIndex second;
    fs::remove(folder / "f" / "a.rtf"); // gone: the loaded entry must not survive
    second.refresh(folder / "f", folder / "idx");
    EXPECT_EQ(second.text("a.rtf"), nullptr);
    fs::remove_all(folder);
}

// An index file that lies about its lengths (a damaged or hostile file) is
// rebuilt; no search asks for more memory than the file holds.
TEST_F(CommentSearch, LyingIndexIsRebuilt)
{
    using Ids = std::vector<int>;
    const std::string magic = "tovex comment index 2\n";
    const std::string lies[] = {
        magic + "10 1 1 1 -1 甲_file.rtf\nabc\n",
        magic + "10 1 1 1 1000000000000 甲_file.rtf\nabc\n",
        magic + "10 1 1 1 1000000000 甲_file.rtf\nabc\n",
        magic + "10 1 1 1 18446744073709551615 甲_file.rtf\nabc\n",
        magic + "10 1 1 7 3 甲_file.rtf\nabc\n",
        magic + "10 1 1 1 3 \nabc\n",
        magic + "10 1 1 1 3",
        std::string(40, '\xff'),
    };
    for (const auto& lie : lies) {
        SCOPED_TRACE(lie);
        std::ofstream(indexFile(), std::ios::binary | std::ios::trunc) << lie;
        MRecordBase fresh(dir);
        ASSERT_EQ(fresh.Open(dbPath(), false), 0);
        EXPECT_EQ(fresh.FuzzySearch({"红楼"}).ids, Ids{1});
        EXPECT_TRUE(tovex::test::FileBytes(indexFile()).starts_with(magic));
        EXPECT_LT(fs::file_size(indexFile()), 1000u);
    }
    CommentIndex index;
    EXPECT_FALSE(index.parse(magic + "1 2 3 1 5 a.rtf\nab\n"));
    EXPECT_TRUE(index.parse(magic + "1 2 3 1 2 a.rtf\nab\n"));
    ASSERT_NE(index.text("a.rtf"), nullptr);
    EXPECT_EQ(*index.text("a.rtf"), "ab");
}

// A copy that keeps size and modification time (cp -p, tar) is still seen.
TEST_F(CommentSearch, EditKeepingSizeAndTimeIsSeen)
{
    using Ids = std::vector<int>;
    EXPECT_EQ(store->FuzzySearch({"红楼"}).ids, Ids{1});
    const fs::path file = dir / "Tovex_f" / "甲_file.rtf";
    const auto time = fs::last_write_time(file);
    comment("甲", "青楼一梦");
    fs::last_write_time(file, time);
    EXPECT_EQ(store->FuzzySearch({"红楼"}).ids, Ids{});
    EXPECT_EQ(store->FuzzySearch({"青楼"}).ids, Ids{1});
}

// Pipes and links at the index's names never hang a search or lead outside.
TEST_F(CommentSearch, PipesAndLinksAtTheIndexAreReplaced)
{
    using Ids = std::vector<int>;
    ASSERT_EQ(::mkfifo(indexFile().c_str(), 0644), 0);
    EXPECT_EQ(store->FuzzySearch({"红楼"}).ids, Ids{1});
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(indexFile())));

    const fs::path outside = dir / "outside.txt";
    std::ofstream(outside) << "mine";
    fs::remove(indexFile());
    fs::create_symlink(outside, indexFile());
    MRecordBase fresh(dir);
    ASSERT_EQ(fresh.Open(dbPath(), false), 0);
    EXPECT_EQ(fresh.FuzzySearch({"红楼"}).ids, Ids{1});
    EXPECT_EQ(tovex::test::FileBytes(outside), "mine");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(indexFile())));
}

TEST(CommentIndexFile, AStoppedFirstReadingKeepsWhatItReadAndGoesOnLater)
{
    const fs::path folder = fs::temp_directory_path() / ("tovex-index-stop-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "f");
    constexpr int kFiles = 600; // progress is told every 256 files
    std::string error;
    for (int i = 0; i < kFiles; ++i)
        ASSERT_TRUE(saveRtf(folder / "f" / (std::to_string(i) + ".rtf"),
                            RichDoc::fromPlainText("text" + std::to_string(i), CharFormat{}), error));
    CommentIndex index;
    std::vector<std::pair<std::size_t, std::size_t>> told;
    EXPECT_FALSE(index.refresh(folder / "f", folder / "idx", [&](std::size_t looked, std::size_t total) {
        told.emplace_back(looked, total);
        return told.size() < 2; // stop at the second report
    }));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].first, 256u);
    EXPECT_GE(told[0].second, std::size_t{kFiles});
    int read = 0;
    for (int i = 0; i < kFiles; ++i)
        read += index.text(std::to_string(i) + ".rtf") != nullptr;
    EXPECT_GT(read, 0);
    EXPECT_LT(read, kFiles);

    // The next refresh reads the rest; a fresh index starts from the saved part.
    EXPECT_TRUE(index.refresh(folder / "f", folder / "idx", [](std::size_t, std::size_t) { return true; }));
    CommentIndex fresh;
    EXPECT_TRUE(fresh.refresh(folder / "f", folder / "idx"));
    for (int i = 0; i < kFiles; ++i) {
        const std::string* text = fresh.text(std::to_string(i) + ".rtf");
        ASSERT_NE(text, nullptr) << i;
        EXPECT_EQ(*text, "text" + std::to_string(i));
    }
    fs::remove_all(folder);
}

TEST_F(CommentSearch, ACancelledCommentReadingFindsNothing)
{
    TaskControl cancel;
    ASSERT_TRUE(cancel.RequestCancel());
    for (int i = 0; i < 300; ++i)
        comment("丁" + std::to_string(i), "红楼");
    std::vector<std::string> told;
    const auto tell = [&](const std::string& t) { told.push_back(t); };
    const CaseIdScan stopped = store->Search(byComment("红楼"), &cancel, tell);
    EXPECT_TRUE(stopped.ids.empty());
    EXPECT_EQ(stopped.error, kCancelledText);
    const CaseIdScan found = store->Search(byComment("红楼"), nullptr, tell);
    EXPECT_TRUE(found.error.empty()) << found.error;
    EXPECT_EQ(found.ids, std::vector<int>{1});
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front().rfind("正在读取评语：", 0), 0u) << told.front();
}

// Between searches the index follows the folder's change notices; whatever
// way a file or the whole folder changes, the next search sees it.
TEST_F(CommentSearch, ChangesBetweenSearchesAreSeen)
{
    using Ids = std::vector<int>;
    const fs::path folder = dir / "Tovex_f";
    EXPECT_EQ(store->FuzzySearch({"一"}).ids, (Ids{1, 2}));

    // A file renamed over another, a link put in place of a file.
    comment("丙", "红楼三梦");
    fs::rename(folder / "丙_file.rtf", folder / "乙_file.rtf");
    EXPECT_EQ(store->FuzzySearch({"西游"}).ids, Ids{});
    EXPECT_EQ(store->FuzzySearch({"三梦"}).ids, Ids{2});
    fs::remove(folder / "甲_file.rtf");
    fs::create_symlink(folder / "乙_file.rtf", folder / "甲_file.rtf");
    EXPECT_EQ(store->FuzzySearch({"三梦"}).ids, Ids{2});

    // The whole folder replaced by another one, as a restore does.
    const fs::path other = dir / "Tovex_f.other";
    fs::create_directories(other);
    std::string error;
    ASSERT_TRUE(saveRtf(other / "丙_file.rtf", RichDoc::fromPlainText("金瓶一梅", CharFormat{}), error));
    fs::rename(folder, dir / "Tovex_f.old");
    fs::rename(other, folder);
    EXPECT_EQ(store->FuzzySearch({"三梦"}).ids, Ids{});
    EXPECT_EQ(store->FuzzySearch({"金瓶"}).ids, Ids{3});

    // A file written in place after the folder came back.
    ASSERT_TRUE(saveRtf(folder / "丙_file.rtf", RichDoc::fromPlainText("聊斋一志", CharFormat{}), error));
    EXPECT_EQ(store->FuzzySearch({"聊斋"}).ids, Ids{3});
}
