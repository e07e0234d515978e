#include "chart/MTovexPan.h"

#include "SettingsFile.h"
#include "calendar/DateText.h"
#include "chart/Corpus.h"
#include "chart/CorpusIds.h"
#include "chart/LuckPeriods.h"
#include "chart/StemBranch.h"
#include "chart/VerseBook.h"
#include "platform/ReportWriter.h"
#include "platform/Rtf.h"

#include <gtest/gtest.h>

#include <string>

namespace tovex {
namespace {

ChartRequest Birth(const std::string& moment, bool male = true)
{
    ChartRequest r;
    std::string error;
    EXPECT_TRUE(ParseMoment(moment, r.date, error)) << error;
    r.male = male ? 1 : 0;
    r.name = "张三";
    r.placeName = "北京";
    return r;
}

ChartRequest LunarBirth(int year, int month, int day, bool leap)
{
    ChartRequest r = Birth("2000-01-01 08:00");
    r.date = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), static_cast<std::int16_t>(day), 8, 0};
    r.lunar = 1;
    r.leap = leap ? 1 : 0;
    return r;
}

// Counts the occurrences of a text in another.
int Count(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
        ++n;
    return n;
}

class Report : public testing::Test {
protected:
    void SetUp() override
    {
        corpus = ShippedCorpus();
        pan.SetSettingsFile(settings.path());
        pan.SetReportEdit(&writer);
        pan.SetCorpus(&corpus);
        CharFormat pane;
        pane.pointSize = 14;
        writer.setPaneFormat(pane);
    }
    std::string Write(const ChartRequest& r, const std::string& values = "")
    {
        settings.write("[set]\n" + values);
        EXPECT_TRUE(pan.Calculate(r)) << pan.Message();
        return writer.doc().plainText();
    }
    // The first paragraph whose text starts with the given text.
    const Paragraph* Starting(const std::string& start) const
    {
        for (const Paragraph& p : writer.doc().paragraphs)
            if (p.plainText().starts_with(start))
                return &p;
        return nullptr;
    }

    SettingsFile settings;
    TextCorpus corpus;
    ReportWriter writer;
    MTovexPan pan;
};

// Each kind of paragraph in its colour, size and style; every paragraph with
// the configured left margin and one format throughout.
TEST_F(Report, ColoursSizesAndStyles)
{
    Write(Birth("2000-01-01 12:00"), "leftpos=24\n");
    struct Case {
        const char* start;
        Color color;
        double size;
        bool bold;
    };
    const Case cases[] = {
        {"命主姓名:", kBlack, 14, false},  {"天数:29", kBlue, 14, false},   {"　　　９", kBlue, 14, false},
        {"乾造　", kRed, 14, false},       {"　　城头土", kRed, 14, false}, {"先天卦：", kBlue, 14, false},
        {"朱雀", kBlue, 14, false},        {"后天卦：", kBlue, 14, false},  {"第一运　第二运", kBlue, 14, false},
        {"初　乾　", kBlue, 14, false},    {"己卯　　", kRed, 14, false},   {"先天卦注解：", kBlue, 12, true},
        {"◆天风姤：", kBlue, 12, true},   {"后天卦注解：", kBlue, 12, true}, {"参评秘诀：", kBlue, 12, true},
        {"　　土部男命", kBlue, 12, true}, {"第一运，管", kBlue, 12, true},  {"　天风姤 初六", kBlue, 12, true},
        {"【1岁流年", kRed, 12, true},     {"◇初九：潜龙", kRed, 12, true}, {"第七运，管", kBlue, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const Paragraph* p = Starting(c.start);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->runs.size(), 1u);
        EXPECT_EQ(p->runs[0].format.color, c.color);
        EXPECT_EQ(p->runs[0].format.pointSize, c.size);
        EXPECT_EQ(p->runs[0].format.bold, c.bold);
        EXPECT_FALSE(p->runs[0].format.italic);
        EXPECT_EQ(p->runs[0].format.font, "宋体");
    }
    for (const Paragraph& p : writer.doc().paragraphs) {
        EXPECT_EQ(p.leftIndentPt, 24);
        EXPECT_EQ(p.firstIndentPt, 0);
        EXPECT_EQ(p.align, Align::Left);
    }
}

// The left margin moves the lines after a line break with the first one, so
// that the columns of a multi-line block stay over each other; a saved report
// carries it as a left indent of every paragraph.
TEST_F(Report, LeftMarginMovesEveryLineOfABlock)
{
    Write(Birth("2000-01-01 12:00"), "leftpos=20\n");
    const std::string rtf = writeRtf(writer.doc());
    EXPECT_EQ(rtf.find("\\fi"), std::string::npos);
    EXPECT_EQ(Count(rtf, "\\pard\\li400"), static_cast<int>(writer.doc().paragraphs.size()));
    const Paragraph* birth = Starting("命主姓名:");
    ASSERT_NE(birth, nullptr);
    EXPECT_NE(birth->plainText().find('\n'), std::string::npos) << "a block of several lines";
}

TEST_F(Report, EveryAgeHasOneYearParagraph)
{
    const std::string text = Write(Birth("2000-01-01 12:00"));
    const int total = TotalYears(pan.NatalBlock());
    for (int age = 1; age <= total + 3; ++age)
        EXPECT_EQ(Count(text, "【" + std::to_string(age) + "岁"), age <= total ? 1 : 0) << age;
    EXPECT_EQ(Count(text, "岁流年，"), total);
    // Years before the start of luck (age 9 here) have no verse numbers.
    const std::size_t age8 = text.find("【8岁流年");
    const std::size_t age9 = text.find("【9岁流年");
    const std::size_t age10 = text.find("【10岁流年");
    EXPECT_EQ(text.substr(age8, age9 - age8).find("运-"), std::string::npos);
    EXPECT_NE(text.substr(age9, age10 - age9).find("(乙亥运-丁亥年)：【顺数 = "), std::string::npos);
    // Former-heaven years end the heading at the palace, later-heaven ones with a line break.
    EXPECT_NE(text.find("【1岁流年，1999年己卯】乾为天(乾宫)\n◇"), std::string::npos);
    EXPECT_NE(text.find("【52岁流年，2050年庚午】乾为天(乾宫)\n\n◇"), std::string::npos);
}

TEST_F(Report, HiddenSpiritColumnWidths)
{
    const std::string text = Write(Birth("2000-01-01 12:00"));
    // 天风姤 lacks 妻财: its pure hexagram's 寅 sits at line 2, the column is twelve wide.
    EXPECT_NE(text.find("朱雀            ━━━  父母壬戌土 "), std::string::npos);
    EXPECT_NE(text.find("螣蛇 妻财甲寅木 ━━━  子孙辛亥水 "), std::string::npos);
    // 乾为天 carries all five relations: four wide.
    EXPECT_NE(text.find("朱雀    ━━━  父母壬戌土 世"), std::string::npos);
}

TEST_F(Report, PeriodGridBlanksShortPeriodsAndWritesHighAges)
{
    const std::string text = Write(Birth("2000-01-01 12:00"));
    // Period 1 is a yin line (ages 1..6): groups 7..9 are blank in its column.
    EXPECT_NE(text.find("\n　　　　辛卯　　庚子"), std::string::npos);
    EXPECT_NE(text.find("\n　　　　坎　13　"), std::string::npos);
    // Ages of 100 and more lose the full-width space.
    EXPECT_NE(text.find("坤 100　"), std::string::npos);
    EXPECT_NE(text.find("乾　 1　乾　 7　离　16"), std::string::npos);
    EXPECT_NE(text.find("\n1999年　2005年　"), std::string::npos);
}

TEST_F(Report, LunarDatesAndYears)
{
    struct Case {
        ChartRequest request;
        const char* expected;
    };
    const Case cases[] = {
        {LunarBirth(2024, 3, 10, false), " 三月 初十日 辰时"},
        {LunarBirth(2024, 3, 11, false), " 三月 十一日 辰时"},
        {LunarBirth(2024, 3, 21, false), " 三月 廿一日 辰时"},
        {LunarBirth(2023, 2, 30, false), " 二月 三十日"},
        {LunarBirth(1640, 1, 10, true), "(下元兑运) 闰正月 初十日 辰时（小月）"},
        {LunarBirth(2023, 2, 1, true), " 闰二月 初一日"},
        {Birth("-100-05-05 10:00"), "公历：-100年5月5日10时0分(北京时间)，"},
        {Birth("-100-05-05 10:00"), "农历：前一○○年("},
        {Birth("2024-02-04 23:30"), " 子时"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_NE(Write(c.request).find(c.expected), std::string::npos);
    }
}

TEST_F(Report, TimeModesPrintBothMomentsAndThePlace)
{
    ChartRequest r = Birth("2024-02-04 17:10");
    r.longitude = 116.4f;
    r.latitude = 39.9f;
    // About 14 min 24 s west of 120°: 17:10:01 less that is 16:55:37 or 38, shown as 16:56.
    const std::string mean = Write(r, "iDate=2\n");
    EXPECT_TRUE(mean.starts_with("命主姓名:张三  出生地:北京,经度:116度24分,纬度:39度54分。\n"
                                 "公历：2024年2月4日17时10分(北京时间)。\n"
                                 "公历：2024年2月4日16时56分（地方时），星期日。\n"))
        << mean.substr(0, 300);
    EXPECT_NE(Write(r, "iDate=1\n").find("（真太阳时），星期日。"), std::string::npos);
    // 0.99999 of a degree is 60 rounded minutes: carried into the degrees.
    r.longitude = 116.99999f;
    EXPECT_NE(Write(r, "iDate=2\n").find("经度:117度0分,"), std::string::npos);
    // West and south: the sign stands before the magnitude.
    r.longitude = -70.5f;
    r.latitude = -33.45f;
    EXPECT_NE(Write(r, "iDate=2\n").find("经度:-70度30分,纬度:-33度27分。"), std::string::npos);
}

TEST_F(Report, VersesOfTheBookOfTheYearElementAndSex)
{
    // 2000-01-01: a 土 year (城头土); verse numbers 2169 and 2169.
    const int man = VerseBookBase(kEarth, 0);
    const int woman = VerseBookBase(kEarth, 1);
    corpus.addText("@" + std::to_string(man + 5) + "\n|2169：男命的诗\n@" + std::to_string(woman + 7)
                       + "\n|2169：女命的诗\n@" + std::to_string(woman + 9) + "\n|2169：后一首\n@"
                       + std::to_string(woman + 10) + "\n|21a9：不是数\n",
                   "test");
    std::string text = Write(Birth("2000-01-01 12:00"));
    EXPECT_NE(text.find("　　土部男命\n　　命数一 = 2169：男命的诗(顺数)\n　　命数二 = 2169：男命的诗(逆数)\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n" + std::string(95, '-') + "\n第一运，管"), std::string::npos);
    // A woman reads the book 100 ids above; of two verses with one number the later wins.
    text = Write(Birth("2000-01-01 12:00", false));
    EXPECT_NE(text.find("　　土部女命\n　　命数一 = 2169：后一首(顺数)"), std::string::npos);
    EXPECT_EQ(pan.LookUpVerses(2169, 2170), "【顺数 = 2169：后一首】　　【逆数 = 2170：数空。】");
    EXPECT_EQ(pan.LookUpVerses(2109, 2169), "【顺数 = 2109：数空。】　　【逆数 = 2169：后一首】");
}

TEST_F(Report, NumbersWithoutVersesPrintThemselves)
{
    const std::string text = Write(Birth("2000-01-01 12:00"));
    EXPECT_NE(text.find("命数一 = 2169：【数空】(顺数)"), std::string::npos);
    EXPECT_NE(text.find("(乙亥运-戊子年)：【顺数 = 3268：数空。】　　【逆数 = 2268：数空。】"), std::string::npos);
    // 乾为天 has no verse of its own in the book: 断曰： stays empty.
    EXPECT_NE(text.find(" 变出：乾为天(乾宫)\n◇初六：系于金柅"), std::string::npos);
}

TEST_F(Report, AFailedCalculationLeavesTheReport)
{
    Write(Birth("2000-01-01 12:00"));
    const RichDoc before = writer.doc();
    ChartRequest bad = Birth("2023-02-28 10:00");
    bad.date.day = 29;
    EXPECT_FALSE(pan.Calculate(bad));
    EXPECT_EQ(writer.doc(), before);
}

// The pane is told to show the report from its top once the report is written.
TEST_F(Report, ScrollsToTheTopWhenDone)
{
    struct Listener : ReportWriter::Listener {
        int paragraphs = 0;
        int paragraphsAtScroll = -1;
        void cleared() override { paragraphs = 0; }
        void paragraphAdded(const Paragraph&) override { ++paragraphs; }
        void scrolledToTop() override { paragraphsAtScroll = paragraphs; }
    } listener;
    writer.setListener(&listener);
    Write(Birth("2000-01-01 12:00"));
    writer.setListener(nullptr);
    EXPECT_GT(listener.paragraphs, 100);
    EXPECT_EQ(listener.paragraphsAtScroll, listener.paragraphs);
}

} // namespace
} // namespace tovex
