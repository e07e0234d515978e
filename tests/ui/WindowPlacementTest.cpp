// Where and how large the main window comes back, and what its title reads.
#include "UiFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>

#include <climits>

using namespace tovex;
using tovex::test::DataFolder;

namespace {

class WindowPlacement : public DataFolder {
protected:
    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

} // namespace

// Sizes stored on a larger screen, or out of all measure, leave the window,
// its input panel and its reports on the screen.
TEST_F(WindowPlacement, StoredSizesAreFittedToTheScreen)
{
    const QRect area = screenArea();
    const struct {
        int left, top, width, height, tree, comment;
    } cases[] = {
        {5, 5, area.width() + 590, area.height() + 380, 180, 80},
        {area.width() - 100, 40, area.width() - 200, 300, 180, 80},
        {10, 10, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top << " " << c.width << "x" << c.height);
        IniFile init = ini("init.ini");
        init.writeInt("winpos", "left", c.left);
        init.writeInt("winpos", "top", c.top);
        init.writeInt("winpos", "width", c.width);
        init.writeInt("winpos", "height", c.height);
        init.writeInt("winpos", "panLeftWid", c.tree);
        init.writeInt("winpos", "pinghei", c.comment);
        TFrmMain& w = Start();
        w.show();
        // The place of the frame and the size of the inside, as stored.
        EXPECT_TRUE(area.contains(QRect(w.pos(), w.size())))
            << w.x() << "," << w.y() << " " << w.width() << "x" << w.height();
        for (const char* name : {"PanInput", "BtnPai", "RedtTovex", "RedtPingYu"}) {
            const QWidget* part = child<QWidget>(name);
            const QRect inWindow(part->mapTo(&w, QPoint(0, 0)), part->size());
            EXPECT_TRUE(w.rect().contains(inWindow)) << name;
            EXPECT_GE(part->width(), 20) << name;
            EXPECT_GE(part->height(), 20) << name;
        }
        EXPECT_GE(child<QSplitter>("Splitter1")->sizes().value(1), 150);
        // The reports keep at least half the window, however wide the tree was.
        EXPECT_GE(child<QWidget>("RedtTovex")->width(), w.width() / 2 - 20) << w.width();
        EXPECT_GE(child<QSplitter>("Splitter2")->sizes().value(0), 150);
        window.reset();
    }
}

// The title is the caption alone: the application's display name, which the
// platform appends to any other title, is that caption.
TEST_F(WindowPlacement, TitleIsTheCaptionOnce)
{
    TFrmMain& w = Start();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("朗岳星衡命谱 " TOVEX_RELEASE " "));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), w.windowTitle());
}
