// A value refused with a message is corrected by typing over it: the field
// gets the focus back with its text selected.
#include "UiFixture.h"

#include "calendar/DateText.h"
#include "calendar/ui/TFrmWnl.h"
#include "charts/ZhouYiText.h"
#include "charts/ui/TFrmZhouYi.h"
#include "input/PillarSearch.h"
#include "input/ui/TFrmFanTui.h"
#include "ui/TFrmSet.h"
#include "widgets/MUiFont.h"

#include <QLineEdit>
#include <QTest>

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::Find;

namespace {

// Only the data folder; each test builds the windows it needs itself.
class InputCorrection : public DataFolder {};

} // namespace

TEST_F(InputCorrection, YearTypedAfterTheErrorReplacesTheRefusedOne)
{
    TFrmMain& w = Start();
    auto* year = child<QLineEdit>("EdtYear");
    year->clear();
    // "0" is outside the year range, so Return shows the range message and no chart is made.
    QTest::keyClicks(year, QStringLiteral("0"));
    QTest::keyClick(year, Qt::Key_Return);
    ASSERT_EQ(prompter.lastText(), kYearRangeMessage);
    EXPECT_FALSE(w.chartValid());

    // Keys are typed without clearing first: getting exactly "1582" means the refused "0" was
    // still selected and was replaced.
    QTest::keyClicks(year, QStringLiteral("1582"));
    EXPECT_EQ(year->text(), QStringLiteral("1582"));
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_TRUE(w.chartValid()) << prompter.lastText();
    EXPECT_EQ(w.currentRecord().date.year, 1582);
}

TEST_F(InputCorrection, LeftMarginTypedAfterTheErrorReplacesTheRefusedOne)
{
    MUiFont font(0, false);
    // The settings dialog over the test set.ini; 600 is outside the allowed 0 to 500.
    TFrmSet dialog(prompter, dir / "dat" / "set.ini", font);
    auto* margin = dialog.findChild<QLineEdit*>(QStringLiteral("LedtLeftPos"));
    ASSERT_NE(margin, nullptr);
    margin->clear();
    QTest::keyClicks(margin, QStringLiteral("600"));
    // Saving refuses the margin, shows the message and leaves the dialog open for a correction.
    dialog.save();
    ASSERT_EQ(prompter.lastText(), "文本左边距离在0-500之间");

    QTest::keyClicks(margin, QStringLiteral("20"));
    EXPECT_EQ(margin->text(), QStringLiteral("20"));
    dialog.save();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The default of -1 would show that no leftpos key was written.
    EXPECT_EQ(ini("set.ini").readInt("set", "leftpos", -1), 20);
}

// The calendar's year, the search's start year and the viewer's short name:
// after the refusal the next text typed replaces the refused one.
TEST_F(InputCorrection, DateWindowsGiveTheRefusedTextBackSelected)
{
    Start();
    TFrmWnl calendar(prompter, nullptr, {});
    // The calendar opens on a fixed date so its year field holds a known value before "0" is typed
    // over it.
    calendar.Open(2023, 2, 10, 0, 0);
    auto* calendarYear = Find<QLineEdit>(&calendar, "EdtYear");
    calendarYear->setText(QStringLiteral("0"));
    QTest::keyClick(calendarYear, Qt::Key_Return);
    ASSERT_EQ(prompter.lastText(), "年份在-4713 到 9999之间");
    QTest::keyClicks(calendarYear, QStringLiteral("2033"));
    EXPECT_EQ(calendarYear->text(), QStringLiteral("2033"));

    TFrmFanTui search(prompter, nullptr);
    auto* startYear = Find<QLineEdit>(&search, "EdtYear");
    startYear->setText(QStringLiteral("0"));
    search.Search();
    ASSERT_EQ(prompter.lastText(), kStartYearMessage);
    // "-1" is typed over the selected "0" and is kept in full.
    QTest::keyClicks(startYear, QStringLiteral("-1"));
    EXPECT_EQ(startYear->text(), QStringLiteral("-1"));

    window->action(QStringLiteral("MnuYiJing"))->trigger();
    auto* name = Find<QLineEdit>(window->zhouYi(), "EdtName");
    name->setText(QStringLiteral("无无"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(prompter.lastText(), kShortNameNotFoundMessage);
    name->insert(QStringLiteral("泰")); // as typed: over a selection, or refused by the field's limit
    EXPECT_EQ(name->text(), QStringLiteral("泰"));
}
