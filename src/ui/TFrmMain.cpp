#include "ui/TFrmMain.h"

#include "input/Provinces.h"
#include "platform/Prompter.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QButtonGroup>

namespace tovex {

namespace {

const char* const kHourBranches[24] = {"子", "丑", "丑", "寅", "寅", "卯", "卯", "辰", "辰", "巳", "巳", "午",
                                       "午", "未", "未", "申", "申", "酉", "酉", "戌", "戌", "亥", "亥", "子"};

QComboBox* dropDown(const QString& name, bool bold)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    if (bold) {
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
    }
    return box;
}

} // namespace

TFrmMain::TFrmMain(Prompter& prompter, QWidget* parent) : QMainWindow(parent), prompter_(prompter)
{
    setWindowTitle(QStringLiteral("朗岳星衡命谱 2.1 "));
    setObjectName(QStringLiteral("FrmMain"));
    buildMenus();

    mainSplitter_ = new QSplitter(Qt::Horizontal);
    Tree = new QTreeWidget;
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    mainSplitter_->addWidget(Tree);
    mainSplitter_->addWidget(buildCentre());
    mainSplitter_->setStretchFactor(1, 1);
    mainSplitter_->setSizes({180, 600});

    auto* body = new QWidget;
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(mainSplitter_, 1);
    layout->addWidget(buildInputPanel());
    setCentralWidget(body);

    fillInputLists();
    resize(1000, 700);
}

QAction* TFrmMain::addAction(QMenu* menu, const QString& text, const QString& objectName, bool enabled)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(objectName);
    a->setEnabled(enabled);
    return a;
}

QAction* TFrmMain::action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void TFrmMain::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    addAction(file, QStringLiteral("保存命例"), QStringLiteral("MnuSaveCase"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    addAction(file, QStringLiteral("还原案例数据"), QStringLiteral("MnuRestore"));
    addAction(file, QStringLiteral("备份案例数据"), QStringLiteral("MnuBackup"));
    addAction(file, QStringLiteral("删除案例数据"), QStringLiteral("MnuDeleteAll"));
    QMenu* tidy = file->addMenu(QStringLiteral("整理数据"));
    addAction(tidy, QStringLiteral("查找重复"), QStringLiteral("MnuDuplicates"));
    addAction(tidy, QStringLiteral("打扫数据"), QStringLiteral("MnuTidy"));
    QMenu* exchange = file->addMenu(QStringLiteral("导入导出"));
    addAction(exchange, QStringLiteral("添加db文件"), QStringLiteral("MnuImport"));
    addAction(exchange, QStringLiteral("导出db文件"), QStringLiteral("MnuExport"));
    file->addSeparator();
    QAction* quit = addAction(file, QStringLiteral("退出"), QStringLiteral("MnuExit"), true);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("辅助工具(&T)"));
    addAction(tools, QStringLiteral("四柱排盘"), QStringLiteral("MnuFanTui"));
    addAction(tools, QStringLiteral("易经卦爻辞"), QStringLiteral("MnuYiJing"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    addAction(tools, QStringLiteral("经纬度设置"), QStringLiteral("MnuDiLi"));
    addAction(tools, QStringLiteral("万年历"), QStringLiteral("MnuCalendar"));

    QMenu* options = menuBar()->addMenu(QStringLiteral("选项(&O)"));
    QMenu* report = options->addMenu(QStringLiteral("命稿设置"));
    addAction(report, QStringLiteral("默认"), QStringLiteral("MnuPaneDefault"));
    addAction(report, QStringLiteral("字体设置"), QStringLiteral("MnuPaneFont"));
    addAction(report, QStringLiteral("背景色设置"), QStringLiteral("MnuPaneColor"));
    addAction(options, QStringLiteral("排盘设置"), QStringLiteral("MnuSettings"));
    QMenu* skins = options->addMenu(QStringLiteral("界面风格"));
    skins->setObjectName(QStringLiteral("MnuSkins"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    addAction(help, QStringLiteral("软件帮助"), QStringLiteral("MnuHelp"));
}

QWidget* TFrmMain::buildCentre()
{
    PageMain = new QTabWidget;
    PageMain->setObjectName(QStringLiteral("PageMain"));
    RedtTovex = new QTextEdit;
    RedtTovex->setObjectName(QStringLiteral("RedtTovex"));
    RedtTovex->setTabChangesFocus(false);
    RedtXian = new QTextEdit;
    RedtXian->setObjectName(QStringLiteral("RedtXian"));
    PageMain->addTab(RedtTovex, QStringLiteral("本命盘"));
    PageMain->addTab(RedtXian, QStringLiteral("流年盘"));

    RedtPingYu = new QTextEdit;
    RedtPingYu->setObjectName(QStringLiteral("RedtPingYu"));
    RedtPingYu->setPlainText(QStringLiteral("输入自己的评语:"));

    centreSplitter_ = new QSplitter(Qt::Vertical);
    centreSplitter_->addWidget(PageMain);
    centreSplitter_->addWidget(RedtPingYu);
    centreSplitter_->setStretchFactor(0, 1);
    centreSplitter_->setSizes({500, 100});
    return centreSplitter_;
}

QWidget* TFrmMain::buildInputPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanInput"));
    panel->setFixedWidth(115);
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
    BtoFast->setEnabled(false);
    top->addWidget(BtoNew, 1);
    top->addWidget(BtoFast);
    v->addLayout(top);

    auto* yearRow = new QHBoxLayout;
    EdtYear = new QLineEdit;
    EdtYear->setObjectName(QStringLiteral("EdtYear"));
    EdtYear->setMaxLength(4);
    QFont bold = EdtYear->font();
    bold.setBold(true);
    EdtYear->setFont(bold);
    UpYear = new QSpinBox;
    UpYear->setObjectName(QStringLiteral("UpYear"));
    UpYear->setRange(-4712, 9999);
    UpYear->setWrapping(false);
    yearRow->addWidget(EdtYear, 1);
    yearRow->addWidget(new QLabel(QStringLiteral("年")));
    v->addLayout(yearRow);
    UpYear->hide(); // the arrows of the year edit are attached with the input logic

    CboM = dropDown(QStringLiteral("CboM"), true);
    CboD = dropDown(QStringLiteral("CboD"), true);
    CboH = dropDown(QStringLiteral("CboH"), true);
    CboMinute = dropDown(QStringLiteral("CboMinute"), true);
    for (QComboBox* box : {CboM, CboD, CboH, CboMinute})
        v->addWidget(box);

    auto* calendarGroup = new QButtonGroup(panel);
    RdoGong = new QRadioButton(QStringLiteral("公历"));
    RdoGong->setObjectName(QStringLiteral("RdoGong"));
    RdoGong->setChecked(true);
    RdoNong = new QRadioButton(QStringLiteral("农历"));
    RdoNong->setObjectName(QStringLiteral("RdoNong"));
    calendarGroup->addButton(RdoGong);
    calendarGroup->addButton(RdoNong);
    auto* calRow = new QHBoxLayout;
    calRow->addWidget(RdoGong);
    calRow->addWidget(RdoNong);
    v->addLayout(calRow);
    ChkRun = new QCheckBox(QStringLiteral("农历闰月"));
    ChkRun->setObjectName(QStringLiteral("ChkRun"));
    v->addWidget(ChkRun);

    auto* sexGroup = new QButtonGroup(panel);
    RdoMan = new QRadioButton(QStringLiteral("男"));
    RdoMan->setObjectName(QStringLiteral("RdoMan"));
    RdoMan->setChecked(true);
    RdoWoman = new QRadioButton(QStringLiteral("女"));
    RdoWoman->setObjectName(QStringLiteral("RdoWoman"));
    sexGroup->addButton(RdoMan);
    sexGroup->addButton(RdoWoman);
    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(RdoMan);
    sexRow->addWidget(RdoWoman);
    v->addLayout(sexRow);

    v->addWidget(new QLabel(QStringLiteral("姓名")));
    EdtName = new QLineEdit(QStringLiteral("某人"));
    EdtName->setObjectName(QStringLiteral("EdtName"));
    EdtName->setMaxLength(20);
    v->addWidget(EdtName);

    CboProv = dropDown(QStringLiteral("CboProv"), false);
    v->addWidget(CboProv);
    auto* cityRow = new QHBoxLayout;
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
    v->addWidget(CboLiuNian);

    SbtoSave = new QToolButton;
    SbtoSave->setObjectName(QStringLiteral("SbtoSave"));
    SbtoSave->setText(QStringLiteral("存新"));
    SbtoSave->setToolTip(QStringLiteral("保存命例"));
    SbtoSave->setEnabled(false);
    SbtoSave->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    v->addWidget(SbtoSave);

    BtnPai = new QPushButton(QStringLiteral("本命盘"));
    BtnPai->setObjectName(QStringLiteral("BtnPai"));
    BtoLiuPan = new QPushButton(QStringLiteral("流年时间"));
    BtoLiuPan->setObjectName(QStringLiteral("BtoLiuPan"));
    BtoLiuPan->setEnabled(false);
    v->addWidget(BtnPai);
    v->addWidget(BtoLiuPan);
    v->addStretch(1);
    return panel;
}

void TFrmMain::fillInputLists()
{
    for (int m = 1; m <= 12; ++m)
        CboM->addItem(QStringLiteral("%1月").arg(m));
    for (int d = 1; d <= 31; ++d)
        CboD->addItem(QStringLiteral("%1日").arg(d));
    for (int h = 0; h < 24; ++h)
        CboH->addItem(QStringLiteral("%1时").arg(h) + QString::fromUtf8(kHourBranches[h]));
    for (int m = 0; m < 60; ++m)
        CboMinute->addItem(QStringLiteral("%1分").arg(m));
    for (const char* p : kProvinces)
        CboProv->addItem(QString::fromUtf8(p));
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    if (prompter_.question("确定要关闭软件吗？", "关闭", Prompter::Icon::Information) != Prompter::Answer::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace tovex
