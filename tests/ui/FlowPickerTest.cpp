// The flow moment picker in the main window: opening it, clicks and keys on
// the grid, typed moments, and the flow report in the second page.
#include "UiFixture.h"

#include "calendar/DateText.h"
#include "calendar/JulianDay.h"
#include "charts/MXianLiuPan.h"
#include "charts/ui/TFrmClickXian.h"
#include "widgets/CanvasView.h"
#include "widgets/MUiFont.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::Find;

namespace {

// "2024-3-1 10:5": the first line of a flow report starts with its moment.
QString PlainMoment(const TDateTimeRec& r)
{
    // Builds the moment with unpadded numbers and a trailing space, so 2024-03-01 10:05 gives
    // "2024-3-1 10:5 "; the space keeps a startsWith check for minute 5 from also matching minute
    // 50.
    return QStringLiteral("%1-%2-%3 %4:%5 ").arg(r.year).arg(r.month).arg(r.day).arg(r.hour).arg(r.minute);
}

// Each test starts the main window over a fresh data folder and pins the flow grid's clock, so
// "the present" is always 2024-03-10 12:00, the moment the opening test expects in the report and
// in the picker's fields.
class FlowPicker : public DataFolder {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        Start();
        // The clock is replaced after Start() and before any test opens the picker, so the
        // picker's first view uses this fixed moment.
        services->flowGrid.SetClock([] { return TDateTimeRec{2024, 3, 10, 12, 0}; });
    }
    // A natal chart for a birth on 2000-01-01 12:00.
    void chart()
    {
        enter("2000", 1, 1, 12, 0);
        child<QPushButton>("BtnPai")->click();
        // A failed ASSERT here only returns from chart(), not from the calling test; the
        // prompter's last text is printed so a refused chart shows its reason.
        ASSERT_TRUE(window->chartValid()) << prompter.lastText();
    }
    // Clicking the flow button either shows the picker or leaves a message; the result is whatever
    // the window holds afterwards, null when no natal chart was made.
    TFrmClickXian* open()
    {
        child<QPushButton>("BtoLiuPan")->click();
        return window->flowPicker();
    }
    QString report() const { return window->findChild<QTextEdit*>(QStringLiteral("RedtXian"))->toPlainText(); }
    const MXianLiuPan& grid() const { return services->flowGrid; }
    // Searches the picker the window holds now, so it is only usable after open() returned a
    // picker.
    template <typename T> T* pickerChild(const char* name) const { return Find<T>(window->flowPicker(), name); }
    // Month and day lists start at 1, so one is subtracted to get the index; hour and minute lists
    // start at 0 and are used as given. Button1 then submits the moment. The day list does not
    // depend on the month, so day 30 of February can be chosen.
    void type(const char* year, int month, int day, int hour, int minute)
    {
        pickerChild<QLineEdit>("EdtLiuYear")->setText(QString::fromUtf8(year));
        pickerChild<QComboBox>("CboLiuMonth")->setCurrentIndex(month - 1);
        pickerChild<QComboBox>("CboLiuDay")->setCurrentIndex(day - 1);
        pickerChild<QComboBox>("CboLiuHour")->setCurrentIndex(hour);
        pickerChild<QComboBox>("CboLiuMinute")->setCurrentIndex(minute);
        pickerChild<QPushButton>("Button1")->click();
    }
};

TEST_F(FlowPicker, WithoutAChartItAsksForOne)
{
    // With no natal chart there is no picker, only the prompt.
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(prompter.lastText(), "请先排一个本命盘。");
    EXPECT_EQ(prompter.log.back().title, "提示");
}

TEST_F(FlowPicker, OpeningShowsThePresentAndWritesItsReportIntoTheSecondPage)
{
    chart();
    child<QTabWidget>("PageMain")->setCurrentIndex(0);
    TFrmClickXian* picker = open();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("大限-流年-流月-流日-流时选择"));
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
    EXPECT_EQ(child<QTabWidget>("PageMain")->currentIndex(), 1);
    // The fixed clock falls on a Sunday; the report's first line gives the moment followed by the
    // weekday.
    EXPECT_TRUE(report().startsWith(QStringLiteral("2024-3-10 12:0 星期日"))) << report().left(80).toStdString();
    EXPECT_TRUE(report().contains(QStringLiteral("-------------------------流时卦-------------------------")));
    EXPECT_EQ(pickerChild<QLineEdit>("EdtLiuYear")->text(), QStringLiteral("2024"));
    EXPECT_EQ(pickerChild<QComboBox>("CboLiuDay")->currentText(), QStringLiteral("10日"));
    EXPECT_EQ(pickerChild<QComboBox>("CboLiuHour")->currentText(), QStringLiteral("12时午"));
    // The keys start from the chosen hour.
    EXPECT_EQ(picker->focusRow(), MXianLiuPan::kLevels - 1);
    EXPECT_EQ(picker->focusColumn(), grid().View(MXianLiuPan::kLevels - 1).selected);

    // Opening again shows the same window.
    EXPECT_EQ(open(), picker);
}

TEST_F(FlowPicker, AClickOnEachRowSelectsItsCellRebuildsTheRowsBelowAndWritesTheReport)
{
    chart();
    TFrmClickXian* picker = open();
    ASSERT_NE(picker, nullptr);
    // The row and column clicked, and the index the row's view is expected to select.
    struct Click {
        int row, column, selected;
    };
    // The day row is paged: its column 3 is the third cell of the page.
    const Click clicks[] = {{0, 3, 3}, {1, 2, 2}, {2, 4, 4}, {3, 3, 2}, {4, 6, 6}};
    // Rows are clicked from top to bottom, so each click is made after the rows below were rebuilt
    // by the click before it.
    for (const Click& c : clicks) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        // The centre of the cell rectangle is clicked so the hit test never falls on a border.
        picker->clickGrid(picker->cellRect(c.row, c.column).center());
        EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
        EXPECT_EQ(grid().View(c.row).selected, c.selected);
        // Each row under the clicked one is rebuilt from the new choice: its selection goes back
        // to 0, and its first cell starts where the selected cell of the row above starts.
        for (int below = c.row + 1; below < MXianLiuPan::kLevels; ++below) {
            EXPECT_EQ(grid().View(below).selected, 0);
            EXPECT_EQ(grid().Level(below).cells[0].start,
                      grid().Level(below - 1).cells[grid().View(below - 1).selected].start);
        }
        const TFlowCell& hour = grid().Level(4).cells[grid().View(4).selected];
        // The chosen moment lies strictly inside the selected hour cell, never on its start or
        // end.
        EXPECT_GT(grid().ChosenMoment(), hour.start);
        EXPECT_LT(grid().ChosenMoment(), hour.end);
        EXPECT_TRUE(report().startsWith(PlainMoment(JulianDayToRec(grid().ChosenMoment()))))
            << report().left(40).toStdString();
        // Focus follows the clicked column, so on row 3 it is 3 although the selected index there
        // is 2.
        EXPECT_EQ(picker->focusRow(), c.row);
        EXPECT_EQ(picker->focusColumn(), c.column);
    }
}

TEST_F(FlowPicker, ArrowKeysMoveTheFocusAndEnterSelects)
{
    chart();
    TFrmClickXian* picker = open();
    ASSERT_NE(picker, nullptr);
    // Keys go to the canvas view, which moves the focus and selects.
    CanvasView* view = picker->gridView();
    // After this click the focus is on row 1, column 0; the first Up goes to row 0 and the second
    // has no row to go to.
    picker->clickGrid(picker->cellRect(1, 0).center()); // the first year of the period
    QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Up); // stays on the top row
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(picker->focusRow(), 0);
    EXPECT_EQ(picker->focusColumn(), 2);
    const QString before = report();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(grid().View(0).selected, 2);
    EXPECT_NE(report(), before);
    // Twenty Right presses: the focus is expected to stop on the last column, not wrap to the
    // first.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(picker->focusColumn(), MXianLiuPan::kColumns - 1);
}

TEST_F(FlowPicker, TypedMoments)
{
    chart();
    ASSERT_NE(open(), nullptr);

    // No check of the day against the month: 2-30 runs on into March.
    type("2024", 2, 30, 10, 5);
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
    // 2024 is a leap year, so February 30 is one day after February 29, which is March 1.
    EXPECT_TRUE(report().startsWith(QStringLiteral("2024-3-1 10:5 "))) << report().left(40).toStdString();
    // The month list follows the carried-over date: index 2 is the third month.
    EXPECT_EQ(pickerChild<QComboBox>("CboLiuMonth")->currentIndex(), 2);

    // Kept so that each refusal below can be checked to leave the report and the chosen moment
    // unchanged.
    const QString kept = report();
    const double chosen = grid().ChosenMoment();
    struct Refused {
        const char* year;
        std::string message;
        const char* title;
    };
    // "0", non-integers and empty text fail the year check with the title 年份错误; "1990" parses but
    // lies before the 2000 birth, so the grid refuses it under the title 提示.
    const Refused refused[] = {
        {"0", kYearRangeMessage, "年份错误"},
        {"abc", "不是有效的年份！“abc”不是一个整数。", "年份错误"},
        {"", "不是有效的年份！“”不是一个整数。", "年份错误"},
        {"1990", MXianLiuPan::kOutsideLuckMessage, "提示"}, // before the birth
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.year);
        prompter.log.clear();
        type(r.year, 6, 1, 10, 0);
        // Each refusal gives exactly one message.
        ASSERT_EQ(prompter.log.size(), 1u);
        EXPECT_EQ(prompter.lastText(), r.message);
        EXPECT_EQ(prompter.log.back().title, r.title);
        // A refused moment leaves the grid and the previous report.
        EXPECT_EQ(report(), kept);
        EXPECT_EQ(grid().ChosenMoment(), chosen);
        // A year that cannot be taken is selected for typing it again.
        if (r.title == std::string("年份错误")) {
            EXPECT_EQ(pickerChild<QLineEdit>("EdtLiuYear")->selectedText(), QString::fromUtf8(r.year));
        }
    }
}

// On a screen of 1024 × 700, of 1280 × 900, and of 1280 × 900 at scale 2
// (640 × 450 logical pixels), with the window font as it is and enlarged by
// three points: the picker lies on the screen with all its controls, every
// cell's text stays inside its column (the grid scrolls when the window is
// narrower), and the rows share the height of the grid.
TEST_F(FlowPicker, FitsTheScreenAtEverySizeScaleAndFont)
{
    chart();
    // The third rectangle is the 1280 × 900 screen at scale 2, given in logical pixels.
    const QRect screens[] = {{0, 0, 1024, 700}, {0, 0, 1280, 900}, {0, 0, 640, 450}};
    for (int offset : {0, 3}) {
        for (const QRect& area : screens) {
            SCOPED_TRACE(testing::Message() << area.width() << "x" << area.height() << " +" << offset);
            MUiFont uiFont(offset, false);
            // A separate picker over the same grid and engine, built with the font of this
            // iteration and destroyed at its end; the main window's picker is not used.
            TFrmClickXian picker(services->flowGrid, services->engine, prompter, &uiFont);
            picker.show();
            // Asks for a place at x 188 and half the screen height; placeOnScreen has to move the
            // window so its frame stays inside the area.
            picker.placeOnScreen(QPoint(188, area.height() / 2), area);
            picker.refresh();
            // Lets layout and resize events run before any geometry is read.
            QCoreApplication::processEvents();
            EXPECT_TRUE(area.contains(picker.frameGeometry())) << picker.x() << "," << picker.y() << " "
                                                                << picker.width() << "x" << picker.height();
            for (const char* name : {"TxtHelp", "SbtoNow", "EdtLiuYear", "CboLiuMonth", "CboLiuMinute", "Button1"}) {
                const QWidget* control = Find<QWidget>(&picker, name);
                EXPECT_TRUE(control->isVisible()) << name;
                EXPECT_TRUE(picker.rect().contains(QRect(control->mapTo(&picker, QPoint(0, 0)), control->size())))
                    << name;
            }

            const CanvasImage& canvas = picker.gridView()->canvas();
            // Columns are equal: the canvas width divided by the column count, rounded down.
            const int column = canvas.width / MXianLiuPan::kColumns;
            for (const CanvasItem& item : canvas.items) {
                if (item.kind != CanvasItem::Kind::Text)
                    continue;
                // Rounds the text's x down to the start of its column: with columns of 100, x 237
                // gives left 200, so the text must start after 200 and end before 300.
                const int left = item.points[0].x / column * column;
                EXPECT_GT(item.points[0].x, left) << item.text;
                EXPECT_LT(item.points[0].x + canvas.textWidth(item.text, item.font), left + column) << item.text;
            }
            auto* scroll = Find<QScrollArea>(&picker, "ScrGrid");
            // A scroll range is only required when the grid is wider than the scroll area's
            // viewport.
            if (picker.gridView()->width() > scroll->viewport()->width()) {
                EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
            }
            const int gridHeight = picker.gridView()->height();
            // The bottom of the last row reaches the grid's height less a few pixels, so the rows
            // share the whole height.
            EXPECT_GE(grid().View(MXianLiuPan::kLevels - 1).bottom, gridHeight - MXianLiuPan::kLevels - 1);

            // A taller window gives taller rows.
            picker.resize(picker.width(), picker.height() + 120);
            QCoreApplication::processEvents();
            // The window is 120 taller; the grid's last row must end at least 100 lower.
            EXPECT_GE(grid().View(MXianLiuPan::kLevels - 1).bottom, gridHeight + 100);
        }
    }
}

TEST_F(FlowPicker, ANewChartAndTheCloseDestroyThePicker)
{
    chart();
    // QPointer turns null when the picker is deleted, so destruction can be checked without a
    // dangling pointer.
    QPointer<TFrmClickXian> first = open();
    ASSERT_FALSE(first.isNull());
    // A new natal chart deletes the open picker, and the window no longer holds one.
    chart();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(window->flowPicker(), nullptr);

    QPointer<TFrmClickXian> second = open();
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(second.data(), nullptr);
    // Closing the main window deletes the picker as well.
    Close();
    EXPECT_TRUE(second.isNull());
}

} // namespace
