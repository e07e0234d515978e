/*
 * Checks the six-line chart caster MLiuYaoSearchExt from request to output. Each test builds a
 * request with Request, passes it to Cast, and reads the result back through Changed,
 * HiddenSpirits, Pillars, HeadingText and ChartText. The looping tests reuse one chart object, so
 * each Cast must replace everything left by the previous one, including Message. The drawing tests
 * attach a CanvasImage with SetImage before casting. A request whose output is kOutputDraw paints
 * during Cast, while a compute request leaves the image empty until Draw is called.
 */
#include "platform/CanvasLayout.h"
#include "charts/MLiuYaoSearchExt.h"

#include "calendar/GanZhi.h"
#include "calendar/MYiDateEx.h"

#include "CanvasText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovex {
namespace {

using test::FindText;

// Builds a name-cast request at a fixed default moment. Callers change only the line string and
// sometimes the moment, lunar, leap or changed fields. Output is set to compute, so no image is
// needed.
SixLineRequest Request(const std::string& primary, TDateTimeRec moment = {2021, 6, 6, 6, 6})
{
    SixLineRequest r;
    r.name = "某人";
    r.question = "求测某事！";
    r.method = "卦名起卦";
    r.moment = moment;
    r.primary = primary;
    r.output = SixLineRequest::kOutputCompute;
    return r;
}

TEST(SixLineChart, QianWithBottomLineMovingChangesIntoGou)
{
    MLiuYaoSearchExt chart;
    // The line string lists the top line first, so the final '3' is the bottom line. It moves and
    // flips, giving the changed string "111112" at index 1.
    ASSERT_TRUE(chart.Cast(Request("111113"))) << chart.Message();
    EXPECT_EQ(chart.MovingCount(), 1);
    EXPECT_EQ(chart.Changed().lines, "111112");
    EXPECT_EQ(chart.Changed().index, 1);
    EXPECT_TRUE(chart.HiddenSpirits().empty()); // 乾为天 carries all five relations

    // Each row shows the top line first, with the primary on the left and the changed hexagram on
    // the right. ○ marks the moving row, and a blank \r\n line separates the rows.
    const std::string expected =
        "卦名　乾为天(乾宫1)  之  天风姤(乾宫2)\r\n\r\n"
        "    ━━━   父母壬戌土 世   ━━━   父母壬戌土    \r\n\r\n"
        "    ━━━   兄弟壬申金      ━━━   兄弟壬申金    \r\n\r\n"
        "    ━━━   官鬼壬午火      ━━━   官鬼壬午火 应 \r\n\r\n"
        "    ━━━   父母甲辰土 应   ━━━   兄弟辛酉金    \r\n\r\n"
        "    ━━━   妻财甲寅木      ━━━   子孙辛亥水    \r\n\r\n"
        "    ━━━○ 子孙甲子水      ━　━   父母辛丑土 世 \r\n";
    EXPECT_EQ(chart.ChartText(), expected);
}

TEST(SixLineChart, StillHexagramHasNoChangedHalfAndBlankLinesBetweenRows)
{
    MLiuYaoSearchExt chart;
    ASSERT_TRUE(chart.Cast(Request("111112"))) << chart.Message();
    EXPECT_EQ(chart.MovingCount(), 0);
    // 天风姤 lacks 妻财: the 寅 line of 乾为天 (second from the bottom) is hidden
    // under its fifth line counted from the top.
    ASSERT_EQ(chart.HiddenSpirits().size(), 1u);
    EXPECT_EQ(chart.HiddenSpirits()[0].lineNumber, 5);
    EXPECT_EQ(chart.HiddenSpirits()[0].branch, 3);

    // With no changed half, the rows end in \n rather than \r\n. The hidden relation's label is
    // printed at the left of the row it sits under.
    const std::string expected =
        "卦名　天风姤(乾宫2)\r\n\r\n"
        "            ━━━   父母壬戌土      \n\n"
        "            ━━━   兄弟壬申金      \n\n"
        "            ━━━   官鬼壬午火 应   \n\n"
        "            ━━━   兄弟辛酉金      \n\n"
        " 妻财甲寅木 ━━━   子孙辛亥水      \n\n"
        "            ━　━   父母辛丑土 世   \n\n";
    EXPECT_EQ(chart.ChartText(), expected);
}

TEST(SixLineChart, HeadingNamesWanderingAndReturningSouls)
{
    struct Case {
        const char* lines;
        const char* heading;
    } cases[] = {
        {"121222", "卦名　火地晋(乾宫7-游魂)"},
        {"121111", "卦名　火天大有(乾宫8-归魂)"},
        {"121113", "卦名　火天大有(乾宫8-归魂)  之  火风鼎(离宫3)"},
        {"222222", "卦名　坤为地(坤宫1)"},
    };
    // The same chart object is cast four times, so a heading must never carry over. "121113" gains
    // the "之" part only because of its moving '3'; "121111" shows the same primary heading without
    // it.
    MLiuYaoSearchExt chart;
    for (const Case& c : cases) {
        ASSERT_TRUE(chart.Cast(Request(c.lines))) << c.lines;
        EXPECT_EQ(chart.HeadingText(), c.heading) << c.lines;
        // rfind from position 0 succeeds only at the start, so this checks that ChartText begins
        // with the heading followed by one blank line.
        EXPECT_EQ(chart.ChartText().rfind(std::string(c.heading) + "\r\n\r\n", 0), 0u) << c.lines;
    }
}

TEST(SixLineChart, PillarsOfTheFixedMomentIncludingTheTenMinuteSection)
{
    MLiuYaoSearchExt chart;
    ASSERT_TRUE(chart.Cast(Request("111111")));
    // 2021-06-06 06:06: 辛丑年 甲午月 乙酉日 己卯时, in the 午 section (06:00-06:10) of the 卯 hour.
    const std::array<int, 5> p = chart.Pillars();
    EXPECT_EQ(PillarName(p[0]), "辛丑");
    EXPECT_EQ(PillarName(p[1]), "甲午");
    EXPECT_EQ(PillarName(p[2]), "乙酉");
    EXPECT_EQ(PillarName(p[3]), "己卯");
    EXPECT_EQ(PillarName(p[4]), "庚午");
    // The cast moment must lie strictly between the Julian days of the jie terms on either side of
    // it.
    EXPECT_LT(chart.JieBeforeJd(), chart.ClockJulianDay());
    EXPECT_GT(chart.JieAfterJd(), chart.ClockJulianDay());
}

TEST(SixLineChart, TenMinuteSectionsStartWithZiAtAnOddHour)
{
    struct Case {
        int hour, minute;
        const char* branch;
    } cases[] = {{5, 0, "子"}, {5, 9, "子"}, {5, 10, "丑"}, {6, 50, "亥"}, {0, 0, "午"}, {23, 0, "子"}, {0, 59, "亥"}};
    MLiuYaoSearchExt chart;
    for (const Case& c : cases) {
        ASSERT_TRUE(chart.Cast(Request("111111", {2021, 6, 6, static_cast<std::int16_t>(c.hour),
                                                  static_cast<std::int16_t>(c.minute)})));
        EXPECT_EQ(kBranchChars[BranchOfPillar(chart.Pillars()[4])], c.branch) << c.hour << ":" << c.minute;
    }
}

TEST(SixLineChart, LateHourTakesTheNextDaysPillarAndLunarDate)
{
    MLiuYaoSearchExt chart;
    // 22:59 and 23:30 fall on the same clock date. At 23:30 the day pillar advances by one, modulo
    // 60, and so does the lunar day. ClockMoment still returns the time as entered, and the hour
    // branch is 子.
    ASSERT_TRUE(chart.Cast(Request("111111", {2021, 6, 6, 22, 59})));
    const int sameDay = chart.Pillars()[2];
    const TDateTimeRec sameLunar = chart.LunarDate();
    ASSERT_TRUE(chart.Cast(Request("111111", {2021, 6, 6, 23, 30})));
    EXPECT_EQ(chart.Pillars()[2], (sameDay + 1) % 60);
    EXPECT_EQ(chart.LunarDate().day, sameLunar.day + 1);
    EXPECT_EQ(chart.ClockMoment(), (TDateTimeRec{2021, 6, 6, 23, 30}));
    EXPECT_EQ(kBranchChars[BranchOfPillar(chart.Pillars()[3])], "子");
}

TEST(SixLineChart, LunarMomentIsConvertedFirst)
{
    // With lunar set to 1, the moment's fields are read as a lunar date and converted first. Lunar
    // 2021-04-26 must come out as solar 2021-06-06 06:06.
    SixLineRequest r = Request("111111", {2021, 4, 26, 6, 6});
    r.lunar = 1;
    MLiuYaoSearchExt chart;
    ASSERT_TRUE(chart.Cast(r)) << chart.Message();
    EXPECT_EQ(chart.ClockMoment(), (TDateTimeRec{2021, 6, 6, 6, 6}));
    EXPECT_FALSE(chart.LunarLeap());
}

TEST(SixLineChart, RefusedRequests)
{
    struct Case {
        const char* what;
        TDateTimeRec moment;
        std::uint8_t lunar, leap;
        const char* lines;
        std::string message;
    } cases[] = {
        {"year above range", {10000, 1, 1, 0, 0}, 0, 0, "111111", "年份在-4713到9999之间"},
        {"year below range", {-4713, 1, 1, 0, 0}, 0, 0, "111111", "年份在-4713到9999之间"},
        {"no such day", {2023, 2, 29, 12, 0}, 0, 0, "111111", "不存在这个日期"},
        {"no such hour", {2023, 2, 28, 24, 0}, 0, 0, "111111", "不存在这个日期"},
        {"leap month that the year lacks", {2023, 3, 1, 12, 0}, 1, 1, "111111", MYiDateEx::kNoSuchLunarDateMessage},
        {"lunar day 30 of a short month", {2023, 1, 30, 12, 0}, 1, 0, "111111", MYiDateEx::kNoSuchLunarDateMessage},
        {"lunar date beyond the last year", {9999, 12, 29, 12, 0}, 1, 0, "111111", "时间越界，年份在-4713到9999之间"},
        {"short line string", {2021, 6, 6, 6, 6}, 0, 0, "11111", MLiuYaoSearchExt::kBadLinesMessage},
        {"foreign character", {2021, 6, 6, 6, 6}, 0, 0, "111511", MLiuYaoSearchExt::kBadLinesMessage},
    };
    // Every case reuses one chart, and each refused Cast must set its own message. Both 10000 and
    // -4713 are refused, so -4713 itself lies outside the range. Hour 24 gets the same message as
    // a missing day. The final good cast must leave Message empty.
    MLiuYaoSearchExt chart;
    for (const Case& c : cases) {
        SixLineRequest r = Request(c.lines, c.moment);
        r.lunar = c.lunar;
        r.leap = c.leap;
        EXPECT_FALSE(chart.Cast(r)) << c.what;
        EXPECT_EQ(chart.Message(), c.message) << c.what;
    }
    ASSERT_TRUE(chart.Cast(Request("111111")));
    EXPECT_EQ(chart.Message(), "");
}

TEST(SixLineChart, AGivenChangedStringIsUsed)
{
    // A given changed string is used as it stands instead of being derived. A five-character
    // changed string is refused with the same message as a bad primary.
    SixLineRequest r = Request("311111");
    r.changed = "211111";
    MLiuYaoSearchExt chart;
    ASSERT_TRUE(chart.Cast(r));
    EXPECT_EQ(chart.Changed().index, 61); // 泽天夬
    r.changed = "21111";
    EXPECT_FALSE(chart.Cast(r));
    EXPECT_EQ(chart.Message(), MLiuYaoSearchExt::kBadLinesMessage);
}

// ---- the picture --------------------------------------------------------

std::vector<const CanvasItem*> ItemsOf(const CanvasImage& image, CanvasItem::Kind kind)
{
    // Returns pointers into image.items, which stay valid only while that vector is not resized.
    std::vector<const CanvasItem*> out;
    for (const auto& item : image.items)
        if (item.kind == kind)
            out.push_back(&item);
    return out;
}

TEST(SixLineChart, DrawModePaintsBarsMarksAndRowsOnTheAttachedImage)
{
    FixedPitchMeasure measure;
    CanvasImage image;
    image.width = 400;
    image.height = 300;
    image.measure = &measure;
    image.font.family = "Other";
    MLiuYaoSearchExt chart;
    chart.SetImage(&image);
    // SetImage replaces whatever font family the image had.
    EXPECT_EQ(image.font.family, "宋体");

    image.items.push_back({}); // left over from an earlier picture
    SixLineRequest r = Request("211113"); // 泽天夬, its bottom line moving, changing into 泽风大过
    r.output = SixLineRequest::kOutputDraw;
    ASSERT_TRUE(chart.Cast(r)) << chart.Message();
    EXPECT_EQ(image.background, (Color{255, 255, 255}));

    const CanvasItem* heading = FindText(image, chart.HeadingText());
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->font.bold);
    EXPECT_EQ(heading->font.pointSize, 13);

    // Bars: the primary has five yang lines and one yin, the changed one
    // (the bottom line flipped to yang) four yang and two yin.
    const auto bars = ItemsOf(image, CanvasItem::Kind::Rect);
    // Each yang line is drawn as one rectangle and each yin line as two. The primary needs 5 + 2 =
    // 7 and the changed hexagram 4 + 4 = 8, so 15 in all.
    EXPECT_EQ(bars.size(), (5 + 2 * 1) + (4 + 2 * 2));

    // One mark per row; the moving bottom line carries ○.
    const CanvasItem* cross = FindText(image, "○");
    ASSERT_NE(cross, nullptr);
    int stillMarks = 0;
    for (const auto* t : ItemsOf(image, CanvasItem::Kind::Text))
        stillMarks += t->text == "　" ? 1 : 0;
    // Six rows each carry one mark; the single moving row takes ○, so the other five carry a
    // full-width space.
    EXPECT_EQ(stillMarks, 5);

    // Rows are 2.5 text heights of 国 in the 11-point font apart.
    const int rowHeight = static_cast<int>(2.5 * measure.textHeight("国", CanvasFont{"宋体", 11, false}));
    const CanvasItem* topLabel = FindText(image, "兄弟丁未土");
    ASSERT_NE(topLabel, nullptr);
    EXPECT_EQ(cross->points[0].y - topLabel->points[0].y, 5 * rowHeight);
    EXPECT_FALSE(topLabel->font.bold);
    EXPECT_EQ(topLabel->font.pointSize, 11);
}

TEST(SixLineChart, ComputeModeLeavesTheImageAlone)
{
    CanvasImage image;
    MLiuYaoSearchExt chart;
    chart.SetImage(&image);
    ASSERT_TRUE(chart.Cast(Request("111113")));
    EXPECT_TRUE(image.items.empty());
    // Draw paints the chart already computed, without another Cast.
    chart.Draw();
    EXPECT_FALSE(image.items.empty());
}

} // namespace
} // namespace tovex
