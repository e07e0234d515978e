#include "UiFixture.h"

#include "ui/Skins.h"

#include <QAction>
#include <QImage>
#include <QMenu>

#include <algorithm>
#include <cstdlib>
#include <fstream>

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::MenuItem;

namespace {

class Skins : public DataFolder {
protected:
    void TearDown() override
    {
        ClearSkin();
        DataFolder::TearDown();
    }
    QString skinsDir() const { return QString::fromStdString((dir / "skins").string()); }
    QMenu* skinMenu() const { return window->findChild<QMenu*>(QStringLiteral("MnuSkins")); }
    QAction* skinItem(const char* caption) const { return MenuItem(skinMenu(), QString::fromUtf8(caption)); }
    // A skin file of another program: binary bytes, no style sheet.
    void writeForeignSkin(const char* name) const
    {
        std::ofstream out(dir / "skins" / (std::string(name) + ".skn"), std::ios::binary);
        const char bytes[] = "SKN3\0\x01\x02\x03[Form]\r\nTitle=frame.bmp,0,0,30\r\n{\x8f\xff}\0\0";
        out.write(bytes, sizeof bytes);
    }
};

// The strongest contrast of the text of a menu item with its background
// (the colour of its corner), in grey levels.
int inkContrast(const QImage& item)
{
    const int background = qGray(item.pixel(1, 1));
    int strongest = 0;
    for (int y = 0; y < item.height(); ++y)
        for (int x = 0; x < item.width(); ++x)
            strongest = std::max(strongest, std::abs(qGray(item.pixel(x, y)) - background));
    return strongest;
}

} // namespace

// Under every shipped skin the text of a disabled menu item stands out
// clearly less from its background than that of an enabled one.
TEST_F(Skins, EveryShippedSkinDrawsDisabledMenuItemsApart)
{
    const QStringList names = SkinNames(skinsDir());
    ASSERT_EQ(names.size(), 3);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(ApplySkin(SkinFile(skinsDir(), name)), SkinLoad::Applied);
        QMenu menu;
        QAction* on = menu.addAction(QStringLiteral("备份案例数据"));
        QAction* off = menu.addAction(QStringLiteral("备份案例数据"));
        off->setEnabled(false);
        menu.adjustSize();
        const QImage picture = menu.grab().toImage();
        const QImage enabled = picture.copy(menu.actionGeometry(on));
        const QImage disabled = picture.copy(menu.actionGeometry(off));
        EXPECT_LT(inkContrast(disabled), inkContrast(enabled) * 3 / 4)
            << inkContrast(disabled) << " against " << inkContrast(enabled);
    }
}

// A skin file that is not a style sheet is refused with a message; the look
// in use stays, and so does the menu's mark and the stored choice.
TEST_F(Skins, AFileThatIsNotAStyleSheetIsRefused)
{
    writeForeignSkin("旧版");
    EXPECT_EQ(ApplySkin(SkinFile(skinsDir(), QStringLiteral("旧版"))), SkinLoad::NotAStyleSheet);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());

    Start();
    skinItem("青瓷")->trigger();
    const QString celadon = qApp->styleSheet();
    ASSERT_FALSE(celadon.isEmpty());
    prompter.log.clear();

    skinItem("旧版")->trigger();
    ASSERT_EQ(prompter.log.size(), 1u);
    EXPECT_NE(prompter.log[0].text.find("旧版.skn"), std::string::npos) << prompter.log[0].text;
    EXPECT_EQ(prompter.log[0].title, "界面风格");
    EXPECT_EQ(prompter.log[0].icon, Prompter::Icon::Warning);
    EXPECT_TRUE(skinItem("青瓷")->isChecked());
    EXPECT_FALSE(skinItem("旧版")->isChecked());
    EXPECT_EQ(qApp->styleSheet(), celadon);
    EXPECT_EQ(ini("init.ini").readString("window", "skinname", ""), "青瓷");
}

// The same file as the stored skin of a copied data folder: a message at
// start-up, and the menu marks the platform's look, which is what is shown.
TEST_F(Skins, AStoredSkinThatIsNotAStyleSheetLeavesThePlatformLook)
{
    writeForeignSkin("Mx1");
    ini("init.ini").writeBool("window", "skined", true);
    Start();
    ASSERT_EQ(prompter.log.size(), 1u);
    EXPECT_EQ(prompter.log[0].title, "界面风格");
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_FALSE(skinItem("Mx1")->isChecked());
    EXPECT_TRUE(skinItem("系统默认")->isChecked());
}
