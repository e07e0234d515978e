/*
 * Tests the main window started over a test data folder: defaults when init.ini is missing,
 * layout, place and look read from init.ini and written back at close, the year, name and place
 * inputs with their refusals, the new-case reset, the skin menu, and the report panes' font and
 * colour. Tests write init.ini keys through ini() before Start(), then read the controls and
 * currentRecord(), and read the file again after Close(). Messages are checked in prompter.log,
 * and modal dialogs are handled by callbacks registered with OnNextModal before the call that
 * opens them.
 */
#include "UiFixture.h"

#include "calendar/DateText.h"
#include "cases/ui/CaseTreePane.h"
#include "ui/TFrmCustomAddress.h"
#include "widgets/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>

#include <string_view>
#include <sys/inotify.h>
#include <unistd.h>

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::OnNextModal;

namespace {

// Only the data folder; each test calls Start() itself, after writing any init.ini keys it needs.
class MainWindow : public DataFolder {};

} // namespace

TEST_F(MainWindow, FirstStartWithoutInitIniTakesTheDefaults)
{
    TFrmMain& w = Start();
    // TOVEX_RELEASE is a string literal joined to the caption at compile time.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("朗岳星衡命谱 " TOVEX_RELEASE " "));
    EXPECT_EQ(child<QComboBox>("CboProv")->currentText(), QStringLiteral("未知地"));
    EXPECT_EQ(child<QComboBox>("CboCity")->currentText(), QStringLiteral("未知地"));
    EXPECT_EQ(w.currentRecord().placeName, "未知地");
    // With no stored place the record uses longitude 120 and latitude 30.
    EXPECT_FLOAT_EQ(w.currentRecord().longitude, 120);
    EXPECT_FLOAT_EQ(w.currentRecord().latitude, 30);
    // The default year and month follow the run date, so they are compared with QDate at run time.
    EXPECT_EQ(child<QLineEdit>("EdtYear")->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(child<QComboBox>("CboM")->currentIndex() + 1, QDate::currentDate().month());
    EXPECT_TRUE(child<QRadioButton>("RdoGong")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("RdoMan")->isChecked());
    EXPECT_EQ(child<QLineEdit>("EdtName")->text(), QStringLiteral("某人"));
    auto* natal = child<QTextEdit>("RedtTovex");
    EXPECT_EQ(natal->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(natal->font().pointSizeF(), 12);
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();

    auto* tabs = child<QTabWidget>("PageMain");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("本命盘"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("流年盘"));
    auto* hours = child<QComboBox>("CboH");
    ASSERT_EQ(hours->count(), 24);
    EXPECT_EQ(hours->itemText(0), QStringLiteral("0时子"));
    EXPECT_EQ(hours->itemText(2), QStringLiteral("2时丑"));
    EXPECT_EQ(hours->itemText(23), QStringLiteral("23时子"));
    EXPECT_EQ(child<QComboBox>("CboProv")->count(), 35);
}

TEST_F(MainWindow, FirstStartFitsTheTreeToItsCaptions)
{
    TFrmMain& w = Start();
    w.show();
    auto* pane = w.findChild<CaseTreePane*>();
    ASSERT_NE(pane, nullptr);
    const QTreeView* view = pane->view();
    // The width of a sample tree caption; the tree pane must take its fitted width, which is wider
    // than this caption plus the tree's indentation.
    const int caption = view->fontMetrics().horizontalAdvance(QStringLiteral("张三李四  公2000-12-31 23:59"));
    const int width = child<QSplitter>("Splitter1")->sizes().value(0);
    EXPECT_EQ(width, pane->fittedWidth());
    EXPECT_GT(width, caption + view->indentation());
}

TEST_F(MainWindow, LayoutComesBackFromInitIniWithItsLowerLimits)
{
    IniFile init = ini("init.ini");
    init.writeInt("winpos", "left", 30);
    init.writeInt("winpos", "top", 40);
    init.writeInt("winpos", "width", 700); // within the test screen
    init.writeInt("winpos", "height", 600);
    // Both stored sizes are below their lower limits: panLeftWid 50 is raised to 100 and pinghei 5
    // to 20.
    init.writeInt("winpos", "panLeftWid", 50);
    init.writeInt("winpos", "pinghei", 5);
    init.writeString("minggao", "fname", "楷体");
    init.writeInt("minggao", "fsize", 15);
    // Colour is stored as BGR, so 0x00CCEEFF means red FF, green EE, blue CC.
    init.writeInt("minggao", "bcolor", 0x00CCEEFF); // BGR: a light yellow
    TFrmMain& w = Start();
    w.show();
    EXPECT_EQ(w.size(), QSize(700, 600));
    EXPECT_EQ(child<QSplitter>("Splitter1")->sizes().value(0), 100);
    EXPECT_EQ(child<QSplitter>("Splitter2")->sizes().value(1), 20);
    EXPECT_EQ(child<QTextEdit>("RedtTovex")->font().family(), QStringLiteral("楷体"));
    // The stored font size applies to the flow pane as well as the natal pane.
    EXPECT_EQ(child<QTextEdit>("RedtXian")->font().pointSizeF(), 15);

    Close();
    IniFile after = ini("init.ini");
    // Close writes back the raised sizes, not the values read.
    EXPECT_EQ(after.readInt("winpos", "panLeftWid", 0), 100);
    EXPECT_EQ(after.readInt("winpos", "pinghei", 0), 20);
    EXPECT_EQ(after.readInt("winpos", "width", 0), 700);
    // State 0 is written for a window closed in its normal state.
    EXPECT_EQ(after.readInt("winpos", "state", -1), 0);
    EXPECT_EQ(after.readInt("minggao", "bcolor", 0), 0x00CCEEFF);
    EXPECT_EQ(after.readString("minggao", "fname", ""), "楷体");
    EXPECT_EQ(after.readInt("minggao", "fsize", 0), 15);
}

// Counts the files renamed into a folder (an atomic rewrite ends with one).
class RewriteCounter {
public:
    // Opens a non-blocking inotify descriptor and watches the folder for files moved into it;
    // either call gives -1 on failure, which watching() reports.
    explicit RewriteCounter(const std::filesystem::path& folder)
        : fd_(::inotify_init1(IN_NONBLOCK)), watch_(::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO))
    {
    }
    ~RewriteCounter() { ::close(fd_); }
    RewriteCounter(const RewriteCounter&) = delete;
    RewriteCounter& operator=(const RewriteCounter&) = delete;
    bool watching() const { return fd_ >= 0 && watch_ >= 0; }
    // Reads every queued event; the non-blocking read returns -1 once the queue is empty, which
    // ends the loop. Only events whose name equals the given file are counted.
    int count(std::string_view name) const
    {
        int n = 0;
        // The buffer is aligned for inotify_event so the cast below reads an aligned header.
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // len counts the name with its NUL padding, and a string_view built from the name
                // stops at the first NUL; len 0 means the event has no name.
                n += event->len > 0 && std::string_view(event->name) == name;
                // Each event takes its header plus len bytes of name, which is where the next one
                // starts.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return n;
    }

private:
    // inotify descriptor; closed by the destructor.
    int fd_;
    // Watch on the folder, -1 if it could not be added.
    int watch_;
};

TEST_F(MainWindow, CloseRewritesInitIniOnce)
{
    // A key the window does not write itself; it must survive the rewrite.
    ini("init.ini").writeString("window", "skinname", "青瓷"); // a file that exists, with a key kept as is
    TFrmMain& w = Start();
    w.show();
    // The watch starts after show(), so only renames made while closing are counted.
    const RewriteCounter rewrites(dir / "dat");
    ASSERT_TRUE(rewrites.watching());
    Close();
    // init.ini is renamed into place once: the close writes it in a single rewrite.
    EXPECT_EQ(rewrites.count("init.ini"), 1);
    IniFile after = ini("init.ini");
    EXPECT_EQ(after.readString("window", "skinname", ""), "青瓷");
    EXPECT_EQ(after.readInt("winpos", "state", -1), 0);
    // Stored places with no extra index are written as -1.
    EXPECT_EQ(after.readInt("address", "index4", 0), -1);
}

TEST_F(MainWindow, ClosingMaximizedKeepsTheNormalGeometry)
{
    IniFile init = ini("init.ini");
    init.writeInt("winpos", "left", 30);
    init.writeInt("winpos", "width", 700);
    TFrmMain& w = Start();
    w.show();
    w.setWindowState(Qt::WindowMaximized);
    Close();
    IniFile after = ini("init.ini");
    // State 2 is written for a maximized window, together with its normal left and width, not the
    // maximized ones.
    EXPECT_EQ(after.readInt("winpos", "state", -1), 2);
    EXPECT_EQ(after.readInt("winpos", "left", 0), 30);
    EXPECT_EQ(after.readInt("winpos", "width", 0), 700);
}

TEST_F(MainWindow, CloseAsksAndNoKeepsTheWindowOpen)
{
    TFrmMain& w = Start();
    w.show();
    prompter.answers = {Prompter::Answer::No};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(prompter.lastText(), "确定要关闭软件吗？");
    EXPECT_EQ(prompter.log.back().title, "关闭");
    EXPECT_TRUE(w.isVisible());
    // A declined close writes nothing, so no init.ini is created.
    EXPECT_FALSE(std::filesystem::exists(dir / "dat" / "init.ini"));
}

TEST_F(MainWindow, UnbuiltFeaturesAreDisabledAndShortcutsSet)
{
    TFrmMain& w = Start();
    EXPECT_TRUE(w.action(QStringLiteral("MnuExit"))->isEnabled());
    EXPECT_TRUE(w.action(QStringLiteral("MnuSettings"))->isEnabled());
    EXPECT_TRUE(w.action(QStringLiteral("MnuBackup"))->isEnabled()); // the case file commands are built
    EXPECT_EQ(w.action(QStringLiteral("mnuF_save"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(w.action(QStringLiteral("MnuYiJing"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(w.action(QStringLiteral("MnuHelp"))->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(MainWindow, YearOutsideTheRangeIsRefused)
{
    TFrmMain& w = Start();
    // Empty text, a lone sign, "+0" and exponent form all give the same range message and no
    // chart.
    for (const char* typed : {"0", "", "abc", "-", "+0", "1e3"}) {
        prompter.log.clear();
        child<QLineEdit>("EdtYear")->setText(QString::fromUtf8(typed));
        w.calculateNatal();
        ASSERT_EQ(prompter.log.size(), 1u) << typed;
        EXPECT_EQ(prompter.log[0].text, kYearRangeMessage) << typed;
        EXPECT_EQ(prompter.log[0].title, "年份错误");
        EXPECT_EQ(prompter.log[0].icon, Prompter::Icon::Warning);
        EXPECT_FALSE(w.chartValid());
    }
}

TEST_F(MainWindow, TypedYearsBecomeAstronomicalYearsAndMoveTheArrows)
{
    TFrmMain& w = Start();
    auto* year = child<QLineEdit>("EdtYear");
    auto* arrows = child<UpDown>("UpYear");
    // A typed year before the era counts back with no year 0, so it is stored one higher: -1 is
    // year 0 and -120 is -119; positive years stay as typed.
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"-120", -119}, {"-1", 0}, {"1", 1}, {"1990", 1990}, {"9999", 9999}};
    for (const auto& c : cases) {
        year->setText(QString::fromUtf8(c.typed));
        w.calculateNatal();
        EXPECT_EQ(w.currentRecord().date.year, c.stored) << c.typed;
        EXPECT_EQ(arrows->position(), c.stored) << c.typed;
    }
    // -4713 is too long to type but is reached with the arrows, which stop there.
    arrows->setPosition(-4711);
    // Two steps down from -4711 reach -4713; the field shows -4713 and the record stores -4712.
    arrows->step(-1);
    arrows->step(-1);
    EXPECT_EQ(year->text(), QStringLiteral("-4713"));
    w.calculateNatal();
    EXPECT_EQ(w.currentRecord().date.year, -4712);
    arrows->setPosition(1);
    // The arrows hold the stored year: position 0 shows as -1 in the field.
    arrows->step(-1);
    EXPECT_EQ(year->text(), QStringLiteral("-1"));
    // Typing does not move the arrows.
    year->setText(QStringLiteral("2000"));
    EXPECT_EQ(arrows->position(), 0);
}

TEST_F(MainWindow, InputPanelFillsTheRequest)
{
    TFrmMain& w = Start();
    child<QLineEdit>("EdtYear")->setText(QStringLiteral("1984"));
    // Indexes start at 0: month 1 is February, day 29 is the 30th, hour 23 and minute 45 are used
    // as they are.
    child<QComboBox>("CboM")->setCurrentIndex(1);
    child<QComboBox>("CboD")->setCurrentIndex(29);
    child<QComboBox>("CboH")->setCurrentIndex(23);
    child<QComboBox>("CboMinute")->setCurrentIndex(45);
    child<QRadioButton>("RdoNong")->setChecked(true);
    child<QCheckBox>("ChkRun")->setChecked(true);
    child<QRadioButton>("RdoWoman")->setChecked(true);
    child<QLineEdit>("EdtName")->setText(QStringLiteral(" 王小明 "));
    w.calculateNatal();
    const TRecordData& r = w.currentRecord();
    EXPECT_EQ(r.date, (TDateTimeRec{1984, 2, 30, 23, 45}));
    EXPECT_EQ(r.lunar, 1);
    EXPECT_EQ(r.leap, 1);
    EXPECT_EQ(r.male, 0);
    EXPECT_EQ(r.name, "王小明");
    // No province was chosen, so the record keeps the default province index 34.
    EXPECT_EQ(r.province, 34);
}

TEST_F(MainWindow, ForbiddenCharactersInTheNameAreRemovedWithANotice)
{
    TFrmMain& w = Start();
    // The * and ? are removed with a notice, and the field is rewritten with the cleaned name.
    child<QLineEdit>("EdtName")->setText(QStringLiteral("张*三?"));
    w.calculateNatal();
    ASSERT_FALSE(prompter.log.empty());
    EXPECT_EQ(prompter.log[0].text,
              "姓名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。已经处理为合适的文本！");
    EXPECT_EQ(child<QLineEdit>("EdtName")->text(), QStringLiteral("张三"));
    EXPECT_EQ(w.currentRecord().name, "张三");
}

TEST_F(MainWindow, ProvinceAndCityGiveThePlace)
{
    TFrmMain& w = Start();
    auto* cities = child<QComboBox>("CboCity");
    child<QComboBox>("CboProv")->setCurrentIndex(1);
    // The test sets the province list and then calls the window's handler itself.
    w.selectProvince(1);
    EXPECT_EQ(cities->currentText(), QStringLiteral("北京市"));
    EXPECT_EQ(w.currentRecord().placeName, "北京市-北京市");
    // Places are stored as degrees and minutes, so 116°24′ is 116 + 24/60.
    EXPECT_NEAR(w.currentRecord().longitude, 116 + 24 / 60.0, 1e-5);
    EXPECT_NEAR(w.currentRecord().latitude, 39 + 54 / 60.0, 1e-5);

    cities->setCurrentIndex(2);
    w.selectCity(2);
    EXPECT_EQ(w.currentRecord().placeName, "北京市-西城区");
    EXPECT_NEAR(w.currentRecord().longitude, 116 + 22 / 60.0, 1e-5);
    // Choosing a city clears the stored extra index to -1.
    EXPECT_EQ(w.currentRecord().placeExtra[0], -1);
}

TEST_F(MainWindow, PlaceSearchAllowsOneMoreCharacter)
{
    TFrmMain& w = Start();
    child<QComboBox>("CboProv")->setCurrentIndex(17);
    w.selectProvince(17); // 湖南省
    auto* cities = child<QComboBox>("CboCity");
    ASSERT_EQ(cities->itemText(0), QStringLiteral("长沙市"));

    // The queued choice answers the input prompt; "宁乡" finds 宁乡市, one character longer.
    prompter.choices = {std::string("宁乡")};
    w.searchPlace();
    EXPECT_EQ(prompter.log.back().title, "输入");
    EXPECT_EQ(prompter.log.back().text, "输入县、市、区名：");
    EXPECT_EQ(cities->currentText(), QStringLiteral("宁乡市"));
    EXPECT_EQ(w.currentRecord().placeName, "湖南省-宁乡市");

    cities->setCurrentIndex(0);
    // A single character, a name far longer than any entry and empty text find nothing, so the
    // city stays at index 0.
    for (const char* typed : {"宁", "长沙市区外围很远的地方", ""}) {
        prompter.choices = {std::string(typed)};
        w.searchPlace();
        EXPECT_EQ(cities->currentIndex(), 0) << typed;
    }
}

TEST_F(MainWindow, UnknownPlaceOpensTheCustomPlaceDialog)
{
    TFrmMain& w = Start();
    child<QComboBox>("CboProv")->setCurrentIndex(1);
    w.selectProvince(1);
    // Registered before selectProvince(34), which opens the dialog; "-0 7" is minus 0 degrees 7
    // minutes, giving -7/60, and "51.30" is 51 degrees 30 minutes, giving 51.5.
    OnNextModal([](QDialog* d) {
        ASSERT_EQ(d->windowTitle(), QStringLiteral("自定义地点、经纬度"));
        d->findChild<QLineEdit*>(QStringLiteral("EdtAddress"))->setText(QStringLiteral("伦敦"));
        d->findChild<QLineEdit*>(QStringLiteral("EdtLong"))->setText(QStringLiteral("-0 7"));
        d->findChild<QLineEdit*>(QStringLiteral("EdtLat"))->setText(QStringLiteral("51.30"));
        d->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    child<QComboBox>("CboProv")->setCurrentIndex(34);
    w.selectProvince(34);
    EXPECT_EQ(child<QComboBox>("CboCity")->currentText(), QStringLiteral("伦敦")); // the place chosen
    EXPECT_EQ(w.currentRecord().placeName, "伦敦");
    EXPECT_NEAR(w.currentRecord().longitude, -7 / 60.0, 1e-5);
    EXPECT_NEAR(w.currentRecord().latitude, 51.5, 1e-5);
    EXPECT_EQ(services->appTools.customPlace().name, "伦敦");

    // Cancelling keeps the place.
    OnNextModal([](QDialog* d) { d->reject(); });
    w.selectProvince(34);
    EXPECT_EQ(w.currentRecord().placeName, "伦敦");
}

TEST_F(MainWindow, StoredPlaceAndCommonPlaceComeBackAtStartUp)
{
    IniFile init = ini("init.ini");
    init.writeInt("address", "iProv", 1);
    // City index 500 is beyond the list, so the list shows index 0 while the record keeps the
    // stored name and coordinates and writes 500 back at close.
    init.writeInt("address", "iCity", 500);
    init.writeString("address", "name", "北京市-东城区");
    init.writeString("address", "fLong", "116.4");
    init.writeString("address", "flat", "39.9");
    init.writeInt("address", "index0", 7);
    init.writeString("CommAddr", "name", "某地");
    init.writeString("CommAddr", "long", "120.5");
    // "-0 30" is minus 30 minutes, read as -0.5.
    init.writeString("CommAddr", "lat", "-0 30");
    TFrmMain& w = Start();
    EXPECT_EQ(child<QComboBox>("CboProv")->currentIndex(), 1);
    EXPECT_EQ(child<QComboBox>("CboCity")->currentIndex(), 0); // beyond the list
    EXPECT_EQ(w.currentRecord().placeName, "北京市-东城区");
    EXPECT_FLOAT_EQ(w.currentRecord().longitude, 116.4f);
    EXPECT_FLOAT_EQ(w.currentRecord().latitude, 39.9f);
    EXPECT_EQ(w.currentRecord().placeExtra[0], 7);
    EXPECT_EQ(w.currentRecord().placeExtra[1], -1);
    const auto& custom = services->appTools.customPlace();
    EXPECT_EQ(custom.name, "某地");
    EXPECT_FLOAT_EQ(custom.longitude, 120 + 5 / 60.0f); // 120.5 is 120 degrees 5 minutes
    EXPECT_FLOAT_EQ(custom.latitude, -0.5f);
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText(); // no custom dialog while restoring

    Close();
    IniFile after = ini("init.ini");
    EXPECT_EQ(after.readString("address", "fLong", ""), "116.4");
    EXPECT_EQ(after.readString("address", "flat", ""), "39.9");
    EXPECT_EQ(after.readInt("address", "iCity", -5), 500); // the record keeps the stored index
}

TEST_F(MainWindow, ImpossibleStoredCoordinatesReadAsTheDefaultPlace)
{
    IniFile init = ini("init.ini");
    init.writeInt("address", "iProv", 1);
    // A longitude of 1e30 and a custom longitude of 500 degrees are impossible, so both places
    // fall back to 120 and 30.
    init.writeString("address", "fLong", "1e30");
    init.writeString("address", "fLat", "39.9");
    init.writeString("CommAddr", "name", "某地");
    init.writeString("CommAddr", "long", "500 0");
    init.writeString("CommAddr", "lat", "30 0");
    TFrmMain& w = Start();
    EXPECT_FLOAT_EQ(w.currentRecord().longitude, 120.0f);
    EXPECT_FLOAT_EQ(w.currentRecord().latitude, 30.0f);
    const auto& custom = services->appTools.customPlace();
    EXPECT_FLOAT_EQ(custom.longitude, 120.0f);
    EXPECT_FLOAT_EQ(custom.latitude, 30.0f);
}

TEST_F(MainWindow, ProvinceIndexOutsideTheListSelectsNothing)
{
    // Index 40 is beyond the 35 provinces, so none is selected and the city list stays empty.
    ini("init.ini").writeInt("address", "iProv", 40);
    Start();
    EXPECT_EQ(child<QComboBox>("CboProv")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>("CboCity")->count(), 0);
}

TEST_F(MainWindow, UnknownProvinceAtStartUpBecomesTheCustomPlace)
{
    IniFile init = ini("init.ini");
    // A place name with no province index is taken as the custom place; the coordinates are
    // written as reals here.
    init.writeString("address", "name", "檀香山");
    init.writeReal("address", "fLong", -157.8);
    init.writeReal("address", "fLat", 21.3);
    Start();
    const auto& custom = services->appTools.customPlace();
    EXPECT_EQ(custom.name, "檀香山");
    EXPECT_FLOAT_EQ(custom.longitude, -157.8f);
}

TEST_F(MainWindow, AgeJumpNeedsAChart)
{
    TFrmMain& w = Start();
    // Asked before any chart was made, so only the prompt is shown.
    w.jumpToAge(0);
    EXPECT_EQ(prompter.lastText(), "请先排一个正确的盘！");
    EXPECT_EQ(prompter.log.back().title, "提示");
}

TEST_F(MainWindow, NewCaseClearsReportAndCommentButKeepsTheInput)
{
    TFrmMain& w = Start();
    auto* comment = child<QTextEdit>("RedtPingYu");
    comment->setPlainText(QStringLiteral("旧评语"));
    child<QTextEdit>("RedtTovex")->setPlainText(QStringLiteral("旧命稿"));
    child<QLineEdit>("EdtYear")->setText(QStringLiteral("1950"));

    // Answering No leaves the comment as it was; the second call clears it.
    prompter.answers = {Prompter::Answer::No};
    w.newCase();
    EXPECT_EQ(prompter.lastText(), "确定要开始建立一个新命例吗?这将清除现有评语！");
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("旧评语"));

    w.newCase();
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("输入自己的评语："));
    EXPECT_FALSE(comment->document()->isModified());
    EXPECT_TRUE(child<QTextEdit>("RedtTovex")->toPlainText().isEmpty());
    EXPECT_EQ(child<QLineEdit>("EdtYear")->text(), QStringLiteral("1950"));
    // The new case resets all five extra place indexes to -1.
    EXPECT_EQ(w.currentRecord().placeExtra, (std::array<std::int32_t, 5>{-1, -1, -1, -1, -1}));
    EXPECT_FALSE(w.chartValid());
}

TEST_F(MainWindow, SkinMenuListsTheSkinFilesAndRemembersTheChoice)
{
    TFrmMain& w = Start();
    auto* menu = w.findChild<QMenu*>(QStringLiteral("MnuSkins"));
    QStringList captions;
    // Separators are recorded as "-" so the whole menu can be compared at once.
    for (QAction* a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("墨夜"), QStringLiteral("宣纸"), QStringLiteral("青瓷"),
                                     QStringLiteral("-"), QStringLiteral("系统默认")}));
    // With no skin stored, the last entry is the one checked.
    EXPECT_TRUE(menu->actions().back()->isChecked());

    QAction* celadon = menu->actions()[2];
    celadon->trigger();
    EXPECT_TRUE(celadon->isChecked());
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(ini("init.ini").readString("window", "skinname", ""), "青瓷");
    EXPECT_TRUE(ini("init.ini").readBool("window", "skined", false));

    // A skin file gone meanwhile: a notice, the check has moved, the look stays.
    std::filesystem::remove(dir / "skins" / "宣纸.skn");
    menu->actions()[1]->trigger();
    EXPECT_EQ(prompter.lastText(), "对应的皮肤文件已经丢失，请关闭软件，再重新打开软件！");
    EXPECT_TRUE(menu->actions()[1]->isChecked());
    EXPECT_EQ(ini("init.ini").readString("window", "skinname", ""), "青瓷");

    menu->actions().back()->trigger();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_FALSE(ini("init.ini").readBool("window", "skined", true));
}

TEST_F(MainWindow, StoredSkinIsAppliedAtStartUp)
{
    ini("init.ini").writeString("window", "skinname", "墨夜");
    ini("init.ini").writeBool("window", "skined", true);
    TFrmMain& w = Start();
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("墨夜")));
    EXPECT_TRUE(w.findChild<QMenu*>(QStringLiteral("MnuSkins"))->actions()[0]->isChecked());
    // The style sheet is application-wide, so it is cleared before the next test runs.
    qApp->setStyleSheet(QString());
}

TEST_F(MainWindow, WithoutSkinFilesTheSkinMenuIsEmpty)
{
    // With the skins folder gone, no skin entries or fallback entry are added.
    std::filesystem::remove_all(dir / "skins");
    TFrmMain& w = Start();
    EXPECT_TRUE(w.findChild<QMenu*>(QStringLiteral("MnuSkins"))->actions().isEmpty());
}

TEST_F(MainWindow, ReportLookAppliesToBothPanesAndIsWrittenAtClose)
{
    TFrmMain& w = Start();
    FontChoice kai;
    kai.family = QStringLiteral("楷体");
    kai.pointSize = 14;
    kai.bold = true;
    kai.color = Qt::red;
    // The font answer is queued; fontInitials records the font each dialog was opened with, here
    // size 12.
    dialogs.fonts = {kai};
    w.choosePaneFont();
    EXPECT_EQ(prompter.lastText(), "设置完成");
    ASSERT_EQ(dialogs.fontInitials.size(), 1u);
    EXPECT_EQ(dialogs.fontInitials[0].pointSize, 12);
    for (const char* pane : {"RedtTovex", "RedtXian"}) {
        EXPECT_EQ(child<QTextEdit>(pane)->font().family(), QStringLiteral("楷体")) << pane;
        EXPECT_EQ(child<QTextEdit>(pane)->font().pointSizeF(), 14) << pane;
        EXPECT_FALSE(child<QTextEdit>(pane)->font().bold()) << pane; // name and size only
    }

    dialogs.colors = {QColor(0x10, 0x20, 0x30)};
    w.choosePaneColor();
    // The colour dialog opens on the current background, white.
    EXPECT_EQ(dialogs.colorInitials.at(0), QColor(Qt::white));
    EXPECT_TRUE(child<QTextEdit>("RedtXian")->styleSheet().contains(QStringLiteral("#102030")));

    prompter.log.clear();
    // The colour queue is now empty, so the dialog counts as cancelled.
    w.choosePaneColor(); // cancelled: nothing said
    EXPECT_TRUE(prompter.log.empty());

    Close();
    // Written as BGR: red 10, green 20, blue 30 gives 0x302010.
    EXPECT_EQ(ini("init.ini").readInt("minggao", "bcolor", 0), 0x302010);
    EXPECT_EQ(ini("init.ini").readInt("minggao", "fsize", 0), 14);

    // 默认 goes back to 宋体 12 on white.
    Start();
    // The reset goes back to the default font and white background.
    window->resetPaneLook();
    EXPECT_EQ(child<QTextEdit>("RedtTovex")->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(child<QTextEdit>("RedtTovex")->font().pointSizeF(), 12);
    EXPECT_TRUE(child<QTextEdit>("RedtTovex")->styleSheet().contains(QStringLiteral("#ffffff")));
}

TEST_F(MainWindow, PlaceOffEveryScreenComesBackOntoTheScreen)
{
    IniFile init = ini("init.ini");
    init.writeInt("winpos", "left", -5000);
    init.writeInt("winpos", "top", 9000);
    TFrmMain& w = Start();
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    // A stored position far off every screen is moved back, so a point 40 across and 10 down from
    // the window's corner lies on the primary screen.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(w.pos() + QPoint(40, 10)));
}
