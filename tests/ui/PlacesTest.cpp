/*
 * Tests the place dialogs and the main window's city list. TFrmDiLi edits the coordinates of a
 * city in a province/city ini file. TFrmCustomAddress edits the custom place held by MAppTools and
 * a common place stored in init.ini. Each fixture builds on DataFolder, which supplies dir,
 * prompter and, for the main window, Start, child, window and services. A test finds line edits by
 * object name, fills them, then calls the dialog's action methods directly. It checks the outcome
 * through prompter.log, prompter.lastText() and by reading the ini files again.
 */
#include "UiFixture.h"

#include "ui/TFrmCustomAddress.h"
#include "ui/TFrmDiLi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace tovex;
using tovex::test::DataFolder;

namespace {

// Before each test, writes three cities under the section 北京市. Two have values of the form
// degrees:minutes*degrees:minutes and one has an empty value, so the editor's handling of a city
// with no coordinates can be seen.
class CoordinateEditor : public DataFolder {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        IniFile dili(diliPath());
        dili.writeString("北京市", "北京市", "116:24*39:54");
        dili.writeString("北京市", "无值区", "");
        dili.writeString("北京市", "延庆区", "115:58*40:27");
    }
    // The ini file lives under the data folder's dat directory, so each test gets a fresh copy.
    std::filesystem::path diliPath() const { return dir / "dat" / "test-dili.ini"; }

    // findChild looks only at the dialog's descendants, by exact object name.
    QLineEdit* edit(TFrmDiLi& d, const char* name) { return d.findChild<QLineEdit*>(QString::fromUtf8(name)); }
    // Returns the four fields in the order LedtJingDu, LedtJingFen, LedtWeiDu, LedtWeiFen. This is
    // the order of the numbers in a stored value, so 116:24*39:54 reads as {116, 24, 39, 54}.
    QStringList shown(TFrmDiLi& d)
    {
        return {edit(d, "LedtJingDu")->text(), edit(d, "LedtJingFen")->text(), edit(d, "LedtWeiDu")->text(),
                edit(d, "LedtWeiFen")->text()};
    }
    // Expects exactly four entries, in the same order as shown(); fewer would index past the list.
    void type(TFrmDiLi& d, const QStringList& four)
    {
        edit(d, "LedtJingDu")->setText(four[0]);
        edit(d, "LedtJingFen")->setText(four[1]);
        edit(d, "LedtWeiDu")->setText(four[2]);
        edit(d, "LedtWeiFen")->setText(four[3]);
    }
};

// The dialog reads and writes tools.customPlace() and the common place in init. Both are held by
// the fixture, so a test can inspect them after the dialog acts.
class CustomPlaceDialog : public DataFolder {
protected:
    MAppSpace::MAppTools tools;
    // Starts on an empty path and is replaced in SetUp, once DataFolder::SetUp has made dir.
    IniFile init{std::filesystem::path()};

    void SetUp() override
    {
        DataFolder::SetUp();
        init = IniFile(dir / "dat" / "init.ini");
    }
    void type(TFrmCustomAddress& d, const char* name, const char* lon, const char* lat)
    {
        d.findChild<QLineEdit*>(QStringLiteral("EdtAddress"))->setText(QString::fromUtf8(name));
        d.findChild<QLineEdit*>(QStringLiteral("EdtLong"))->setText(QString::fromUtf8(lon));
        d.findChild<QLineEdit*>(QStringLiteral("EdtLat"))->setText(QString::fromUtf8(lat));
    }
};

} // namespace

// Index 0 of the 34 provinces has no section in the test file, so its city list is empty. Province
// 1 is 北京市, whose first city shows its stored value.
TEST_F(CoordinateEditor, ShowsTheCitiesOfTheFirstProvinceAndTheirValues)
{
    TFrmDiLi d(prompter, diliPath(), nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("经纬度修改"));
    auto* provinces = d.findChild<QComboBox*>(QStringLiteral("CboSheng"));
    ASSERT_EQ(provinces->count(), 34);
    EXPECT_EQ(provinces->itemText(33), QStringLiteral("澳门"));
    EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("CboShi"))->count(), 0); // 福建省 has no section here

    provinces->setCurrentIndex(1);
    d.selectProvince(1);
    EXPECT_EQ(shown(d), (QStringList{"116", "24", "39", "54"}));
    // City index 1 is 无值区, whose empty value is shown as 120 0 30 0 rather than as blank fields.
    d.selectCity(1);
    EXPECT_EQ(shown(d), (QStringList{"120", "0", "30", "0"})); // no value
}

TEST_F(CoordinateEditor, EditWritesTheValueAfterTheQuestion)
{
    TFrmDiLi d(prompter, diliPath(), nullptr);
    d.findChild<QComboBox*>(QStringLiteral("CboSheng"))->setCurrentIndex(1);
    d.selectProvince(1);
    type(d, {"116", "23", "39", "54"});
    // Only one answer is scripted. The first edit() is refused and leaves the file as it was; the
    // second edit() goes ahead and writes 116:23*39:54, then reports 完成.
    prompter.answers = {Prompter::Answer::No};
    d.edit();
    EXPECT_EQ(prompter.log.back().text, "确定要修改：北京市北京市 的经纬度数据吗？");
    EXPECT_EQ(prompter.log.back().title, "注意了");
    EXPECT_EQ(IniFile(diliPath()).readString("北京市", "北京市", ""), "116:24*39:54");

    d.edit();
    EXPECT_EQ(prompter.lastText(), "完成");
    EXPECT_EQ(IniFile(diliPath()).readString("北京市", "北京市", ""), "116:23*39:54");
}

// Each case is refused with a message titled 输入错误 and nothing is written. Longitude degrees of 180
// and minutes of 60 fail, as do an empty field and a non-number. The last step shows that
// -179:0*89:59, just inside the bounds, is stored as typed.
TEST_F(CoordinateEditor, OutOfRangeNumbersAreRefused)
{
    TFrmDiLi d(prompter, diliPath(), nullptr);
    d.findChild<QComboBox*>(QStringLiteral("CboSheng"))->setCurrentIndex(1);
    d.selectProvince(1);
    const struct {
        QStringList typed;
        const char* message;
    } cases[] = {
        {{"180", "0", "30", "0"}, "经度在-180到180之间，分数在0-60之间"},
        {{"120", "60", "30", "0"}, "经度在-180到180之间，分数在0-60之间"},
        {{"", "0", "30", "0"}, "经度在-180到180之间，分数在0-60之间"},
        {{"120", "0", "90", "0"}, "纬度在-90到90之间，分数在0-60之间"},
        {{"120", "0", "30", "x"}, "纬度在-90到90之间，分数在0-60之间"},
    };
    for (const auto& c : cases) {
        type(d, c.typed);
        d.edit();
        EXPECT_EQ(prompter.lastText(), c.message) << c.typed.join(' ').toStdString();
        EXPECT_EQ(prompter.log.back().title, "输入错误");
    }
    EXPECT_EQ(IniFile(diliPath()).readString("北京市", "北京市", ""), "116:24*39:54");

    type(d, {"-179", "0", "89", "59"});
    d.edit();
    EXPECT_EQ(IniFile(diliPath()).readString("北京市", "北京市", ""), "-179:0*89:59");
}

// The stored float is shown as degrees and minutes. 120.9999 shows as 120 0, not 120 59 or 121 0.
// -33.5 shows as -33 30, with the sign kept on the degrees.
TEST_F(CustomPlaceDialog, ShowsTheCustomPlaceAsDegreesAndMinutes)
{
    tools.customPlace() = {"某城", 120.9999f, -33.5f};
    TFrmCustomAddress d(prompter, tools, init, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("自定义地点、经纬度"));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("EdtAddress"))->text(), QStringLiteral("某城"));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("EdtLong"))->text(), QStringLiteral("120 0"));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("EdtLat"))->text(), QStringLiteral("-33 30"));
}

// confirm() reports one message per attempt and does not accept while any field is wrong. A name
// of spaces only counts as missing, and longitude 180, longitude -180 0 and latitude 90 are all
// refused.
TEST_F(CustomPlaceDialog, ValidationNamesTheFirstProblem)
{
    TFrmCustomAddress d(prompter, tools, init, nullptr);
    const struct {
        const char *name, *lon, *lat, *message;
    } cases[] = {
        {"  ", "116 30", "39 54", "请输入地名！"},
        {"甲地", "180", "39", "经度数据在-180到180之间！"},
        {"甲地", "-180 0", "39", "经度数据在-180到180之间！"},
        {"甲地", "116", "90", "纬度数据在-90到90之间！"},
    };
    for (const auto& c : cases) {
        type(d, c.name, c.lon, c.lat);
        d.confirm();
        EXPECT_EQ(prompter.lastText(), c.message) << c.name << c.lon << c.lat;
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
    // The failed attempts left the custom place at its starting name 未知地.
    EXPECT_EQ(tools.customPlace().name, "未知地");

    // The name is trimmed, and a comma works as the separator. The sign of -39 54 applies to the
    // minutes too: -(39 + 54/60) = -39.9, while 116,30 gives 116.5.
    type(d, " 乙地 ", "116,30", "-39 54");
    d.confirm();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(tools.customPlace().name, "乙地");
    EXPECT_FLOAT_EQ(tools.customPlace().longitude, 116.5f);
    EXPECT_FLOAT_EQ(tools.customPlace().latitude, -39.9f);
}

// loadCommon() with nothing stored only reports 没有常用地数据！. saveCommon() stores the trimmed name and
// the longitude text as typed (116.30, not parsed). It leaves the dialog open and the custom place
// unchanged. Clicking BtoCommonly fills the stored fields back into emptied edits.
TEST_F(CustomPlaceDialog, CommonPlaceIsSavedAndFilledBackIn)
{
    TFrmCustomAddress d(prompter, tools, init, nullptr);
    d.loadCommon();
    EXPECT_EQ(prompter.lastText(), "没有常用地数据！");

    type(d, " 丙地 ", " 116.30 ", "39 54");
    d.saveCommon();
    EXPECT_EQ(prompter.lastText(), "已保存！");
    EXPECT_EQ(init.readString("CommAddr", "name", ""), "丙地");
    EXPECT_EQ(init.readString("CommAddr", "long", ""), "116.30");
    EXPECT_NE(d.result(), QDialog::Accepted); // stays open
    EXPECT_EQ(tools.customPlace().name, "未知地");

    type(d, "", "", "");
    d.findChild<QToolButton*>(QStringLiteral("BtoCommonly"))->click();
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("EdtAddress"))->text(), QStringLiteral("丙地"));
    EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("EdtLat"))->text(), QStringLiteral("39 54"));
}

namespace {

class InputPanelPlaces : public DataFolder {};

} // namespace

// The city list shows a name of five characters whole, at the window font and
// enlarged by three points.
TEST_F(InputPanelPlaces, TheCityListShowsLongNamesWhole)
{
    // Runs once at the plain size and once with iFontSizeVar at 3, which is written to set.ini
    // before Start reads it.
    for (int offset : {0, 3}) {
        SCOPED_TRACE(offset);
        ini("set.ini").writeInt("set", "iFontSizeVar", offset);
        TFrmMain& w = Start();
        w.show();
        auto* provinces = child<QComboBox>("CboProv");
        const int xinjiang = provinces->findText(QStringLiteral("新疆"));
        provinces->setCurrentIndex(xinjiang);
        w.selectProvince(xinjiang);
        auto* cities = child<QComboBox>("CboCity");
        cities->setCurrentIndex(cities->findText(QStringLiteral("乌鲁木齐市")));
        // Lets queued events run, so the combo's shown text and geometry are settled before the
        // measurement.
        QCoreApplication::processEvents();
        // Asks the style for the text field of a non-editable combo in this widget's state. That
        // rectangle, not the whole widget width, is where the city name is drawn.
        QStyleOptionComboBox option;
        option.initFrom(cities);
        option.editable = false;
        const QRect field =
            cities->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, cities);
        EXPECT_GE(field.width(), cities->fontMetrics().horizontalAdvance(QStringLiteral("乌鲁木齐市")))
            << cities->width();
        // Both are dropped so that the next Start builds a fresh window, which reads the new
        // iFontSizeVar.
        window.reset();
        services.reset();
    }
}
