/*
 * Tests loading the start of an RTF or plain text file into a RichDoc under DocLimits.
 * loadDocStart fills a DocStart with the document, whether it was read whole, and the file's full
 * size. cutDoc trims a document in place and says whether it cut anything. Judged by the cases,
 * the three limits are bytes read, characters kept and paragraphs kept. Paragraph breaks come back
 * from plainText as LF.
 */
#include "platform/DocStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace tovex;

namespace {

class DocStartFile : public ::testing::Test {
protected:
    // One file per process; write truncates it, so the cases below can reuse it.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("tovex-docstart-" + std::to_string(::getpid()) + ".rtf");
    void TearDown() override { std::filesystem::remove(file); }
    void write(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
};

TEST_F(DocStartFile, ASmallDocumentIsReadWhole)
{
    write("{\\rtf1\\ansi one\\par two}");
    DocStart start;
    std::string error;
    // Limits well above the file's size leave whole set.
    ASSERT_TRUE(loadDocStart(file, {1000, 100, 10}, CharFormat{}, start, error)) << error;
    EXPECT_TRUE(start.whole);
    EXPECT_EQ(start.doc.plainText(), "one\ntwo");
    // fileBytes is the size on disk, even when the document is cut.
    EXPECT_EQ(start.fileBytes, std::filesystem::file_size(file));
}

TEST_F(DocStartFile, LargeDocumentsAreCutToTheLimits)
{
    std::string manyParagraphs = "{\\rtf1\\ansi ";
    for (int i = 0; i < 1000; ++i)
        manyParagraphs += "p" + std::to_string(i) + "\\par\n";
    manyParagraphs += "}";
    const struct {
        const char* what;
        std::string bytes;
        DocLimits limits;
        std::string text;
    } cases[] = {
        {"paragraphs", manyParagraphs, {1 << 20, 1000, 3}, "p0\np1\np2"},
        {"characters", manyParagraphs, {1 << 20, 5, 100}, "p0\np1\np"},
        {"bytes of RTF", manyParagraphs, {24, 1000, 100}, "p0\np1"},
        // UTF-8 plain text cut inside a character stays UTF-8.
        {"bytes of text", "一二三四", {7, 100, 100}, "一二"},
        {"one long line", std::string(5000, 'x'), {1 << 20, 10, 100}, std::string(10, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        DocStart start;
        std::string error;
        ASSERT_TRUE(loadDocStart(file, c.limits, CharFormat{}, start, error)) << error;
        EXPECT_FALSE(start.whole);
        EXPECT_EQ(start.doc.plainText(), c.text);
        EXPECT_EQ(start.fileBytes, c.bytes.size());
    }
}

TEST(DocStart, CutKeepsWholeCharacters)
{
    RichDoc doc = RichDoc::fromPlainText("张三李四\n王五", CharFormat{});
    // A byte limit of 0 cuts nothing here, so cutDoc returns false and keeps the document.
    EXPECT_FALSE(cutDoc(doc, {0, 100, 100}));
    // Three characters keep 张三李, and the second paragraph is dropped.
    EXPECT_TRUE(cutDoc(doc, {0, 3, 100}));
    EXPECT_EQ(doc.plainText(), "张三李");
}

} // namespace
