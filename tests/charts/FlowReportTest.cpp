/*
 * Tests the report that MXianLiuPan writes into a ReportWriter after LoadNatal and LoadFlow. The
 * report is a summary paragraph (moment, lunar date, two solar terms, four pillars, five hexagram
 * lines), then a heading and a chart paragraph for each of five levels, eleven paragraphs in all.
 * Blocks builds both input blocks by hand so the expected strings can be spelled out. The last
 * test instead builds them with MTovexPan from a computed natal chart and flow moment. Cases that
 * change a block load it again before WriteReport, because the report reflects the last block
 * loaded.
 */
#include "charts/MXianLiuPan.h"

#include "chart/MTovexPan.h"

#include "calendar/JulianDay.h"
#include "chart/Hexagrams.h"
#include "platform/ReportWriter.h"

#include <gtest/gtest.h>

namespace tovex {
namespace {

// Julian day of a civil moment, with the fields narrowed to int16 for the record's brace
// initialisation.
double Jd(int y, int mo, int d, int h, int mi)
{
    return RecToJulianDay({static_cast<std::int16_t>(y), static_cast<std::int16_t>(mo), static_cast<std::int16_t>(d),
                           static_cast<std::int16_t>(h), static_cast<std::int16_t>(mi)});
}

// A natal block with the luck period and the year record of age 5, and a
// flow block at 2024-03-10 12:00 (a Sunday, 二月初一) in 惊蛰.
struct Blocks {
    NatalBlock natal{};
    FlowBlock flow{};

    // Only period 1, period 2 and the year record of age 5 are filled, and the flow's age of 5
    // points at that record.
    Blocks()
    {
        natal.birthJd = Jd(2020, 5, 1, 8, 0);
        natal.ganzhiYear = 2020;
        natal.periods[1] = {1, 9, 2020, 1, 0, 0, 0, 1}; // 乾为天, its bottom line
        natal.periods[2] = {10, 15, 2029, 2, 56, 7, 1, 0};
        natal.years[5] = {5, 2024, 41, 33, 4, 2, 1, 100}; // 风天小畜, line 3
        flow.moment = {2024, 3, 10, 12, 0};
        flow.lunarDate = {2024, 2, 1, 12, 0};
        flow.ganzhiYear = 2024;
        flow.age = 5;
        flow.pillars = {41, 4, 1, 7}; // 甲辰 丁卯 甲子 庚午
        // The jie and qi moments, printed on the third summary line.
        flow.jieJd = Jd(2024, 3, 5, 10, 22);
        flow.qiJd = Jd(2024, 3, 20, 11, 6);
        flow.hexagrams = {56, 63, 1}; // 坤为地, 水地比, 天风姤
        flow.lines = {5, 3, 0};
        flow.palaces = {7, 7, 0};
    }
};

class FlowReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.SetClock([] { return TDateTimeRec{2024, 3, 10, 12, 0}; });
        // The grid writes into the fixture's report. This must be set before WriteReport.
        grid.SetReportEdit(&report);
        grid.LoadNatal(blocks.natal);
        grid.LoadFlow(blocks.flow);
    }
    Blocks blocks;
    ReportWriter report;
    MXianLiuPan grid;
};

TEST_F(FlowReport, SummaryParagraph)
{
    grid.WriteReport();
    // One summary paragraph plus a heading and a chart for each of the five levels: 1 + 2 × 5.
    ASSERT_EQ(report.doc().paragraphs.size(), 11u);
    const std::string expected =
        "2024-3-10 12:0 星期日 （5岁）\n"
        "二○二四年 二月 初一\n"
        "惊蛰:2024-3-5 10:22，春分:2024-3-20 11:6\n"
        "\n"
        "甲辰年　丁卯月　甲子日　庚午时\n"
        "\n"
        "大运：　乾为天 初九(乾)\n\n"
        "流年：风天小畜 九三(巽)\n\n"
        "流月：　坤为地 上六(坤)\n\n"
        "流日：　水地比 六四(坤)\n\n"
        "流时：　天风姤 初六(乾)";
    // plainText joins the paragraph's runs, so colour and format do not affect this comparison.
    EXPECT_EQ(report.doc().paragraphs[0].plainText(), expected);
}

TEST_F(FlowReport, LunarLinesOfLeapMonthsFirstMonthsAndLateDays)
{
    struct Case {
        TDateTimeRec lunar;
        std::uint8_t leap;
        const char* line;
    } cases[] = {
        {{2023, 2, 10, 0, 0}, 1, "二○二三年 闰二月 初十"},
        {{2023, 1, 11, 0, 0}, 0, "二○二三年 正月 十一"},
        {{2023, 12, 21, 0, 0}, 0, "二○二三年 十二月 廿一"},
        {{-120, 1, 30, 0, 0}, 0, "前一二一年 正月 三十"},
    };
    for (const Case& c : cases) {
        blocks.flow.lunarDate = c.lunar;
        blocks.flow.leap = c.leap;
        grid.LoadFlow(blocks.flow);
        grid.WriteReport();
        const std::string text = report.doc().paragraphs[0].plainText();
        // The second line starts after the first newline and is compared over the expected line's
        // length only.
        EXPECT_EQ(text.substr(text.find('\n') + 1, std::string(c.line).size()), c.line);
    }
}

TEST_F(FlowReport, TermPairFollowsTheMonthPillar)
{
    struct Case {
        int monthPillar;
        const char* jie;
        const char* qi;
    } cases[] = {{3, "立春", "雨水"}, {2, "小寒", "大寒"}, {1, "大雪", "冬至"}, {12, "立冬", "小雪"}};
    for (const Case& c : cases) {
        // Only the month pillar changes. The term moments stay the same, so only the term names
        // should differ.
        blocks.flow.pillars[1] = static_cast<std::int16_t>(c.monthPillar);
        grid.LoadFlow(blocks.flow);
        grid.WriteReport();
        const std::string text = report.doc().paragraphs[0].plainText();
        EXPECT_NE(text.find(std::string(c.jie) + ":2024-3-5 10:22，" + c.qi + ":"), std::string::npos) << c.jie;
    }
}

TEST_F(FlowReport, LineChartsFollowInBlueHeadingsAndPaneColouredCharts)
{
    CharFormat pane;
    pane.font = "宋体";
    pane.pointSize = 14;
    pane.color = Color{10, 20, 30};
    pane.bold = true;
    // The pane format sets the chart paragraphs' colour and the summary's point size.
    report.setPaneFormat(pane);
    grid.WriteReport();
    const auto& ps = report.doc().paragraphs;
    ASSERT_EQ(ps.size(), 11u);
    // The summary is green and not bold even though the pane format is bold.
    EXPECT_EQ(ps[0].runs[0].format.color, (Color{0, 128, 0}));
    EXPECT_FALSE(ps[0].runs[0].format.bold);
    EXPECT_EQ(ps[0].runs[0].format.pointSize, 14);
    const char* labels[5] = {"大运", "流年", "流月", "流日", "流时"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ps[1 + 2 * i].plainText(),
                  std::string("-------------------------") + labels[i] + "卦-------------------------");
        EXPECT_EQ(ps[1 + 2 * i].runs[0].format.color, kBlue);
        EXPECT_EQ(ps[2 + 2 * i].runs[0].format.color, (Color{10, 20, 30}));
    }
    // 乾为天 with its bottom line moving changes into 天风姤.
    EXPECT_EQ(ps[2].plainText().rfind("卦名　乾为天(乾宫1)  之  天风姤(乾宫2)\n", 0), 0u);
    // 坤为地 with its top line moving changes into 山地剥.
    EXPECT_EQ(ps[6].plainText().rfind("卦名　坤为地(坤宫1)  之  山地剥(乾宫6)\n", 0), 0u);
}

TEST_F(FlowReport, NothingIsWrittenForAnAgeWithoutARecord)
{
    report.addParagraph("earlier report");
    // There is no year record for age 40.
    blocks.flow.age = 40;
    grid.LoadFlow(blocks.flow);
    grid.WriteReport();
    // The report is left as it was: the earlier paragraph stays and nothing is added.
    ASSERT_EQ(report.doc().paragraphs.size(), 1u);
    EXPECT_EQ(report.doc().paragraphs[0].plainText(), "earlier report");
}

// The whole road: a natal chart, a flow moment, the grid and the report.
TEST(FlowReportOfAChart, TheFirstMinuteOfAJieShowsTheNewMonthsTerms)
{
    MTovexPan pan;
    pan.SetSettingsFile("/nonexistent/set.ini");
    ChartRequest birth;
    birth.date = {2000, 1, 1, 12, 0};
    ASSERT_TRUE(pan.Calculate(birth)) << pan.Message();
    MXianLiuPan grid;
    ReportWriter report;
    grid.SetReportEdit(&report);
    // The clock is set to the 惊蛰 minute.
    grid.SetClock([] { return TDateTimeRec{2024, 3, 5, 10, 22}; });
    grid.LoadNatal(pan.NatalBlock());
    struct Case {
        TDateTimeRec moment;
        const char* terms;
    } cases[] = {
        {{2024, 3, 5, 10, 21}, "立春:2024-2-4 16:27，雨水:2024-2-19 12:13"},
        {{2024, 3, 5, 10, 22}, "惊蛰:2024-3-5 10:22，春分:2024-3-20 11:6"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(pan.CalculateFlow(c.moment)) << pan.Message();
        grid.LoadFlow(pan.FlowBlock());
        grid.WriteReport();
        const std::string text = report.doc().paragraphs.at(0).plainText();
        // The third line starts after the second newline.
        const std::size_t line3 = text.find('\n', text.find('\n') + 1) + 1;
        EXPECT_EQ(text.substr(line3, std::string(c.terms).size()), c.terms);
    }
}

} // namespace
} // namespace tovex
