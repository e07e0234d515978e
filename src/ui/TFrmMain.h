#pragma once
#include "cases/RecordData.h"
#include "platform/ReportWriter.h"
#include "ui/PaneCommands.h"
#include "ui/PaneDialogs.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QTreeWidget;

namespace tovex {

class IniFile;
class Prompter;
class QtReportMirror;
class UpDown;
struct AppServices;

// The program's main window: the case tree on the left, the report tabs over
// the comment pane in the centre, the input panel on the right. It owns the
// run: start-up applies dat/init.ini, the input panel becomes a chart
// request, and closing writes the layout, the pane look and the place back.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    TFrmMain(AppServices& services, Prompter& prompter, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The start-up steps of the first showing: init.ini, the report panes,
    // the case database. Runs once; showing the window runs it when the
    // program has not done so before.
    void startUp();

    // Menu actions, reachable by object name for later features and tests.
    QAction* action(const QString& objectName) const;
    // The font, colour and printer dialogs (tests pass scripted ones).
    void setPaneDialogs(PaneDialogs* dialogs) { paneContext_.dialogs = dialogs; }

    const TRecordData& currentRecord() const { return CurRecord; }
    bool chartValid() const { return ChartValid; }
    const std::array<std::int16_t, 4>& chartPillars() const { return ChartPillars; }

    // Input panel events.
    void calculateNatal();          // 本命盘
    void jumpToAge(int index);      // 流年 list
    void newCase();                 // 新建
    void selectProvince(int index); // province list
    void selectCity(int index);     // city list
    void searchPlace();             // ">" place search
    void stepYear(int position);    // year arrows

    // Menu commands.
    void chooseSkin(QAction* item);
    void resetPaneLook();     // 命稿设置 ▸ 默认
    void choosePaneFont();    // 命稿设置 ▸ 字体设置
    void choosePaneColor();   // 命稿设置 ▸ 背景色设置
    void openSettings();      // 排盘设置
    void openCoordinates();   // 经纬度设置
    void openHelp();          // 软件帮助

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr int kInputPanelWidth = 115;

    // Layout
    void buildMenus();
    QWidget* buildInputPanel();
    QWidget* buildCentre();
    void fillInputLists();
    QAction* addAction(QMenu* menu, const QString& text, const QString& objectName, bool enabled = false);

    // Start-up and shut-down
    void applyInitIni();
    void buildSkinMenu();
    void refuseSkin(const QString& file, QAction* item);
    void setInputMoment(const TDateTimeRec& moment);
    void restorePlace();
    void restoreLayout();
    QSize firstStartSize() const;
    void openCaseStore();
    bool writeInitIni();
    void applyPaneFont(const QString& family, double pointSize);
    void changePaneFont(const QString& family, double pointSize);
    void applyPaneBackground(const QColor& color);
    void stylePanes();

    // The chart engine on CurRecord, writing the natal report. False with
    // the engine's message when the chart cannot be made.
    bool runChartEngine(std::string& error);

    void clearPlaceExtra();
    void showCustomPlaceName();
    bool customProvinceSelected() const;
    const IniFile& diliIni();

    AppServices& services_;
    Prompter& prompter_;
    QtPaneDialogs qtDialogs_;
    PaneContext paneContext_;
    std::unique_ptr<IniFile> InitIni;
    std::unique_ptr<IniFile> DiliIni;
    bool started_ = false;

    // Window state
    TRecordData CurRecord;
    bool ChartValid = false;
    std::array<std::int16_t, 4> ChartPillars{0, 0, 0, 0};
    std::vector<float> CityLong, CityLat;
    bool LoadingPlaces = false;
    int ShowStyle = 0;
    int SortOrder = 0;
    int PendingState = 0;

    // The natal report as the engine writes it, mirrored into RedtTovex.
    ReportWriter natalReport_;
    std::unique_ptr<QtReportMirror> natalMirror_;
    QFont paneFont_;
    QColor paneBackground_ = Qt::white;
    QColor flowBackground_; // invalid: the platform's until the user sets one

    // Input panel
    QPushButton* BtoNew = nullptr;
    QToolButton* BtoFast = nullptr;
    QLineEdit* EdtYear = nullptr;
    UpDown* UpYear = nullptr;
    QComboBox* CboM = nullptr;
    QComboBox* CboD = nullptr;
    QComboBox* CboH = nullptr;
    QComboBox* CboMinute = nullptr;
    QRadioButton* RdoGong = nullptr;
    QRadioButton* RdoNong = nullptr;
    QCheckBox* ChkRun = nullptr;
    QRadioButton* RdoMan = nullptr;
    QRadioButton* RdoWoman = nullptr;
    QLineEdit* EdtName = nullptr;
    QComboBox* CboProv = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QComboBox* CboCity = nullptr;
    QComboBox* CboLiuNian = nullptr;
    QToolButton* SbtoSave = nullptr;
    QPushButton* BtnPai = nullptr;
    QPushButton* BtoLiuPan = nullptr;

    // Tree and panes
    QTreeWidget* Tree = nullptr;
    QTabWidget* PageMain = nullptr;
    QTextEdit* RedtTovex = nullptr;
    QTextEdit* RedtXian = nullptr;
    QTextEdit* RedtPingYu = nullptr;
    QSplitter* mainSplitter_ = nullptr;
    QSplitter* centreSplitter_ = nullptr;
    QMenu* skinMenu_ = nullptr;
    QActionGroup* skinGroup_ = nullptr;
    QAction* skinItem_ = nullptr; // the item of the look in use
};

} // namespace tovex
