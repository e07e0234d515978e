// Compares the shipped corpus and the hexagram tables with the reference
// texts beside the project (../shared/reference); skipped when they are absent.
#include "chart/Corpus.h"
#include "chart/CorpusIds.h"
#include "chart/Hexagrams.h"
#include "chart/Trigrams.h"

#include "platform/FileIO.h"
#include "support/MiniJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tovex {
namespace {

using test::JsonReader;
using test::JsonValue;

const std::filesystem::path kReference = std::filesystem::path(TOVEX_SHARED_DIR) / "reference";

// The reference's 64 hexagrams (King Wen order), or an empty array when absent.
const JsonValue& Zhouyi()
{
    static const JsonValue value = [] {
        JsonValue v;
        std::string bytes, error;
        if (readFileBytes(kReference / "zhouyi.json", bytes, error)) {
            EXPECT_TRUE(JsonReader::parse(bytes, v, error)) << error;
        }
        return v;
    }();
    return value;
}

#define REQUIRE_REFERENCE()                                                                       \
    if (Zhouyi().array.size() != 64) {                                                            \
        GTEST_SKIP() << "no reference texts in " << kReference;                                   \
    }

// Top-first line string ('1' yang, '2' yin) of a reference hexagram.
std::string TopFirstLines(const JsonValue& hexagram)
{
    const std::string& bottomUp = hexagram["lines_bottom_up"].string;
    std::string lines;
    for (auto it = bottomUp.rbegin(); it != bottomUp.rend(); ++it)
        lines += *it == '1' ? '1' : '2';
    return lines;
}

// Palace index of a reference hexagram, found by its lines.
int IndexOf(const JsonValue& hexagram) { return HexagramIndexOf(TopFirstLines(hexagram)); }

// The text without punctuation, so that editions that punctuate differently compare equal.
std::string WithoutPunctuation(std::string_view text)
{
    static const std::vector<std::string_view> marks = {"，", "。", "；", "：", "？", "！", "、", "“", "”",
                                                        "‘", "’", "「", "」", "《", "》", " "};
    std::string out(text);
    for (std::string_view mark : marks)
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at))
            out.erase(at, mark.size());
    return out;
}

void ExpectSameText(std::string_view ours, const std::string& reference, const std::string& what)
{
    EXPECT_EQ(WithoutPunctuation(ours), WithoutPunctuation(reference)) << what;
}

TEST(CorpusReference, HexagramTablesAgreeWithTheReference)
{
    REQUIRE_REFERENCE();
    std::set<int> seen;
    for (const JsonValue& hexagram : Zhouyi().array) {
        const int h = IndexOf(hexagram);
        ASSERT_GE(h, 0) << hexagram["full"].string;
        seen.insert(h);
        EXPECT_EQ(kHexagramFullNames[h], hexagram["full"].string);
        EXPECT_EQ(kHexagramShortNames[h], hexagram["name"].string);
        const std::string lines = HexagramLines(h);
        EXPECT_EQ(kTrigramNames[TrigramOfLines(lines.substr(0, 3))], hexagram["upper"].string);
        EXPECT_EQ(kTrigramNames[TrigramOfLines(lines.substr(3, 3))], hexagram["lower"].string);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(CorpusReference, HexagramAndLineTextsAreTheReceivedText)
{
    REQUIRE_REFERENCE();
    const TextCorpus corpus = ShippedCorpus();
    for (const JsonValue& hexagram : Zhouyi().array) {
        const int h = IndexOf(hexagram);
        const std::string name = hexagram["full"].string;
        const HexagramTextParts parts = SplitHexagramText(corpus.text(HexagramTextId(h)));
        ExpectSameText(parts.judgement, hexagram["judgement"].string, name + " 卦辞");
        ExpectSameText(parts.tuan, "彖曰" + hexagram["tuan"].string, name + " 彖");
        ExpectSameText(parts.xiang, "象曰" + hexagram["xiang"].string, name + " 象");
        const std::vector<JsonValue>& lines = hexagram["lines"].array;
        ASSERT_EQ(lines.size(), 6u) << name;
        for (int u = 0; u < 6; ++u) {
            const std::string what = name + " " + lines[u]["name"].string;
            const std::string& text = corpus.text(LineTextId(h, u));
            EXPECT_EQ(LineName(u, IsYangLine(HexagramLines(h)[LineCharIndex(u)])), lines[u]["name"].string) << what;
            ExpectSameText(SplitAtMarker(text, kXiangMarker).before, lines[u]["text"].string, what);
            ExpectSameText(SplitAtMarker(text, kXiangMarker).after, "象曰" + lines[u]["xiang"].string, what + " 象");
        }
        if (hexagram.has("yong")) {
            const JsonValue& yong = hexagram["yong"];
            const int id = h == 0 ? kYongJiuTextId : kYongLiuTextId;
            EXPECT_EQ(yong["name"].string, h == 0 ? "用九" : "用六") << name;
            const MarkerSplit split = SplitAtMarker(corpus.text(id), kXiangMarker);
            ExpectSameText(split.before, yong["name"].string + yong["text"].string, name + " " + yong["name"].string);
            ExpectSameText(split.after, "象曰" + yong["xiang"].string, name + " " + yong["name"].string + " 象");
        }
    }
}

// The verse book: its lines in order, with their text joined without line
// breaks so that a verse of two lines can be searched as one text.
struct VerseBook {
    std::string flat;
    std::vector<std::size_t> lineStart; // offset of every line in flat
    std::vector<std::string> lines;
    std::vector<std::size_t> heads;     // offsets of the 五阳 section labels

    bool load()
    {
        for (const char* name : {"shiduan_mijue_juan_shang.txt", "shiduan_mijue_juan_xia.txt"}) {
            std::string bytes, error;
            if (!readFileBytes(kReference / "heluo" / name, bytes, error))
                return false;
            std::size_t from = 0;
            while (from <= bytes.size()) {
                const std::size_t end = std::min(bytes.find('\n', from), bytes.size());
                add(bytes.substr(from, end - from));
                from = end + 1;
            }
        }
        return true;
    }

    void add(std::string line)
    {
        // The few variant characters that the corpus gives in standard form.
        static const std::vector<std::pair<std::string, std::string>> variants = {
            {"悽", "凄"}, {"蠧", "蠹"}, {"栢", "柏"}, {"粧", "妆"}, {"巵", "卮"}, {"稜", "棱"}, {"剋", "克"}};
        for (const auto& [from, to] : variants)
            for (std::size_t at = line.find(from); at != std::string::npos; at = line.find(from, at))
                line.replace(at, from.size(), to);
        if (line.rfind("五阳", 0) == 0 && line.find("，") == std::string::npos)
            heads.push_back(flat.size());
        lineStart.push_back(flat.size());
        lines.push_back(line);
        flat += line;
    }

    // Index of the line holding an offset of flat.
    std::size_t lineAt(std::size_t offset) const
    {
        return static_cast<std::size_t>(std::upper_bound(lineStart.begin(), lineStart.end(), offset) - lineStart.begin()) - 1;
    }
    // Number of sections begun before an offset.
    std::size_t sectionsBefore(std::size_t offset) const
    {
        return static_cast<std::size_t>(std::lower_bound(heads.begin(), heads.end(), offset) - heads.begin());
    }
};

// Every verse must come from the section of its hexagram (King Wen order in
// the book) and every line verse must follow the label of its line directly.
TEST(CorpusReference, VersesComeFromTheirHexagramAndLine)
{
    REQUIRE_REFERENCE();
    VerseBook book;
    if (!book.load())
        GTEST_SKIP() << "no verse book in " << kReference;
    ASSERT_EQ(book.heads.size(), 64u);
    const TextCorpus corpus = ShippedCorpus();
    std::size_t cursor = 0;
    for (const JsonValue& hexagram : Zhouyi().array) {
        const int h = IndexOf(hexagram);
        const std::size_t n = static_cast<std::size_t>(hexagram["n"].number);
        const std::string& name = hexagram["full"].string;
        if (corpus.contains(HexagramVerseId(h))) {
            // One verse per text line.
            for (std::string_view rest = corpus.text(HexagramVerseId(h)); !rest.empty();) {
                const std::size_t lineBreak = rest.find("\r\n");
                const std::string_view verse = rest.substr(0, lineBreak);
                rest = lineBreak == std::string_view::npos ? std::string_view() : rest.substr(lineBreak + 2);
                const std::size_t at = book.flat.find(verse, cursor);
                ASSERT_NE(at, std::string::npos) << name << " " << verse;
                EXPECT_EQ(book.sectionsBefore(at), n - 1) << name << " hexagram verse before its section";
                cursor = at;
            }
        }
        for (int u = 0; u < 6; ++u) {
            const std::string& verse = corpus.text(LineVerseId(h, u));
            const std::size_t at = book.flat.find(verse, cursor);
            ASSERT_NE(at, std::string::npos) << name << " line " << u << " " << verse;
            EXPECT_EQ(book.sectionsBefore(at), n) << name << " line " << u;
            const std::size_t line = book.lineAt(at);
            ASSERT_GT(line, 0u);
            EXPECT_EQ(book.lineStart[line], at) << name << " line " << u << " starts a line of the book";
            // The label before it names the position: 初 … 上 first, or 二 … 五 second.
            const std::string& label = book.lines[line - 1];
            const std::string_view position = kLinePositionNames[u];
            EXPECT_TRUE(label.substr(0, 3) == position || label.substr(3, 3) == position)
                << name << " line " << u << " follows " << label;
            cursor = at;
        }
    }
}

} // namespace
} // namespace tovex
