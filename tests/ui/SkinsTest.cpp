#include "UiFixture.h"

#include "calendar/ui/TFrmWnl.h"
#include "input/ui/TFrmFanTui.h"
#include "ui/Skins.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::Find;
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

namespace {

// The WCAG contrast ratio of two colours: 1 (none) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kReadable = 4.5; // the least contrast of text with its ground

} // namespace

// Without a skin and under every shipped one, the calendar's coloured texts,
// the found dates of the pillars search and the list of ages are readable
// on their ground, selected or not.
TEST_F(Skins, ColouredTextsAreReadableUnderEverySkin)
{
    Start();
    QStringList skins = SkinNames(skinsDir());
    ASSERT_EQ(skins.size(), 3);
    skins.prepend(QString()); // the platform's own look
    for (const QString& skin : skins) {
        SCOPED_TRACE(skin.toStdString());
        if (skin.isEmpty())
            ClearSkin();
        else
            ASSERT_EQ(ApplySkin(SkinFile(skinsDir(), skin)), SkinLoad::Applied);
        TFrmWnl calendar(prompter, nullptr, {});
        calendar.Open(2024, 2, 4, 12, 0);
        calendar.show();
        ScriptedPrompter searchPrompter;
        TFrmFanTui search(searchPrompter, nullptr);
        search.show();
        auto* cboLiuNian = child<QComboBox>("CboLiuNian");
        const struct {
            QWidget* widget;
            bool rowsSelected; // a list whose chosen row is shown selected
        } texts[] = {{Find<QWidget>(&calendar, "MeoTitle"), false},
                     {Find<QWidget>(&calendar, "MeoJie"), false},
                     {Find<QWidget>(&calendar, "MeoGanZhi"), false},
                     {Find<QWidget>(&search, "LstDate"), true},
                     {cboLiuNian, true}};
        for (const auto& t : texts) {
            t.widget->ensurePolished();
            const QPalette p = t.widget->palette();
            const std::string name = t.widget->objectName().toStdString();
            EXPECT_GE(Contrast(p.color(QPalette::Text), p.color(QPalette::Base)), kReadable) << name;
            if (t.rowsSelected) {
                EXPECT_GE(Contrast(p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)), kReadable)
                    << name;
            }
        }
        // The calendar's colours stay: the terms reddish, the pillars and era names bluish.
        const QColor term = Find<QWidget>(&calendar, "MeoJie")->palette().color(QPalette::Text);
        EXPECT_GT(term.red(), term.blue() + 60) << term.name().toStdString();
        for (const char* name : {"MeoGanZhi", "MeoTitle"}) {
            const QColor text = Find<QWidget>(&calendar, name)->palette().color(QPalette::Text);
            EXPECT_GT(text.blue(), text.red() + 40) << name << " " << text.name().toStdString();
        }
    }
}
