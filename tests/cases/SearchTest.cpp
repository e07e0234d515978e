/*
 * Tests MRecordBase's search. Search filters by the optional conditions of a TSearchCriteria, and
 * FuzzySearch requires each keyword to be matched by a separate text of a case. FuzzyFields,
 * HourBranch and MatchesKeywords supply and match those texts. The Searches fixture fills the
 * store with six cases, one of them with an RTF comment file under Tovex_f, and the tests compare
 * results as ascending id lists.
 */
#include "CaseFixture.h"

#include "platform/RichDoc.h"
#include "platform/RichDocFile.h"

using namespace tovex;
using tovex::test::MakeCase;

namespace {

class Searches : public tovex::test::StoreFolder {
protected:
    void SetUp() override
    {
        StoreFolder::SetUp();
        // The expected id lists rely on these six inserts taking ids 1 to 6 in this order.
        add(MakeCase("张三", 1980, 5, 12, 8, 30, "家人"), true, 0, "张三评语，关键字在这里");
        add(MakeCase("小张", 1980, 7, 1, 23, 10, "朋友"), false, 3);
        add(MakeCase("张", -109, 1, 1, 0, 5, "历史人物"), true, 34);
        add(MakeCase("李四", 1980, 3, 3, 12, 0, "家人"), true, 0);
        add(MakeCase("Tom", 1990, 3, 3, 12, 0, "IT名人"), true, 0);
        add(MakeCase("张六", 1970, 3, 3, 12, 0, "张家"), false, 0);
    }

    // Adds case 7, whose name, class and comment use traditional characters.
    void addTraditional()
    {
        add(MakeCase("張三", 1985, 1, 2, 3, 4, "客戶"), true, 0, "張三的評語");
    }

    // Overrides sex and province, names the remark file after the person, and writes an RTF
    // comment file only when text is given. A failed ASSERT returns only from this helper.
    void add(TRecordData c, bool male, int province, const std::string& comment = {})
    {
        c.male = male;
        c.province = static_cast<std::int16_t>(province);
        c.remarkFile = c.name + "_file";
        ASSERT_NE(store->InsertCase(c), -1);
        if (!comment.empty()) {
            std::string error;
            ASSERT_TRUE(saveRtf(dir / "Tovex_f" / (c.remarkFile + ".rtf"),
                                RichDoc::fromPlainText(comment, CharFormat{}), error));
        }
    }
};

// The tests show mode 1 matching a case-sensitive part of the name, and mode 2 matching the whole
// name regardless of letter case.
TSearchCriteria byName(const std::string& name, int mode)
{
    TSearchCriteria c;
    c.name = name;
    c.nameMode = static_cast<std::uint8_t>(mode);
    return c;
}

} // namespace

TEST_F(Searches, Conditions)
{
    using Ids = std::vector<int>;
    EXPECT_EQ(store->Search(TSearchCriteria{}).ids, (Ids{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(store->Search(byName("张", 1)).ids, (Ids{1, 2, 3, 6}));
    EXPECT_EQ(store->Search(byName("张", 2)).ids, (Ids{3}));
    EXPECT_EQ(store->Search(byName("tOM", 2)).ids, (Ids{5}));
    EXPECT_EQ(store->Search(byName("tOM", 1)).ids, Ids{});

    TSearchCriteria cls;
    cls.className = "家";
    cls.classMode = 1;
    // Mode 1 finds 家 inside 家人 and 张家; mode 2 needs the whole class to be 家, and no case has that.
    EXPECT_EQ(store->Search(cls).ids, (Ids{1, 4, 6}));
    cls.classMode = 2;
    EXPECT_EQ(store->Search(cls).ids, Ids{});

    // Typed years -120 … -100 are stored as -119 … -99 and find 110 BC (-109).
    TSearchCriteria years;
    years.yearOn = true;
    years.yearFrom = -119;
    years.yearTo = -99;
    EXPECT_EQ(store->Search(years).ids, (Ids{3}));
    years.yearFrom = 1980;
    years.yearTo = 1980;
    // Both bounds are inclusive: 1980 to 1980 finds the three cases born that year.
    EXPECT_EQ(store->Search(years).ids, (Ids{1, 2, 4}));

    TSearchCriteria women;
    women.sexOn = true;
    women.male = false;
    EXPECT_EQ(store->Search(women).ids, (Ids{2, 6}));

    TSearchCriteria province;
    province.province = 3;
    EXPECT_EQ(store->Search(province).ids, (Ids{2}));

    TSearchCriteria comment;
    comment.commentOn = true;
    comment.comment = "关键字";
    EXPECT_EQ(store->Search(comment).ids, (Ids{1}));
    comment.nameMode = 1;
    comment.name = "李";
    // Conditions combine, so the name 李 rules out case 1.
    EXPECT_EQ(store->Search(comment).ids, Ids{});
}

TEST_F(Searches, Keywords)
{
    using Ids = std::vector<int>;
    // Each keyword needs its own field: 1980年 hits the year of cases 1, 2 and 4, and 张 hits the
    // names of 1 and 2.
    EXPECT_EQ(store->FuzzySearch({"1980年", "张"}).ids, (Ids{1, 2}));
    // 子 is the hour of 23 and 0 o'clock.
    EXPECT_EQ(store->FuzzySearch({"子"}).ids, (Ids{2, 3}));
    // Each field accounts for one keyword: 张 张 needs two fields with 张 —
    // the name and the class, or the name and the comment file.
    EXPECT_EQ(store->FuzzySearch({"张", "张"}).ids, (Ids{1, 6}));
    EXPECT_EQ(store->FuzzySearch({"女", "朋友", "7月", "1日"}).ids, (Ids{2}));
    EXPECT_EQ(store->FuzzySearch({"-109年"}).ids, (Ids{3}));
    // 关键 is in no field, only in case 1's comment file.
    EXPECT_EQ(store->FuzzySearch({"关键"}).ids, (Ids{1}));
    EXPECT_EQ(store->FuzzySearch({"没有"}).ids, Ids{});
}

TEST(FuzzyFields, TextsOfACase)
{
    TRecordData r = MakeCase("张三", -119, 3, 5, 22, 7, "家人");
    r.male = 0;
    r.placeName = "福建省-福州";
    auto f = FuzzyFields(r);
    // The eight texts come in a fixed order: name, sex word, place and class; then year, month and
    // day, each with a suffix character; then the hour's branch with a suffix.
    EXPECT_EQ(f, (std::array<std::string, 8>{"张三", "女", "福建省-福州", "家人", "-119年", "3月", "5日", "亥时"}));

    // Each branch covers an odd hour and the even hour after it, so 23 and 0 share the first
    // branch.
    const char* branches[24] = {"子", "丑", "丑", "寅", "寅", "卯", "卯", "辰", "辰", "巳", "巳", "午",
                                "午", "未", "未", "申", "申", "酉", "酉", "戌", "戌", "亥", "亥", "子"};
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(HourBranch(h), branches[h]) << h;
}

TEST(MatchesKeywords, GreedyInFieldOrder)
{
    std::vector<std::string> fields = {"ab", "a", "b"};
    auto field = [&](std::size_t i) { return fields[i]; };
    // "ab" takes a, "a" finds no keyword left of its own, and "b" takes b.
    EXPECT_TRUE(MatchesKeywords({"a", "b"}, 3, field));
    // "ab" takes the keyword a (first in the list), "a" finds none left of its own.
    EXPECT_FALSE(MatchesKeywords({"a", "a", "a"}, 3, field));
    EXPECT_TRUE(MatchesKeywords({}, 3, field));
    // A field is only produced while keywords remain.
    int asked = 0;
    EXPECT_TRUE(MatchesKeywords({"ab"}, 3, [&](std::size_t i) {
        ++asked;
        return fields[i];
    }));
    EXPECT_EQ(asked, 1);
    // Two keywords left before the last field: it could account for one at
    // most, so it is not produced (the comment file is not read).
    asked = 0;
    EXPECT_FALSE(MatchesKeywords({"x", "y"}, 3, [&](std::size_t i) {
        ++asked;
        return fields[i];
    }));
    EXPECT_EQ(asked, 2);
}

TEST_F(Searches, KeywordsInEitherScript)
{
    using Ids = std::vector<int>;
    addTraditional();
    // The traditional 張 finds the simplified 张 cases as well as case 7.
    EXPECT_EQ(store->FuzzySearch({"張"}).ids, (Ids{1, 2, 3, 6, 7}));
    EXPECT_EQ(store->FuzzySearch({"张三"}).ids, (Ids{1, 7}));
    EXPECT_EQ(store->FuzzySearch({"張三", "客户"}).ids, (Ids{7}));
    // In the comment file too.
    EXPECT_EQ(store->FuzzySearch({"张", "評語"}).ids, (Ids{1, 7}));
}
