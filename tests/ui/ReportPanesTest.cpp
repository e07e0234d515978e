// The report panes as a user meets them: their font across restarts and
// skins, a font chosen while a report is shown, long report lines, the
// empty flow tab, and the stored custom place in the place lists.
#include "UiFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <set>

using namespace tovex;
using tovex::test::DataFolder;

namespace {

class ReportPanes : public DataFolder {
protected:
    void chartOf2000()
    {
        child<QLineEdit>("EdtYear")->setText(QStringLiteral("2000"));
        child<QPushButton>("BtnPai")->click();
        ASSERT_TRUE(window->chartValid()) << prompter.lastText();
    }
    // The point sizes and families used by the text of a pane.
    static std::set<double> sizes(const QTextEdit* pane)
    {
        std::set<double> out;
        for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                out.insert(it.fragment().charFormat().fontPointSize());
        return out;
    }
    static QStringList families(const QTextEdit* pane)
    {
        QStringList out;
        for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                for (const QString& f : it.fragment().charFormat().fontFamilies().toStringList())
                    if (!out.contains(f))
                        out << f;
        return out;
    }
};

} // namespace

// The report font is the one stored, whatever skin is active, and goes back
// to init.ini unchanged, restart after restart.
TEST_F(ReportPanes, FontSizeSurvivesRestartsUnderEverySkin)
{
    for (const char* skin : {"", "青瓷", "宣纸", "墨夜"}) {
        SCOPED_TRACE(skin);
        IniFile init = ini("init.ini");
        init.writeBool("window", "skined", *skin != 0);
        init.writeString("window", "skinname", skin);
        init.writeInt("minggao", "fsize", 16);
        for (int start = 0; start < 2; ++start) {
            TFrmMain& w = Start();
            w.show();
            EXPECT_EQ(child<QTextEdit>("RedtTovex")->font().pointSizeF(), 16);
            dialogs.fontInitials.clear();
            w.choosePaneFont(); // cancelled
            ASSERT_EQ(dialogs.fontInitials.size(), 1u);
            EXPECT_EQ(dialogs.fontInitials[0].pointSize, 16);
            Close();
            EXPECT_EQ(ini("init.ini").readInt("minggao", "fsize", 0), 16);
        }
    }
    qApp->setStyleSheet(QString());
}

// A font chosen while a report is shown changes that report at once: the
// pane's family throughout, every size by the same step.
TEST_F(ReportPanes, ChosenFontChangesTheShownReport)
{
    TFrmMain& w = Start();
    chartOf2000();
    auto* natal = child<QTextEdit>("RedtTovex");
    const std::set<double> before = sizes(natal);
    ASSERT_EQ(before, (std::set<double>{10, 12})); // small and normal text
    const QString text = natal->toPlainText();

    FontChoice kai;
    kai.family = QStringLiteral("楷体");
    kai.pointSize = 16;
    dialogs.fonts = {kai};
    w.choosePaneFont();
    EXPECT_EQ(prompter.lastText(), "设置完成");
    EXPECT_EQ(sizes(natal), (std::set<double>{14, 16}));
    EXPECT_EQ(families(natal), QStringList{QStringLiteral("楷体")});
    EXPECT_EQ(natal->toPlainText(), text);

    w.resetPaneLook(); // 默认: 宋体 12
    EXPECT_EQ(sizes(natal), before);
    EXPECT_EQ(families(natal), QStringList{QStringLiteral("宋体")});
}

// Report lines are never broken: the twelve columns of the luck table stay
// on one line at the first-start window size; a typed comment still wraps.
TEST_F(ReportPanes, ReportLinesDoNotWrapInANarrowWindow)
{
    TFrmMain& w = Start();
    w.resize(1000, 700);
    w.show();
    chartOf2000();
    auto* natal = child<QTextEdit>("RedtTovex");
    ASSERT_LT(natal->viewport()->width(), 900);
    natal->document()->documentLayout()->documentSize(); // the whole report laid out
    const QString table = QStringLiteral("第一运　第二运");
    bool tableSeen = false;
    for (QTextBlock b = natal->document()->begin(); b.isValid(); b = b.next()) {
        const int lines = static_cast<int>(b.text().count(QChar::LineSeparator)) + 1;
        ASSERT_EQ(b.layout()->lineCount(), lines) << b.text().left(20).toStdString();
        tableSeen = tableSeen || b.text().startsWith(table);
    }
    EXPECT_TRUE(tableSeen);
    EXPECT_EQ(child<QTextEdit>("RedtXian")->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_NE(child<QTextEdit>("RedtPingYu")->lineWrapMode(), QTextEdit::NoWrap);
}

TEST_F(ReportPanes, EmptyFlowTabSaysHowToFillIt)
{
    Start();
    const QString hint = child<QTextEdit>("RedtXian")->placeholderText();
    EXPECT_TRUE(hint.contains(QStringLiteral("本命盘")) && hint.contains(QStringLiteral("流年时间")))
        << hint.toStdString();
}

// After a restart with a custom place the city list names the place the
// chart uses, not 未知地.
TEST_F(ReportPanes, CityListNamesTheStoredCustomPlace)
{
    IniFile init = ini("init.ini");
    init.writeInt("address", "iProv", 34);
    init.writeString("address", "name", "檀香山");
    init.writeReal("address", "fLong", -157.8);
    init.writeReal("address", "fLat", 21.3);
    Start();
    EXPECT_EQ(child<QComboBox>("CboProv")->currentText(), QStringLiteral("未知地"));
    EXPECT_EQ(child<QComboBox>("CboCity")->currentText(), QStringLiteral("檀香山"));
}
