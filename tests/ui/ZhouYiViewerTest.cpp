// The Book of Changes viewer: opened from the menu and from the natal pane,
// searching short names, and casting with a moving line.
#include "UiFixture.h"

#include "charts/ZhouYiText.h"
#include "charts/ui/TFrmZhouYi.h"
#include "widgets/CanvasView.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::Find;

namespace {

// Each test starts with a started main window, so the menu action, the natal pane and the scripted
// prompter are ready before the test body runs.
class ZhouYiViewer : public DataFolder {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        // Start has to follow DataFolder::SetUp, because it builds the services over the data
        // folder prepared and set there.
        Start();
    }
    TFrmZhouYi* open()
    {
        // Opens the viewer through the menu action, as a user would, then returns the main
        // window's pointer to it; the tests also read that pointer to see that no viewer is open.
        window->action(QStringLiteral("MnuYiJing"))->trigger();
        return window->zhouYi();
    }
    // Looks children up under the main window's current viewer, so it is used only after open()
    // has made one; a missing child fails the test through Find.
    template <typename T> T* viewerChild(const char* name) const { return Find<T>(window->zhouYi(), name); }
    // Selects a text in the natal pane.
    void selectInNatalPane(const QString& text, const QString& selected)
    {
        auto* pane = child<QTextEdit>("RedtTovex");
        pane->setPlainText(text);
        // The cursor that find returns holds the match as its selection, so setting it selects the
        // text the look-up reads. Replacing the text first drops any earlier selection.
        QTextCursor c = pane->document()->find(selected);
        pane->setTextCursor(c);
    }
    QAction* lookUp() const
    {
        // The look-up item is taken as the first action of the natal pane's PopTovex menu; its
        // caption is checked where it is used.
        return window->findChild<QMenu*>(QStringLiteral("PopTovex"))->actions().front();
    }
};

TEST_F(ZhouYiViewer, OpensOnQianAndIsKeptUntilClosed)
{
    TFrmZhouYi* viewer = open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(window->action(QStringLiteral("MnuYiJing"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("易经卦爻辞"));
    EXPECT_EQ(viewerChild<QComboBox>("cbogong")->count(), 8);
    EXPECT_EQ(viewerChild<QComboBox>("cboming")->currentText(), QStringLiteral("乾为天"));
    EXPECT_EQ(viewerChild<QLabel>("lab0")->text(), QStringLiteral("乾为天"));
    EXPECT_EQ(viewerChild<QLabel>("lab1")->text(), QStringLiteral("━━━　"));
    EXPECT_EQ(viewerChild<QLineEdit>("EdtName")->text(), QStringLiteral("乾"));
    const QString memo = viewerChild<QTextEdit>("memgua")->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("★用九：见群龙无首，吉。"))) << memo.toStdString();
    // A second open hands back the viewer already shown instead of making another.
    EXPECT_EQ(open(), viewer);

    viewer->close();
    // The closed viewer is deleted by a deferred delete, so posted DeferredDelete events are
    // delivered here; only then does the main window's pointer read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->zhouYi(), nullptr);
    EXPECT_NE(open(), nullptr);
}

TEST_F(ZhouYiViewer, ShortNamesAreSearchedAndFullNamesRefused)
{
    TFrmZhouYi* viewer = open();
    ASSERT_NE(viewer, nullptr);
    auto* name = viewerChild<QLineEdit>("EdtName");
    name->setText(QStringLiteral("泰"));
    // Return in the name field searches, just as the BtoSearch button does.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
    EXPECT_EQ(viewerChild<QComboBox>("cbogong")->currentText(), QStringLiteral("坤"));
    EXPECT_EQ(viewerChild<QComboBox>("cboming")->currentText(), QStringLiteral("地天泰"));
    EXPECT_TRUE(viewerChild<QTextEdit>("memgua")->toPlainText().startsWith(QStringLiteral("\n※地天泰:")));
    EXPECT_EQ(viewer->chart().Primary().index, 59);

    // A moving line is chosen first, so the refused search below can be seen to reset it.
    viewerChild<QComboBox>("CboDong")->setCurrentIndex(3);
    name->setText(QStringLiteral("地天泰"));
    viewerChild<QPushButton>("BtoSearch")->click();
    // A full name is refused with exactly one prompt. The moving line goes back to none, and the
    // hexagram already shown stays.
    ASSERT_EQ(prompter.log.size(), 1u); // said once
    EXPECT_EQ(prompter.lastText(), kShortNameNotFoundMessage);
    EXPECT_EQ(viewerChild<QComboBox>("CboDong")->currentIndex(), 0);
    EXPECT_EQ(viewerChild<QComboBox>("cboming")->currentText(), QStringLiteral("地天泰"));

    // One byte does not search.
    prompter.log.clear();
    name->setText(QStringLiteral("a"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(prompter.log.empty());
}

TEST_F(ZhouYiViewer, AMovingLineCastsTheChangedHexagram)
{
    TFrmZhouYi* viewer = open();
    ASSERT_NE(viewer, nullptr);
    auto* moving = viewerChild<QComboBox>("CboDong");
    moving->setCurrentIndex(1); // 初爻动
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted here to run the viewer's handler.
    emit moving->activated(1);
    EXPECT_EQ(viewer->chart().Primary().index, 0);
    EXPECT_EQ(viewer->chart().MovingCount(), 1);
    EXPECT_EQ(viewer->chart().Changed().index, 1); // 天风姤
    // The cast carries a fixed moment, so this expectation does not depend on when the test runs.
    EXPECT_EQ(viewer->chart().ChartMoment(), (TDateTimeRec{2021, 6, 6, 6, 6}));
    // The chart view is as large as the drawn chart.
    EXPECT_GT(viewer->chartView()->width(), 200);

    // Another hexagram starts without a moving line.
    viewerChild<QComboBox>("cbogong")->setCurrentIndex(7);
    // Emitted by hand for the same reason as the moving-line list above.
    emit viewerChild<QComboBox>("cbogong")->activated(7);
    EXPECT_EQ(moving->currentIndex(), 0);
    EXPECT_EQ(viewer->chart().Primary().index, 56);
    EXPECT_TRUE(viewerChild<QTextEdit>("memgua")->toPlainText().contains(QStringLiteral("★用六：")));
}

// The texts, the moving-line list and the chart keep their places whatever
// hexagram and moving line are shown, so that a second click lands where
// the first did.
TEST_F(ZhouYiViewer, ColumnsKeepTheirPlacesFromOneChartToTheNext)
{
    TFrmZhouYi* viewer = open();
    ASSERT_NE(viewer, nullptr);
    // The viewer is shown and its events processed so that its layout has given every widget a
    // geometry before the places are measured.
    viewer->show();
    QCoreApplication::processEvents();
    auto place = [viewer](const char* name) {
        const QWidget* w = Find<QWidget>(viewer, name);
        return QRect(w->mapTo(viewer, QPoint(0, 0)), w->size());
    };
    // The places taken while the first hexagram is shown are the baseline every later state is
    // compared with.
    const QRect memo = place("memgua"), moving = place("CboDong"), chart = place("ImgLiuYao");
    auto* names = viewerChild<QLineEdit>("EdtName");
    auto* lines = viewerChild<QComboBox>("CboDong");
    for (const char* name : {"泰", "小畜", "乾", "剥", "中孚"}) {
        for (int line : {0, 1, 6}) {
            SCOPED_TRACE(testing::Message() << name << " line " << line);
            names->setText(QString::fromUtf8(name));
            QTest::keyClick(names, Qt::Key_Return);
            lines->setCurrentIndex(line);
            emit lines->activated(line);
            QCoreApplication::processEvents();
            EXPECT_EQ(place("memgua"), memo);
            EXPECT_EQ(place("CboDong"), moving);
            EXPECT_EQ(place("ImgLiuYao"), chart);
        }
    }
    // Every name in the list is a known short name, so none of them may raise a prompt.
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
}

TEST_F(ZhouYiViewer, TheNatalPaneLooksUpASelectedShortName)
{
    QAction* item = lookUp();
    EXPECT_EQ(item->text(), QStringLiteral("显示卦爻辞"));
    EXPECT_TRUE(item->isEnabled());
    // An empty search text leaves nothing selected, so the look-up prompts and opens no viewer.
    selectInNatalPane(QStringLiteral("年卦为地天泰卦"), QString());
    item->trigger();
    EXPECT_EQ(prompter.lastText(), "选择卦名简称才能查询！");
    EXPECT_EQ(window->zhouYi(), nullptr);

    // More than four bytes is no short name either.
    selectInNatalPane(QStringLiteral("年卦为地天泰卦"), QStringLiteral("地天泰"));
    item->trigger();
    EXPECT_EQ(window->zhouYi(), nullptr);

    // The log is cleared so that the check below sees only this look-up.
    prompter.log.clear();
    selectInNatalPane(QStringLiteral("年卦为地天泰卦"), QStringLiteral("泰"));
    item->trigger();
    ASSERT_NE(window->zhouYi(), nullptr);
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
    EXPECT_EQ(viewerChild<QComboBox>("cboming")->currentText(), QStringLiteral("地天泰"));

    // The menu item takes the selection too.
    selectInNatalPane(QStringLiteral("大有"), QStringLiteral("大有"));
    // Opening through the menu also reads the natal pane's selection, here a two-character name.
    open();
    EXPECT_EQ(viewerChild<QComboBox>("cboming")->currentText(), QStringLiteral("火天大有"));
}

TEST_F(ZhouYiViewer, TheChartIsSavedAsSvgOrPngFromItsMenu)
{
    TFrmZhouYi* viewer = open();
    ASSERT_NE(viewer, nullptr);
    CanvasView* view = viewer->chartView();
    ASSERT_EQ(view->menu()->actions().size(), 3);

    // The extension of the chosen kind is added when the typed name lacks it.
    const std::string base = (dir / "chart").string();
    // Each queued choice is the file name the save prompt answers with; saveImage(true) writes SVG
    // and false writes PNG.
    prompter.choices.push_back(base);
    view->saveImage(true);
    EXPECT_EQ(prompter.lastText(), "已保存！");
    EXPECT_TRUE(std::filesystem::exists(base + ".svg"));
    prompter.choices.push_back(base + ".png");
    view->saveImage(false);
    const QImage png(QString::fromStdString(base + ".png"));
    // The PNG is drawn at the view's device pixel ratio, so its width is the canvas width times
    // that ratio, rounded; a 300-wide canvas at ratio 1.5 gives 450 pixels.
    EXPECT_EQ(png.width(), qRound(view->canvas().width * view->devicePixelRatioF()));

    // A folder that does not exist makes the save fail, and the failure is reported by a prompt
    // titled 错误.
    prompter.choices.push_back((dir / "missing" / "chart.png").string());
    view->saveImage(false);
    EXPECT_EQ(prompter.log.back().title, "错误");
}

} // namespace
