/*
 * Tests three parts of the font-size setting. UiSizeItems and UiSizeOffset turn size offsets into
 * list texts and back. TFrmSet shows the values in set.ini and writes them back when saved,
 * refusing an out-of-range left margin. MUiFont reads its offset once and applies it to a form's
 * fonts. The dialog tests use the Settings fixture's set.ini path, which starts absent.
 */
#include "UiFixture.h"

#include "ui/TFrmSet.h"
#include "widgets/MUiFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::Find;

namespace {

class Settings : public DataFolder {
protected:
    std::filesystem::path setIni() const { return dir / "dat" / "set.ini"; }
};

// Returns the position of the checked radio button among those in the named group box, or -1 if
// none is checked.
int checkedIndex(QWidget& w, const char* group)
{
    const auto buttons = Find<QGroupBox>(&w, group)->findChildren<QRadioButton*>();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

} // namespace

// The list runs from +10 down to -10, so an offset's index is 10 - offset: 3 is at 7 and -2 is at
// 12. The recommended entry is marked (推荐). A recommendation outside ±10, such as 14, is appended
// as a 22nd item, written without a plus sign.
TEST(UiSizeList, ItemsAndTheRecommendation)
{
    const QStringList plain = UiSizeItems(0);
    ASSERT_EQ(plain.size(), 21);
    EXPECT_EQ(plain[0], QStringLiteral("+10"));
    EXPECT_EQ(plain[10], QStringLiteral("0(默认)(推荐)"));
    EXPECT_EQ(plain[20], QStringLiteral("-10"));
    EXPECT_EQ(UiSizeItems(3)[7], QStringLiteral("+3(推荐)"));
    EXPECT_EQ(UiSizeItems(-2)[12], QStringLiteral("-2(推荐)"));
    const QStringList far = UiSizeItems(14);
    ASSERT_EQ(far.size(), 22);
    EXPECT_EQ(far[21], QStringLiteral("14(推荐)"));
}

// Reads a leading signed integer, ignoring surrounding spaces and any suffix. Text with no number,
// including an empty string, reads as 0.
TEST(UiSizeList, TextsReadAsOffsets)
{
    const struct {
        const char* text;
        int offset;
    } cases[] = {{"+3(推荐)", 3}, {"0(默认)", 0}, {"-7", -7}, {" 5 ", 5}, {"(推荐)", 0}, {"abc", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(UiSizeOffset(QString::fromUtf8(c.text)), c.offset) << c.text;
}

// A stored offset of 25 is outside the list, so it is appended and selected. The radio groups show
// yundate and riGua; riGuaCalc, which is not stored, shows as 0. Saving writes the changed date
// index, shiGua and the offset parsed from +3(推荐). It leaves zishi at 3 and stores the unchecked
// box as the text 0.
TEST_F(Settings, DialogShowsTheStoredValuesAndSavesThemInOrder)
{
    IniFile set(setIni());
    set.writeInt("set", "iDate", 2);
    set.writeInt("set", "zishi", 3);
    set.writeInt("set", "yundate", 1);
    set.writeInt("set", "riGua", 1);
    set.writeInt("set", "leftpos", 40);
    set.writeInt("set", "iFontSizeVar", 25);
    set.writeBool("set", "bChangeMenuSize", true);
    MUiFont font(0, false);
    TFrmSet dialog(prompter, setIni(), font);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("设置"));
    EXPECT_EQ(Find<QComboBox>(&dialog, "CboSelDate")->currentText(), QStringLiteral("地方时"));
    EXPECT_EQ(Find<QComboBox>(&dialog, "CboZiShi")->currentText(), QStringLiteral("今日今时"));
    EXPECT_EQ(checkedIndex(dialog, "RdoYunDate"), 1);
    EXPECT_EQ(checkedIndex(dialog, "RdoRiGuaCalc"), 0);
    EXPECT_EQ(checkedIndex(dialog, "RdoRiGua"), 1);
    EXPECT_EQ(Find<QLineEdit>(&dialog, "LedtLeftPos")->text(), QStringLiteral("40"));
    auto* sizes = Find<QComboBox>(&dialog, "CboUiSize");
    EXPECT_EQ(sizes->currentText(), QStringLiteral("25")); // appended for a value not in the list
    EXPECT_EQ(sizes->currentIndex(), sizes->count() - 1);
    EXPECT_TRUE(Find<QCheckBox>(&dialog, "ChkMenuSize")->isChecked());

    Find<QComboBox>(&dialog, "CboSelDate")->setCurrentIndex(1);
    Find<QGroupBox>(&dialog, "RdoShiGua")->findChildren<QRadioButton*>()[1]->setChecked(true);
    sizes->setEditText(QStringLiteral("+3(推荐)"));
    Find<QCheckBox>(&dialog, "ChkMenuSize")->setChecked(false);
    Find<QPushButton>(&dialog, "BitBtn1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    IniFile after(setIni());
    EXPECT_EQ(after.readInt("set", "iDate", -1), 1);
    EXPECT_EQ(after.readInt("set", "zishi", -1), 3);
    EXPECT_EQ(after.readInt("set", "shiGua", -1), 1);
    EXPECT_EQ(after.readInt("set", "riGuaCalc", -1), 0);
    EXPECT_EQ(after.readInt("set", "iFontSizeVar", -1), 3);
    EXPECT_EQ(after.readString("set", "bChangeMenuSize", ""), "0");
}

// With no set.ini every value reads as 0, and save() creates the file.
TEST_F(Settings, MissingFileReadsZeroAndSavingCreatesIt)
{
    MUiFont font(0, false);
    TFrmSet dialog(prompter, setIni(), font);
    EXPECT_EQ(Find<QComboBox>(&dialog, "CboSelDate")->currentIndex(), 0);
    EXPECT_EQ(Find<QLineEdit>(&dialog, "LedtLeftPos")->text(), QStringLiteral("0"));
    dialog.save();
    EXPECT_EQ(IniFile(setIni()).readInt("set", "leftpos", -1), 0);
    EXPECT_EQ(IniFile(setIni()).readInt("set", "yundate", -1), 0);
}

// Each invalid margin gives exactly one error message and keeps the dialog open. Nothing is
// written, so set.ini is never created.
TEST_F(Settings, LeftMarginOutsideTheRangeKeepsTheDialogOpen)
{
    MUiFont font(0, false);
    TFrmSet dialog(prompter, setIni(), font);
    for (const char* typed : {"501", "-1", "", "ab"}) {
        prompter.log.clear();
        Find<QLineEdit>(&dialog, "LedtLeftPos")->setText(QString::fromUtf8(typed));
        dialog.save();
        ASSERT_EQ(prompter.log.size(), 1u) << typed;
        EXPECT_EQ(prompter.log[0].text, "文本左边距离在0-500之间");
        EXPECT_EQ(prompter.log[0].title, "输入错误");
        EXPECT_EQ(prompter.log[0].icon, Prompter::Icon::Error);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(std::filesystem::exists(setIni()));
}

// The offset and menu flag are read when MUiFont is built, so the later write of 5 is not seen.
TEST_F(Settings, ScalerReadsItsSettingsOnce)
{
    IniFile set(setIni());
    set.writeInt("set", "iFontSizeVar", -2);
    set.writeBool("set", "bChangeMenuSize", true);
    MUiFont font(setIni());
    set.writeInt("set", "iFontSizeVar", 5);
    EXPECT_EQ(font.offset(), -2);
    EXPECT_TRUE(font.scaleMenus());
}

// ScaleForm returns false with offset 0 and leaves both the form's fonts and the tooltip font
// unchanged.
TEST(UiFontScaling, ZeroOffsetChangesNothing)
{
    QWidget w;
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(11);
    w.setFont(f);
    auto* label = new QLabel(QStringLiteral("甲"), &w);
    const QFont tip = QToolTip::font();
    EXPECT_FALSE(MUiFont(0, true).ScaleForm(&w));
    EXPECT_EQ(label->font().pointSizeF(), 11);
    EXPECT_EQ(QToolTip::font(), tip);
}

// With offset 2, the form goes from 11 to 13 points. A plain child takes the form's new size
// whatever its own size was, though it keeps its bold. A container adds 2 to its own size (9 to
// 11), and its child follows. A widget named in the exclusion list keeps its font. A fixed width
// grows, and so do the form and the tooltip font.
TEST(UiFontScaling, ControlsTakeTheSizeOfTheirContainerPlusTheOffset)
{
    QWidget w;
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(11);
    w.setFont(f);
    w.resize(400, 300);
    auto* big = new QLabel(QStringLiteral("大"), &w);
    QFont bigFont = big->font();
    bigFont.setPointSizeF(20);
    bigFont.setBold(true);
    big->setFont(bigFont);
    auto* fixed = new QLabel(QStringLiteral("宽"), &w);
    fixed->setFixedWidth(115);
    auto* panel = new QWidget(&w);
    QFont panelFont = panel->font();
    panelFont.setPointSizeF(9);
    panel->setFont(panelFont);
    auto* inner = new QLabel(QStringLiteral("内"), panel);
    auto* pane = new QLabel(QStringLiteral("留"), &w);
    pane->setObjectName(QStringLiteral("RedtTovex"));
    QFont paneFont = pane->font();
    paneFont.setPointSizeF(12);
    pane->setFont(paneFont);
    auto* layout = new QHBoxLayout(panel);
    layout->addWidget(inner);

    ASSERT_TRUE(MUiFont(2, false).ScaleForm(&w, {QStringLiteral("RedtTovex")}));
    EXPECT_EQ(w.font().pointSizeF(), 13);
    EXPECT_EQ(big->font().pointSizeF(), 13); // even though it was larger
    EXPECT_TRUE(big->font().bold());
    EXPECT_EQ(panel->font().pointSizeF(), 11); // a container: its own size plus 2
    EXPECT_EQ(inner->font().pointSizeF(), 11);
    EXPECT_EQ(pane->font().pointSizeF(), 12); // left out
    EXPECT_GT(fixed->width(), 115);
    EXPECT_GT(w.width(), 400);
    EXPECT_EQ(QToolTip::font().pointSizeF(), 13);
}

// A base size of 4 with offset -2, and 99 with offset +2, are both refused. ScaleForm returns
// false and the font stays.
TEST(UiFontScaling, SizesOutsideTheRangeAreLeftAlone)
{
    QWidget w;
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(4);
    w.setFont(f);
    EXPECT_FALSE(MUiFont(-2, false).ScaleForm(&w));
    f.setPointSizeF(99);
    w.setFont(f);
    EXPECT_FALSE(MUiFont(2, false).ScaleForm(&w));
    EXPECT_EQ(w.font().pointSizeF(), 99);
}

// Recommend is 0 for a 10.5-point font on a screen 1920 wide, positive on a wider screen and
// negative on a narrower one.
TEST(UiFontScaling, TheRecommendationIsZeroOnAScreen1920Wide)
{
    EXPECT_EQ(MUiFont::Recommend(10.5, 1920), 0);
    EXPECT_GT(MUiFont::Recommend(10.5, 3840), 0);
    EXPECT_LT(MUiFont::Recommend(10.5, 1024), 0);
}
