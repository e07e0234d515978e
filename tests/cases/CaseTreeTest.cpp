#include "CaseFixture.h"

#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"
#include "cases/CaseTree.h"

using namespace tovex;
using tovex::test::MakeCase;

TEST(CaseTree, Captions)
{
    TRecordData r = MakeCase("张三", 1980, 5, 12, 8, 30);
    // Names are padded with spaces, Chinese characters counting as two columns: 张三 (4) gets six
    // spaces and Tom (3) gets seven. The five-character name still gets two spaces.
    EXPECT_EQ(CaseCaption(r), "张三      公1980-05-12 08:30");
    r.lunar = 1;
    r.leap = 1;
    EXPECT_EQ(CaseCaption(r), "张三      农闰1980-05-12 08:30");
    r.lunar = 0; // a leap flag on a Gregorian date means nothing
    r.name = "欧阳小明明";
    r.date.year = -119;
    // Years at or below zero are shown one lower, so the stored -119 reads as -120.
    EXPECT_EQ(CaseCaption(r), "欧阳小明明  公-120-05-12 08:30");
    r.name = "Tom";
    EXPECT_EQ(CaseCaption(r), "Tom       公-120-05-12 08:30");
    // The year takes four places with its sign, as "%04d" writes it.
    r.date = {-4, 1, 2, 0, 5};
    EXPECT_EQ(CaseCaption(r), "Tom       公-005-01-02 00:05");
    r.date = {-4712, 1, 2, 23, 59};
    EXPECT_EQ(CaseCaption(r), "Tom       公-4713-01-02 23:59");
    r.date = {33, 12, 31, 0, 0};
    EXPECT_EQ(CaseCaption(r), "Tom       公0033-12-31 00:00");
}

TEST(CaseTree, SurnameKeys)
{
    // The place is the character's position in a surname list; a character not in the list gives
    // 0.
    EXPECT_EQ(SurnamePlace(U'张'), 24);
    EXPECT_EQ(SurnamePlace(U'王'), 8);
    EXPECT_EQ(SurnamePlace(U'李'), 4);
    EXPECT_EQ(SurnamePlace(U'刘'), 249);
    EXPECT_EQ(SurnamePlace(U'陈'), 10);
    EXPECT_EQ(SurnamePlace(U'辛'), 254); // listed twice: the first place counts
    EXPECT_EQ(SurnamePlace(U'x'), 0);
    // The key is the initial letter times 1000 plus the place. For 张 that is 90 * 1000 + 24 =
    // 90024.
    EXPECT_EQ(SurnameKey("张三"), 'Z' * 1000 + 24);
    EXPECT_EQ(SurnameKey("王"), 'W' * 1000 + 8);
    EXPECT_EQ(SurnameKey("汪"), 'W' * 1000 + 104);
    // A Latin name keeps its own letter and its case, with place 0. Lower-case 't' gives 116000,
    // above every upper-case initial.
    EXPECT_EQ(SurnameKey("tom"), 't' * 1000);
    EXPECT_EQ(SurnameKey("Tom"), 'T' * 1000);
    // A character with no reading falls back to a space, giving 32000.
    EXPECT_EQ(SurnameKey("给"), ' ' * 1000); // no reading
    EXPECT_EQ(SurnameKey(""), 0);
}

TEST(CaseTree, StartupList)
{
    // The list counts down from the given last id and stops after 1000 ids, so 1500 yields 1500 …
    // 501.
    auto ids = StartupIds(1500);
    ASSERT_EQ(ids.size(), 1000u);
    EXPECT_EQ(ids.front(), 1500);
    EXPECT_EQ(ids.back(), 501);
    EXPECT_EQ(StartupIds(3), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(StartupIds(0).empty());
    // The notice appears only above 1000 cases; exactly 1000 gives no text.
    EXPECT_EQ(StartupNotice(1000), "");
    EXPECT_EQ(StartupNotice(1500),
              "案例总数大致：1500个，树表只列出最新的1000个；在树表上按鼠标右键，点击“显示全部命例”可以列出全部案例。");
    EXPECT_EQ(CaseCountCaption(12), "【 12 条案例】");
}

namespace {

class TreeItemsTest : public tovex::test::StoreFolder {
protected:
    // A stand-in lunar calendar: lunar month m is solar month m + 1; lunar
    // month 12 and leap month 4 do not exist.
    LunarToSolarFn lunar = [](const TDateTimeRec& l, bool leap, TDateTimeRec& solar) {
        if (l.month == 12 || (leap && l.month == 4))
            return false;
        solar = l;
        solar.month = static_cast<std::int16_t>(l.month + 1);
        return true;
    };

    void SetUp() override
    {
        StoreFolder::SetUp();
        ASSERT_TRUE(store->WriteClassList({"朋友", "家人", "空类"}));
    }
    // Returns the new case's id.
    int add(const std::string& name, TDateTimeRec date, const std::string& cls = "家人", bool isLunar = false,
            bool leap = false)
    {
        TRecordData c = MakeCase(name, date.year, date.month, date.day, date.hour, date.minute, cls);
        c.lunar = isLunar;
        c.leap = leap;
        return store->InsertCase(c);
    }
    std::vector<int> order(const std::vector<int>& ids, int sort)
    {
        std::vector<int> out;
        for (const auto& item : BuildTreeItems(*store, ids, sort, lunar).items)
            out.push_back(item.id);
        return out;
    }
};

} // namespace

TEST_F(TreeItemsTest, SortOrders)
{
    add("张三", {1980, 5, 12, 8, 30});          // 1
    add("王五", {1980, 5, 12, 8, 30});          // 2: same minute, W before Z
    add("汪六", {1990, 1, 1, 0, 0});            // 3
    add("tom", {1970, 1, 1, 0, 0});             // 4: lower-case letter sorts after every Chinese initial
    add("李四", {1980, 4, 12, 8, 30}, "朋友", true); // 5: lunar, solar month 5: same moment as 1 and 2
    add("张三", {1980, 5, 12, 8, 30});          // 6: equal keys to 1
    const std::vector<int> ids = {6, 5, 4, 3, 2, 1, 99};
    using V = std::vector<int>;
    // With kSortNone the input order is kept, and 99, which is not in the store, is dropped.
    EXPECT_EQ(order(ids, kSortNone), (V{6, 5, 4, 3, 2, 1}));
    // Cases 5, 2, 6 and 1 share one moment and are ordered by surname in both time directions: 李
    // L, 王 W, 张 Z. Case 6 stays before 1, as in the input, because their keys are equal.
    EXPECT_EQ(order(ids, kSortTimeNewest), (V{3, 5, 2, 6, 1, 4}));
    EXPECT_EQ(order(ids, kSortTimeOldest), (V{4, 5, 2, 6, 1, 3}));
    // 王 (W + 8) sorts before 汪 (W + 104), and tom's 116000 puts it after every Chinese initial.
    EXPECT_EQ(order(ids, kSortSurnameAz), (V{5, 2, 3, 6, 1, 4}));
    EXPECT_EQ(order(ids, kSortSurnameZa), (V{4, 6, 1, 3, 2, 5}));

    auto items = BuildTreeItems(*store, {1}, kSortTimeNewest, lunar).items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_DOUBLE_EQ(items[0].timeKey, RecToJulianDay({1980, 5, 12, 8, 30}));
    EXPECT_EQ(items[0].surnameKey, 'Z' * 1000 + 24);
    // With kSortNone no time key is computed, and it stays 0.
    EXPECT_EQ(BuildTreeItems(*store, {1}, kSortNone, lunar).items[0].timeKey, 0);
}

TEST_F(TreeItemsTest, IdsListedTwiceOrFarApart)
{
    add("甲", {1980, 1, 1, 0, 0}); // 1
    add("乙", {1981, 1, 1, 0, 0}); // 2
    add("丙", {1982, 1, 1, 0, 0}); // 3
    using V = std::vector<int>;
    // An id listed twice appears twice.
    EXPECT_EQ(order({3, 1, 3}, kSortNone), (V{3, 1, 3}));
    EXPECT_EQ(order({3, 1, 3}, kSortTimeOldest), (V{1, 3, 3}));
    // Few ids over a wide range are loaded one by one.
    EXPECT_EQ(order({500, 2, 90}, kSortNone), (V{2}));
    // An empty id list gives an empty result.
    EXPECT_EQ(order({}, kSortTimeNewest), V{});
}

TEST_F(TreeItemsTest, MissingLunarDatesListedLastInEverySort)
{
    add("甲", {1980, 12, 1, 0, 0}, "家人", true);       // 1: no such lunar month
    add("乙", {1980, 4, 1, 0, 0}, "家人", true, true);  // 2: no such leap month
    add("丙", {1980, 4, 1, 0, 0}, "家人", true);        // 3
    add("丁", {1970, 1, 1, 0, 0});                      // 4
    using V = std::vector<int>;
    const V ids = {1, 2, 3, 4};
    EXPECT_EQ(order(ids, kSortNone), (V{1, 2, 3, 4}));
    // The cases without a birth moment come after all others, ordered among
    // themselves by surname (丁 D, 丙 B, 甲 J, 乙 Y).
    EXPECT_EQ(order(ids, kSortTimeNewest), (V{3, 4, 1, 2}));
    // Case 4 (1970) comes before case 3, whose lunar month 4 becomes solar 1980-05.
    EXPECT_EQ(order(ids, kSortTimeOldest), (V{4, 3, 1, 2}));
    // Even in a surname sort the missing-date cases come last: 丙 B and 丁 D first, then 甲 J and 乙
    // Y.
    EXPECT_EQ(order(ids, kSortSurnameAz), (V{3, 4, 1, 2}));
    // In the reversed sort the missing-date cases still come last, but among themselves the order
    // is reversed too: 乙 before 甲.
    EXPECT_EQ(order(ids, kSortSurnameZa), (V{4, 3, 2, 1}));
    const auto items = BuildTreeItems(*store, ids, kSortTimeNewest, lunar).items;
    ASSERT_EQ(items.size(), 4u);
    // items[1] is case 4, which has a date; items[2] is case 1, whose lunar date could not be
    // converted.
    EXPECT_FALSE(items[1].lunarDateMissing);
    EXPECT_TRUE(items[2].lunarDateMissing);
}

TEST_F(TreeItemsTest, SurnamesSortByTheirSurnameReading)
{
    add("曾国藩", {1811, 11, 26, 0, 0}); // 1: zeng, not ceng
    add("蔡京", {1047, 1, 1, 0, 0});     // 2: C
    add("单雄信", {581, 1, 1, 0, 0});    // 3: shan, not dan
    add("丁谓", {966, 1, 1, 0, 0});      // 4: D
    add("尉迟恭", {585, 1, 1, 0, 0});    // 5: yuchi, not wei
    add("王五", {1980, 1, 1, 0, 0});     // 6: W
    using V = std::vector<int>;
    // The sort follows each surname's reading: 蔡 C, 丁 D, 单 S, 王 W, 尉 Y, 曾 Z.
    EXPECT_EQ(order({1, 2, 3, 4, 5, 6}, kSortSurnameAz), (V{2, 4, 3, 6, 5, 1}));
    EXPECT_EQ(SurnameKey("曾国藩"), 'Z' * 1000 + SurnamePlace(U'曾'));
    EXPECT_EQ(SurnameKey("单"), 'S' * 1000 + SurnamePlace(U'单'));
    EXPECT_EQ(SurnameKey("张三"), 'Z' * 1000 + 24);
    EXPECT_EQ(SurnameKey("tom"), 't' * 1000);
}

TEST_F(TreeItemsTest, StoredIdsReadAsTheDatabaseHoldsThemNow)
{
    add("甲", {1980, 1, 1, 0, 0}); // 1
    add("乙", {1981, 1, 1, 0, 0}); // 2
    add("丙", {1982, 1, 1, 0, 0}); // 3
    ASSERT_TRUE(store->DeleteCase(2));
    // Another program adds a case: this store learns of it when listing.
    MRecordBase other(dir);
    ASSERT_GE(other.Open(dbPath(), false), 0);
    TRecordData c = MakeCase("丁", 1983, 1, 1, 0, 0, "家人");
    // The other store's new id follows the largest one, 3, even though id 2 was deleted.
    ASSERT_EQ(other.InsertCase(c), 4);
    std::vector<int> ids;
    ASSERT_TRUE(store->ReadCaseIds(ids));
    // The ids are read newest first. The deleted 2 is absent, and the 4 added through the other
    // store appears, which also raises LastId.
    EXPECT_EQ(ids, (std::vector<int>{4, 3, 1}));
    EXPECT_EQ(store->LastId(), 4);
}

TEST_F(TreeItemsTest, TimeKeysFromTheCalendarsLunarConversion)
{
    MYiDateEx calendar;
    const LunarToSolarFn real = CalendarLunarToSolar(calendar);
    add("甲", {2023, 3, 21, 12, 0});                   // 1
    add("乙", {2023, 2, 1, 12, 0}, "家人", true, true); // 2: 闰二月初一 is 2023-03-22
    add("丙", {2023, 3, 23, 12, 0});                   // 3
    // The conversion fails for this case, so it sorts after the three dated cases.
    add("丁", {2024, 3, 1, 12, 0}, "家人", true, true); // 4: 2024 has no leap month
    std::vector<int> out;
    for (const auto& item : BuildTreeItems(*store, {1, 2, 3, 4}, kSortTimeOldest, real).items)
        out.push_back(item.id);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
    auto items = BuildTreeItems(*store, {2}, kSortTimeOldest, real).items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_DOUBLE_EQ(items[0].timeKey, RecToJulianDay({2023, 3, 22, 12, 0}));
}

TEST_F(TreeItemsTest, ClassesInUseFollowTheClassList)
{
    add("甲", {1980, 1, 1, 0, 0}, "家人");
    add("乙", {1980, 1, 1, 0, 0}, "外类");
    add("丙", {1980, 1, 1, 0, 0}, "朋友");
    TreeItems t = BuildTreeItems(*store, {1, 2, 3}, kSortNone, lunar);
    // The used classes follow the stored class list, 朋友 before 家人. The unused 空类 and the unlisted
    // 外类 are left out.
    EXPECT_EQ(t.classesInUse, (std::vector<std::string>{"朋友", "家人"}));
    ASSERT_EQ(t.items.size(), 3u);
    EXPECT_EQ(t.items[1].className, "外类"); // the window adds a node for it after the listed classes
    EXPECT_TRUE(t.items[0].male);

    std::atomic<bool> stop{true};
    // The stop flag is already set, so no items are built.
    EXPECT_TRUE(BuildTreeItems(*store, {1, 2, 3}, kSortNone, lunar, &stop).items.empty());
}
