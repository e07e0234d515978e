/*
 * Tests the duplicate finder, which sorts cases into groups that match by name, by date or by
 * both, and marks every case in a group except the one to keep. Most tests call GroupDuplicates on
 * hand-built TRepeatData lists. One test checks it against comparePairs, a slow finder that
 * compares every pair of cases, on random data. Other tests check the text of each line and the
 * summary. The last test runs the full cycle on a real store: LoadRepeatData reads the cases,
 * GroupDuplicates groups them and DeleteCheckedDuplicates deletes the checked lines.
 */
#include "CaseFixture.h"

#include "cases/Duplicates.h"
#include "platform/TextEncoding.h"

#include <random>

using namespace tovex;

namespace {

// Builds a test case with grouped set to false, so every case can join a group.
TRepeatData repeat(int id, const std::string& name, TDateTimeRec date, bool lunar = false, bool leap = false,
                   const std::string& remark = "")
{
    return {id, name, date, lunar, leap, remark, false};
}

// The finder as described, comparing every pair: the reference for the
// grouping by keys.
std::vector<DuplicateLine> comparePairs(std::vector<TRepeatData> cases, bool byName, bool byDate)
{
    // Names count only when byName is set. Dates compare the calendar flag, the leap flag (only
    // when both dates are lunar), year, month, day and hour. Minutes never count, so 08:30 and
    // 08:50 match.
    auto equal = [&](const TRepeatData& a, const TRepeatData& b) {
        if (byName && a.name != b.name)
            return false;
        if (byDate && (a.lunar != b.lunar || (a.lunar && a.leap != b.leap) || a.date.year != b.date.year
                       || a.date.month != b.date.month || a.date.day != b.date.day || a.date.hour != b.date.hour))
            return false;
        return true;
    };
    std::vector<DuplicateLine> lines;
    // The last case cannot start a group because no case follows it. A case that is already
    // grouped is skipped, so each case appears on at most one line.
    for (std::size_t i = 0; i + 1 < cases.size(); ++i) {
        if (cases[i].grouped)
            continue;
        std::vector<TRepeatData*> group;
        // Collects the later cases that match and are not yet grouped. The case that starts the
        // group is added last.
        for (std::size_t j = i + 1; j < cases.size(); ++j)
            if (!cases[j].grouped && equal(cases[i], cases[j]))
                group.push_back(&cases[j]);
        if (group.empty())
            continue;
        group.push_back(&cases[i]);
        // Swaps any later case whose remark is shorter by gbkWidth, so the group ends in ascending
        // remark width. Equal widths are never swapped. Example with remarks 10, 30 and 20: the
        // group starts as ids [2,3,1]; after the swaps it is [1,3,2], so id 2, with the longest
        // remark, comes last.
        for (std::size_t a = 0; a + 1 < group.size(); ++a)
            for (std::size_t b = a + 1; b < group.size(); ++b)
                if (gbkWidth(group[b]->remark) < gbkWidth(group[a]->remark))
                    std::swap(group[a], group[b]);
        // Every line is checked except the last one, which holds the case to keep. Each case is
        // marked grouped so that later starts skip it.
        for (std::size_t k = 0; k < group.size(); ++k) {
            lines.push_back({group[k]->id, DuplicateLineText(*group[k]), k + 1 < group.size()});
            group[k]->grouped = true;
        }
    }
    return lines;
}

} // namespace

TEST(Duplicates, NameAndDateGroupGregorianCasesOfTheSameHour)
{
    std::vector<TRepeatData> cases = {
        repeat(1, "张三", {1980, 5, 12, 8, 30}),
        repeat(2, "张三", {1980, 5, 12, 8, 50}),
        repeat(3, "张三", {1980, 5, 12, 8, 30}, true),
        repeat(4, "李四", {1980, 5, 12, 8, 30}),
    };
    // Case 3 is lunar and case 4 has another name, so with both keys only cases 1 and 2 group.
    // Their remarks have the same width, so no swap happens and case 2, added first, is listed
    // first.
    auto both = GroupDuplicates(cases, true, true);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].id, 2); // the later equal first, the first case last
    EXPECT_TRUE(both[0].checked);
    EXPECT_EQ(both[1].id, 1);
    EXPECT_FALSE(both[1].checked);

    // Clears the grouped marks so the next call can group the same cases again. A case still
    // marked would be passed over.
    for (auto& c : cases)
        c.grouped = false;
    // With the date alone, case 3 still stands apart because it is lunar.
    auto dateOnly = GroupDuplicates(cases, false, true);
    EXPECT_EQ(dateOnly.size(), 3u); // 1, 2 and 4 were born in the same hour
    for (auto& c : cases)
        c.grouped = false;
    auto nameOnly = GroupDuplicates(cases, true, false);
    EXPECT_EQ(nameOnly.size(), 3u);
}

TEST(Duplicates, GroupOrderedByRemarkLengthLongestKept)
{
    std::vector<TRepeatData> cases = {
        repeat(1, "甲", {2000, 1, 1, 0, 0}, false, false, std::string(10, 'x')),
        repeat(2, "甲", {2000, 1, 1, 0, 0}, false, false, std::string(30, 'x')),
        repeat(3, "甲", {2000, 1, 1, 0, 0}, false, false, std::string(20, 'x')),
    };
    // Same order as traced in comparePairs: remarks of 10, 20 and 30 characters give ids 1, 3 and
    // 2. The case with 30 characters is kept.
    auto lines = GroupDuplicates(cases, true, true);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].id, 1);
    EXPECT_EQ(lines[1].id, 3);
    EXPECT_EQ(lines[2].id, 2);
    EXPECT_TRUE(lines[0].checked);
    EXPECT_TRUE(lines[1].checked);
    EXPECT_FALSE(lines[2].checked);
    EXPECT_EQ(lines[2].text, "甲 2000-01-01 00:00(公)(30字评语)");
}

TEST(Duplicates, TheDefaultCommentOrABlankOneCountsAsNoComment)
{
    // Each of these counts as no comment, so case 1, with its real comment, is kept. The default
    // prompt text has more characters than that comment, yet it does not win.
    for (const char* none : {"输入自己的评语：", "输入自己的评语:", "", " \r\n"}) {
        SCOPED_TRACE(none);
        std::vector<TRepeatData> cases = {
            repeat(1, "李四", {1980, 3, 1, 23, 15}, false, false, "李四评语"),
            repeat(2, "李四", {1980, 3, 1, 23, 40}, false, false, none),
        };
        auto lines = GroupDuplicates(cases, true, true);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].id, 2);
        EXPECT_TRUE(lines[0].checked);
        EXPECT_EQ(lines[1].id, 1); // the real comment is kept
        EXPECT_FALSE(lines[1].checked);
    }
}

TEST(Duplicates, GroupingByKeysMatchesComparingAllPairs)
{
    // The fixed seed makes every round repeat the same way. With only 4 names, 2 years and 2
    // hours, many cases collide, so the groups are large and the order within them is tested.
    std::mt19937 rng(7);
    for (int round = 0; round < 30; ++round) {
        std::vector<TRepeatData> cases;
        for (int i = 0; i < 60; ++i) {
            std::string name = std::string("名") + std::to_string(rng() % 4);
            TDateTimeRec date{static_cast<std::int16_t>(1980 + rng() % 2), 1, 1,
                              static_cast<std::int16_t>(rng() % 2), static_cast<std::int16_t>(rng() % 60)};
            bool lunar = rng() % 3 == 0;
            bool leap = rng() % 2 == 0; // also on Gregorian dates, where it must not count
            std::string remark(rng() % 5, 'a');
            if (rng() % 2)
                remark += "评";
            cases.push_back(repeat(i + 1, name, date, lunar, leap, remark));
        }
        // Three key choices are tested; the choice with neither key is not.
        for (auto [byName, byDate] : {std::pair{true, true}, {true, false}, {false, true}}) {
            auto expected = comparePairs(cases, byName, byDate);
            // GroupDuplicates gets a copy because it marks its cases grouped. comparePairs takes
            // its cases by value, so both start from the same unmarked data.
            auto copy = cases;
            auto got = GroupDuplicates(copy, byName, byDate);
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t k = 0; k < got.size(); ++k) {
                EXPECT_EQ(got[k].id, expected[k].id) << round << " line " << k;
                EXPECT_EQ(got[k].checked, expected[k].checked);
            }
        }
    }
}

TEST(Duplicates, LineTextsAndSummary)
{
    // A negative year keeps its sign. A lunar leap date shows both flags, and the remark count is
    // given in characters: "评语" counts 2.
    EXPECT_EQ(DuplicateLineText(repeat(1, "古人", {-119, 3, 5, 7, 9}, true, true, "评语")),
              "古人 -119-03-05 07:09(农闰)(2字评语)");
    EXPECT_EQ(DuplicateLineText(repeat(1, "某", {1980, 12, 1, 23, 0}, true, false, "")),
              "某 1980-12-01 23:00(农)(0字评语)");
    // On a Gregorian date the leap flag is ignored, as in the finder's matching rule.
    EXPECT_EQ(DuplicateLineText(repeat(1, "某", {1980, 12, 1, 23, 0}, false, true, "ab")),
              "某 1980-12-01 23:00(公)(2字评语)");
    EXPECT_EQ(DuplicatesSummary(0), "没有重复的案例！");
    EXPECT_EQ(DuplicatesSummary(5), "共有 5个重复的案例！");
}

namespace {
class DuplicateStore : public tovex::test::CaseFolder {};
} // namespace

TEST_F(DuplicateStore, LoadGroupAndDeleteChecked)
{
    MRecordBase store(dir);
    ASSERT_EQ(store.Open(dbPath(), false), 0);
    for (int minute : {10, 20, 30}) {
        // Three cases fall in the same hour, with remarks of 10, 20 and 30 characters. Case 3 has
        // the longest remark, so it is the one kept.
        TRecordData c = tovex::test::MakeCase("张三", 1980, 5, 12, 8, minute);
        c.remarkText = std::string(static_cast<std::size_t>(minute), 'x');
        ASSERT_NE(store.InsertCase(c), -1);
    }
    RepeatScan scan = LoadRepeatData(store);
    ASSERT_EQ(scan.error, "");
    ASSERT_EQ(scan.cases.size(), 3u);
    auto lines = GroupDuplicates(scan.cases, true, true);
    ASSERT_EQ(lines.size(), 3u);
    // Only the two checked lines are deleted. An empty list deletes nothing and returns 0.
    EXPECT_EQ(DeleteCheckedDuplicates(store, lines), 2);
    TRecordData kept;
    EXPECT_TRUE(store.LoadCase(3, kept));
    EXPECT_FALSE(store.LoadCase(1, kept));
    EXPECT_FALSE(store.LoadCase(2, kept));
    EXPECT_EQ(DeleteCheckedDuplicates(store, {}), 0);
}
