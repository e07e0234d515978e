/*
 * Tests the month page. BuildMonthPage turns a moment into a MonthPage of days with grid cells,
 * texts, terms, pillars and festivals. PageMonthDays, the StepPage functions and MonthPageDayAt
 * handle day counts, navigation and point lookup. DrawMonthPage paints the page into a
 * CanvasImage, and WrapAtNames breaks the era text into lines. Cases cover the 1582 reform gap,
 * year 0 and the year limits, leap lunar months, and festivals checked against a data table.
 * Picture tests find drawn texts by content and check their colours and sizes, and check that each
 * text stays inside its cell, one seventh of the width and height, clear of the rules and the
 * chosen day's frame.
 */
#include "calendar/MonthPage.h"
#include "platform/NameWrap.h"

#include "calendar/DateText.h"
#include "calendar/JulianDay.h"
#include "support/TypedMoment.h"

#include "CanvasText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace tovex {
namespace {

using test::FindText;
using test::Moment;

// Day numbers in page order.
std::vector<int> DaysOf(const MonthPage& page)
{
    std::vector<int> days;
    for (const MonthPageDay& d : page.days)
        days.push_back(d.day);
    return days;
}

// Assumes page.days is not empty. A missing day fails the test but still returns a valid
// reference.
const MonthPageDay& Day(const MonthPage& page, int day)
{
    for (const MonthPageDay& d : page.days) {
        if (d.day == day)
            return d;
    }
    ADD_FAILURE() << "no day " << day;
    return page.days.front();
}

TEST(MonthPage, October1582GoesFromThe4thToThe15th)
{
    MYiDateEx cal;
    const MonthPage page = BuildMonthPage(cal, Moment("1582-10-15 00:00"));
    // 4 days before the gap and 17 after it: 21.
    EXPECT_EQ(page.monthDays, 21);
    std::vector<int> expected = {1, 2, 3, 4};
    for (int d = 15; d <= 31; ++d)
        expected.push_back(d);
    EXPECT_EQ(DaysOf(page), expected);
    // Day 15 takes the very next cell after day 4, so the gap leaves no empty cells.
    EXPECT_EQ(Day(page, 15).cell, Day(page, 4).cell + 1);
    EXPECT_EQ(Day(page, 1).cell, 0); // Monday 1 October 1582 (Julian)
    EXPECT_EQ(Day(page, 15).dayText, "15");
}

TEST(MonthPage, MonthDaysOfExistingAndMissingDates)
{
    struct Case {
        const char* date;
        int days;
    } cases[] = {
        {"2024-02-29", 29}, {"2023-02-28", 28}, {"2024-01-31", 31}, {"1582-10-04", 21}, {"1582-10-15", 21},
        {"1582-10-31", 21}, {"1500-02-29", 29}, {"1900-02-28", 28}, {"-1-12-31", 31}, {"9999-12-31", 31},
    };
    // 1500-02-29 exists under the Julian leap rule. 1900 has no February 29.
    for (const Case& c : cases)
        EXPECT_EQ(PageMonthDays(Moment(std::string(c.date) + " 00:00")), c.days) << c.date;
    // Dates the civil calendar does not have.
    const TDateTimeRec missing[] = {{2023, 2, 29, 0, 0}, {2023, 2, 30, 0, 0}, {2024, 4, 31, 0, 0},
                                    {1582, 10, 5, 0, 0}, {1582, 10, 14, 0, 0}, {1900, 2, 29, 0, 0}};
    // Dates that do not exist give 0, including 1582-10-05 to 10-14.
    for (const TDateTimeRec& d : missing)
        EXPECT_EQ(PageMonthDays(d), 0) << FormatDate(d);
}

TEST(MonthPage, TheFirstShowsTheMonthAndDaysTheirNumber)
{
    MYiDateEx cal;
    const MonthPage page = BuildMonthPage(cal, Moment("2024-03-10 08:00"));
    EXPECT_EQ(page.title, "2024年3月");
    // The 1st shows the month in place of its number.
    EXPECT_EQ(Day(page, 1).dayText, "3月");
    EXPECT_EQ(Day(page, 2).dayText, "2");
    // Cells count from Monday at 0, so a Friday 1st sits in cell 4.
    EXPECT_EQ(Day(page, 1).cell, 4); // Friday
    EXPECT_EQ(page.days.size(), 31u);
    // Thirty days after cell 4: 34.
    EXPECT_EQ(page.days.back().cell, 34);
}

TEST(MonthPage, TermDayAndPillarsOf2024February4)
{
    MYiDateEx cal;
    const MonthPage page = BuildMonthPage(cal, Moment("2024-02-04 23:30"));
    EXPECT_EQ(Day(page, 4).dayText, "4 立春");
    EXPECT_TRUE(Day(page, 4).term);
    EXPECT_EQ(Day(page, 19).dayText, "19 雨水");
    EXPECT_FALSE(Day(page, 5).term);
    // Each term is followed by a blank line in \r\n form.
    EXPECT_EQ(page.termText, "立春:4日16时27分\r\n\r\n雨水:19日12时13分\r\n\r\n");
    EXPECT_EQ(page.pillarText, "甲辰年\r\n丙寅月\r\n己亥日\r\n甲子时");
    EXPECT_EQ(page.eraText, "[当代] 中国  公历纪元2024年  【龙年】");
    EXPECT_EQ(Day(page, 10).lunarText, "正月初一");
    // The day before 正月初一 is the last day of the twelfth month.
    EXPECT_EQ(Day(page, 9).lunarText, "十二月三十");
}

TEST(MonthPage, LeapFirstMonthTexts)
{
    MYiDateEx cal;
    const MonthPage page = BuildMonthPage(cal, Moment("1640-02-22 00:00"));
    EXPECT_EQ(Day(page, 22).lunarText, "闰正月初一");
    EXPECT_EQ(Day(page, 23).lunarText, "闰正月初二");
    EXPECT_EQ(Day(page, 21).lunarText, "正月三十");
    // No festival in a leap month: the 15th of 闰正月 is not 元宵.
    const MonthPage march = BuildMonthPage(cal, Moment("1640-03-07 00:00"));
    EXPECT_EQ(Day(march, 7).lunarText, "闰正月十五");
    EXPECT_EQ(Day(march, 7).festival, "");
}

TEST(MonthPage, ErasFollowThePillarYear)
{
    MYiDateEx cal;
    // Before 立春 the pillar year is still the previous one.
    EXPECT_EQ(BuildMonthPage(cal, Moment("2024-02-04 16:26")).eraText, "[当代] 中国  公历纪元2023年  【兔年】");
    // A negative year appears in the title as it is.
    EXPECT_EQ(BuildMonthPage(cal, Moment("-221-10-01 00:00")).title, "-221年10月");
}

// The festivals named on the pages of February 1950 … February 2051 are
// exactly those of an independent table of the calendar as issued.
TEST(MonthPage, FestivalsMatchTheIssuedCalendar1950To2050)
{
    // TOVEX_TEST_DATA gives the data directory at build time.
    std::ifstream in(TOVEX_TEST_DATA "/calendar/festivals-1950-2050.csv");
    ASSERT_TRUE(in) << "festival table missing";
    std::string line;
    std::vector<std::string> names;
    std::map<std::string, std::string> expected; // date → festival
    while (std::getline(in, line)) {
        // Lines starting with # are comments.
        if (line.starts_with("#"))
            continue;
        std::stringstream row(line);
        std::string cell;
        std::vector<std::string> cells;
        while (std::getline(row, cell, ','))
            cells.push_back(cell);
        // The first data row is the header of festival names. Its first column is ignored.
        if (names.empty()) {
            names.assign(cells.begin() + 1, cells.end());
            continue;
        }
        ASSERT_EQ(cells.size(), names.size() + 1) << line;
        for (std::size_t i = 1; i < cells.size(); ++i)
            expected[cells[i]] = names[i - 1];
    }
    // 101 years with eight festivals each. A duplicate date would collapse and break this count.
    ASSERT_EQ(expected.size(), 101u * 8);

    std::map<std::string, std::string> shown;
    MYiDateEx cal;
    TDateTimeRec month{1950, 2, 1, 12, 0};
    // Runs from February 1950 through February 2051 inclusive.
    while (month.year < 2051 || month.month <= 2) {
        const MonthPage page = BuildMonthPage(cal, month);
        for (const MonthPageDay& d : page.days) {
            if (!d.festival.empty()) {
                TDateTimeRec date = month;
                date.day = static_cast<std::int16_t>(d.day);
                shown[FormatDate(date)] = d.festival;
            }
        }
        // A failed step would leave month unchanged and loop forever, so the test stops at once.
        ASSERT_TRUE(StepPageMonth(month, 1));
    }
    // 春节 of 1950 opens the range; 除夕 of lunar 2050 closes it.
    shown.erase("1950-02-16");
    // Compares formatted dates as strings, which orders them by date for these zero-padded
    // four-digit years.
    for (auto it = shown.begin(); it != shown.end();) {
        if (it->first > expected.rbegin()->first)
            it = shown.erase(it);
        else
            ++it;
    }
    for (const auto& [date, name] : expected)
        EXPECT_EQ(shown[date], name) << date;
    for (const auto& [date, name] : shown)
        EXPECT_TRUE(expected.contains(date)) << date << " " << name << " is no festival";
}

TEST(MonthPage, StepsThroughMonthsAcrossYearOne)
{
    // Internal year 0 is the year -1 as users read it.
    TDateTimeRec m{1, 1, 20, 10, 30};
    // Going back from year 1 lands in internal year 0. The day resets to 1 and the time is kept.
    ASSERT_TRUE(StepPageMonth(m, -1));
    EXPECT_EQ(m, (TDateTimeRec{0, 12, 1, 10, 30}));
    MYiDateEx cal;
    EXPECT_EQ(BuildMonthPage(cal, m).title, "-1年12月");
    ASSERT_TRUE(StepPageMonth(m, 1));
    EXPECT_EQ(m, (TDateTimeRec{1, 1, 1, 10, 30}));

    TDateTimeRec first{kMinYear, 1, 5, 0, 0};
    // At the first year the step fails and leaves the record as it was.
    EXPECT_FALSE(StepPageMonth(first, -1));
    EXPECT_EQ(first.day, 5);
    TDateTimeRec last{kMaxYear, 12, 5, 0, 0};
    EXPECT_FALSE(StepPageMonth(last, 1));
    EXPECT_FALSE(StepPageYear(last, 1));
    // The assignment inside the call sets the last day of the range before stepping.
    EXPECT_FALSE(StepPageDay(last = {kMaxYear, 12, 31, 0, 0}, 1));
}

TEST(MonthPage, YearAndDayStepsKeepToExistingDays)
{
    TDateTimeRec leapDay{2024, 2, 29, 9, 15};
    ASSERT_TRUE(StepPageYear(leapDay, -1));
    // February 29 has no counterpart in 2023, so the step clamps to the 28th.
    EXPECT_EQ(leapDay, (TDateTimeRec{2023, 2, 28, 9, 15}));
    TDateTimeRec reform{1583, 10, 10, 0, 0};
    ASSERT_TRUE(StepPageYear(reform, -1));
    // 1582-10-10 falls in the gap, and the step lands on the 4th, the last day before it.
    EXPECT_EQ(reform, (TDateTimeRec{1582, 10, 4, 0, 0}));

    TDateTimeRec day{1582, 10, 4, 23, 30};
    ASSERT_TRUE(StepPageDay(day, 1));
    // One day after the 4th is the 15th.
    EXPECT_EQ(day, (TDateTimeRec{1582, 10, 15, 23, 30}));
    ASSERT_TRUE(StepPageDay(day, -7));
    // Seven days back from the 15th: 4, 3, 2, 1, then 09-30, 29 and 28.
    EXPECT_EQ(day, (TDateTimeRec{1582, 9, 28, 23, 30}));
    TDateTimeRec newYear{2023, 12, 31, 0, 0};
    ASSERT_TRUE(StepPageDay(newYear, 7));
    EXPECT_EQ(newYear, (TDateTimeRec{2024, 1, 7, 0, 0}));
}

class MonthPagePicture : public ::testing::Test {
protected:
    MYiDateEx cal;
    // Built from a moment of 2024-02-10, the day the picture tests expect to see framed.
    MonthPage page = BuildMonthPage(cal, Moment("2024-02-10 08:00"));
    CanvasImage image;

    void SetUp() override
    {
        // 450 / 7 and 330 / 7 give 64 × 47-pixel cells.
        image.width = 450;
        image.height = 330;
        image.font.pointSize = 9;
        DrawMonthPage(page, image);
    }
};

TEST_F(MonthPagePicture, HeaderDaysAndFestivalsInTheirColours)
{
    EXPECT_EQ(image.background, kPageBackground);
    struct Case {
        const char* text;
        Color color;
        double pointSize;
        bool smallerToFit; // under it, a festival: written smaller so that the lines fit the cell
    } cases[] = {
        {"星期一", kPageGreen, 12, false}, {"星期五", kPageGreen, 12, false}, {"星期六", kPageRed, 12, false},
        {"星期日", kPageRed, 12, false},        {"2月", kPageBlue, 14, false},          {"9", kPageBlue, 14, false},
        {"4 立春", kPageRed, 10, false},        {"正月初二", kBlack, 9, false},      {"正月初一", kBlack, 9, true},
        {"春节", kPageRed, 9, true},            {"除夕", kPageRed, 9, true},            {"元宵", kPageRed, 9, true},
    };
    for (const Case& c : cases) {
        const CanvasItem* item = FindText(image, c.text);
        ASSERT_NE(item, nullptr) << c.text;
        EXPECT_EQ(item->color, c.color) << c.text;
        if (c.smallerToFit) {
            // A text written smaller to fit is at most two points below its nominal size.
            EXPECT_LT(item->font.pointSize, c.pointSize) << c.text;
            EXPECT_GE(item->font.pointSize, c.pointSize - 2) << c.text;
        } else {
            EXPECT_DOUBLE_EQ(item->font.pointSize, c.pointSize) << c.text;
        }
    }
    // Ten GBK bytes are not yet written at 8 points; only narrowed to fit the cell.
    const CanvasItem* lunar = FindText(image, "十二月廿二");
    EXPECT_GT(lunar->font.pointSize, 8);
    // The narrowed text fits the cell width less eight pixels.
    EXPECT_LE(image.textWidth(lunar->text, lunar->font), 450 / 7 - 8);
}

TEST_F(MonthPagePicture, LongLunarTextsAreWrittenSmaller)
{
    // 闰十一月 of 2033: six characters, 12 GBK bytes, at 8 points or less to fit the cell.
    page = BuildMonthPage(cal, Moment("2033-12-22 00:00"));
    DrawMonthPage(page, image);
    const CanvasItem* leap = FindText(image, "闰十一月初一");
    ASSERT_NE(leap, nullptr);
    EXPECT_LE(leap->font.pointSize, 8);
    EXPECT_LE(image.textWidth(leap->text, leap->font), 450 / 7);
}

TEST_F(MonthPagePicture, TextsSitInTheirCellsAndTheChosenDayIsFramed)
{
    // 64 and 47 for this 450 × 330 image.
    const int cellW = 450 / 7, cellH = 330 / 7;
    // 2024-02-10 is a Saturday in the second week: row 2, column 5.
    const CanvasItem* day = FindText(image, "10");
    ASSERT_NE(day, nullptr);
    EXPECT_GE(day->points[0].x, 5 * cellW);
    EXPECT_LT(day->points[0].x, 6 * cellW);
    EXPECT_GE(day->points[0].y, 2 * cellH);
    // The day number sits in the top half of its cell.
    EXPECT_LT(day->points[0].y, 2 * cellH + cellH / 2);
    const CanvasItem* festival = FindText(image, "春节");
    // The festival is written below the lunar text and still inside the cell.
    EXPECT_GT(festival->points[0].y, FindText(image, "正月初一")->points[0].y);
    EXPECT_LT(festival->points[0].y, 3 * cellH);

    // The frame: four red strips three pixels wide over the cell's edges.
    std::vector<CanvasItem> strips;
    for (const CanvasItem& item : image.items) {
        if (item.kind == CanvasItem::Kind::Rect && item.color == kRed)
            strips.push_back(item);
    }
    ASSERT_EQ(strips.size(), 4u);
    const CanvasPoint topLeft{5 * cellW, 2 * cellH};
    // The rect corners are exclusive, hence the +1 past the cell's far rules.
    const CanvasPoint end{6 * cellW + 1, 3 * cellH + 1};
    // The strips are top, bottom, left and right, each three pixels deep.
    EXPECT_EQ(strips[0].points, (std::vector<CanvasPoint>{topLeft, {end.x, topLeft.y + 3}}));
    EXPECT_EQ(strips[1].points, (std::vector<CanvasPoint>{{topLeft.x, end.y - 3}, end}));
    EXPECT_EQ(strips[2].points, (std::vector<CanvasPoint>{topLeft, {topLeft.x + 3, end.y}}));
    EXPECT_EQ(strips[3].points, (std::vector<CanvasPoint>{{end.x - 3, topLeft.y}, end}));
}

// At the default font and three points larger, on the base size, on a size
// of whole cells and larger: every text of every month lies inside its cell,
// clear of the rules and of the chosen day's three-pixel frame.
TEST(MonthPageLayout, TextsStayInsideTheirCellsAtAnyFontSize)
{
    MYiDateEx cal;
    constexpr int kFrame = 3;
    const struct {
        int width, height;
    } sizes[] = {{450, 330}, {448, 329}, {700, 520}};
    std::vector<MonthPage> pages;
    for (int month = 1; month <= 12; ++month)
        pages.push_back(BuildMonthPage(cal, TDateTimeRec{2024, static_cast<std::int16_t>(month), 1, 8, 0}));
    pages.push_back(BuildMonthPage(cal, Moment("2033-12-22 00:00"))); // 闰十一月
    for (double pointSize : {9.0, 12.0}) {
        for (const auto& size : sizes) {
            for (const MonthPage& page : pages) {
                SCOPED_TRACE(testing::Message() << page.title << " at " << pointSize << " pt, " << size.width << "x"
                                                << size.height);
                CanvasImage image;
                image.width = size.width;
                image.height = size.height;
                image.font.pointSize = pointSize;
                DrawMonthPage(page, image);
                const int cellW = size.width / 7, cellH = size.height / 7;
                for (const CanvasItem& item : image.items) {
                    if (item.kind != CanvasItem::Kind::Text)
                        continue;
                    const int w = image.textWidth(item.text, item.font);
                    const int h = image.textHeight(item.text, item.font);
                    // A text's cell is found from its centre: x = 70, w = 20 gives a centre of 80,
                    // 80 / 64 = 1, so the cell starts at 64.
                    const int left = (item.points[0].x + w / 2) / cellW * cellW;
                    const int top = (item.points[0].y + h / 2) / cellH * cellH;
                    const int clear = top == 0 ? 1 : kFrame; // the header row has no frame
                    EXPECT_GE(item.points[0].x, left + clear) << item.text;
                    EXPECT_LE(item.points[0].x + w, left + cellW - clear) << item.text;
                    EXPECT_GE(item.points[0].y, top + clear) << item.text;
                    EXPECT_LE(item.points[0].y + h, top + cellH - clear) << item.text;
                }
            }
        }
    }
}

// On a size of whole cells the last rules lie on the last pixels, and the
// frame of a day in the last column stays on the image.
TEST(MonthPageLayout, RulesAndFrameOfAWholeNumberOfCells)
{
    MYiDateEx cal;
    const MonthPage page = BuildMonthPage(cal, Moment("2024-02-04 08:00")); // a Sunday: the last column
    CanvasImage image;
    // Whole cells, so the last rules fall on the image's last pixels.
    image.width = 7 * 64;
    image.height = 7 * 47;
    DrawMonthPage(page, image);
    bool right = false, bottom = false;
    for (const CanvasItem& item : image.items) {
        for (const CanvasPoint& p : item.points) {
            // Rect corners are exclusive and may reach the width. Every other point must lie on a
            // pixel.
            const bool exclusive = item.kind == CanvasItem::Kind::Rect;
            EXPECT_LE(p.x, image.width - (exclusive ? 0 : 1)) << item.text;
            EXPECT_LE(p.y, image.height - (exclusive ? 0 : 1)) << item.text;
        }
        if (item.kind != CanvasItem::Kind::Line)
            continue;
        const CanvasPoint a = item.points[0], b = item.points[1];
        // A rule down the last pixel column, running from top to bottom.
        right |= a.x == image.width - 1 && b.x == image.width - 1 && a.y == 0 && b.y == image.height - 1;
        bottom |= a.y == image.height - 1 && b.y == image.height - 1 && a.x == 0 && b.x == image.width - 1;
    }
    EXPECT_TRUE(right);
    EXPECT_TRUE(bottom);
}

TEST_F(MonthPagePicture, PointsFindTheirDays)
{
    for (int scale : {1, 3}) {
        const int w = 450 * scale, h = 330 * scale;
        for (const MonthPageDay& d : page.days) {
            // The centre of the day's cell. Rows are shifted down by one for the header row.
            const int x = (d.cell % 7) * (w / 7) + w / 14;
            const int y = (d.cell / 7 + 1) * (h / 7) + h / 14;
            EXPECT_EQ(MonthPageDayAt(page, w, h, {x, y}), d.day);
        }
        EXPECT_EQ(MonthPageDayAt(page, w, h, {w / 14, h / 14}), 0);       // header
        EXPECT_EQ(MonthPageDayAt(page, w, h, {w / 14, h / 7 + h / 14}), 0); // before the 1st
        EXPECT_EQ(MonthPageDayAt(page, w, h, {w - 1, h - 1}), 0);          // after the last day
    }
}

TEST_F(MonthPagePicture, FontsGrowWithTheImage)
{
    CanvasImage big;
    big.width = 900;
    big.height = 660;
    big.font.pointSize = 9;
    DrawMonthPage(page, big);
    // Assigned to image so that FindText reads the big picture.
    image = big;
    const CanvasItem* first = FindText(image, "2月");
    ASSERT_NE(first, nullptr);
    // The image is twice as large, so the month text goes from 14 to 28 points.
    EXPECT_DOUBLE_EQ(first->font.pointSize, 28);
}

// The era names of a year break into lines between names only, each line
// as wide as the box allows: six names of 576 and the animal of the year.
TEST(MonthPageLayout, EraNamesWrapBetweenNames)
{
    MYiDateEx cal;
    const MonthPage page = BuildMonthPage(cal, TDateTimeRec{576, 3, 1, 0, 0});
    const FixedPitchMeasure measure;
    const CanvasFont font{"宋体", 9, false};
    // The names: the words between blanks, a "；" closing one.
    auto namesOf = [](std::string text, std::vector<std::string>& out) {
        // Puts a blank after each 3-byte "；" so that it ends a word. The step of 4 skips the mark
        // and the inserted blank.
        for (std::size_t at = 0; (at = text.find("；", at)) != std::string::npos; at += 4)
            text.insert(at + 3, " ");
        std::istringstream words(text);
        for (std::string word; words >> word;)
            out.push_back(word);
    };
    std::vector<std::string> names;
    namesOf(page.eraText, names);
    ASSERT_GE(names.size(), 20u);
    // Box widths from narrow to wide, each checked separately.
    for (int width : {150, 170, 260, 400}) {
        SCOPED_TRACE(width);
        const std::vector<std::string> lines = WrapAtNames(page.eraText, width, measure, font);
        std::vector<std::string> wrapped;
        for (const std::string& line : lines) {
            // No line is wider than the box, and no line starts or ends with a blank.
            EXPECT_LE(measure.textWidth(line, font), width) << line;
            EXPECT_FALSE(line.starts_with(" ") || line.ends_with(" ")) << line;
            namesOf(line, wrapped);
        }
        EXPECT_EQ(wrapped, names); // no name cut, none lost
        EXPECT_TRUE(lines.back().ends_with("【猴年】")) << lines.back();
    }
    // A name wider than the box keeps a line of its own.
    EXPECT_EQ(WrapAtNames("甲 乙丙丁戊己 庚", 30, measure, font),
              (std::vector<std::string>{"甲", "乙丙丁戊己", "庚"}));
}

} // namespace
} // namespace tovex
