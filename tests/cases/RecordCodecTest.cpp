/*
 * Checks the codec between a TRecordData and the text or integer values of the case table's
 * columns, plus the SplitBySpace and SanitizeText helpers. CaseToValues yields one SqlValue per
 * column in kCaseColumns order, with integers as long long and other columns as text. ValuesToCase
 * reads a column-name map back, filling a fallback for each missing or unparsable column and
 * cutting texts to the record widths. The round-trip test feeds a row in written form through both
 * and expects each column text back.
 */
#include "cases/RecordCodec.h"
#include "cases/SanitizeText.h"

#include <gtest/gtest.h>

using namespace tovex;

namespace {

// Integers get a # prefix so that the number 7 and the text "7" compare differently; any value
// that is not a long long is taken as std::string.
std::string textOf(const SqlValue& v)
{
    if (const auto* n = std::get_if<long long>(&v))
        return "#" + std::to_string(*n); // marks an unquoted number
    return std::get<std::string>(v);
}

} // namespace

TEST(SplitBySpace, Cases)
{
    using V = std::vector<std::string>;
    // The empty string gives no items at all, not one empty item.
    struct Case { const char* text; V items; } cases[] = {
        {"3 15 8 30", {"3", "15", "8", "30"}},
        {"", {}},
        {"abc", {"abc"}},
        {"1 0", {"1", "0"}},
        {"a  b c", {"a", " b c"}},     // after two spaces the rest is one item
        {" a b", {" a b"}},             // a leading space stops the splitting at once
        {"a b ", {"a", "b"}},           // a trailing space leaves nothing behind
        {"家人 亲戚朋友", {"家人", "亲戚朋友"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitBySpace(c.text), c.items) << c.text;
}

TEST(CaseToValues, StoredTexts)
{
    TRecordData r;
    r.id = 7;
    r.name = "张'三";
    r.male = 0;
    r.className = "家人";
    r.date = {-119, 3, 15, 8, 30};
    r.lunar = 1;
    r.leap = 1;
    r.province = 34;
    r.city = 0;
    r.placeExtra = {2, 7, -1, 5, -1};
    r.placeName = "未知地";
    r.longitude = 120;
    r.latitude = 30;
    r.remarkFile = "张三_-11903150830";
    r.remarkText = "it's";
    auto v = CaseToValues(r);
    std::vector<std::string> texts;
    for (const auto& x : v)
        texts.push_back(textOf(x));
    // Apostrophes vanish from the name and the remark text, and month, day, hour and minute are
    // joined with spaces. Province, city and only the first two placeExtra entries form "34 0 2
    // 7", and the coordinates print with six decimals before an 8.
    EXPECT_EQ(texts, (std::vector<std::string>{"#7", "张三", "#0", "家人", "#-119", "3 15 8 30", "1 1",
                                                "34 0 2 7", "未知地", "120.000000 30.000000 8",
                                                "张三_-11903150830", " ", " ", "its"}));
}

TEST(ValuesToCase, DefaultsAndFallbacks)
{
    TRecordData empty = ValuesToCase({});
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.male, 1);
    EXPECT_EQ(empty.className, "临时保存");
    EXPECT_EQ(empty.date, (TDateTimeRec{1900, 1, 1, 1, 1}));
    EXPECT_EQ(empty.lunar, 0);
    EXPECT_EQ(empty.leap, 0);
    EXPECT_EQ(empty.province, 0);
    EXPECT_EQ(empty.city, 0);
    EXPECT_EQ(empty.placeExtra, (std::array<std::int32_t, 5>{-1, -1, -1, -1, -1}));
    EXPECT_FLOAT_EQ(empty.longitude, 120);
    EXPECT_FLOAT_EQ(empty.latitude, 30);
    EXPECT_EQ(empty.remarkFile, " ");
    EXPECT_EQ(empty.remarkText, "输入自己的评语：");

    // Empty or unparsable text keeps the default 1, while both "0" and "2" give 0.
    struct SexCase { const char* text; int male; } sexes[] = {{"", 1}, {"0", 0}, {"1", 1}, {"abc", 1}, {"2", 0}};
    for (const auto& c : sexes)
        EXPECT_EQ(ValuesToCase({{"sex", c.text}}).male, c.male) << c.text;

    // Items fill the date in order: "3 15" sets month and day while hour and minute keep 1, the
    // unparsable year keeps 1900, and a single dateStyle item sets lunar while leap stays 0.
    TRecordData partial = ValuesToCase({{"dateNum", "3 15"}, {"dateY", "x"}, {"dateStyle", "1"}});
    EXPECT_EQ(partial.date, (TDateTimeRec{1900, 3, 15, 1, 1}));
    EXPECT_EQ(partial.lunar, 1);
    EXPECT_EQ(partial.leap, 0);

    // Each addrNum item is parsed on its own: "abc" leaves the longitude at 120 while 22.5 still
    // becomes the latitude, and nan and inf are refused the same way.
    TRecordData coords = ValuesToCase({{"addrNum", "abc 22.5 8"}, {"id", "12"}});
    EXPECT_FLOAT_EQ(coords.longitude, 120);
    EXPECT_FLOAT_EQ(coords.latitude, 22.5f);
    EXPECT_EQ(coords.id, 12);
    EXPECT_FLOAT_EQ(ValuesToCase({{"addrNum", "nan inf"}}).longitude, 120);
}

TEST(ValuesToCase, RoundTripKeepsEveryField)
{
    // Every value is in the exact form CaseToValues writes, so reading it and writing it back must
    // reproduce each column's text.
    TMapValue row = {{"id", "3"}, {"name", "张三"}, {"sex", "0"}, {"className", "家人"}, {"dateY", "-119"},
                     {"dateNum", "5 12 8 30"}, {"dateStyle", "1 1"}, {"addrInd", "34 0 2 7"},
                     {"addrName", "福建省-福州"}, {"addrNum", "119.300003 26.080000 8"},
                     {"remarkFile", "张三_-11905120830"}, {"tag1", " "}, {"tag2", " "}, {"remarkText", "好"}};
    TRecordData r = ValuesToCase(row);
    EXPECT_EQ(r.date.year, -119);
    EXPECT_EQ(r.placeExtra, (std::array<std::int32_t, 5>{2, 7, -1, -1, -1}));
    auto values = CaseToValues(r);
    for (std::size_t i = 0; i < kCaseColumns.size(); ++i) {
        const SqlValue& v = values[i];
        std::string text = std::holds_alternative<long long>(v) ? std::to_string(std::get<long long>(v))
                                                                 : std::get<std::string>(v);
        EXPECT_EQ(text, row.at(kCaseColumns[i])) << kCaseColumns[i];
    }
}

TEST(ValuesToCase, CutsTextsWiderThanTheRecordFields)
{
    std::string longName(30, 'a');
    // Widths are in bytes: the 30-byte name is cut to 21 and the 400-byte place name to 303.
    TRecordData r = ValuesToCase({{"name", longName}, {"addrName", std::string(200, 'x') + std::string(200, 'y')}});
    EXPECT_EQ(r.name, std::string(21, 'a'));
    EXPECT_EQ(r.placeName.size(), 303u);
    // Two-byte characters are never split: ten of them fill 20 of 21 bytes.
    EXPECT_EQ(ValuesToCase({{"name", "一二三四五六七八九十十一"}}).name, "一二三四五六七八九十");
}

TEST(SanitizeText, Cases)
{
    // SanitizeText edits the string in place and returns whether it changed anything. max counts
    // characters, and 0 sets no limit, as the twelve-character row shows.
    struct Case { const char* in; int max; const char* out; bool changed; } cases[] = {
        {"张'三 李", 10, "张三李", true},
        {"", 10, "甲", true},
        {"张三", 10, "张三", false},
        {"一二三四五六七八九十壹贰", 10, "一二三四五六七八九十", true},
        {"a\"*<>?\\/|:' b", 0, "ab", true},
        {"'''", 10, "", true},             // only forbidden characters: empty, not 甲
        {"十二个字符十二个字符十二", 0, "十二个字符十二个字符十二", false},
        // 乗 is 0x81 0x5C in GBK: its trail byte is a backslash's, and it stays.
        {"乗", 10, "乗", false},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(SanitizeText(text, c.max), c.changed) << c.in;
        EXPECT_EQ(text, c.out) << c.in;
    }
}
