// A value refused with a message is corrected by typing over it: the field
// gets the focus back with its text selected.
#include "UiFixture.h"

#include "calendar/DateText.h"
#include "ui/MUiFont.h"
#include "ui/TFrmSet.h"

#include <QLineEdit>
#include <QTest>

using namespace tovex;
using tovex::test::DataFolder;

namespace {

class InputCorrection : public DataFolder {};

} // namespace

TEST_F(InputCorrection, YearTypedAfterTheErrorReplacesTheRefusedOne)
{
    TFrmMain& w = Start();
    auto* year = child<QLineEdit>("EdtYear");
    year->clear();
    QTest::keyClicks(year, QStringLiteral("0"));
    QTest::keyClick(year, Qt::Key_Return);
    ASSERT_EQ(prompter.lastText(), kYearRangeMessage);
    EXPECT_FALSE(w.chartValid());

    QTest::keyClicks(year, QStringLiteral("1582"));
    EXPECT_EQ(year->text(), QStringLiteral("1582"));
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_TRUE(w.chartValid()) << prompter.lastText();
    EXPECT_EQ(w.currentRecord().date.year, 1582);
}

TEST_F(InputCorrection, LeftMarginTypedAfterTheErrorReplacesTheRefusedOne)
{
    MUiFont font(0, false);
    TFrmSet dialog(prompter, dir / "dat" / "set.ini", font);
    auto* margin = dialog.findChild<QLineEdit*>(QStringLiteral("LedtLeftPos"));
    ASSERT_NE(margin, nullptr);
    margin->clear();
    QTest::keyClicks(margin, QStringLiteral("600"));
    dialog.save();
    ASSERT_EQ(prompter.lastText(), "文本左边距离在0-500之间");

    QTest::keyClicks(margin, QStringLiteral("20"));
    EXPECT_EQ(margin->text(), QStringLiteral("20"));
    dialog.save();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ini("set.ini").readInt("set", "leftpos", -1), 20);
}
