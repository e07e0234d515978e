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
#include "widgets/PaneCommands.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPushButton>
#include <QStringList>

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::Find;

namespace {

// What a screen reader says of a control it cannot name: its role and object name.
QString describe(QAccessibleInterface* iface)
{
    const QObject* object = iface->object();
    QString name = object ? object->objectName() : QString();
    if (name.isEmpty() && object)
        name = QString::fromLatin1(object->metaObject()->className());
    return QStringLiteral("%1 (role %2)").arg(name).arg(static_cast<int>(iface->role()));
}

// Walks the accessible tree below iface and collects every shown control
// that can take the focus but has no name.
void collectUnnamed(QAccessibleInterface* iface, QStringList& unnamed, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 40)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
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

    w.action(QStringLiteral("MnuCalendar"))->trigger();
    ASSERT_NE(w.calendarWindow(), nullptr);
    expectNamed(w.calendarWindow(), "perpetual calendar");

    PaneContext panes{prompter, &dialogs};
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
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> makers = {
        {"settings", [&] { return std::make_unique<TFrmSet>(prompter, dir / "dat" / "set.ini", services->uiFont); }},
        {"coordinates", [&] { return std::make_unique<TFrmDiLi>(prompter, dir / "dat" / "dili.ini", nullptr); }},
        {"help", [&] { return std::make_unique<TFrmHelp>(nullptr); }},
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
    grid->grab(); // paints, as the screen would
    const QString all = CanvasText(grid->canvas());
    const QString described = grid->accessibleDescription();
    EXPECT_FALSE(described.isEmpty());
    for (const QString& text : described.split(QLatin1Char(' '))) // the cell under focus, or the whole grid
        EXPECT_TRUE(all.contains(text)) << text.toStdString();

    w.action(QStringLiteral("MnuCalendar"))->trigger();
    ASSERT_NE(w.calendarWindow(), nullptr);
    QWidget* page = Find<QWidget>(w.calendarWindow(), "Img");
    EXPECT_EQ(page->accessibleName(), QStringLiteral("月历"));
    EXPECT_TRUE(page->accessibleDescription().contains(QStringLiteral("15"))) << page->accessibleDescription().toStdString();
}
