// The display script in the windows: 选项 ▸ 文字 switches every caption and the
// report on screen at once and stores the choice; switching back restores
// the program's own texts exactly; saved files keep the user's data as typed.
#include "UiFixture.h"

#include "platform/DisplayScript.h"
#include "platform/RichDocFile.h"
#include "widgets/QtPrompter.h"
#include "widgets/ScriptDisplay.h"
#include "widgets/WidgetScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QToolButton>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace tovex;
using tovex::test::DataFolder;

namespace {

class DisplayScript : public DataFolder {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        static bool installed = false;
        if (!installed) {
            WidgetScript::install(*qApp);
            installed = true;
        }
        ScriptDisplay::instance().setScript(Script::Hans);
        Start();
    }
    void TearDown() override
    {
        ScriptDisplay::instance().setScript(Script::Hans);
        DataFolder::TearDown();
    }
    void choose(const char* item) { child<QAction>(item)->trigger(); }
    QString report() const { return child<QTextEdit>("RedtTovex")->toPlainText(); }
};

} // namespace

TEST_F(DisplayScript, SwitchesCaptionsAndReportAtOnceAndBack)
{
    enter("1980", 5, 12, 8, 30);
    child<QLineEdit>("EdtName")->setText(QStringLiteral("张三"));
    child<QPushButton>("BtnPai")->click();
    const QString simplified = report();
    ASSERT_TRUE(simplified.contains(QStringLiteral("公历：1980年5月12日8时30分")));

    choose("MnuScriptHant");
    EXPECT_EQ(child<QPushButton>("BtnPai")->text(), QStringLiteral("本命盤"));
    EXPECT_EQ(child<QTabWidget>("PageMain")->tabText(1), QStringLiteral("流年盤"));
    // Screen readers say the controls' names in the same script.
    EXPECT_EQ(child<QTextEdit>("RedtTovex")->accessibleName(), QStringLiteral("本命盤"));
    // The hour list is the program's words; the province list holds data.
    EXPECT_EQ(child<QComboBox>("CboH")->itemText(8), QStringLiteral("8時辰"));
    EXPECT_EQ(child<QComboBox>("CboH")->currentIndex(), 8);
    EXPECT_EQ(child<QComboBox>("CboProv")->itemText(18), QStringLiteral("广东省"));
    EXPECT_TRUE(report().contains(QStringLiteral("公曆：1980年5月12日8時30分")));
    EXPECT_TRUE(report().contains(QStringLiteral("命主姓名:張三")));
    // The name field holds what was typed.
    EXPECT_EQ(child<QLineEdit>("EdtName")->text(), QStringLiteral("张三"));
    EXPECT_EQ(readDisplayScript(dir / "dat" / "set.ini", Script::Hans), Script::HantTw);

    // A chart computed now is shown in traditional characters as it is written.
    child<QPushButton>("BtnPai")->click();
    EXPECT_TRUE(report().contains(QStringLiteral("農曆")));

    choose("MnuScriptHans");
    EXPECT_EQ(child<QPushButton>("BtnPai")->text(), QStringLiteral("本命盘"));
    EXPECT_EQ(child<QTextEdit>("RedtTovex")->accessibleName(), QStringLiteral("本命盘"));
    EXPECT_EQ(child<QComboBox>("CboH")->itemText(8), QStringLiteral("8时辰"));
    EXPECT_EQ(report(), simplified);
    EXPECT_EQ(readDisplayScript(dir / "dat" / "set.ini", Script::HantTw), Script::Hans);
}

TEST_F(DisplayScript, CaptionsChangedByTheCodeFollowTheScript)
{
    choose("MnuScriptHantHk");
    auto* save = child<QToolButton>("SbtoSave");
    save->setText(QStringLiteral("存旧"));
    WidgetScript::apply(window.get());
    EXPECT_EQ(save->text(), QStringLiteral("存舊"));
    choose("MnuScriptHans");
    EXPECT_EQ(save->text(), QStringLiteral("存旧"));
}

TEST_F(DisplayScript, MessageBoxesShowTitleTextAndButtonsConverted)
{
    choose("MnuScriptHant");
    QtPrompter qt;
    QString title, text;
    QStringList buttons;
    test::OnNextModal([&](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        box->reject();
    });
    qt.question("当前命例评语已改变，要保存吗？", "提示", Prompter::Icon::Warning);
    EXPECT_EQ(title, QStringLiteral("提示"));
    EXPECT_TRUE(text.contains(QStringLiteral("當前命例評語已改變，要儲存嗎？"))) << text.toStdString();
    EXPECT_EQ(buttons.size(), 2);
}
