/*
 * Checks the shipped text corpus. It parses without problems and has the expected number of
 * entries, and the id helpers lead to known entries. Every judgement text splits at its 彖 and 象
 * markers, the name list holds 64 names in 8-byte GBK slots, and every line has a verse of a
 * single line. Shipped() parses the corpus once and shares it with every test.
 */
#include "chart/Corpus.h"
#include "chart/CorpusIds.h"
#include "chart/Hexagrams.h"

#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tovex {
namespace {

// This counts a single byte; the markers it is used with are single characters such as the 'x'
// that comes before 象曰.
std::size_t Count(std::string_view text, char c) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), c)); }

const TextCorpus& Shipped()
{
    // The corpus is built on the first call and reused by every test that follows.
    static const TextCorpus corpus = ShippedCorpus();
    return corpus;
}

TEST(CorpusContent, ShippedFilesParseCleanly)
{
    for (const CorpusProblem& p : Shipped().problems())
        ADD_FAILURE() << DescribeProblem(p);
    // Hexagram and line texts, 用九 and 用六, the name list, the verses.
    EXPECT_EQ(Shipped().size(), 2u + 64 * 7 + 1 + 64 * 6 + 54);
}

TEST(CorpusContent, TellingEntries)
{
    EXPECT_EQ(Shipped().text(101), "潜龙，勿用。x象曰：潜龙勿用，阳在下也。");
    EXPECT_EQ(LoadText(101), Shipped().text(101));
    // Id 3 is not in the corpus, so LoadText gives an empty string.
    EXPECT_EQ(LoadText(3), "");
    // 水地比, index 63.
    EXPECT_EQ(HexagramTextId(63), 541);
    // The numbers show the layout: line u of a hexagram has id text id + 1 + u (541 + 1 + 5 =
    // 547), and its verse has id verse id + 1 + u.
    EXPECT_EQ(LineTextId(63, 5), 547);
    EXPECT_EQ(HexagramVerseId(63), 4630);
    EXPECT_EQ(LineVerseId(63, 0), 4631);
    EXPECT_EQ(VerseBookBase(0, 0), 2000);
    EXPECT_EQ(VerseBookBase(4, 1), 3300);
    // 4636 is 4630 + 6, the verse of the top line.
    for (int id : {541, 547, 4630, 4631, 4636})
        EXPECT_FALSE(Shipped().text(id).empty()) << id;
}

// The verse books are not shipped: no authentic text of them is at hand.
TEST(CorpusContent, VerseBooksAreAbsent)
{
    // This range holds VerseBookBase(0, 0) = 2000 and VerseBookBase(4, 1) = 3300.
    for (const auto& [id, text] : Shipped().entries())
        EXPECT_FALSE(id >= 2000 && id < 4000) << id;
}

TEST(CorpusContent, MarkersSplitEveryText)
{
    for (int h = 0; h < 64; ++h) {
        const std::string& text = Shipped().text(HexagramTextId(h));
        SCOPED_TRACE(kHexagramFullNames[h]);
        EXPECT_EQ(Count(text, kTuanMarker), 1u);
        EXPECT_EQ(Count(text, kXiangMarker), 1u);
        const HexagramTextParts parts = SplitHexagramText(text);
        EXPECT_FALSE(parts.judgement.empty());
        // "彖曰：" is three 3-byte UTF-8 characters, hence the 9 bytes.
        EXPECT_EQ(parts.tuan.substr(0, 9), "彖曰：");
        EXPECT_EQ(parts.xiang.substr(0, 9), "象曰：");
        for (int u = 0; u < 6; ++u) {
            const std::string& line = Shipped().text(LineTextId(h, u));
            EXPECT_EQ(Count(line, kTuanMarker), 0u) << u;
            ASSERT_EQ(Count(line, kXiangMarker), 1u) << u;
            const MarkerSplit split = SplitAtMarker(line, kXiangMarker);
            EXPECT_FALSE(split.before.empty()) << u;
            EXPECT_EQ(split.after.substr(0, 9), "象曰：") << u;
        }
    }
    const MarkerSplit yongJiu = SplitAtMarker(Shipped().text(kYongJiuTextId), kXiangMarker);
    EXPECT_EQ(yongJiu.before, "用九：见群龙无首，吉。");
    EXPECT_EQ(yongJiu.after, "象曰：用九，天德不可为首也。");
    EXPECT_EQ(SplitAtMarker(Shipped().text(kYongLiuTextId), kXiangMarker).before, "用六：利永贞。");
}

TEST(CorpusContent, SplittingWithoutMarkers)
{
    const MarkerSplit none = SplitAtMarker("无标记", kXiangMarker);
    EXPECT_EQ(none.before, "无标记");
    EXPECT_EQ(none.after, "");
    const HexagramTextParts onlyX = SplitHexagramText("甲x乙");
    EXPECT_EQ(onlyX.judgement, "甲");
    EXPECT_EQ(onlyX.tuan, "");
    EXPECT_EQ(onlyX.xiang, "乙");
}

// Id 700 cut into 8-byte GBK pieces and trimmed gives the full names in order.
TEST(CorpusContent, NameListHoldsTheFullNamesInEightByteSlots)
{
    const std::string& list = Shipped().text(kHexagramNameListId);
    const std::string gbk = utf8ToGbk(list);
    // 64 slots of 8 bytes make 512 bytes, both as gbkWidth measures the UTF-8 text and as the GBK
    // string's length.
    ASSERT_EQ(gbkWidth(list), 512u);
    ASSERT_EQ(gbk.size(), 512u);
    for (int h = 0; h < 64; ++h) {
        std::string piece = gbkToUtf8(gbk.substr(8 * h, 8));
        // Shorter names are padded with spaces. A slot made only of spaces gives npos + 1 = 0 and
        // is emptied.
        piece.erase(piece.find_last_not_of(' ') + 1);
        EXPECT_EQ(piece, kHexagramFullNames[h]) << h;
    }
    // Palace p occupies bytes 64p + 1 … 64p + 64.
    EXPECT_EQ(gbkToUtf8(gbk.substr(64 * 7, 6)), "坤为地");
}

TEST(CorpusContent, EveryLineHasAVerse)
{
    for (int h = 0; h < 64; ++h) {
        for (int u = 0; u < 6; ++u) {
            const std::string& verse = Shipped().text(LineVerseId(h, u));
            // codePointCount counts characters, not bytes.
            EXPECT_GE(codePointCount(verse), 20u) << h << " " << u;
            EXPECT_EQ(verse.find('\r'), std::string::npos) << h << " " << u; // one verse, one line
        }
        // The verses of a hexagram take HexagramVerseId(h) + 1 to + 6; offsets 7 to 9 must stay
        // empty.
        for (int unused = 7; unused <= 9; ++unused)
            EXPECT_FALSE(Shipped().contains(HexagramVerseId(h) + unused));
    }
}

} // namespace
} // namespace tovex
