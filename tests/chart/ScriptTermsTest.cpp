// The terms of this field in traditional characters: OpenCC's dictionaries
// with our overrides must give the forms a reader of the classics expects.
#include "calendar/EraTable.h"
#include "calendar/SolarTerms.h"
#include "chart/Hexagrams.h"
#include "charts/ZhouYiText.h"
#include "platform/ScriptConverter.h"

#include <gtest/gtest.h>

#include <string>

using namespace tovex;

namespace {

// Converts report text (the default text kind) to the Taiwan form.
std::string tw(std::string_view s)
{
    return toScript(s, Script::HantTw);
}

} // namespace

// Checking availability first makes missing dictionaries fail once, not once per case. The cases
// pin characters whose traditional form depends on sense: 干 stays in 干支 but becomes 幹 in 干父之蛊 and
// 乾 in 噬干肉; 丑 stays as a branch but is 醜 in 获匪其丑; 征凶 keeps 征 while 象征 takes 徵.
TEST(ScriptTermsTest, TermsOfTheFieldInTraditional)
{
    ASSERT_TRUE(scriptConversionAvailable(Script::HantTw));
    const std::pair<const char*, const char*> cases[] = {
        {"乾为天", "乾為天"}, {"后天卦", "後天卦"}, {"先天卦", "先天卦"}, {"干支", "干支"},
        {"天干", "天干"},     {"地支", "地支"},     {"农历", "農曆"},     {"闰月", "閏月"},
        {"时辰", "時辰"},     {"周易", "周易"},     {"元堂", "元堂"},     {"大运", "大運"},
        {"流年", "流年"},     {"数空", "數空"},     {"年干", "年干"},     {"时干", "時干"},
        {"子丑寅卯", "子丑寅卯"}, {"1时丑", "1時丑"}, {"丑土", "丑土"},   {"乙丑", "乙丑"},
        {"征凶", "征凶"},     {"贞凶", "貞凶"},     {"吉凶", "吉凶"},     {"泽山咸", "澤山咸"},
        {"七日来复", "七日來復"}, {"日中见斗", "日中見斗"}, {"干父之蛊", "幹父之蠱"},
        {"噬干肉", "噬乾肉"}, {"获匪其丑", "獲匪其醜"}, {"象征", "象徵"},
    };
    for (const auto& [simplified, traditional] : cases)
        EXPECT_EQ(tw(simplified), traditional) << simplified;
}

// kTermNames runs from 小寒 at 0 to 冬至 at 23; 惊蛰 and 谷雨 are the ones that change shape.
TEST(ScriptTermsTest, SolarTermNames)
{
    const char* expected[24] = {"小寒", "大寒", "立春", "雨水", "驚蟄", "春分", "清明", "穀雨",
                                "立夏", "小滿", "芒種", "夏至", "小暑", "大暑", "立秋", "處暑",
                                "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(tw(kTermNames[i]), expected[i]) << i;
}

// The table runs in eight rows of eight, each row headed by a pure hexagram (乾, 兑, 离, 震, 巽, 坎, 艮,
// 坤). The short-name check means, for example, that the converted short name of 雷风恒 must be 恆 so
// that it is found in 雷風恆.
TEST(ScriptTermsTest, HexagramNames)
{
    const char* expected[64] = {
        "乾為天", "天風姤", "天山遁", "天地否", "風地觀", "山地剝", "火地晉", "火天大有",
        "兌為澤", "澤水困", "澤地萃", "澤山咸", "水山蹇", "地山謙", "雷山小過", "雷澤歸妹",
        "離為火", "火山旅", "火風鼎", "火水未濟", "山水蒙", "風水渙", "天水訟", "天火同人",
        "震為雷", "雷地豫", "雷水解", "雷風恆", "地風升", "水風井", "澤風大過", "澤雷隨",
        "巽為風", "風天小畜", "風火家人", "風雷益", "天雷無妄", "火雷噬嗑", "山雷頤", "山風蠱",
        "坎為水", "水澤節", "水雷屯", "水火既濟", "澤火革", "雷火豐", "地火明夷", "地水師",
        "艮為山", "山火賁", "山天大畜", "山澤損", "火澤睽", "天澤履", "風澤中孚", "風山漸",
        "坤為地", "地雷復", "地澤臨", "地天泰", "雷天大壯", "澤天夬", "水天需", "水地比"};
    for (std::size_t i = 0; i < 64; ++i) {
        EXPECT_EQ(tw(kHexagramFullNames[i]), expected[i]) << i;
        // The short name is part of the full name in either script.
        EXPECT_NE(std::string(expected[i]).find(tw(kHexagramShortNames[i])), std::string::npos) << i;
    }
}

TEST(ScriptTermsTest, LunarMonthAndDayNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"正月", "正月"},     {"闰二月", "閏二月"}, {"十一月", "十一月"}, {"十二月", "十二月"},
        {"腊月", "臘月"},     {"冬月", "冬月"},     {"初一", "初一"},     {"初十", "初十"},
        {"廿一", "廿一"},     {"二十", "二十"},     {"三十", "三十"},     {"闰十二月廿九", "閏十二月廿九"},
    };
    for (const auto& [simplified, traditional] : cases)
        EXPECT_EQ(tw(simplified), traditional) << simplified;
}

// Each of the six characters is a traditional form that a simplified character takes only in
// another sense (丑 to 醜, 咸 to 鹹, and so on). No dynasty, title or era of the table may pick one
// up, so 咸丰 must give 咸豐.
TEST(ScriptTermsTest, EraNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"天复", "天復"}, {"万历", "萬曆"}, {"乾隆", "乾隆"}, {"咸丰", "咸豐"}, {"贞观", "貞觀"},
        {"开元", "開元"}, {"后唐", "後唐"}, {"太平兴国", "太平興國"}, {"中华民国", "中華民國"},
    };
    for (const auto& [simplified, traditional] : cases)
        EXPECT_EQ(tw(simplified), traditional) << simplified;
    // No era or dynasty name of the table takes a sense foreign to it.
    for (const TEraRec& row : EraRows())
        for (const char* text : {row.dynasty, row.title, row.era}) {
            const std::string converted = tw(text);
            for (const char* wrong : {"醜", "幹", "徵", "鹹", "兇", "鬥"})
                EXPECT_EQ(converted.find(wrong), std::string::npos) << text << " → " << converted;
        }
}

TEST(ScriptTermsTest, HongKongKeepsTheTermsToo)
{
    EXPECT_EQ(toScript("乾为天 后天卦 干支 农历 时辰 子丑 征凶 泽山咸", Script::HantHk),
              "乾為天 後天卦 干支 農曆 時辰 子丑 征凶 澤山咸");
}

// Interface text takes regional words, so 软件 becomes 軟體. Report text converts character by
// character and keeps the classics' words.
TEST(ScriptTermsTest, InterfaceWordsTakeTheRegionsVocabulary)
{
    EXPECT_EQ(toScript("软件帮助", Script::HantTw, TextKind::Interface), "軟體幫助");
    // Reports keep the words of the text: the classics' 消息 is not 訊息.
    EXPECT_EQ(toScript("消息盈虚", Script::HantTw), "消息盈虛");
}

// The reverse direction must map 乾 back to itself wherever it names the trigram.
TEST(ScriptTermsTest, SimplifyingInput)
{
    EXPECT_EQ(toSimplified("農曆五月初三日寅時"), "农历五月初三日寅时");
    EXPECT_EQ(toSimplified("張三 1980年5月12日8點30分 陽曆"), "张三 1980年5月12日8点30分 阳历");
    // 乾 of 乾造 and 乾為天 is the trigram, never 干.
    EXPECT_EQ(toSimplified("乾造 乾為天"), "乾造 乾为天");
    // Simplified text passes unchanged.
    EXPECT_EQ(toSimplified("某人 女 1990年3月5日10点30分 湖南长沙 乾造"), "某人 女 1990年3月5日10点30分 湖南长沙 乾造");
}

// Indices follow kHexagramFullNames: 22 is 天水訟, 57 is 地雷復, 15 is 雷澤歸妹. Traditional and simplified
// spellings find the same entry.
TEST(ScriptTermsTest, ShortNamesTypedOrSelectedInTraditional)
{
    EXPECT_EQ(FindShortName("訟"), 22);
    EXPECT_EQ(FindShortName("復"), 57);
    EXPECT_EQ(FindShortName("乾"), 0);
    EXPECT_EQ(FindShortName("歸妹"), 15);
    EXPECT_EQ(FindShortName("讼"), 22);
}
