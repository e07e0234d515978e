/*
 * Exercises MXianLiuPan as a five-row flow grid of luck periods, years, months, days and hours,
 * where each row is built from the cell selected in the row above. The fixture loads a fixed natal
 * block of twelve periods and a clock the tests can move. Tests then drive the grid through
 * SelectMoment, SelectNow, HitTest and Draw, and read back Level (the cells) and View (selection,
 * paging, geometry). Refused moments and refused clicks must leave the selection and the chosen
 * moment unchanged. Picture tests draw into a 1200-pixel CanvasImage measured by
 * FixedPitchMeasure, which gives twelve columns of 100 pixels.
 */
#include "platform/CanvasLayout.h"
#include "charts/MXianLiuPan.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"
#include "calendar/JulianDay.h"

#include "CanvasText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tovex {
namespace {

using test::FindText;

// One minute as a fraction of a Julian day (1440 minutes a day), used to step probes a little past
// the start of a cell.
constexpr double kMinute = 1.0 / 1440;

// The fields are cast to int16 because TDateTimeRec is brace-initialised, and brace initialisation
// refuses narrowing from int.
double Jd(int y, int mo, int d, int h, int mi)
{
    return RecToJulianDay({static_cast<std::int16_t>(y), static_cast<std::int16_t>(mo), static_cast<std::int16_t>(d),
                           static_cast<std::int16_t>(h), static_cast<std::int16_t>(mi)});
}

// The same record as Jd, for calls that take a TDateTimeRec and for checking cell dates for
// equality.
TDateTimeRec At(int y, int mo, int d, int h, int mi)
{
    return {static_cast<std::int16_t>(y), static_cast<std::int16_t>(mo), static_cast<std::int16_t>(d),
            static_cast<std::int16_t>(h), static_cast<std::int16_t>(mi)};
}

// A birth on 2024-01-20 10:30, before 立春: the ganzhi year is 2023. The
// third period covers ten ages.
NatalBlock Natal()
{
    NatalBlock n{};
    n.birthJd = Jd(2024, 1, 20, 10, 30);
    n.ganzhiYear = 2023;
    // The period lengths in ages. Summed from age 1 they give 1..9, 10..15, 16..25 and so on, and
    // the test names rely on these ranges.
    const int lengths[12] = {9, 6, 10, 9, 6, 9, 6, 9, 9, 6, 6, 9};
    int age = 1;
    for (int i = 0; i < 12; ++i) {
        // Periods are stored from index 1. Slot 0 keeps the zeros from n{}.
        n.periods[i + 1].firstAge = static_cast<std::uint8_t>(age);
        n.periods[i + 1].lastAge = static_cast<std::uint8_t>(age + lengths[i] - 1);
        n.periods[i + 1].number = static_cast<std::uint8_t>(i + 1);
        // The next period starts at the age after this one's last age, so the ranges never overlap
        // and leave no gaps.
        age += lengths[i];
    }
    return n;
}

class FlowGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures this, so a test that assigns to now changes what SelectNow reads,
        // with no new SetClock call.
        grid.SetClock([this] { return now; });
        // Only the luck row exists after LoadNatal. The lower rows appear once a moment is
        // selected.
        grid.LoadNatal(Natal());
        // 1200 / 12 gives 100-pixel columns, and the expected x values in the picture tests depend
        // on this.
        image.width = 1200;
        image.height = 300;
        image.font = CanvasFont{"宋体", 12, false};
        // The image keeps a pointer to the fixture's measure, which lives as long as the image.
        image.measure = &measure;
    }

    // Centre of a column of a row in the last layout.
    std::pair<int, int> Point(int row, int column) const
    {
        // Reads the geometry of the last Draw, so Point and Click make sense only after Draw.
        const TLevelView& v = grid.View(row);
        // Integer division: a 1200-wide row gives w = 100, and column 3 is centred at x = left +
        // 350.
        const int w = (v.right - v.left) / 12;
        return {v.left + column * w + w / 2, (v.top + v.bottom) / 2};
    }
    int Click(int row, int column)
    {
        const auto [x, y] = Point(row, column);
        // In these tests HitTest returns 0 for an accepted click, 1 for an empty column (with a
        // message) and -1 for a point outside the painted grid.
        return grid.HitTest(x, y);
    }
    // Indexes the row's cells by the view's selected index, so it assumes that row has a
    // selection.
    const TFlowCell& SelectedCell(int row) const { return grid.Level(row).cells[grid.View(row).selected]; }

    // The default clock and the moment most tests select. It falls in ganzhi year 2024, age 2.
    TDateTimeRec now = At(2024, 3, 10, 12, 0);
    MXianLiuPan grid;
    FixedPitchMeasure measure;
    CanvasImage image;
};

TEST_F(FlowGrid, LuckRowStartsAtTheBirthAndThenAtSpring)
{
    const TFlowLevel& luck = grid.Level(0);
    // Twelve periods fit twelve columns, so the luck row has no arrows.
    ASSERT_EQ(luck.count, 12);
    EXPECT_FALSE(luck.paged);
    EXPECT_EQ(luck.cells[0].label, "一运");
    EXPECT_EQ(luck.cells[10].label, "十一运");
    EXPECT_EQ(luck.cells[11].label, "十二运");
    // The first period begins at the birth minute itself, not at a 立春.
    EXPECT_DOUBLE_EQ(luck.cells[0].start, Natal().birthJd);
    EXPECT_EQ(luck.cells[0].year, 2023);
    // Nine years, from lengths[0] in Natal.
    EXPECT_EQ(luck.cells[0].years, 9);
    // The second period opens at age 10, the year 2032, at its 立春.
    EXPECT_EQ(luck.cells[1].year, 2032);
    // Month 2 is where 立春 falls, so a start there shows that later periods open at 立春 rather than
    // at the birthday.
    EXPECT_EQ(JulianDayToRec(luck.cells[1].start).month, 2);
    EXPECT_DOUBLE_EQ(luck.cells[0].end, luck.cells[1].start);
    // Each period ends exactly where the next begins, with no gap and no overlap.
    for (int i = 1; i < 12; ++i)
        EXPECT_DOUBLE_EQ(luck.cells[i - 1].end, luck.cells[i].start) << i;
}

TEST_F(FlowGrid, TenAgesGiveTenYearsWithConsecutiveAges)
{
    // Age counts from ganzhi year 2023 as age 1, so 2040 is age 18. That age lies in 16..25, the
    // period at index 2.
    ASSERT_TRUE(grid.SelectMoment(At(2040, 6, 1, 12, 0))); // age 18, in the third period (16..25)
    EXPECT_EQ(grid.View(0).selected, 2);
    const TFlowLevel& years = grid.Level(1);
    ASSERT_EQ(years.count, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(years.cells[i].label, std::to_string(16 + i) + "岁");
        // Age 16 is 2023 + 15 = 2038, and each further cell adds one year.
        EXPECT_EQ(years.cells[i].year, 2038 + i);
        // The ganzhi advances by one per year and wraps modulo 60.
        EXPECT_EQ(years.cells[i].ganzhi, PositiveMod(2038 + i + 6897, 60));
    }
    EXPECT_EQ(SelectedCell(1).age, 18);
}

TEST_F(FlowGrid, TheFirstYearHoldsOnlyTheMonthOfTheBirth)
{
    // 2024-01-25 comes before 立春 on 2024-02-04, so it is still ganzhi year 2023. That year began
    // at the birth on 01-20, so only its last month is left.
    ASSERT_TRUE(grid.SelectMoment(At(2024, 1, 25, 8, 0)));
    const TFlowLevel& months = grid.Level(2);
    ASSERT_EQ(months.count, 1);
    EXPECT_EQ(months.cells[0].label, "丑月");
    EXPECT_DOUBLE_EQ(months.cells[0].start, Natal().birthJd);
    // The month is cut at the 立春 minute, where the next year starts.
    EXPECT_DOUBLE_EQ(months.cells[0].end, Jd(2024, 2, 4, 16, 27));
}

TEST_F(FlowGrid, AWholeYearHasTwelveMonthsFromYinToChou)
{
    // Ganzhi year 2024 runs whole from one 立春 to the next, so all twelve months appear.
    ASSERT_TRUE(grid.SelectMoment(At(2024, 3, 10, 12, 0)));
    const TFlowLevel& months = grid.Level(2);
    ASSERT_EQ(months.count, 12);
    EXPECT_EQ(months.cells[0].label, "寅月");
    EXPECT_EQ(months.cells[11].label, "丑月");
    EXPECT_EQ(months.cells[0].date, At(2024, 2, 4, 16, 27));
    EXPECT_EQ(months.cells[0].lunar.month, 12); // 2-4(12.25)
    EXPECT_EQ(months.cells[0].lunar.day, 25);
    EXPECT_EQ(months.cells[1].date, At(2024, 3, 5, 10, 22));
    // The twelfth month, 丑, falls in the civil year 2025.
    EXPECT_EQ(JulianDayToRec(months.cells[11].start).year, 2025);
    // The last month ends where the year cell of age 2 (index 1) ends.
    EXPECT_DOUBLE_EQ(months.cells[11].end, grid.Level(1).cells[1].end);
    for (int i = 1; i < 12; ++i)
        EXPECT_DOUBLE_EQ(months.cells[i - 1].end, months.cells[i].start) << i;
}

TEST_F(FlowGrid, DaysRunFromTwentyThreeHundredAndTheFirstFromTheJie)
{
    ASSERT_TRUE(grid.SelectMoment(At(2024, 3, 10, 12, 0)));
    const TFlowLevel& days = grid.Level(3);
    // 惊蛰 2024-03-05 10:22 to 清明 2024-04-04 15:02: the days dated 3-5 … 4-4.
    ASSERT_EQ(days.count, 31);
    // Thirty-one days do not fit twelve columns, so the row is paged ten cells at a time.
    EXPECT_TRUE(days.paged);
    EXPECT_EQ(days.perPage, 10);
    // The first day starts at the 惊蛰 minute and ends at 23:00 of the same civil date, the boundary
    // every later day starts from.
    EXPECT_DOUBLE_EQ(days.cells[0].start, Jd(2024, 3, 5, 10, 22));
    EXPECT_NEAR(days.cells[0].end, Jd(2024, 3, 5, 23, 0), 1e-6);
    // A day label is the civil date, then the branch of the day's ganzhi, then 日.
    EXPECT_EQ(days.cells[0].label, "3-5" + std::string(kBranchChars[BranchOfPillar(days.cells[0].ganzhi)]) + "日");
    EXPECT_NEAR(days.cells[1].start, Jd(2024, 3, 5, 23, 0), 1e-6);
    EXPECT_EQ(days.cells[1].date.day, 6); // the civil day after its 23:00 start
    // Consecutive days step the ganzhi by one, modulo 60.
    EXPECT_EQ(days.cells[1].ganzhi, (days.cells[0].ganzhi + 1) % 60);
    EXPECT_EQ(days.cells[30].date.month, 4);
    EXPECT_EQ(days.cells[30].date.day, 4);
    EXPECT_GT(days.cells[30].end, Jd(2024, 4, 4, 15, 2)); // runs on past the next jie
    // Index 0 is the partial day 3-5, index 1 starts 3-5 23:00 (dated 3-6), and so on, so 3-10
    // 12:00 falls in the day at index 5.
    EXPECT_EQ(grid.View(3).selected, 5);
    EXPECT_EQ(grid.View(3).firstVisible, 0);
}

TEST_F(FlowGrid, HoursOfAWholeDayAndOfTheFirstDayOfAMonth)
{
    ASSERT_TRUE(grid.SelectMoment(At(2024, 3, 10, 12, 0)));
    const TFlowLevel& hours = grid.Level(4);
    ASSERT_EQ(hours.count, 12);
    EXPECT_EQ(hours.cells[0].label, "子时");
    EXPECT_EQ(hours.cells[11].label, "亥时");
    // The 子 hour of the day dated 3-10 starts at 23:00 on 3-9.
    EXPECT_NEAR(hours.cells[0].start, Jd(2024, 3, 9, 23, 0), 1e-6);
    EXPECT_EQ(grid.View(4).selected, 6); // 午 hour, 11:00 to 13:00
    // SelectMoment keeps the exact moment as the chosen one, not the middle of its hour.
    EXPECT_DOUBLE_EQ(grid.ChosenMoment(), Jd(2024, 3, 10, 12, 0));

    // 3-5 is the first day of the 卯 month, which opens at 10:22 in the 巳 hour, so the day keeps
    // only 巳 through 亥.
    ASSERT_TRUE(grid.SelectMoment(At(2024, 3, 5, 12, 0)));
    const TFlowLevel& first = grid.Level(4);
    ASSERT_EQ(first.count, 7); // 巳 … 亥
    EXPECT_EQ(first.cells[0].label, "巳时");
    // The first hour is cut to start at the jie minute.
    EXPECT_DOUBLE_EQ(first.cells[0].start, Jd(2024, 3, 5, 10, 22));
    EXPECT_NEAR(first.cells[0].end, Jd(2024, 3, 5, 11, 0), 1e-6);
}

TEST_F(FlowGrid, SelectingAMomentFindsItsCellInEveryRow)
{
    // The expected selected index in rows 1 to 4 for each moment.
    struct Case {
        TDateTimeRec moment;
        int year, month, day, hour;
    } cases[] = {
        {At(2024, 2, 4, 16, 26), 0, 0, 15, 8},  // the last minute before 立春: age 1, 丑 month, 申 hour
        {At(2024, 2, 4, 16, 27), 1, 0, 0, 0},   // the minute of 立春 opens age 2 and the 寅 month
        {At(2024, 3, 5, 10, 21), 1, 0, 30, 5},  // the last day of 寅 runs to the 惊蛰 minute
        {At(2024, 3, 5, 10, 22), 1, 1, 0, 0},   // the 惊蛰 minute: 卯 month, its first day and hour
        {At(2024, 3, 9, 22, 59), 1, 1, 4, 11},  // 亥 hour of the day dated 3-9
        {At(2024, 3, 9, 23, 0), 1, 1, 5, 0},    // 23:00 opens the day dated 3-10 with its 子 hour
    };
    // Each select is independent. No case depends on the previous selection.
    for (const Case& c : cases) {
        ASSERT_TRUE(grid.SelectMoment(c.moment)) << grid.Message();
        EXPECT_EQ(grid.View(1).selected, c.year) << c.moment.day << " " << c.moment.hour;
        EXPECT_EQ(grid.View(2).selected, c.month) << c.moment.day << " " << c.moment.hour;
        EXPECT_EQ(grid.View(3).selected, c.day) << c.moment.day << " " << c.moment.hour;
        EXPECT_EQ(grid.View(4).selected, c.hour) << c.moment.day << " " << c.moment.hour;
        // The visible page starts at the selected day rounded down to ten: day 15 shows from 10,
        // day 30 from 30.
        EXPECT_EQ(grid.View(3).firstVisible, c.day / 10 * 10);
        // The chosen moment is exactly the requested one.
        EXPECT_DOUBLE_EQ(grid.ChosenMoment(), RecToJulianDay(c.moment));
    }
}

// The day rows use a cached month pillar; they must be what the pillars of
// every probe moment, computed afresh, give.
TEST_F(FlowGrid, DayRowsAgreeWithPillarsComputedAfresh)
{
    // An independent calendar, used to recompute the pillars of each probe.
    MYiDateEx cal;
    auto monthPillar = [&](double jd) {
        // Judges the moment 59 seconds later, still within the same minute.
        const TDateTimeRec later = JulianDayToRec(jd + 59.0 / 86400);
        return cal.FourPillars(later, later, kZiNextDayNextHour).month;
    };
    for (int year = 2024; year <= 2027; ++year) {
        for (int month = 0; month < 12; ++month) {
            // Twelve steps of 30.4 days from 02-20 of each year land in every month of that ganzhi
            // year, for four years.
            const TDateTimeRec m = JulianDayToRec(RecToJulianDay(At(year, 2, 20, 12, 0)) + 30.4 * month);
            ASSERT_TRUE(grid.SelectMoment(m));
            const TFlowCell& mc = SelectedCell(2);
            const TFlowLevel& days = grid.Level(3);
            for (int i = 0; i < days.count; ++i) {
                // The first day is probed at its start, the jie minute. The others are probed 61
                // minutes after their 23:00 start, inside the day.
                const double probe = i == 0 ? days.cells[i].start : days.cells[i].start + 61 * kMinute;
                const TDateTimeRec pr = JulianDayToRec(probe);
                EXPECT_EQ(monthPillar(probe), mc.ganzhi) << FormatMoment(pr);
                const TFourPillars p = cal.FourPillars(pr, pr, kZiNextDayNextHour);
                EXPECT_EQ(days.cells[i].ganzhi, p.day) << FormatMoment(pr);
            }
            const TFlowCell& last = days.cells[days.count - 1];
            // The last day must reach the month's end, or the moment after it must already be in
            // another month pillar, so no day of the month is left out.
            EXPECT_TRUE(last.end >= mc.end || monthPillar(last.end + 61 * kMinute) != mc.ganzhi);
        }
    }
}

TEST_F(FlowGrid, MomentsOutsideTheLuckPeriodsAreRefusedAndChangeNothing)
{
    ASSERT_TRUE(grid.SelectMoment(At(2024, 3, 10, 12, 0)));
    const double chosen = grid.ChosenMoment();
    struct Case {
        TDateTimeRec moment;
    } cases[] = {{At(2024, 1, 20, 10, 29)}, {At(1900, 1, 1, 0, 0)}, {JulianDayToRec(grid.Level(0).cells[11].end)}};
    for (const Case& c : cases) {
        EXPECT_FALSE(grid.SelectMoment(c.moment));
        EXPECT_EQ(grid.Message(), MXianLiuPan::kOutsideLuckMessage);
        EXPECT_DOUBLE_EQ(grid.ChosenMoment(), chosen);
        // Index 5 stays from the 3-10 selection made above.
        EXPECT_EQ(grid.View(3).selected, 5);
    }
    // The birth minute itself is inside.
    EXPECT_TRUE(grid.SelectMoment(At(2024, 1, 20, 10, 30)));
    // The hour row of the birth day starts at the birth minute, so that minute falls in hour cell
    // 0.
    EXPECT_EQ(grid.View(4).selected, 0);
}

TEST_F(FlowGrid, ThePresentBeforeTheBirthOrAfterTheLastPeriodFallsBackToTwoMinutesAfterTheBirth)
{
    // Three clocks that all fall back to the birth plus two minutes.
    for (TDateTimeRec clock : {At(2023, 5, 1, 8, 0), At(2024, 1, 20, 10, 31), At(2200, 1, 1, 0, 0)}) {
        now = clock;
        ASSERT_TRUE(grid.SelectNow());
        EXPECT_DOUBLE_EQ(grid.ChosenMoment(), Jd(2024, 1, 20, 10, 32));
    }
    // A present inside the periods is taken as it is.
    now = At(2030, 7, 7, 7, 7);
    ASSERT_TRUE(grid.SelectNow());
    EXPECT_DOUBLE_EQ(grid.ChosenMoment(), Jd(2030, 7, 7, 7, 7));
}

TEST_F(FlowGrid, ClicksSelectPagesAndRefuseEmptyColumns)
{
    // Before the first Draw there is no geometry, so every point misses.
    EXPECT_EQ(grid.HitTest(10, 10), -1); // nothing painted yet
    ASSERT_TRUE(grid.SelectMoment(At(2024, 3, 10, 12, 0)));
    // The grid is drawn from y = 5. y = 2 lies above the first row.
    grid.Draw(image, 5);
    EXPECT_EQ(grid.HitTest(600, 2), -1); // above the grid

    // Right arrow of the day row: the next page, its first cell selected.
    ASSERT_EQ(Click(3, 11), 0);
    EXPECT_EQ(grid.View(3).firstVisible, 10);
    EXPECT_EQ(grid.View(3).selected, 10);
    // The new day (index 10) has all twelve hours, and the first of them is selected.
    EXPECT_EQ(grid.Level(4).count, 12);
    EXPECT_EQ(grid.View(4).selected, 0);
    // The chosen moment is the middle of the selected (子) hour.
    const TFlowCell& zi = grid.Level(4).cells[0];
    // 1/24 of a day is one hour, the middle of the two-hour 子.
    EXPECT_NEAR(grid.ChosenMoment(), zi.start + 1.0 / 24, 1e-6);

    ASSERT_EQ(Click(3, 11), 0);
    // Pages go 10, 20, 30. Page 30 holds only the last cell, 30.
    ASSERT_EQ(Click(3, 11), 0);
    EXPECT_EQ(grid.View(3).firstVisible, 30);
    EXPECT_EQ(grid.View(3).selected, 30);
    // Picks hour column 3 of day 30, so that the chosen moment changes before the next check.
    ASSERT_EQ(Click(4, 3), 0);
    // On the last page the right arrow keeps the selection.
    ASSERT_EQ(Click(3, 11), 0);
    EXPECT_EQ(grid.View(3).firstVisible, 30);
    EXPECT_EQ(grid.View(3).selected, 30);

    // Column 2 of the last page would be cell 31 of 31: refused, nothing moves.
    const double chosen = grid.ChosenMoment();
    // Column 0 is the left arrow and columns 1 to 10 hold cells, so column 2 of page 30 is cell
    // 31.
    EXPECT_EQ(Click(3, 2), 1);
    EXPECT_EQ(grid.Message(), MXianLiuPan::kEmptyCellMessage);
    EXPECT_EQ(grid.View(3).selected, 30);
    EXPECT_DOUBLE_EQ(grid.ChosenMoment(), chosen);

    // Left arrow back; a day cell on the page.
    ASSERT_EQ(Click(3, 0), 0);
    EXPECT_EQ(grid.View(3).firstVisible, 20);
    // Page 20, column 4 is cell 20 + 4 - 1 = 23.
    ASSERT_EQ(Click(3, 4), 0);
    EXPECT_EQ(grid.View(3).selected, 23);

    // A month click rebuilds days and hours from their first cells.
    ASSERT_EQ(Click(2, 0), 0);
    EXPECT_EQ(grid.View(2).selected, 0);
    EXPECT_EQ(grid.View(3).selected, 0);
    // The first day never starts before the month it belongs to.
    EXPECT_FALSE(grid.Level(3).cells[0].start < grid.Level(2).cells[0].start);
}

TEST_F(FlowGrid, AClickOnTheLastPixelsRightOfTheTwelfthColumnCountsForIt)
{
    image.width = 1210; // 1210 / 12 = 100 with ten pixels over
    ASSERT_TRUE(grid.SelectMoment(At(2024, 3, 10, 12, 0)));
    grid.Draw(image, 5);
    const TLevelView& v = grid.View(3);
    // 1205 / 100 = 12, past the twelfth column, yet the click counts for column 11.
    ASSERT_EQ(grid.HitTest(1205, (v.top + v.bottom) / 2), 0);
    EXPECT_EQ(grid.View(3).firstVisible, 10); // the right arrow, not a hidden cell
}

TEST_F(FlowGrid, FirstDayOfAMonthHasEmptyHourColumns)
{
    ASSERT_TRUE(grid.SelectMoment(At(2024, 3, 5, 12, 0)));
    grid.Draw(image, 5);
    // Hours 巳 to 亥 fill columns 0 to 6, so column 7 has no cell.
    EXPECT_EQ(Click(4, 7), 1);
    EXPECT_EQ(grid.Message(), MXianLiuPan::kEmptyCellMessage);
    EXPECT_EQ(Click(4, 6), 0);
}

// ---- the picture --------------------------------------------------------

TEST_F(FlowGrid, LayoutOfRowsCellsArrowsAndTexts)
{
    ASSERT_TRUE(grid.SelectMoment(At(2024, 3, 10, 12, 0)));
    grid.Draw(image, 5);
    // The height of one character sets the row height.
    const int em = measure.textHeight("国", image.font);
    for (int row = 0; row < 5; ++row) {
        // Each row is 3 em tall, stacked from y = 5.
        EXPECT_EQ(grid.View(row).top, 5 + 3 * em * row);
        EXPECT_EQ(grid.View(row).bottom, 5 + 3 * em * (row + 1));
        EXPECT_EQ(grid.View(row).right, 1200);
    }

    // Silver cells: the selected one of every row on screen.
    std::vector<CanvasPoint> shaded;
    std::vector<const CanvasItem*> arrows;
    for (const auto& item : image.items) {
        // Selected cells are filled 192 grey. points[0] is the rect's top-left corner.
        if (item.kind == CanvasItem::Kind::Rect && item.color == Color{192, 192, 192})
            shaded.push_back(item.points[0]);
        if (item.kind == CanvasItem::Kind::Polygon)
            arrows.push_back(&item);
    }
    ASSERT_EQ(shaded.size(), 5u);
    // Column 6 starts at x = 600, and the fill begins one pixel inside the rule.
    EXPECT_EQ(shaded[3].x, 6 * 100 + 1); // day 5 of page 0 sits in column 6
    EXPECT_EQ(shaded[4].x, 6 * 100 + 1); // 午 hour
    ASSERT_EQ(arrows.size(), 2u);        // the paged day row
    // The vertical middle of the day row (row 3), which is where the arrows are centred.
    const int cy = 5 + 3 * em * 3 + 3 * em / 2;
    // The left arrow points left from the middle of column 0 (x = 50), 32 pixels wide and one em
    // tall.
    EXPECT_EQ(arrows[0]->points, (std::vector<CanvasPoint>{{50 - 16, cy}, {50 + 16, cy - em / 2}, {50 + 16, cy + em / 2}}));
    EXPECT_EQ(arrows[1]->points[2], (CanvasPoint{1150 + 16, cy}));

    EXPECT_NE(FindText(image, "一运"), nullptr);
    // A luck cell shows its age range under its label.
    EXPECT_NE(FindText(image, "1-9岁"), nullptr);
    EXPECT_NE(FindText(image, "2岁"), nullptr);
    EXPECT_NE(FindText(image, "甲辰2024"), nullptr);
    const CanvasItem* month = FindText(image, "2-4(12.25)");
    ASSERT_NE(month, nullptr);
    // Month texts are drawn at 10 points, below the image's 12-point font.
    EXPECT_EQ(month->font.pointSize, 10);
    EXPECT_NE(FindText(image, "(1.26)"), nullptr);
    // The existing comment dates this lunar text to 3-9.
    EXPECT_NE(FindText(image, "(1.29)"), nullptr); // 3-9: the day before 二月初一
    EXPECT_NE(FindText(image, "23点"), nullptr);
    EXPECT_NE(FindText(image, "11点"), nullptr);

    // Text centred in its half of the cell.
    const CanvasItem* label = FindText(image, "一运");
    // The label is centred across column 0 and vertically within the top half of the first row.
    EXPECT_EQ(label->points[0].x, (100 - measure.textWidth("一运", image.font)) / 2);
    EXPECT_EQ(label->points[0].y, 5 + (3 * em / 2 - em) / 2);
}

TEST_F(FlowGrid, OneAgePeriodShowsASingleAge)
{
    NatalBlock n = Natal();
    // Makes the last period span a single age.
    n.periods[12].lastAge = n.periods[12].firstAge;
    grid.LoadNatal(n);
    // Drawn without a selection, so only the luck row is checked.
    grid.Draw(image, 5);
    // A one-age period shows one age rather than a range.
    EXPECT_NE(FindText(image, std::to_string(n.periods[12].firstAge) + "岁"), nullptr);
}

} // namespace
} // namespace tovex
