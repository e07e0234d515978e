/*
 * Checks that screen readers can use the application. Every focusable control of the main window,
 * the modeless windows and the dialogs must have an accessible name. The drawn pages (the flow
 * grid, the month page and the six-line chart) must expose tables whose cells read as their drawn
 * text and can be pressed. collectUnnamed walks the QAccessible tree below a window, and
 * expectNamed shows a widget before that walk. Cell, CellName and PressCell address a drawn
 * widget's cells by child index through its accessible interface.
 */
#include "UiFixture.h"

#include "calendar/ui/TFrmWnl.h"
#include "cases/CaseSearch.h"
#include "cases/ui/TFrmEditClass.h"
#include "cases/ui/TFrmExportClass.h"
#include "cases/ui/TFrmFenLei.h"
#include "cases/ui/TFrmRepeatRecord.h"
#include "cases/ui/TFrmSameName.h"
#include "cases/ui/TFrmSearch.h"
#include "charts/ui/TFrmClickXian.h"
#include "charts/ui/TFrmZhouYi.h"
#include "input/ui/TFrmFanTui.h"
#include "input/ui/TFrmFastDate.h"
#include "ui/TFrmCustomAddress.h"
#include "ui/TFrmDiLi.h"
#include "ui/TFrmHelp.h"
#include "ui/TFrmSet.h"
#include "widgets/CanvasView.h"
#include "widgets/FontDialog.h"
#include "widgets/PaneCommands.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::Find;

namespace {

// What a screen reader says of a control it cannot name: its role and object name.
QString describe(QAccessibleInterface* iface)
{
    // An interface need not have a QObject; then the name stays empty.
    const QObject* object = iface->object();
    QString name = object ? object->objectName() : QString();
    // Falls back to the class name so an unnamed control can still be found from the failure
    // message.
    if (name.isEmpty() && object)
        name = QString::fromLatin1(object->metaObject()->className());
    return QStringLiteral("%1 (role %2)").arg(name).arg(static_cast<int>(iface->role()));
}

// Walks the accessible tree below iface and collects every shown control
// that can take the focus but has no name.
void collectUnnamed(QAccessibleInterface* iface, QStringList& unnamed, int depth = 0)
{
    // The depth cap of 40 bounds the recursion on deep or cyclic trees.
    if (!iface || !iface->isValid() || depth > 40)
        return;
    const QAccessible::State state = iface->state();
    // An invisible control is skipped together with all its children.
    if (state.invisible)
        return;
    // Only focusable controls must be named, and a name of whitespace alone counts as missing.
    if (state.focusable && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << describe(iface);
    const int count = iface->childCount();
    for (int i = 0; i < count && i < 200; ++i) // the items of long lists say the same
        collectUnnamed(iface->child(i), unnamed, depth + 1);
}

QStringList unnamedControls(QWidget* window)
{
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
    return unnamed;
}

class Accessibility : public DataFolder {
protected:
    void expectNamed(QWidget* shown, const char* what)
    {
        // collectUnnamed skips invisible interfaces, so a window that was never shown would pass
        // with nothing checked. Showing it and processing events first makes its controls visible
        // to the walk.
        shown->show();
        QApplication::processEvents();
        const QStringList unnamed = unnamedControls(shown);
        EXPECT_TRUE(unnamed.isEmpty()) << what << ": controls without an accessible name: "
                                       << unnamed.join(QStringLiteral(", ")).toStdString();
    }
    // Shows the main window, charts a birth and opens the flow picker.
    void openFlowPicker()
    {
        window->show();
        enter("2000", 1, 1, 12, 0);
        child<QPushButton>("BtnPai")->click();
        // A fatal assertion in a helper only leaves the helper, so callers wrap openFlowPicker in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(window->chartValid()) << prompter.lastText();
        child<QPushButton>("BtoLiuPan")->click();
        ASSERT_NE(window->flowPicker(), nullptr);
    }
};

} // namespace

TEST_F(Accessibility, EveryFocusableControlOfTheMainWindowHasAName)
{
    TFrmMain& w = Start();
    expectNamed(&w, "main window");
}

TEST_F(Accessibility, EveryFocusableControlOfTheModelessWindowsHasAName)
{
    TFrmMain& w = Start();
    ASSERT_NO_FATAL_FAILURE(openFlowPicker());
    expectNamed(w.flowPicker(), "flow picker");

    // The perpetual calendar exists only after its menu action has been triggered.
    w.action(QStringLiteral("MnuCalendar"))->trigger();
    ASSERT_NE(w.calendarWindow(), nullptr);
    expectNamed(w.calendarWindow(), "perpetual calendar");

    PaneContext panes{prompter, &dialogs};
    // Built directly without a parent; expectNamed shows it.
    TFrmZhouYi zhouYi(panes, nullptr);
    expectNamed(&zhouYi, "I Ching viewer");
}

TEST_F(Accessibility, EveryFocusableControlOfTheDialogsHasAName)
{
    Start();
    MRecordBase& store = services->records;
    const std::vector<std::string> classes{"家人", "朋友"};
    TSearchCriteria criteria;
    IniFile initIni(dir / "dat" / "init.ini");
    // Each dialog is made by a lambda, so in the loop below each one is built, checked and
    // destroyed by its unique_ptr before the next.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> makers = {
        {"settings", [&] { return std::make_unique<TFrmSet>(prompter, dir / "dat" / "set.ini", services->uiFont); }},
        {"coordinates", [&] { return std::make_unique<TFrmDiLi>(prompter, dir / "dat" / "dili.ini", nullptr); }},
        {"help", [&] { return std::make_unique<TFrmHelp>(nullptr); }},
        {"font", [&] { return std::make_unique<FontDialog>(FontChoice{}); }},
        {"custom place",
         [&] { return std::make_unique<TFrmCustomAddress>(prompter, services->appTools, initIni, nullptr); }},
        {"pillars search", [&] { return std::make_unique<TFrmFanTui>(prompter, nullptr); }},
        {"fast date input", [&] { return std::make_unique<TFrmFastDate>(prompter, nullptr); }},
        {"class editor", [&] { return std::make_unique<TFrmEditClass>(store, prompter); }},
        {"export by class", [&] { return std::make_unique<TFrmExportClass>(prompter, classes); }},
        {"move to class", [&] { return std::make_unique<TFrmFenLei>(prompter, classes); }},
        {"same names", [&] { return std::make_unique<TFrmSameName>(prompter, std::vector<std::string>{"甲 1990"}); }},
        {"condition search", [&] { return std::make_unique<TFrmSearch>(store, prompter, criteria, classes); }},
        {"duplicates", [&] { return std::make_unique<TFrmRepeatRecord>(store, prompter, [] {}); }},
    };
    for (const auto& [what, make] : makers) {
        const std::unique_ptr<QWidget> dialog = make();
        expectNamed(dialog.get(), what);
    }
}

TEST_F(Accessibility, DrawnPagesDescribeWhatTheyShow)
{
    TFrmMain& w = Start();
    ASSERT_NO_FATAL_FAILURE(openFlowPicker());
    auto* grid = Find<CanvasView>(w.flowPicker(), "Img");
    // The grid's description is checked only after a paint, against the texts the canvas holds
    // afterwards.
    grid->grab(); // paints, as the screen would
    const QString all = CanvasText(grid->canvas());
    const QString described = grid->accessibleDescription();
    EXPECT_FALSE(described.isEmpty());
    // Every space-separated word of the description must be among the texts drawn on the canvas.
    for (const QString& text : described.split(QLatin1Char(' '))) // the cell under focus, or the whole grid
        EXPECT_TRUE(all.contains(text)) << text.toStdString();

    w.action(QStringLiteral("MnuCalendar"))->trigger();
    ASSERT_NE(w.calendarWindow(), nullptr);
    QWidget* page = Find<QWidget>(w.calendarWindow(), "Img");
    EXPECT_EQ(page->accessibleName(), QStringLiteral("月历"));
    // The description of the month page must mention the day number 15.
    EXPECT_TRUE(page->accessibleDescription().contains(QStringLiteral("15"))) << page->accessibleDescription().toStdString();
}

namespace {

QAccessibleInterface* Cell(QWidget* drawn, int index)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(drawn);
    // Cells are the children of the drawn widget's table interface, addressed by index; the result
    // is null when there is no interface.
    return table ? table->child(index) : nullptr;
}

QString CellName(QWidget* drawn, int index)
{
    QAccessibleInterface* cell = Cell(drawn, index);
    // A missing cell gives a marker naming its index, so the failure message shows which cell it
    // was.
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell %1>").arg(index);
}

// Presses a cell as a screen reader does and tells whether it became current.
bool PressCell(QWidget* drawn, int index)
{
    QAccessibleInterface* cell = Cell(drawn, index);
    if (!cell || !cell->actionInterface())
        return false;
    cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents();
    // The selected state is read from a fresh lookup of the cell after the press has been handled.
    return Cell(drawn, index)->state().selected;
}

} // namespace

TEST_F(Accessibility, TheFlowGridReadsAndPressesItsCells)
{
    TFrmMain& w = Start();
    ASSERT_NO_FATAL_FAILURE(openFlowPicker());
    auto* grid = Find<CanvasView>(w.flowPicker(), "Img");
    grid->grab();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("流年盘"));
    constexpr int columns = 12;
    // Five rows of twelve cells, so row r, column c is child r × 12 + c; 4 × 12 + 6 is the seventh
    // hour of the last row.
    ASSERT_EQ(table->childCount(), 5 * columns);
    // Rows of 大运, 流年, 流月, 流日, 流时; each cell reads as what is drawn in it.
    EXPECT_TRUE(CellName(grid, 0).startsWith(QStringLiteral("一运"))) << CellName(grid, 0).toStdString();
    EXPECT_TRUE(CellName(grid, 2 * columns).startsWith(QStringLiteral("寅月"))) << CellName(grid, 2 * columns).toStdString();
    EXPECT_TRUE(CellName(grid, 4 * columns).startsWith(QStringLiteral("子时"))) << CellName(grid, 4 * columns).toStdString();
    // Cell rectangles are in screen coordinates, so the grid's own rectangle is mapped to global
    // coordinates before the comparison.
    const QRect onScreen(grid->mapToGlobal(QPoint(0, 0)), grid->size());
    EXPECT_TRUE(onScreen.contains(Cell(grid, 4 * columns + 6)->rect()));
    // childAt takes screen coordinates; the interface it returns for a cell's centre must be the
    // very one Cell returns.
    EXPECT_EQ(table->childAt(Cell(grid, 7)->rect().center().x(), Cell(grid, 7)->rect().center().y()), Cell(grid, 7));

    // Pressing cells is clicking them: the 午 hour of a day of the first month.
    EXPECT_TRUE(PressCell(grid, 2 * columns));
    // Pressing first the month cell and then the day cell fills the hour row that the next press
    // picks from.
    EXPECT_TRUE(PressCell(grid, 3 * columns + 2));
    EXPECT_TRUE(PressCell(grid, 4 * columns + 6));
    EXPECT_TRUE(CellName(grid, 4 * columns + 6).startsWith(QStringLiteral("午时")));
}

TEST_F(Accessibility, TheMonthPageReadsItsDaysAndChoosesOneWhenPressed)
{
    TFrmMain& w = Start();
    w.action(QStringLiteral("MnuCalendar"))->trigger();
    TFrmWnl* calendar = w.calendarWindow();
    ASSERT_NE(calendar, nullptr);
    // Opens 2024-02-04 12:00, so day 4 is the chosen day before any press.
    calendar->Open(2024, 2, 4, 12, 0);
    QWidget* page = Find<QWidget>(calendar, "Img");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(page);
    EXPECT_EQ(table->role(), QAccessible::Table);
    // One child per day of February 2024, with no cells for the neighbouring months.
    ASSERT_EQ(table->childCount(), 29); // February 2024
    const struct {
        int day;
        const char* holds;
    } cases[] = {{1, "2月1日 十二月廿二"}, {4, "立春"}, {10, "正月初一"}, {10, "春节"}, {29, "2月29日"}};
    for (const auto& c : cases)
        EXPECT_TRUE(CellName(page, c.day - 1).contains(QString::fromUtf8(c.holds)))
            << c.day << ": " << CellName(page, c.day - 1).toStdString();
    EXPECT_TRUE(Cell(page, 3)->state().selected); // the chosen day
    // Pressing day 10, child 9, makes it the page's chosen day and clears the selection of day 4.
    EXPECT_TRUE(PressCell(page, 9));
    EXPECT_EQ(calendar->page().moment.day, 10);
    EXPECT_FALSE(Cell(page, 3)->state().selected);
}

TEST_F(Accessibility, TheSixLineChartReadsLineByLine)
{
    PaneContext panes{prompter, &dialogs};
    TFrmZhouYi zhouYi(panes, nullptr);
    zhouYi.show();
    Find<QLineEdit>(&zhouYi, "EdtName")->setText(QStringLiteral("乾"));
    Find<QPushButton>(&zhouYi, "BtoSearch")->click();
    auto* chart = Find<CanvasView>(&zhouYi, "ImgLiuYao");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(chart);
    ASSERT_GE(table->childCount(), 6);
    QStringList lines;
    // Each child's name is collected in order to compare the whole reading with the drawn text.
    for (int i = 0; i < table->childCount(); ++i)
        lines << CellName(chart, i);
    // Every text drawn is read, once, in a line of its own row.
    EXPECT_EQ(lines.join(QLatin1Char(' ')).simplified(), CanvasText(chart->canvas()).simplified());
    // The 世 marker must be read in exactly one line.
    EXPECT_TRUE(lines.filter(QStringLiteral("世")).size() == 1) << lines.join(QLatin1Char('|')).toStdString();
}
