/*
 * Builds the main window and wires it together: a menu bar, a horizontal splitter holding the case
 * tree and a vertical splitter of report tabs over the comment pane, and a fixed-width input panel
 * to its right. The constructor's order carries the dependencies: the menus exist before the case
 * commands take the save item, the panes exist before their report mirrors and pane commands, and
 * accessible names are set only after every control is made. Each report writer feeds a mirror
 * that copies its text into a pane, and a change of display script reshows both reports from their
 * writers' documents.
 */
#include "ui/TFrmMain.h"

#include "cases/ui/CaseCommands.h"
#include "cases/ui/CaseFileCommands.h"
#include "cases/ui/CasePopupCommands.h"
#include "cases/ui/CaseTreePane.h"
#include "input/Provinces.h"
#include "platform/AppDir.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "ui/AppServices.h"
#include "ui/ScriptMenu.h"
#include "widgets/MomentLists.h"
#include "widgets/ReadableSelection.h"
#include "widgets/RichDocQt.h"
#include "widgets/ScriptDisplay.h"
#include "widgets/UpDown.h"
#include "widgets/WindowConstants.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include <utility>

namespace tovex {

namespace {

// Limits what is typed to a number of characters; texts set by the program
// (a year of -4713 from the arrows) may be longer.
class TypedLength : public QValidator {
public:
    TypedLength(int max, QObject* parent) : QValidator(parent), max_(max) {}
    // Only the length is checked, not whether the text is a number: with a maximum of 4, "-120"
    // and "2024" pass, and a fifth typed character is refused outright rather than marked
    // intermediate.
    State validate(QString& input, int&) const override { return input.size() <= max_ ? Acceptable : Invalid; }

private:
    int max_;
};

// Shows the natal report as the engine writes it; when the report is
// complete the pane shows it from its first line.
class NatalPaneMirror : public QtReportMirror {
public:
    explicit NatalPaneMirror(QTextEdit* pane) : QtReportMirror(*pane->document()), pane_(pane) {}
    void scrolledToTop() override
    {
        // Moving the cursor to the start and then ensureCursorVisible scrolls the view back to the
        // report's first line; the focus makes the pane the target of keyboard scrolling.
        pane_->setFocus();
        pane_->moveCursor(QTextCursor::Start);
        pane_->ensureCursorVisible();
    }

private:
    QTextEdit* pane_;
};

QComboBox* dropDown(const QString& name, bool bold)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setMaxVisibleItems(20);
    if (bold) {
        // Bolds a copy of the box's own font, so its family and size stay as inherited.
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
    }
    return box;
}

QRadioButton* radio(const QString& name, const QString& text, QButtonGroup* group, bool checked = false)
{
    // Adding the button to the group makes the choice exclusive within that group; checked sets
    // the starting choice.
    auto* b = new QRadioButton(text);
    b->setObjectName(name);
    b->setChecked(checked);
    group->addButton(b);
    return b;
}

// A rich-text pane; a pane that keeps its selection shows it in the same
// colours when another control has the focus, and takes Tab as text.
QTextEdit* pane(const QString& name, bool keepsSelection)
{
    auto* edit = new QTextEdit;
    edit->setObjectName(name);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setTabChangesFocus(!keepsSelection);
    edit->setAcceptRichText(true);
    // Inactive highlight colours are copied from the active ones; without this the selection would
    // switch to the platform's inactive colours when another control takes the focus.
    if (keepsSelection) {
        QPalette p = edit->palette();
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
            p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
        edit->setPalette(p);
    }
    return edit;
}

} // namespace

TFrmMain::TFrmMain(AppServices& services, Prompter& prompter, QWidget* parent)
    : QMainWindow(parent), services_(services), prompter_(prompter), paneContext_{prompter, &qtDialogs_}
{
    setWindowTitle(QString::fromUtf8(kAppCaption));
    setObjectName(QStringLiteral("FrmMain"));
    // The window font is set before any child exists, so every control inherits 宋体 at
    // kWindowFontPt unless it sets its own.
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(kWindowFontPt);
    setFont(font);
    // Menus come first: the case commands made below connect to menu_.saveCase.
    buildMenus();

    mainSplitter_ = new QSplitter(Qt::Horizontal);
    mainSplitter_->setObjectName(QStringLiteral("Splitter1"));
    // Non-collapsible children mean that dragging the handle cannot shrink the tree or the centre
    // to nothing; the stretch factors give all extra width to the centre, starting from a 200 to
    // 600 split.
    mainSplitter_->setChildrenCollapsible(false);
    treePane_ = new CaseTreePane;
    mainSplitter_->addWidget(treePane_);
    mainSplitter_->addWidget(buildCentre());
    mainSplitter_->setStretchFactor(0, 0);
    mainSplitter_->setStretchFactor(1, 1);
    mainSplitter_->setSizes({200, 600});

    auto* body = new QWidget;
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(mainSplitter_, 1);
    layout->addWidget(buildInputPanel());
    setCentralWidget(body);
    // Called only now, when every control that nameControls touches has been made.
    nameControls();

    // The natal writer reports to a mirror that copies its text into RedtTovex; only the natal
    // pane commands are given the writer itself.
    natalMirror_ = std::make_unique<NatalPaneMirror>(RedtTovex);
    natalReport_.setListener(natalMirror_.get());
    auto* natalCommands = new PaneCommands(RedtTovex, PaneCommands::Kind::Natal, paneContext_, &natalReport_);
    new PaneCommands(RedtXian, PaneCommands::Kind::Flow, paneContext_);
    new PaneCommands(RedtPingYu, PaneCommands::Kind::Comment, paneContext_);

    wireChartWindows(natalCommands->lookUpAction());
    // The reports on screen follow a change of the display script.
    connect(&ScriptDisplay::instance(), &ScriptDisplay::changed, this, [this] {
        natalMirror_->reshow(natalReport_.doc());
        flowMirror_->reshow(flowReport_.doc());
    });
    cases_ = new CaseCommands(services_.records, prompter_, *this, *treePane_, RedtPingYu, SbtoSave, this);
    connect(SbtoSave, &QToolButton::clicked, cases_, &CaseCommands::saveCase);
    connect(menu_.saveCase, &QAction::triggered, cases_, &CaseCommands::saveCase);
    // addAction built the save item disabled; it is enabled only now that the case commands exist
    // to handle it.
    menu_.saveCase->setEnabled(true);

    fillInputLists();
    RedtTovex->clear();
    wireCaseCommands();
}

TFrmMain::~TFrmMain()
{
    // Members are destroyed in reverse order, so each mirror, declared after its writer, is gone
    // before its writer; detaching first leaves neither writer holding a pointer to a destroyed
    // mirror.
    natalReport_.setListener(nullptr);
    flowReport_.setListener(nullptr);
}

QAction* TFrmMain::addAction(QMenu* menu, const QString& text, const QString& objectName, bool enabled)
{
    // Items start disabled unless enabled is passed; the object name is what action() finds them
    // by.
    QAction* a = menu->addAction(text);
    a->setObjectName(objectName);
    a->setEnabled(enabled);
    return a;
}

QAction* TFrmMain::action(const QString& objectName) const
{
    // Searches all children recursively by object name and returns null when none has that name.
    return findChild<QAction*>(objectName);
}

void TFrmMain::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    menu_.saveCase = addAction(file, QStringLiteral("保存命例"), QStringLiteral("mnuF_save"));
    menu_.saveCase->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    menu_.restore = addAction(file, QStringLiteral("还原案例数据"), QStringLiteral("MnuRestore"));
    menu_.backup = addAction(file, QStringLiteral("备份案例数据"), QStringLiteral("MnuBackup"));
    menu_.deleteAll = addAction(file, QStringLiteral("删除案例数据"), QStringLiteral("MnuDeleteAll"));
    QMenu* tidy = file->addMenu(QStringLiteral("整理数据"));
    menu_.duplicates = addAction(tidy, QStringLiteral("查找重复"), QStringLiteral("N25"));
    menu_.tidy = addAction(tidy, QStringLiteral("打扫数据"), QStringLiteral("MnuTidy"));
    QMenu* exchange = file->addMenu(QStringLiteral("导入导出"));
    menu_.importDb = addAction(exchange, QStringLiteral("添加db文件"), QStringLiteral("MnuImport"));
    menu_.exportDb = addAction(exchange, QStringLiteral("导出db文件"), QStringLiteral("MnuExport"));
    file->addSeparator();
    // Only items built with enabled true work from the start; 退出 goes through close(), so
    // closeEvent runs as it does for any other close.
    QAction* quit = addAction(file, QStringLiteral("退出"), QStringLiteral("MnuExit"), true);
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("辅助工具(&T)"));
    connect(addAction(tools, QStringLiteral("四柱排盘"), QStringLiteral("MnuFanTui"), true), &QAction::triggered, this,
            &TFrmMain::openPillarSearch);
    // 易经卦爻辞 is built disabled, like the case data items above it.
    menu_.zhouYi = addAction(tools, QStringLiteral("易经卦爻辞"), QStringLiteral("MnuYiJing"));
    menu_.zhouYi->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(addAction(tools, QStringLiteral("经纬度设置"), QStringLiteral("MnuDiLi"), true), &QAction::triggered, this,
            &TFrmMain::openCoordinates);
    connect(addAction(tools, QStringLiteral("万年历"), QStringLiteral("MnuCalendar"), true), &QAction::triggered, this,
            &TFrmMain::openCalendar);

    QMenu* options = menuBar()->addMenu(QStringLiteral("选项(&O)"));
    QMenu* report = options->addMenu(QStringLiteral("命稿设置"));
    connect(addAction(report, QStringLiteral("默认"), QStringLiteral("MnuPaneDefault"), true), &QAction::triggered,
            this, &TFrmMain::resetPaneLook);
    connect(addAction(report, QStringLiteral("字体设置"), QStringLiteral("MnuPaneFont"), true), &QAction::triggered,
            this, &TFrmMain::choosePaneFont);
    connect(addAction(report, QStringLiteral("背景色设置"), QStringLiteral("MnuPaneColor"), true), &QAction::triggered,
            this, &TFrmMain::choosePaneColor);
    connect(addAction(options, QStringLiteral("排盘设置"), QStringLiteral("MnuSettings"), true), &QAction::triggered,
            this, &TFrmMain::openSettings);
    AddScriptMenu(options, AppDir::path("dat/set.ini"), prompter_);
    skinMenu_ = options->addMenu(QStringLiteral("界面风格"));
    skinMenu_->setObjectName(QStringLiteral("MnuSkins"));
    skinGroup_ = new QActionGroup(this);
    // One look at a time: the exclusive group keeps a single item checked and passes the triggered
    // item to chooseSkin; the menu itself is left empty here.
    skinGroup_->setExclusive(true);
    connect(skinGroup_, &QActionGroup::triggered, this, &TFrmMain::chooseSkin);

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    QAction* helpItem = addAction(help, QStringLiteral("软件帮助"), QStringLiteral("MnuHelp"), true);
    // F1 by its key: the platform's standard help key is empty on some desktops.
    helpItem->setShortcut(QKeySequence(Qt::Key_F1));
    connect(helpItem, &QAction::triggered, this, &TFrmMain::openHelp);
}

QWidget* TFrmMain::buildCentre()
{
    PageMain = new QTabWidget;
    PageMain->setObjectName(QStringLiteral("PageMain"));
    RedtTovex = pane(QStringLiteral("RedtTovex"), true);
    RedtXian = pane(QStringLiteral("RedtXian"), false);
    QFont flowFont(QStringLiteral("宋体"));
    // 12 points is 16 pixels at 96 pixels per inch (12 × 96 / 72).
    flowFont.setPointSizeF(12); // 16 pixels
    RedtXian->setFont(flowFont);
    // The reports line their columns up with blanks: a line too long for the
    // pane scrolls sideways instead of breaking.
    for (QTextEdit* report : {RedtTovex, RedtXian})
        report->setLineWrapMode(QTextEdit::NoWrap);
    // The placeholder shows only while the flow pane is empty.
    RedtXian->setPlaceholderText(QStringLiteral("排好本命盘后，按右边的“流年时间”选择时间，流年盘就显示在这里。"));
    PageMain->addTab(RedtTovex, QStringLiteral("本命盘"));
    PageMain->addTab(RedtXian, QStringLiteral("流年盘"));

    RedtPingYu = pane(QStringLiteral("RedtPingYu"), true);
    RedtPingYu->setPlainText(QStringLiteral("输入自己的评语:"));
    // The prompt text is marked as unmodified, so it does not count as a typed comment.
    RedtPingYu->document()->setModified(false);

    centreSplitter_ = new QSplitter(Qt::Vertical);
    centreSplitter_->setObjectName(QStringLiteral("Splitter2"));
    centreSplitter_->setChildrenCollapsible(false);
    RedtPingYu->setMinimumHeight(20);
    centreSplitter_->addWidget(PageMain);
    centreSplitter_->addWidget(RedtPingYu);
    // The tabs take any extra height, while the comment pane keeps its size, may shrink to 20
    // pixels, and starts at a 500 to 100 split.
    centreSplitter_->setStretchFactor(0, 1);
    centreSplitter_->setStretchFactor(1, 0);
    centreSplitter_->setSizes({500, 100});
    return centreSplitter_;
}

QWidget* TFrmMain::buildInputPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanInput"));
    // The fixed width keeps the panel from growing with the window; all extra width goes to the
    // splitter, which is added with stretch 1.
    panel->setFixedWidth(kInputPanelWidth);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(4);

    auto* top = new QHBoxLayout;
    BtoNew = new QPushButton(QStringLiteral("新建"));
    BtoNew->setObjectName(QStringLiteral("BtoNew"));
    BtoFast = new QToolButton;
    BtoFast->setObjectName(QStringLiteral("BtoFast"));
    BtoFast->setText(QStringLiteral("快"));
    BtoFast->setToolTip(QStringLiteral("快速输入"));
    top->addWidget(BtoNew, 1);
    top->addWidget(BtoFast);
    v->addLayout(top);

    auto* yearRow = new QHBoxLayout;
    yearRow->setSpacing(1);
    EdtYear = new QLineEdit;
    EdtYear->setObjectName(QStringLiteral("EdtYear"));
    // The validator is parented to the edit, so it is destroyed with it; it refuses a fifth typed
    // character.
    EdtYear->setValidator(new TypedLength(4, EdtYear));
    QFont bold = EdtYear->font();
    bold.setBold(true);
    EdtYear->setFont(bold);
    EdtYear->setToolTip(QStringLiteral("公元前用负数，比如公元前120年，就输入-120"));
    // The arrows step within -4712 to 9999 and report through clicked to stepYear.
    UpYear = new UpDown(-4712, 9999);
    UpYear->setObjectName(QStringLiteral("UpYear"));
    yearRow->addWidget(EdtYear, 1);
    yearRow->addWidget(UpYear);
    yearRow->addWidget(new QLabel(QStringLiteral("年")));
    v->addLayout(yearRow);

    CboM = dropDown(QStringLiteral("CboM"), true);
    CboD = dropDown(QStringLiteral("CboD"), true);
    CboH = dropDown(QStringLiteral("CboH"), true);
    CboMinute = dropDown(QStringLiteral("CboMinute"), true);
    for (QComboBox* box : {CboM, CboD, CboH, CboMinute})
        v->addWidget(box);

    auto* calendarGroup = new QButtonGroup(panel);
    // Each pair of radios forms its own exclusive group; the panel starts on 公历 and 男.
    RdoGong = radio(QStringLiteral("RdoGong"), QStringLiteral("公历"), calendarGroup, true);
    RdoNong = radio(QStringLiteral("RdoNong"), QStringLiteral("农历"), calendarGroup);
    auto* calRow = new QHBoxLayout;
    calRow->addWidget(RdoGong);
    calRow->addWidget(RdoNong);
    v->addLayout(calRow);
    ChkRun = new QCheckBox(QStringLiteral("农历闰月"));
    ChkRun->setObjectName(QStringLiteral("ChkRun"));
    v->addWidget(ChkRun);

    auto* sexGroup = new QButtonGroup(panel);
    RdoMan = radio(QStringLiteral("RdoMan"), QStringLiteral("男"), sexGroup, true);
    RdoWoman = radio(QStringLiteral("RdoWoman"), QStringLiteral("女"), sexGroup);
    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(RdoMan);
    sexRow->addWidget(RdoWoman);
    v->addLayout(sexRow);

    v->addWidget(new QLabel(QStringLiteral("姓名")));
    EdtName = new QLineEdit(QStringLiteral("某人"));
    EdtName->setObjectName(QStringLiteral("EdtName"));
    // Names are capped at 20 characters, and 某人 is the starting name.
    EdtName->setMaxLength(20);
    v->addWidget(EdtName);

    CboProv = dropDown(QStringLiteral("CboProv"), false);
    v->addWidget(CboProv);
    auto* cityRow = new QHBoxLayout;
    cityRow->setSpacing(1);
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral(">"));
    SpeedButton1->setToolTip(QStringLiteral("输入县市名"));
    CboCity = dropDown(QStringLiteral("CboCity"), false);
    CboCity->setToolTip(QStringLiteral("选择邻近城市"));
    cityRow->addWidget(SpeedButton1);
    cityRow->addWidget(CboCity, 1);
    v->addLayout(cityRow);

    CboLiuNian = dropDown(QStringLiteral("CboLiuNian"), false);
    QPalette blue = CboLiuNian->palette();
    blue.setColor(QPalette::Text, Qt::blue);
    blue.setColor(QPalette::ButtonText, Qt::blue);
    CboLiuNian->setPalette(blue);
    UseReadableSelection(CboLiuNian);
    CboLiuNian->setToolTip(QStringLiteral("跳到命稿中的流年"));
    v->addWidget(CboLiuNian);

    SbtoSave = new QToolButton;
    SbtoSave->setObjectName(QStringLiteral("SbtoSave"));
    SbtoSave->setText(QStringLiteral("存新"));
    SbtoSave->setToolTip(QStringLiteral("保存命例"));
    SbtoSave->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    v->addWidget(SbtoSave);

    BtnPai = new QPushButton(QStringLiteral("本命盘"));
    BtnPai->setObjectName(QStringLiteral("BtnPai"));
    BtoLiuPan = new QPushButton(QStringLiteral("流年时间"));
    BtoLiuPan->setObjectName(QStringLiteral("BtoLiuPan"));
    // 流年时间 starts disabled, before any natal chart exists.
    BtoLiuPan->setEnabled(false);
    v->addWidget(BtnPai);
    v->addWidget(BtoLiuPan);
    v->addStretch(1);

    connect(BtnPai, &QPushButton::clicked, this, &TFrmMain::calculateNatal);
    connect(BtoNew, &QPushButton::clicked, this, &TFrmMain::newCase);
    connect(BtoFast, &QToolButton::clicked, this, &TFrmMain::openFastInput);
    // activated fires only when the user picks an item, so filling these lists or setting their
    // index from code runs none of these handlers.
    connect(CboLiuNian, &QComboBox::activated, this, &TFrmMain::jumpToAge);
    connect(CboProv, &QComboBox::activated, this, &TFrmMain::selectProvince);
    connect(CboCity, &QComboBox::activated, this, &TFrmMain::selectCity);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmMain::searchPlace);
    connect(UpYear, &UpDown::clicked, this, &TFrmMain::stepYear);
    // Enter in the year or the name computes the chart.
    connect(EdtYear, &QLineEdit::returnPressed, this, &TFrmMain::calculateNatal);
    connect(EdtName, &QLineEdit::returnPressed, this, &TFrmMain::calculateNatal);
    return panel;
}

// Names for screen readers: the caption or the label beside each control,
// for controls whose own text does not say what they are.
void TFrmMain::nameControls()
{
    // Each control is paired with the text of its label or caption; PageMain and its tab bar share
    // one name, so both are announced alike.
    const std::pair<QWidget*, const char*> names[] = {
        {BtoFast, "快速输入"},   {EdtYear, "年"},          {UpYear, "年份增减"},       {CboM, "月"},
        {CboD, "日"},           {CboH, "时"},             {CboMinute, "分"},         {EdtName, "姓名"},
        {CboProv, "省份"},      {CboCity, "城市"},        {SpeedButton1, "输入县市名"}, {CboLiuNian, "流年"},
        {RedtTovex, "本命盘"},  {RedtXian, "流年盘"},      {RedtPingYu, "评语"},      {PageMain, "命稿"},
        {PageMain->tabBar(), "命稿"}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
}

void TFrmMain::fillInputLists()
{
    FillMomentLists(CboM, CboD, CboH, CboMinute);
    // The whole province list goes in, last entry included, unlike the coordinate editor, which
    // leaves the last one out.
    for (const char* p : kProvinces)
        CboProv->addItem(QString::fromUtf8(p));
}

} // namespace tovex
