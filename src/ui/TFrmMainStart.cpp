// Start-up and shut-down of the main window: dat/init.ini, skins, the look
// of the report panes and the dialogs of the options menu.
#include "ui/TFrmMain.h"

#include "calendar/DateText.h"
#include "calendar/LocalMoment.h"
#include "cases/ui/CaseCommands.h"
#include "cases/ui/CaseTreePane.h"
#include "cases/ui/StoreBusy.h"
#include "input/Coordinates.h"
#include "input/Provinces.h"
#include "platform/AppDir.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "ui/AppServices.h"
#include "ui/ReportFont.h"
#include "ui/Skins.h"
#include "ui/TFrmDiLi.h"
#include "ui/TFrmHelp.h"
#include "ui/TFrmSet.h"
#include "widgets/MomentControls.h"
#include "widgets/ScreenFit.h"
#include "widgets/UpDown.h"
#include "widgets/WidgetScript.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTextEdit>

#include <charconv>
#include <cstdlib>

namespace tovex {

namespace {

// Data tags for the skin menu items: kSkinItem marks a skin file, and kDefaultLookItem marks the
// system default entry. chooseSkin branches on this tag.
constexpr int kSkinItem = 0;
constexpr int kDefaultLookItem = 1;
// Used when a stored or chosen size is not positive, and by resetPaneLook.
constexpr double kDefaultPanePt = 12;
// The width and height the report tabs keep at least when the stored tree
// width or comment height would take more.
constexpr int kMinReportSize = 150;

QString skinsDir()
{
    return QString::fromStdString(AppDir::path("skins").string());
}

// The value of a single-precision coordinate as its shortest decimal text
// reads, so that 39.9 is written "39.9" and not with float noise.
double shortestDecimal(float value)
{
    // to_chars with a float writes the shortest text that reads back as the same float. strtod
    // then turns that text into a double, so 39.9f becomes 39.9 rather than 39.900001525878906.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

QColor colorOfBgr(int bgr)
{
    // Colours are stored in the ini as BGR integers; 0xFFFFFF is white in either order.
    const Color c = Color::fromBgr(static_cast<std::uint32_t>(bgr));
    return QColor(c.r, c.g, c.b);
}

int bgrOf(const QColor& color)
{
    // The inverse of colorOfBgr, used when writing bcolor.
    return static_cast<int>(Color{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                                  static_cast<std::uint8_t>(color.blue())}
                                .toBgr());
}

// The pane's font and (when valid) background colour as a style sheet of
// the pane itself: a skin's style sheet neither paints over the colour nor
// resets the font to the window font.
void stylePane(QTextEdit* pane, const QFont& font, const QColor& background)
{
    // Font and background go into one rule. An invalid colour leaves the background out, so the
    // pane keeps whatever background it otherwise gets.
    QString rules = QStringLiteral("font-family: \"%1\"; font-size: %2pt;").arg(font.family()).arg(font.pointSizeF());
    if (background.isValid())
        rules += QStringLiteral(" background-color: %1;").arg(background.name(QColor::HexRgb));
    // The selector names the pane by its object name, for example "QTextEdit#RedtTovex { ... }".
    pane->setStyleSheet(QStringLiteral("QTextEdit#%1 { %2 }").arg(pane->objectName(), rules));
}

} // namespace

void TFrmMain::showEvent(QShowEvent* event)
{
    // Start-up runs before the base class handles the show event.
    startUp();
    QMainWindow::showEvent(event);
}

void TFrmMain::startUp()
{
    // showEvent fires on every show, so started_ limits start-up to the first one.
    if (started_)
        return;
    started_ = true;
    // InitIni must exist before applyInitIni, which reads it throughout.
    InitIni = std::make_unique<IniFile>(AppDir::path("dat/init.ini"));
    applyInitIni();
    // The engine and the flow grid write their reports into natalReport_ and flowReport_.
    services_.engine.SetReportEdit(&natalReport_);
    services_.flowGrid.SetReportEdit(&flowReport_);
    openCaseStore();
    cases_->showStartupList();
    // PendingState was read by restoreLayout; applyPendingState applies it again later and then
    // resets it to 0.
    applyStateCode(PendingState);
}

void TFrmMain::applyStateCode(int state)
{
    // Code 1 minimizes and code 2 maximizes; any other code leaves the state alone. writeInitIni
    // stores the same codes.
    if (state == 1)
        setWindowState(Qt::WindowMinimized);
    else if (state == 2)
        setWindowState(Qt::WindowMaximized);
}

void TFrmMain::applyInitIni()
{
    // The report panes are left out of UI font scaling, because applyPaneFont, called from
    // restoreLayout, gives them their own font.
    buildSkinMenu();
    setInputMoment(LocalMoment());
    restorePlace();
    services_.uiFont.ScaleForm(this, {QStringLiteral("RedtTovex"), QStringLiteral("RedtXian")});
    restoreLayout();
    ShowStyle = InitIni->readInt("tree", "showStyle", 0);
    SortOrder = InitIni->readInt("tree", "sort", 0);
    cases_->setDisplay(ShowStyle, SortOrder);
}

void TFrmMain::buildSkinMenu()
{
    const QString dir = skinsDir();
    const QStringList names = SkinNames(dir);
    // Each skin name gets a checkable item in the exclusive group, with its text kept as the
    // skin's file name.
    for (const QString& name : names) {
        QAction* item = skinMenu_->addAction(name);
        WidgetScript::keepItsText(item); // the skin's file name
        item->setCheckable(true);
        item->setData(kSkinItem);
        skinGroup_->addAction(item);
    }
    // The default-look entry is added only when at least one skin exists.
    if (!names.isEmpty()) {
        skinMenu_->addSeparator();
        QAction* item = skinMenu_->addAction(QStringLiteral("系统默认"));
        item->setObjectName(QStringLiteral("MnuSkinDefault"));
        item->setCheckable(true);
        item->setData(kDefaultLookItem);
        skinGroup_->addAction(item);
    }

    const QList<QAction*> items = skinGroup_->actions();
    // With at least one skin, the last item is the default look, which becomes the fallback; with
    // no skins there is none.
    skinItem_ = items.size() >= 2 ? items.back() : nullptr;
    // When a skin was in use, the item whose text matches the stored name is checked. If no item
    // matches, chosen stays null.
    if (InitIni->readBool("window", "skined", false)) {
        const QString name = QString::fromStdString(InitIni->readString("window", "skinname", "Mx1"));
        QAction* chosen = nullptr;
        for (QAction* item : items) {
            item->setChecked(item->text() == name);
            if (item->isChecked())
                chosen = item;
        }
        const QString file = SkinFile(dir, name);
        // Only a successfully applied skin becomes skinItem_; a file that is not a style sheet is
        // refused with a message.
        switch (ApplySkin(file)) {
        case SkinLoad::Applied: skinItem_ = chosen; break;
        case SkinLoad::Unreadable: break;
        case SkinLoad::NotAStyleSheet:
            refuseSkin(file, chosen);
            break;
        }
    } else {
        // With no skin stored, the default look is checked.
        ClearSkin();
        if (skinItem_)
            skinItem_->setChecked(true);
    }
}

void TFrmMain::refuseSkin(const QString& file, QAction* item)
{
    prompter_.message(QStringLiteral("皮肤文件“%1”不是本软件的界面风格文件，界面风格没有改变。")
                          .arg(QFileInfo(file).fileName())
                          .toStdString(),
                      "界面风格", Prompter::Icon::Warning);
    // The menu marks the look in use, not the one refused.
    if (skinItem_)
        skinItem_->setChecked(true);
    else if (item)
        item->setChecked(false);
}

void TFrmMain::chooseSkin(QAction* item)
{
    bool ok = true;
    // The default look clears the skin and records skined as false.
    if (item->data().toInt() == kDefaultLookItem) {
        ClearSkin();
        update();
        ok = InitIni->writeBool("window", "skined", false);
    } else {
        const QString file = SkinFile(skinsDir(), item->text());
        // A missing file counts as unreadable. The warning is shown, and neither skinItem_ nor the
        // ini changes.
        switch (QFile::exists(file) ? ApplySkin(file) : SkinLoad::Unreadable) {
        case SkinLoad::Applied: break;
        case SkinLoad::Unreadable:
            prompter_.message("对应的皮肤文件已经丢失，请关闭软件，再重新打开软件！", "提示", Prompter::Icon::Warning);
            return;
        case SkinLoad::NotAStyleSheet:
            refuseSkin(file, item);
            return;
        }
        // The name is written before the flag, and the flag is skipped if writing the name fails.
        ok = InitIni->writeString("window", "skinname", item->text().toStdString()) &&
             InitIni->writeBool("window", "skined", true);
    }
    // The applied look is recorded even when the ini write fails; the failure is only reported.
    skinItem_ = item;
    if (!ok)
        prompter_.message(InitIni->lastError(), "错误", Prompter::Icon::Error);
}

void TFrmMain::setInputMoment(const TDateTimeRec& moment)
{
    MomentControls{EdtYear, UpYear, CboM, CboD, CboH, CboMinute}.show(moment);
}

void TFrmMain::restorePlace()
{
    // Default coordinates are set for the case where no province list fills these vectors.
    CityLong = {120};
    CityLat = {30};
    // A missing province key defaults to the custom province.
    const int province = InitIni->readInt("address", "iProv", kCustomProvince);
    const int city = InitIni->readInt("address", "iCity", 0);
    CurRecord.province = static_cast<std::int16_t>(province);
    CurRecord.city = static_cast<std::int16_t>(city);
    // LoadingPlaces keeps the custom-place dialog closed during start-up.
    LoadingPlaces = true;
    if (province >= 0 && province < CboProv->count()) {
        CboProv->setCurrentIndex(province);
        selectProvince(province);
        // Unlike showCaseInputs, selectCity is not called; the stored coordinates below set the
        // place.
        CboCity->setCurrentIndex(city >= 0 && city < CboCity->count() ? city : 0);
    } else {
        CboProv->setCurrentIndex(-1);
        CboCity->clear();
    }
    LoadingPlaces = false;

    CurRecord.placeName = InitIni->readString("address", "name", "未知地");
    // Missing coordinates default to 120, 30; both values then pass through ValidPlaceOrDefault.
    const GeoPoint stored =
        ValidPlaceOrDefault(InitIni->readReal("address", "fLong", 120.0), InitIni->readReal("address", "fLat", 30.0));
    CurRecord.longitude = static_cast<float>(stored.lonDeg);
    CurRecord.latitude = static_cast<float>(stored.latDeg);
    // Five extra place indices are read, each defaulting to -1.
    for (int i = 0; i < 5; ++i)
        CurRecord.placeExtra[i] = InitIni->readInt("address", "index" + std::to_string(i), -1);
    // When the custom province is selected, its single entry shows the stored place name.
    showCustomPlaceName();

    MAppSpace::CustomPlace& custom = services_.appTools.customPlace();
    // The CommAddr section stores degrees as text such as "120 0", which DegreesFromText parses.
    // Without that section, the custom place copies the stored place only when the custom province
    // is selected; otherwise it is left unchanged.
    if (InitIni->sectionExists("CommAddr")) {
        custom.name = InitIni->readString("CommAddr", "name", "未知地");
        const GeoPoint place = ValidPlaceOrDefault(DegreesFromText(InitIni->readString("CommAddr", "long", "120 0")),
                                                   DegreesFromText(InitIni->readString("CommAddr", "lat", "30 0")));
        custom.longitude = static_cast<float>(place.lonDeg);
        custom.latitude = static_cast<float>(place.latDeg);
    } else if (province == kCustomProvince) {
        custom = {CurRecord.placeName, CurRecord.longitude, CurRecord.latitude};
    }
}

namespace {

// No screen is larger than this many pixels: stored places and sizes beyond
// it (a damaged or hand-edited file) are cut to it before any geometry is
// computed with them, so that none overflows.
constexpr int kLargestScreenPixels = 1 << 16;

int storedPlace(int value)
{
    // Positions are clamped to the range -65536 to 65536.
    return std::clamp(value, -kLargestScreenPixels, kLargestScreenPixels);
}

int storedLength(int value)
{
    // Lengths are clamped to the range 1 to 65536, so a zero or negative size is never used.
    return std::clamp(value, 1, kLargestScreenPixels);
}

} // namespace

void TFrmMain::restoreLayout()
{
    QPoint at(storedPlace(InitIni->readInt("winpos", "left", 10)), storedPlace(InitIni->readInt("winpos", "top", 10)));
    // A place on a screen that is no longer there (another monitor, a smaller
    // resolution) would leave the window out of reach.
    const QScreen* screen = QGuiApplication::screenAt(at + QPoint(40, 10));
    if (!screen && QGuiApplication::primaryScreen()) {
        screen = QGuiApplication::primaryScreen();
        at = screen->availableGeometry().topLeft() + QPoint(10, 10);
    }
    // A first start has no layout yet: a size in which the report can be read.
    const QSize first = firstStartSize();
    QRect frame(at, QSize(storedLength(InitIni->readInt("winpos", "width", first.width())),
                          storedLength(InitIni->readInt("winpos", "height", first.height()))));
    if (screen)
        frame = FittedInto(frame, screen->availableGeometry());
    move(frame.topLeft());
    resize(frame.size());
    const int width = frame.width();
    const int height = frame.height();
    // The state is only stored here; startUp applies it after the rest of start-up.
    PendingState = InitIni->readInt("winpos", "state", 0);
    // The tree and the comment pane leave room for the reports beside and
    // above them, in what the menu bar, the input panel and the margins leave
    // of the window.
    const QLayout* body = centralWidget()->layout();
    const QMargins margins = body->contentsMargins();
    // The width left for the tree and the reports is the window width minus the input panel,
    // margins, layout spacing and the splitter handle.
    const int splitWidth = width - kInputPanelWidth - margins.left() - margins.right() - std::max(0, body->spacing()) -
                           mainSplitter_->handleWidth();
    const int splitHeight =
        height - menuBar()->sizeHint().height() - margins.top() - margins.bottom() - centreSplitter_->handleWidth();
    // At first start the tree is as wide as its captions, so that their dates
    // show; afterwards the width the user left it at, with at least half the
    // window kept for the reports.
    const int savedWidth = InitIni->readInt("winpos", "panLeftWid", -1);
    // At first start the reports need only kMinReportSize; afterwards they need half the window.
    const int reportWidth = savedWidth < 0 ? kMinReportSize : std::max(kMinReportSize, width / 2);
    // For example, with width 1000, splitWidth 700 and a saved width of 900, reportWidth is 500
    // and the tree gets clamp(900, 100, 200) = 200.
    const int treeWidth = std::clamp(savedWidth < 0 ? treePane_->fittedWidth() : savedWidth, 100,
                                     std::max(100, splitWidth - reportWidth));
    // The second pane gets the rest of the window; the splitter adjusts the two sizes to fit its
    // space.
    mainSplitter_->setSizes({treeWidth, std::max(1, width - treeWidth)});

    const QString family = QString::fromStdString(InitIni->readString("minggao", "fname", "宋体"));
    // A stored size of 0 or less falls back to kDefaultPanePt in applyPaneFont.
    applyPaneFont(family, InitIni->readInt("minggao", "fsize", 12));
    // The default background is white.
    paneBackground_ = colorOfBgr(InitIni->readInt("minggao", "bcolor", 0xFFFFFF));
    stylePanes();
    // For example, with splitHeight 400 and a stored 300, the comment pane gets clamp(300, 20,
    // 250) = 250.
    const int commentHeight =
        std::clamp(InitIni->readInt("winpos", "pinghei", 80), 20, std::max(20, splitHeight - kMinReportSize));
    centreSplitter_->setSizes({std::max(1, height - commentHeight), commentHeight});
}

QSize TFrmMain::firstStartSize() const
{
    // When the winpos section exists, these values are only defaults for a missing width or height
    // key.
    if (InitIni->sectionExists("winpos"))
        return {400, 400};
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // For example, an available area of 1366x768 gives 1229x691, which is capped to 1000x691. With
    // no screen, the size is 1000x700.
    const QSize room = screen ? screen->availableGeometry().size() * 0.9 : QSize(1000, 700);
    return {std::min(1000, room.width()), std::min(700, room.height())};
}

void TFrmMain::applyPaneFont(const QString& family, double pointSize)
{
    QFont font(family);
    // A size of 0 or less becomes kDefaultPanePt.
    font.setPointSizeF(pointSize > 0 ? pointSize : kDefaultPanePt);
    paneFont_ = font;
    RedtTovex->setFont(font);
    RedtXian->setFont(font);
    // The style sheet carries the font, so it is rebuilt. The report writers then get the family
    // and size through the pane format.
    stylePanes();
    CharFormat pane;
    pane.font = family.toStdString();
    pane.pointSize = font.pointSizeF();
    natalReport_.setPaneFormat(pane);
    flowReport_.setPaneFormat(pane);
}

void TFrmMain::changePaneFont(const QString& family, double pointSize)
{
    // The old font is kept so ChangeReportFont can find the text that used it.
    const QFont before = paneFont_;
    applyPaneFont(family, pointSize);
    // The reports on show take the new font at once.
    for (QTextEdit* report : {RedtTovex, RedtXian})
        ChangeReportFont(*report->document(), before, paneFont_);
}

void TFrmMain::applyPaneBackground(const QColor& color)
{
    paneBackground_ = color;
    // Both report panes always share one background colour.
    flowBackground_ = color;
    stylePanes();
}

void TFrmMain::stylePanes()
{
    stylePane(RedtTovex, paneFont_, paneBackground_);
    stylePane(RedtXian, paneFont_, flowBackground_);
}

void TFrmMain::openCaseStore()
{
    // A negative result is reported as an error and a positive one as a notice; zero shows
    // nothing.
    const int result = services_.records.Open(AppDir::path("dat/Tovex.db"), true);
    if (result < 0)
        prompter_.message(services_.records.LastError(), "错误", Prompter::Icon::Error);
    else if (result > 0)
        prompter_.message(services_.records.LastError(), "提示", Prompter::Icon::Information);
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // A long task runs under this window: it is asked to stop (as far as it
    // still can be) and the window closes once it has ended.
    if (StoreBusy::instance().busy() && !cases_->treeLoading()) {
        StoreBusy::instance().cancelTasks();
        closeAfterTask_ = true;
        event->ignore();
        return;
    }
    // If loading cannot stop, or the user does not answer Yes, the close is refused.
    if (!cases_->stopLoadingForClose() ||
        prompter_.question("确定要关闭软件吗？", "关闭", Prompter::Icon::Information) != Prompter::Answer::Yes) {
        event->ignore();
        return;
    }
    // The comment save is offered before settings are written. InitIni is then reset, so nothing
    // writes the ini afterwards.
    cases_->offerCommentSave();
    if (InitIni && !writeInitIni())
        prompter_.message(InitIni->lastError(), "错误", Prompter::Icon::Error);
    InitIni.reset();
    closeFlowPicker();
    event->accept();
}

// Gathers every value first and rewrites the file once.
bool TFrmMain::writeInitIni()
{
    IniFile& ini = *InitIni;
    ini.beginUpdate();
    bool ok = true;
    const Qt::WindowStates state = windowState();
    // Minimized gives 1, maximized or full screen gives 2, and anything else gives 0.
    const int stateCode = (state & Qt::WindowMinimized)                                ? 1
                          : (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? 2
                                                                                    : 0;
    // Position and size are written only in the normal state, so a maximized or minimized window
    // keeps its last normal frame.
    if (stateCode == 0) {
        ok = ok && ini.writeInt("winpos", "left", x()) && ini.writeInt("winpos", "top", y()) &&
             ini.writeInt("winpos", "width", width()) && ini.writeInt("winpos", "height", height());
    }
    const QFont& paneFont = paneFont_;
    // The chain stops at the first failed write, and later keys are not written. endUpdate still
    // runs, so the update is always closed.
    ok = ok && ini.writeInt("tree", "showStyle", ShowStyle) && ini.writeInt("tree", "sort", SortOrder) &&
         ini.writeInt("winpos", "panLeftWid", mainSplitter_->sizes().value(0)) &&
         ini.writeInt("winpos", "state", stateCode) &&
         ini.writeString("minggao", "fname", paneFont.family().toStdString()) &&
         ini.writeInt("minggao", "fsize", static_cast<int>(std::lround(paneFont.pointSizeF()))) &&
         ini.writeInt("minggao", "bcolor", bgrOf(paneBackground_)) &&
         ini.writeInt("winpos", "pinghei", centreSplitter_->sizes().value(1)) &&
         ini.writeInt("address", "iProv", CurRecord.province) && ini.writeInt("address", "iCity", CurRecord.city) &&
         ini.writeString("address", "name", CurRecord.placeName) &&
         ini.writeReal("address", "fLong", shortestDecimal(CurRecord.longitude)) &&
         ini.writeReal("address", "flat", shortestDecimal(CurRecord.latitude));
    // The five extra place indices are written only if every earlier write succeeded.
    for (int i = 0; ok && i < 5; ++i)
        ok = ini.writeInt("address", "index" + std::to_string(i), CurRecord.placeExtra[i]);
    const bool stored = ini.endUpdate();
    // Returns true only when every write succeeded and endUpdate stored the file.
    return ok && stored;
}

void TFrmMain::resetPaneLook()
{
    // Restores the default family at kDefaultPanePt with a white background, then confirms with a
    // message.
    changePaneFont(QStringLiteral("宋体"), kDefaultPanePt);
    applyPaneBackground(Qt::white);
    prompter_.message("设置完成", "命稿设置", Prompter::Icon::Information);
}

void TFrmMain::choosePaneFont()
{
    FontChoice initial;
    initial.family = paneFont_.family();
    initial.pointSize = paneFont_.pointSizeF();
    const auto chosen = paneContext_.dialogs->chooseFont(this, initial);
    // A cancelled dialog returns nothing, and the font stays unchanged.
    if (!chosen)
        return;
    changePaneFont(chosen->family, chosen->pointSize);
    prompter_.message("设置完成", "命稿设置", Prompter::Icon::Information);
}

void TFrmMain::choosePaneColor()
{
    const auto chosen = paneContext_.dialogs->chooseColor(this, paneBackground_);
    // A cancelled dialog leaves both backgrounds unchanged.
    if (!chosen)
        return;
    applyPaneBackground(*chosen);
    prompter_.message("设置完成", "命稿设置", Prompter::Icon::Information);
}

void TFrmMain::openSettings()
{
    // The settings dialog runs modally on dat/set.ini.
    TFrmSet dialog(prompter_, AppDir::path("dat/set.ini"), services_.uiFont, this);
    dialog.exec();
}

void TFrmMain::openCoordinates()
{
    // The coordinates dialog edits the same dat/dili.ini that diliIni reads.
    TFrmDiLi dialog(prompter_, AppDir::path("dat/dili.ini"), &services_.uiFont, this);
    dialog.exec();
}

void TFrmMain::openHelp()
{
    TFrmHelp dialog(&services_.uiFont, this);
    dialog.exec();
}

} // namespace tovex
