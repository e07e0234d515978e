// The perpetual calendar, the fast input and the pillars search, alone and
// handing their moments to the main window's chart.
#include "UiFixture.h"

#include "calendar/ui/TFrmWnl.h"
#include "input/PillarSearch.h"
#include "input/QuickInput.h"
#include "input/ui/TFrmFanTui.h"
#include "input/ui/TFrmFastDate.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::Find;
using tovex::test::OnNextModal;

namespace {

// The pillar lists of the pillars search and what they show for 甲辰 丙寅 戊戌 庚申.
struct PillarList {
    // objectName of a pillar combo box in the search dialog.
    const char* list;
    // Text that box must show once 甲辰 丙寅 戊戌 庚申 are filled in.
    const char* shown;
};
// Only six boxes are listed; the two remaining stems are not checked by the tests that use this
// table.
constexpr PillarList kSearchedPillars[] = {{"CboTian0", "甲"}, {"CboDi0", "辰"}, {"CboDi1", "寅"},
                                           {"CboTian2", "戊"}, {"CboDi2", "戌"}, {"CboDi3", "申"}};

// Copies the list's rows into std::string, in order, so a whole list can be compared in one
// EXPECT_EQ.
std::vector<std::string> ListLines(QListWidget* list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

// The calendar window alone, charting into a list.
class CalendarWindow : public ::testing::Test {
protected:
    // Records every message the calendar shows; several tests end by asserting it stayed empty.
    ScriptedPrompter prompter;
    // Every moment the calendar hands over for charting, in order.
    std::vector<TDateTimeRec> charted;
    // Constructed after prompter and charted, which it captures, because members are initialised
    // in declaration order.
    TFrmWnl window{prompter, nullptr, [this](const TDateTimeRec& m) { charted.push_back(m); }};

    // The window has to be active before the tests send it key clicks, so SetUp waits for
    // activation and fails the test if it never comes.
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The Img child is the month grid that takes the key and mouse events.
    QWidget* page() { return Find<QWidget>(&window, "Img"); }
    // Plain text of the named side box, e.g. MeoGanZhi with one pillar per line.
    std::string text(const char* memo) { return Find<QPlainTextEdit>(&window, memo)->toPlainText().toStdString(); }
};

TEST_F(CalendarWindow, OpensOnTheDayAskedOrOnThe15th)
{
    window.Open(2024, 2, 4, 23, 30);
    EXPECT_EQ(window.page().moment, (TDateTimeRec{2024, 2, 4, 23, 30}));
    EXPECT_EQ(Find<QLabel>(&window, "LabShow")->text(), QStringLiteral("2024年2月"));
    EXPECT_EQ(text("MeoGanZhi"), "甲辰年\n丙寅月\n己亥日\n甲子时");
    EXPECT_EQ(text("MeoJie"), "立春:4日16时27分\n\n雨水:19日12时13分\n\n");
    EXPECT_EQ(Find<QPlainTextEdit>(&window, "MeoTitle")->toPlainText().simplified(),
              QStringLiteral("[当代] 中国 公历纪元2024年 【龙年】"));

    // 2023-02-30 does not exist, so Open falls back to the 15th of that month and keeps the time.
    window.Open(2023, 2, 30, 8, 0);
    EXPECT_EQ(window.page().moment, (TDateTimeRec{2023, 2, 15, 8, 0}));
    EXPECT_EQ(Find<QComboBox>(&window, "CboD")->currentText(), QStringLiteral("15日"));
    // Years before 1 are stored one higher than they are shown: the typed -120 becomes moment year
    // -119, while EdtYear still reads -120.
    window.Open(-120, 3, 5, 10, 30);
    EXPECT_EQ(window.page().moment.year, -119);
    EXPECT_EQ(Find<QLineEdit>(&window, "EdtYear")->text(), QStringLiteral("-120"));
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
}

TEST_F(CalendarWindow, MonthButtonsStepAcrossYearOneAndStopAtTheEnds)
{
    // Stepping back from 1年1月 skips year 0 and lands on -1年12月, resetting the day to 1; stepping
    // forward returns.
    window.Open(1, 1, 20, 0, 0);
    Find<QToolButton>(&window, "BitBtn2")->click();
    EXPECT_EQ(window.page().title, "-1年12月");
    EXPECT_EQ(window.page().moment.day, 1);
    EXPECT_EQ(Find<QLineEdit>(&window, "EdtYear")->text(), QStringLiteral("-1"));
    Find<QToolButton>(&window, "BitBtn1")->click();
    EXPECT_EQ(window.page().title, "1年1月");

    // At 9999年12月 and at -4713年1月 the month buttons leave the page as it is, without a message.
    window.Open(9999, 12, 31, 0, 0);
    Find<QToolButton>(&window, "BitBtn1")->click();
    EXPECT_EQ(window.page().title, "9999年12月");
    window.Open(-4713, 1, 1, 0, 0);
    Find<QToolButton>(&window, "BitBtn2")->click();
    EXPECT_EQ(window.page().title, "-4713年1月");
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
}

TEST_F(CalendarWindow, KeysStepMonthsYearsAndDaysAndEnterCharts)
{
    // Traced: Right takes 2024-02-29 to 03-01, Up goes back 7 days to 02-23, PageDown lands on
    // 03-01, and two PageUp reach 01-01.
    window.Open(2024, 2, 29, 9, 15);
    QTest::keyClick(page(), Qt::Key_Right);
    EXPECT_EQ(window.page().moment, (TDateTimeRec{2024, 3, 1, 9, 15}));
    QTest::keyClick(page(), Qt::Key_Up);
    EXPECT_EQ(window.page().moment, (TDateTimeRec{2024, 2, 23, 9, 15}));
    QTest::keyClick(page(), Qt::Key_PageDown);
    EXPECT_EQ(window.page().moment, (TDateTimeRec{2024, 3, 1, 9, 15}));
    QTest::keyClick(page(), Qt::Key_PageUp);
    QTest::keyClick(page(), Qt::Key_PageUp);
    EXPECT_EQ(window.page().moment, (TDateTimeRec{2024, 1, 1, 9, 15}));
    // Ctrl+PageDown steps a whole year, to 2025-01-01; then Down adds 7 days and Left takes one
    // away, giving 2025-01-07 for Return to chart.
    QTest::keyClick(page(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(window.page().moment, (TDateTimeRec{2025, 1, 1, 9, 15}));
    QTest::keyClick(page(), Qt::Key_Down);
    QTest::keyClick(page(), Qt::Key_Left);
    QTest::keyClick(page(), Qt::Key_Return);
    ASSERT_EQ(charted.size(), 1u);
    EXPECT_EQ(charted[0], (TDateTimeRec{2025, 1, 7, 9, 15}));
    // Charting hides the window, so it is shown again before Home jumps to today.
    EXPECT_FALSE(window.isVisible());

    window.show();
    QTest::keyClick(page(), Qt::Key_Home);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(window.page().moment.day, today.day());
    EXPECT_EQ(window.page().moment.month, today.month());
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
}

TEST_F(CalendarWindow, AClickChoosesADayOfTheMonthOnly)
{
    window.Open(1582, 10, 1, 12, 0);
    // October 1582 has only 21 days: the 4th is followed by the 15th, as the row comment below
    // lays out.
    ASSERT_EQ(window.page().monthDays, 21);
    QWidget* img = page();
    // The grid is split into 7 by 7 cells; the click points sit in the centre of a cell, and row 1
    // holds the first week.
    const int w = img->width() / 7, h = img->height() / 7;
    // Row 1: Monday the 1st … Thursday the 4th, Friday the 15th.
    QTest::mouseClick(img, Qt::LeftButton, {}, QPoint(4 * w + w / 2, h + h / 2));
    EXPECT_EQ(window.page().moment.day, 15);
    EXPECT_EQ(Find<QComboBox>(&window, "CboD")->currentText(), QStringLiteral("15日"));
    // A cell after the month's last day is not a day, so the click leaves the 15th chosen.
    QTest::mouseClick(img, Qt::LeftButton, {}, QPoint(w / 2, 6 * h + h / 2)); // below the last day
    EXPECT_EQ(window.page().moment.day, 15);
    QTest::mouseDClick(img, Qt::LeftButton, {}, QPoint(3 * w + w / 2, h + h / 2));
    ASSERT_EQ(charted.size(), 1u);
    EXPECT_EQ(charted[0], (TDateTimeRec{1582, 10, 4, 12, 0}));
}

TEST_F(CalendarWindow, WrongYearsAndMissingDatesAreRefused)
{
    window.Open(2023, 2, 10, 0, 0);
    auto* year = Find<QLineEdit>(&window, "EdtYear");
    // Return in the year box rejects year 0 with an 错误 message; chooseDay then refuses with its
    // own text and title and keeps day 10.
    year->setText(QStringLiteral("0"));
    QTest::keyClick(year, Qt::Key_Return);
    ASSERT_EQ(prompter.log.size(), 1u);
    EXPECT_EQ(prompter.log[0].text, "年份在-4713 到 9999之间");
    EXPECT_EQ(prompter.log[0].title, "错误");
    window.chooseDay(3);
    EXPECT_EQ(prompter.log.back().text, "年份在-4713 到 9999年之间，并且没有公元0年");
    EXPECT_EQ(prompter.log.back().title, "年份不对");
    EXPECT_EQ(window.page().moment.day, 10);

    year->setText(QStringLiteral("2023"));
    auto* days = Find<QComboBox>(&window, "CboD");
    // Index 29 is the 30th, which February 2023 lacks; activated is emitted by hand because
    // setCurrentIndex alone does not emit it.
    days->setCurrentIndex(29);
    emit days->activated(29);
    EXPECT_EQ(prompter.log.back().text, "不存在这个日期，请重新输入！");
    EXPECT_EQ(prompter.log.back().title, "日期不对");
    EXPECT_EQ(window.page().moment.day, 10);

    // The day box still holds the 30th, so the new year 1900 is refused too; choosing the 28th
    // (index 27) is accepted, for four messages in all.
    year->setText(QStringLiteral("1900"));
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(prompter.log.back().title, "日期不对"); // 1900-02-30 still does not exist
    days->setCurrentIndex(27);
    emit days->activated(27);
    EXPECT_EQ(window.page().title, "1900年2月");
    EXPECT_EQ(prompter.log.size(), 4u);
}

// A month chosen in the list that lacks the chosen day shows its last day.
TEST_F(CalendarWindow, AMonthWithoutTheChosenDayShowsItsLastDay)
{
    const struct {
        int year, month;
        TDateTimeRec shown;
    } cases[] = {{2025, 2, {2025, 2, 28, 9, 0}}, {2024, 2, {2024, 2, 29, 9, 0}}, {2025, 4, {2025, 4, 30, 9, 0}},
                 {2025, 3, {2025, 3, 31, 9, 0}}};
    auto* months = Find<QComboBox>(&window, "CboM");
    for (const auto& c : cases) {
        // Each case starts on January 31 and then picks a month by index month - 1, so the day
        // must fall back to that month's last day, e.g. 28 for 2025-02 and 29 for 2024-02.
        window.Open(c.year, 1, 31, 9, 0);
        months->setCurrentIndex(c.month - 1);
        emit months->activated(c.month - 1);
        EXPECT_EQ(window.page().moment, c.shown) << c.year << "-" << c.month;
        EXPECT_EQ(Find<QComboBox>(&window, "CboD")->currentIndex() + 1, c.shown.day);
    }
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
}

// The era names of a year with many break between names, in a box as high
// as its lines; the term and pillar boxes show all their lines too.
TEST_F(CalendarWindow, SideBoxesShowAllTheirLinesWithoutScrolling)
{
    window.Open(576, 3, 1, 0, 0);
    // Pending events are processed first, so the boxes have their layout before the scroll bars
    // are read.
    QCoreApplication::processEvents();
    // Each line is a piece of the names that starts and ends at a break between names.
    const QString text = QString::fromStdString(window.page().eraText);
    const QStringList lines = Find<QPlainTextEdit>(&window, "MeoTitle")->toPlainText().split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 3);
    int from = 0;
    for (const QString& line : lines) {
        // Searching from the end of the previous line makes the lines match the era text in order,
        // without overlaps.
        const int at = text.indexOf(line, from);
        ASSERT_GE(at, 0) << line.toStdString();
        const int end = at + int(line.size());
        // U+FF1B is the full-width semicolon: a line starts at the text start or after a space or
        // that semicolon.
        EXPECT_TRUE(at == 0 || text[at - 1] == QLatin1Char(' ') || text[at - 1] == QChar(0xFF1B)) << line.toStdString();
        // A line ends at the text end, before a space, or with the semicolon as its last
        // character.
        EXPECT_TRUE(end == text.size() || text[end] == QLatin1Char(' ') || text[end - 1] == QChar(0xFF1B))
            << line.toStdString();
        from = end;
    }
    for (const char* box : {"MeoTitle", "MeoJie", "MeoGanZhi"})
        EXPECT_EQ(Find<QPlainTextEdit>(&window, box)->verticalScrollBar()->maximum(), 0) << box;
}

// The main window with its date tools.
class DateTools : public DataFolder {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        Start();
        // The clipboard is emptied so that empty fast input finds nothing to paste.
        QApplication::clipboard()->clear();
    }
    std::string panelDate()
    {
        // Year text, then the current texts of the month, day, hour and minute boxes, joined by
        // single spaces, e.g. 1990 5月 1日 23时子 30分.
        return (child<QLineEdit>("EdtYear")->text() + " " + child<QComboBox>("CboM")->currentText() + " " +
                child<QComboBox>("CboD")->currentText() + " " + child<QComboBox>("CboH")->currentText() + " " +
                child<QComboBox>("CboMinute")->currentText())
            .toStdString();
    }
    // Opens the fast input, types the text and presses the named button.
    void fastInput(const char* text, const char* button, std::function<void(QDialog*)> then = {})
    {
        // The handler is set before BtoFast is clicked, since the fast input dialog is modal; then
        // is queued for whatever modal dialog the button opens next.
        OnNextModal([text, button, then](QDialog* d) {
            Find<QPlainTextEdit>(d, "MeoIn")->setPlainText(QString::fromUtf8(text));
            if (then)
                OnNextModal(then);
            Find<QAbstractButton>(d, button)->click();
            // A dialog still open after the button, for example after a refusal, is rejected so
            // that the modal loop returns.
            if (d->isVisible())
                d->reject();
        });
        child<QToolButton>("BtoFast")->click();
    }
};

TEST_F(DateTools, CalendarOpensOnThePanelOrTheChartAndChartsTheChosenDay)
{
    child<QLineEdit>("EdtYear")->setText(QStringLiteral("1990"));
    // The up-down control is set as well as the text; the next test checks the typed text without
    // the arrows.
    window->findChild<UpDown*>(QStringLiteral("UpYear"))->setPosition(1990);
    child<QComboBox>("CboM")->setCurrentIndex(4);
    // Index 4 is 5月 and index 30 is 31日, so the calendar opens on 1990-05-31.
    child<QComboBox>("CboD")->setCurrentIndex(30);
    window->action(QStringLiteral("MnuCalendar"))->trigger();
    TFrmWnl* calendar = window->calendarWindow();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->page().title, "1990年5月");
    EXPECT_EQ(calendar->page().moment.day, 31);

    // Thirty days back from the 31st gives 1990-05-01; hour index 23 and minute index 30 give
    // 23:30, shown on the panel as 23时子 30分.
    calendar->moveDay(-30); // 1990-05-01
    Find<QComboBox>(calendar, "CboH")->setCurrentIndex(23);
    Find<QComboBox>(calendar, "CboMinute")->setCurrentIndex(30);
    Find<QPushButton>(calendar, "BtnPai")->click();
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_TRUE(window->chartValid()) << prompter.lastText();
    EXPECT_EQ(panelDate(), "1990 5月 1日 23时子 30分");
    EXPECT_TRUE(child<QRadioButton>("RdoGong")->isChecked());
    EXPECT_FALSE(child<QTextEdit>("RedtTovex")->toPlainText().isEmpty());

    // With a chart, the calendar opens on its birth moment.
    window->action(QStringLiteral("MnuCalendar"))->trigger();
    // A second trigger reuses the same window and moves it to the chart's birth moment.
    EXPECT_EQ(window->calendarWindow(), calendar);
    EXPECT_EQ(calendar->page().moment, (TDateTimeRec{1990, 5, 1, 23, 30}));
    calendar->close();
    // close() leaves deletion to a deferred event; once it runs, the main window's pointer is
    // cleared, and the next trigger makes a new calendar.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->calendarWindow(), nullptr);
    window->action(QStringLiteral("MnuCalendar"))->trigger();
    EXPECT_NE(window->calendarWindow(), nullptr);
}

// Before any chart the calendar opens on the year typed in the panel, even
// when the arrows were not used.
TEST_F(DateTools, CalendarOpensOnTheTypedYearBeforeAnyChart)
{
    child<QLineEdit>("EdtYear")->setText(QStringLiteral("2023"));
    child<QComboBox>("CboM")->setCurrentIndex(1);
    // Index 29 asks for February 30, 2023, which does not exist, so the calendar opens on the
    // 15th.
    child<QComboBox>("CboD")->setCurrentIndex(29);
    window->action(QStringLiteral("MnuCalendar"))->trigger();
    TFrmWnl* calendar = window->calendarWindow();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->page().title, "2023年2月");
    EXPECT_EQ(calendar->page().moment.day, 15);
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
}

TEST_F(DateTools, QuickCodeFillsThePanelWithoutCharting)
{
    // Thirteen digits are year, month, day, hour and minute plus one digit; the trailing 2 checks
    // RdoNong and leaves ChkRun off, and nothing is charted.
    fastInput("2022060108302", "Button1");
    EXPECT_EQ(panelDate(), "2022 6月 1日 8时辰 30分");
    EXPECT_TRUE(child<QRadioButton>("RdoNong")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("ChkRun")->isChecked());
    EXPECT_FALSE(window->chartValid());

    // Spaced fields accept a negative year; a trailing 3 checks ChkRun, and a 12-digit code
    // without a digit after the minute goes back to RdoGong.
    fastInput("-120 3 5 23 10 3", "Button1");
    EXPECT_EQ(panelDate(), "-120 3月 5日 23时子 10分");
    EXPECT_TRUE(child<QCheckBox>("ChkRun")->isChecked());
    fastInput("202206010830", "Button1");
    EXPECT_TRUE(child<QRadioButton>("RdoGong")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("ChkRun")->isChecked());
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
}

TEST(FastInputDialog, QuickCodeMessagesKeepTheDialogOpen)
{
    struct Case {
        const char* code;
        std::string message; // empty: nothing said
    } cases[] = {
        {"2022060108304", kQuickCalendarMessage},
        {"-12000601083", kFastInputHelp},
        {"08500601083", kFastInputHelp},
        {"2022 6 1 8", kQuickMinuteMessage},
        {"2022 6 1 8  30x", kQuickMinuteMessage},
        {"2022 13 1 8 30", kQuickMonthMessage},
        {"2022 6 32 8 30", kQuickSpacedDayMessage},
        {"0 6 1 8 30", kQuickYearMessage},
        {"2022 6 1 8 30 4", ""},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        TFrmFastDate dialog(prompter, nullptr);
        Find<QPlainTextEdit>(&dialog, "MeoIn")->setPlainText(QString::fromUtf8(c.code));
        // Each code is refused or ignored, so the dialog stays open with no kind chosen and result
        // 0; only "2022 6 1 8 30 4" says nothing.
        dialog.ReadQuick();
        EXPECT_EQ(dialog.Kind(), FastInputKind::None) << c.code;
        EXPECT_EQ(dialog.result(), 0) << c.code;
        EXPECT_EQ(prompter.lastText(), c.message) << c.code;
    }
}

TEST_F(DateTools, FreeTextIsConfirmedAndCharted)
{
    // The single scripted No answers the first confirmation only; the second click on BitBtn3 in
    // the handler goes on to chart.
    prompter.answers = {Prompter::Answer::No};
    OnNextModal([this](QDialog* d) {
        Find<QPlainTextEdit>(d, "MeoIn")->setPlainText(QStringLiteral("张三 女 1990年3月5日10点30分 湖南长沙"));
        Find<QPushButton>(d, "BitBtn3")->click();
        EXPECT_TRUE(d->isVisible()); // No keeps the dialog open
        ASSERT_EQ(prompter.log.size(), 1u);
        EXPECT_EQ(prompter.log[0].title, "命例数据");
        EXPECT_TRUE(prompter.log[0].text.starts_with("提取得到：\r\n\r\n")) << prompter.log[0].text;
        Find<QPushButton>(d, "BitBtn3")->click(); // Yes
    });
    child<QToolButton>("BtoFast")->click();
    EXPECT_TRUE(window->chartValid()) << prompter.lastText();
    EXPECT_EQ(child<QLineEdit>("EdtName")->text(), QStringLiteral("张三"));
    EXPECT_EQ(panelDate(), "1990 3月 5日 10时巳 30分");
    EXPECT_TRUE(child<QRadioButton>("RdoWoman")->isChecked());
    EXPECT_EQ(child<QComboBox>("CboProv")->currentText(), QStringLiteral("湖南省"));
    EXPECT_EQ(child<QComboBox>("CboCity")->currentText(), QStringLiteral("长沙市"));
    // The place found in the text fills both boxes, and the record joins them as province-city.
    EXPECT_EQ(window->currentRecord().placeName, "湖南省-长沙市");
}

TEST_F(DateTools, EmptyTextTakesTheClipboardOrSaysWhy)
{
    // Empty text falls back to the cleared clipboard, so each button reports nothing to paste and
    // then its own reason.
    fastInput("", "BitBtn3");
    EXPECT_EQ(prompter.texts(),
              (std::vector<std::string>{kNothingToPasteMessage, kFuzzyNothingFoundMessage}));
    prompter.log.clear();
    fastInput("", "Button3");
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{kNothingToPasteMessage, kNoPillarTextMessage}));
    prompter.log.clear();
    // Three pillars are too few; only kNoPillarsMessage is shown and nothing is charted.
    fastInput("甲子\n乙丑\n丙寅", "Button3");
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{kNoPillarsMessage}));
    EXPECT_FALSE(window->chartValid());
}

// Pillars typed in the fast input open the search prefilled; the date
// chosen there is charted.
TEST_F(DateTools, PillarsOfTheFastInputAreSearchedAndCharted)
{
    // The four pillars typed on one line, as a labelled stem row over a branch row, and one per
    // line must all prefill the search the same way.
    for (const char* text : {"甲辰 丙寅 戊戌 庚申", "八字：\n甲 丙 戊 庚\n辰 寅 戌 申", "甲辰\n丙寅\n戊戌\n庚申"}) {
        std::vector<std::string> lines;
        fastInput(text, "Button3", [&lines](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("反推八字"));
            for (const PillarList& p : kSearchedPillars)
                EXPECT_EQ(Find<QComboBox>(d, p.list)->currentText(), QString::fromUtf8(p.shown)) << p.list;
            EXPECT_TRUE(Find<QRadioButton>(d, "RdoMan")->isChecked());
            // Two results are asked for; the first, 1904-03-05 16:00, is charted and carries the
            // same pillars as the search.
            Find<QSpinBox>(d, "SpnCount")->setValue(2);
            Find<QPushButton>(d, "BtnInver")->click();
            lines = ListLines(Find<QListWidget>(d, "LstDate"));
            Find<QListWidget>(d, "LstDate")->setCurrentRow(0);
            Find<QPushButton>(d, "BtnPai")->click();
        });
        EXPECT_EQ(lines, (std::vector<std::string>{"1904年 3月 5日 16时 0分", "1964年 2月 19日 16时 0分"})) << text;
        EXPECT_TRUE(window->chartValid()) << prompter.lastText();
        EXPECT_EQ(panelDate(), "1904 3月 5日 16时申 0分") << text;
        EXPECT_EQ(window->chartPillars(), (std::array<std::int16_t, 4>{41, 3, 35, 57})) << text;
    }
}

// Under 真太阳时 and 地方时 a found date is the Beijing moment whose chart
// carries the pillars searched for, and charting it gives those pillars.
TEST_F(DateTools, FoundDatesChartTheirPillarsInTrueSolarAndLocalTime)
{
    auto* provinces = child<QComboBox>("CboProv");
    const int xinjiang = provinces->findText(QStringLiteral("新疆"));
    ASSERT_GE(xinjiang, 0);
    provinces->setCurrentIndex(xinjiang);
    // The index is set and the window's handler is called too, so the city box is searched only
    // after selectProvince has run.
    window->selectProvince(xinjiang);
    const int urumqi = child<QComboBox>("CboCity")->findText(QStringLiteral("乌鲁木齐市"));
    ASSERT_GE(urumqi, 0);
    child<QComboBox>("CboCity")->setCurrentIndex(urumqi);
    window->selectCity(urumqi);

    for (int timeMode : {1, 2}) {
        SCOPED_TRACE(timeMode);
        // iDate is written before each fast input, so the search opened by it uses time mode 1 and
        // then 2.
        ini("set.ini").writeInt("set", "iDate", timeMode);
        std::vector<std::string> lines;
        QString basis;
        fastInput("甲辰 丙寅 戊戌 庚申", "Button3", [&](QDialog* d) {
            basis = Find<QLabel>(d, "LabClock")->text();
            Find<QSpinBox>(d, "SpnCount")->setValue(2);
            Find<QPushButton>(d, "BtnInver")->click();
            lines = ListLines(Find<QListWidget>(d, "LstDate"));
            Find<QListWidget>(d, "LstDate")->setCurrentRow(0);
            Find<QPushButton>(d, "BtnPai")->click();
        });
        EXPECT_TRUE(basis.contains(QStringLiteral("北京时间"))) << basis.toStdString();
        ASSERT_EQ(lines.size(), 2u);
        // In these modes the date found for Urumqi lands at 18时 on 1904-03-05 instead of the 16时
        // found earlier, and still charts the searched pillars.
        EXPECT_TRUE(lines[0].starts_with("1904年 3月 5日 18时")) << lines[0];
        EXPECT_TRUE(window->chartValid()) << prompter.lastText();
        EXPECT_TRUE(panelDate().starts_with("1904 3月 5日 18时")) << panelDate();
        EXPECT_EQ(window->chartPillars(), (std::array<std::int16_t, 4>{41, 3, 35, 57}));
    }
}

TEST_F(DateTools, PillarsMenuStartsFromTheChartAndItsSex)
{
    child<QRadioButton>("RdoWoman")->setChecked(true);
    // With no chart yet, every stem box shows 癸 and every branch box 亥, and the dialog takes the
    // panel's sex.
    OnNextModal([](QDialog* d) {
        // Before any chart: 癸亥 everywhere.
        for (const char* list : {"CboTian0", "CboTian2"})
            EXPECT_EQ(Find<QComboBox>(d, list)->currentText(), QStringLiteral("癸"));
        for (const char* list : {"CboDi0", "CboDi1", "CboDi2", "CboDi3"})
            EXPECT_EQ(Find<QComboBox>(d, list)->currentText(), QStringLiteral("亥"));
        EXPECT_TRUE(Find<QRadioButton>(d, "RdoWoman")->isChecked());
        d->reject();
    });
    window->action(QStringLiteral("MnuFanTui"))->trigger();
    EXPECT_FALSE(window->chartValid());
}

class PillarSearchDialog : public ::testing::Test {
protected:
    ScriptedPrompter prompter;
    TFrmFanTui dialog{prompter, nullptr};
    // Both widget pointers are looked up once, after dialog is constructed, since members are
    // initialised in declaration order.
    QListWidget* list = Find<QListWidget>(&dialog, "LstDate");
    QLineEdit* year = Find<QLineEdit>(&dialog, "EdtYear");

    // Sets the four pillars and the number of dates one Search should find.
    void choose(const std::array<std::int16_t, 4>& pillars, int count)
    {
        dialog.SetPillars(pillars, true);
        Find<QSpinBox>(&dialog, "SpnCount")->setValue(count);
    }
};

TEST_F(PillarSearchDialog, SearchesWalkThroughTheCycles)
{
    choose({41, 3, 35, 57}, 1); // 甲辰 丙寅 戊戌 庚申
    EXPECT_FALSE(Find<QPushButton>(&dialog, "BtnPai")->isEnabled());
    // The search starts at 1800; after finding 1904 the year box moves on to 1963, where the next
    // Search continues and finds 1964.
    EXPECT_EQ(year->text(), QStringLiteral("1800"));
    dialog.Search();
    EXPECT_EQ(ListLines(list), (std::vector<std::string>{"1904年 3月 5日 16时 0分"}));
    EXPECT_EQ(year->text(), QStringLiteral("1963"));
    EXPECT_TRUE(Find<QPushButton>(&dialog, "BtnPai")->isEnabled());
    dialog.Search();
    EXPECT_EQ(list->count(), 2);
    // A further Search appends to the list and makes the newest date current.
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("1964年 2月 19日 16时 0分"));

    // From 2024 the day of 2024-02-04 does not count: its 16:00 lies before 立春.
    list->clear();
    year->setText(QStringLiteral("2024"));
    Find<QSpinBox>(&dialog, "SpnCount")->setValue(3);
    dialog.Search();
    const std::vector<std::string> lines = ListLines(list);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0].starts_with("2024年 2月 4日")) << lines[0];
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();

    // ChooseDate accepts the current row, here the last date found, parsed back with ParseDateLine
    // for the comparison.
    dialog.ChooseDate();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    TDateTimeRec last;
    ASSERT_TRUE(ParseDateLine(lines[2], last));
    EXPECT_EQ(dialog.FoundDate(), last);
    EXPECT_TRUE(dialog.Male());
}

TEST_F(PillarSearchDialog, RefusalsSayWhy)
{
    choose({41, 3, 35, 57}, 1);
    // Year 0, years outside -4713 to 9999 and non-numeric text are all refused with the same text
    // and title.
    for (const char* typed : {"0", "-4714", "10000", "abc"}) {
        year->setText(QString::fromUtf8(typed));
        dialog.Search();
        EXPECT_EQ(prompter.lastText(), kStartYearMessage) << typed;
        EXPECT_EQ(prompter.log.back().title, kStartYearTitle);
    }
    year->setText(QStringLiteral("1800"));
    // Branch index 1 pairs 甲 with 丑, which no year pillar has, so nothing is listed.
    Find<QComboBox>(&dialog, "CboDi0")->setCurrentIndex(1); // 甲丑
    dialog.Search();
    EXPECT_EQ(prompter.lastText(), "不存在这个年柱！");
    EXPECT_EQ(prompter.log.back().title, kInvalidPillarsTitle);
    EXPECT_EQ(list->count(), 0);

    dialog.ChooseDate();
    EXPECT_EQ(prompter.lastText(), kChooseDateMessage);
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // Pillars that no year up to 9999 carries in that position.
    choose({41, 3, 35, 57}, 1);
    // Starting at 9990, no year up to 9999 carries these pillars, so the search reports no match.
    year->setText(QStringLiteral("9990"));
    dialog.Search();
    EXPECT_EQ(prompter.lastText(), kNoMatchingDateMessage);
}

// Dates found for other pillars cannot be charted: changing a pillar, by
// hand or by pasting, empties the list.
TEST_F(PillarSearchDialog, ChangingAPillarForgetsTheFoundDates)
{
    for (const PillarList& p : kSearchedPillars) {
        choose({41, 3, 35, 57}, 2);
        dialog.Search();
        ASSERT_EQ(list->count(), 2);
        auto* box = Find<QComboBox>(&dialog, p.list);
        // Moving each box two steps on, wrapping at its end, always gives a different pillar, and
        // the list must empty and BtnPai turn off.
        box->setCurrentIndex((box->currentIndex() + 2) % box->count());
        EXPECT_EQ(list->count(), 0) << p.list;
        EXPECT_FALSE(Find<QPushButton>(&dialog, "BtnPai")->isEnabled()) << p.list;
        dialog.ChooseDate();
        EXPECT_EQ(prompter.lastText(), kChooseDateMessage) << p.list;
        EXPECT_NE(dialog.result(), QDialog::Accepted) << p.list;
    }
    // An impossible pair after a search: nothing is left to chart.
    choose({41, 3, 35, 57}, 1);
    dialog.Search();
    Find<QComboBox>(&dialog, "CboDi0")->setCurrentIndex(1); // 甲丑
    // After the impossible pair the list is empty, so clicking BtnPai does not accept.
    Find<QPushButton>(&dialog, "BtnPai")->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    dialog.Search();
    QApplication::clipboard()->setText(QStringLiteral("乙丑 戊寅 丙子 庚寅"));
    choose({41, 3, 35, 57}, 1);
    dialog.Search();
    ASSERT_EQ(list->count(), 1);
    // Pasting other pillars replaces the searched ones and so clears the one found date.
    dialog.Paste();
    EXPECT_EQ(list->count(), 0);
}

// Enter on a chosen date charts it, as a double click does; it does not
// search again.
TEST_F(PillarSearchDialog, EnterInTheListChartsTheChosenDate)
{
    dialog.show();
    choose({41, 3, 35, 57}, 2);
    dialog.Search();
    ASSERT_EQ(list->count(), 2);
    list->setFocus();
    list->setCurrentRow(0);
    // Return on the current row accepts that date; the list still holds two rows, so no new search
    // ran.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FoundDate(), (TDateTimeRec{1904, 3, 5, 16, 0}));
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
}

TEST_F(PillarSearchDialog, PastedPillarsFillTheLists)
{
    // An empty clipboard and three pillars are refused in turn, logging two messages.
    QApplication::clipboard()->clear();
    dialog.Paste();
    EXPECT_EQ(prompter.lastText(), kNothingToPasteMessage);
    QApplication::clipboard()->setText(QStringLiteral("甲子\n乙丑\n丙寅"));
    dialog.Paste();
    EXPECT_EQ(prompter.lastText(), kNoPillarsMessage);

    Find<QRadioButton>(&dialog, "RdoWoman")->setChecked(true);
    QApplication::clipboard()->setText(QStringLiteral("甲辰 丙寅 戊戌 庚申"));
    // A valid paste sets all the lists and switches the sex back to RdoMan; it adds no message, so
    // the log stays at two.
    dialog.Paste();
    for (const PillarList& p : kSearchedPillars)
        EXPECT_EQ(Find<QComboBox>(&dialog, p.list)->currentText(), QString::fromUtf8(p.shown)) << p.list;
    EXPECT_TRUE(Find<QRadioButton>(&dialog, "RdoMan")->isChecked());
    EXPECT_EQ(prompter.log.size(), 2u);
}

} // namespace
