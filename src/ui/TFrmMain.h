#pragma once
#include "cases/RecordData.h"
#include "cases/ui/CaseScreen.h"
#include "platform/ReportWriter.h"
#include "widgets/PaneCommands.h"
#include "widgets/PaneDialogs.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace tovex {

class CaseFileCommands;
class CasePopupCommands;
class CaseCommands;
class CaseTreePane;
class IniFile;
class Prompter;
class QtReportMirror;
class TFrmClickXian;
class TFrmZhouYi;
class TFrmFanTui;
class TFrmWnl;
struct ChartClock;
struct QuickDate;
class UpDown;
struct AppServices;

// The program's main window: the case tree on the left, the report tabs over
// the comment pane in the centre, the input panel on the right. It owns the
// run: start-up applies dat/init.ini, the input panel becomes a chart
// request, and closing writes the layout, the pane look and the place back.
class TFrmMain : public QMainWindow, public CaseScreen {
    Q_OBJECT
public:
    TFrmMain(AppServices& services, Prompter& prompter, QWidget* parent = nullptr);
    ~TFrmMain() override;

    // The start-up steps of the first showing: init.ini, the report panes,
    // the case database. Runs once; showing the window runs it when the
    // program has not done so before.
    void startUp();

    // Menu actions by object name, for tests and scripts.
    QAction* action(const QString& objectName) const;
    // The font, colour and printer dialogs (tests pass scripted ones).
    void setPaneDialogs(PaneDialogs* dialogs) { paneContext_.dialogs = dialogs; }

    const TRecordData& currentRecord() const { return CurRecord; }
    // The case tree and the case commands.
    CaseCommands& caseCommands() { return *cases_; }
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
    void openFastInput();     // 快速输入 (BtoFast)
    void openPillarSearch();  // 四柱排盘
    void openCalendar();      // 万年历

    // Puts a Gregorian moment (internal year) into the input panel, with the
    // sex when given, and computes its natal chart: the hand-over of the
    // calendar, the fast input and the pillars search.
    void chartGregorian(const TDateTimeRec& moment, std::optional<bool> male = std::nullopt);
    // The open perpetual calendar, or null.
    TFrmWnl* calendarWindow() const;

    // The flow moment picker and the Book of Changes viewer.
    void openFlowPicker();    // 流年时间
    void openZhouYi();        // 易经卦爻辞, with a selected short name
    void lookUpSelection();   // 显示卦爻辞
    TFrmClickXian* flowPicker() const;
    TFrmZhouYi* zhouYi() const;

    // CaseScreen: what the case commands need of the window.
    TRecordData& currentRecord() override { return CurRecord; }
    bool chartValid() const override { return ChartValid; }
    void showCaseInputs(const TRecordData& record) override;
    bool chartCurrentRecord() override;
    bool inputsMatchChart() const override;
    bool chartFromInputs() override;
    void clearChart() override;
    void resetToNewCase() override;
    void showFirstPage() override;
    void applyPendingState() override;
    void storeTreeDisplay(int showStyle, int sortOrder) override;
    void scaleDialog(QWidget* dialog) override;
    void setCaption(const QString& caption) override;
    void showCaseNote(const QString& text) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Wide enough for a city name of five characters beside the place search button.
    static constexpr int kInputPanelWidth = 132;

    // Layout
    void buildMenus();
    // Connects the case commands of the file menu and the tree's pop-up menu.
    void wireCaseCommands();
    QWidget* buildInputPanel();
    QWidget* buildCentre();
    void fillInputLists();
    void nameControls();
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
    // 0 normal, 1 minimized, 2 maximized (winpos state).
    void applyStateCode(int state);
    bool writeInitIni();
    void applyPaneFont(const QString& family, double pointSize);
    void changePaneFont(const QString& family, double pointSize);
    void applyPaneBackground(const QColor& color);
    void stylePanes();

    // The year typed in EdtYear, 0 when it is not a number.
    int typedYear() const;
    // The chart engine on CurRecord, writing the natal report. False with
    // the engine's message when the chart cannot be made.
    bool runChartEngine(std::string& error);

    // The chart windows: their menu items and buttons, the flow report pane.
    void wireChartWindows(QAction* lookUp);
    // After a natal chart: the picker of the old chart goes, the grid takes the new one.
    void loadFlowGrid();
    void closeFlowPicker();
    // The selection of the natal pane when it may be a short name (1 to 4 GBK bytes), else empty.
    QString shortNameSelection() const;

    void clearPlaceExtra();
    // The pillars search, preset, and the chart of the date chosen in it.
    void runPillarSearch(TFrmFanTui& dialog);
    // How the next chart reads the clock: its time setting, place and 子 hour.
    ChartClock chartClock() const;
    // Fills the input panel from a reading of the fast input.
    void applyQuickDate(const QuickDate& date);
    void applyParsedRecord(const ChartRequest& parsed);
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
    bool closeAfterTask_ = false; // closing waits for a long task to stop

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
    // The flow report as the flow grid writes it, mirrored into RedtXian.
    ReportWriter flowReport_;
    std::unique_ptr<QtReportMirror> flowMirror_;
    QPointer<TFrmClickXian> clickXian_;
    QPointer<TFrmZhouYi> zhouYi_;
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
    CaseTreePane* treePane_ = nullptr;
    CaseCommands* cases_ = nullptr;
    QTabWidget* PageMain = nullptr;
    QTextEdit* RedtTovex = nullptr;
    QTextEdit* RedtXian = nullptr;
    QTextEdit* RedtPingYu = nullptr;
    QLabel* caseNote_ = nullptr; // the case note of the status bar, made when first needed
    QSplitter* mainSplitter_ = nullptr;
    QSplitter* centreSplitter_ = nullptr;
    QPointer<TFrmWnl> calendar_;
    QMenu* skinMenu_ = nullptr;
    QActionGroup* skinGroup_ = nullptr;

    // Case commands and the tree side they work on.
    std::unique_ptr<CaseFileCommands> caseFiles_;
    std::unique_ptr<CasePopupCommands> casePopup_;
    QAction* skinItem_ = nullptr; // the item of the look in use

    // The menu items wired after the menus are built; each keeps its
    // object name of the older windows (in brackets) for files and tests.
    struct MenuActions {
        QAction* saveCase = nullptr;   // 保存命例 (mnuF_save)
        QAction* restore = nullptr;    // 还原案例数据 (MnuRestore)
        QAction* backup = nullptr;     // 备份案例数据 (MnuBackup)
        QAction* deleteAll = nullptr;  // 删除案例数据 (MnuDeleteAll)
        QAction* duplicates = nullptr; // 查找重复 (N25)
        QAction* tidy = nullptr;       // 打扫数据 (MnuTidy)
        QAction* importDb = nullptr;   // 添加db文件 (MnuImport)
        QAction* exportDb = nullptr;   // 导出db文件 (MnuExport)
        QAction* zhouYi = nullptr;     // 易经卦爻辞 (MnuYiJing)
    };
    MenuActions menu_;
};

} // namespace tovex
