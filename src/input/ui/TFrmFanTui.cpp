/*
 * Builds and runs the 反推八字 dialog. Six lists hold the year stem and branch, the month branch, the
 * day stem and branch and the hour branch. Search turns their indices and the start year into
 * search pillars, asks SearchChartDate for up to the count of dates and appends one text line per
 * date. Each found date moves the start year past it, so the next 反推 carries on from there.
 * Changing any list clears the found dates and disables 排盘. ChooseDate reads the selected line
 * back into found_ and closes with OK, so a line's text is the only carrier of its date.
 */
#include "input/ui/TFrmFanTui.h"

#include "calendar/DateText.h"
#include "calendar/MYiDateEx.h"
#include "chart/StemBranch.h"
#include "input/PillarSearch.h"
#include "input/QuickInput.h"
#include "platform/Prompter.h"
#include "widgets/FieldFocus.h"
#include "widgets/MUiFont.h"
#include "widgets/ReadableSelection.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace tovex {

namespace {

// How many cycles one 反推 lists unless the user asks otherwise.
constexpr int kDefaultCount = 5;
// One search lists at most this many dates; the count spin box runs from 1 to this value.
constexpr int kMaxCount = 60;

// Makes an empty, named pillar list; prepareLists adds the items.
QComboBox* List(const QString& name)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setMaxVisibleItems(12);
    return box;
}

QLabel* Caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TFrmFanTui::TFrmFanTui(Prompter& prompter, MUiFont* uiFont, QWidget* parent) : QDialog(parent), prompter_(prompter)
{
    setObjectName(QStringLiteral("FrmFanTui"));
    setWindowTitle(QStringLiteral("反推八字"));

    CboTian0 = List(QStringLiteral("CboTian0"));
    CboDi0 = List(QStringLiteral("CboDi0"));
    CboDi1 = List(QStringLiteral("CboDi1"));
    CboTian2 = List(QStringLiteral("CboTian2"));
    CboDi2 = List(QStringLiteral("CboDi2"));
    CboDi3 = List(QStringLiteral("CboDi3"));
    auto* sexGroup = new QButtonGroup(this);
    RdoMan = new QRadioButton(QStringLiteral("男"));
    RdoMan->setObjectName(QStringLiteral("RdoMan"));
    RdoMan->setChecked(true);
    RdoWoman = new QRadioButton(QStringLiteral("女"));
    RdoWoman->setObjectName(QStringLiteral("RdoWoman"));
    sexGroup->addButton(RdoMan);
    sexGroup->addButton(RdoWoman);

    auto* pillars = new QGridLayout;
    pillars->addWidget(Caption(QStringLiteral("年柱")), 0, 0, 1, 2);
    pillars->addWidget(Caption(QStringLiteral("月支")), 0, 2);
    pillars->addWidget(Caption(QStringLiteral("日柱")), 0, 3, 1, 2);
    pillars->addWidget(Caption(QStringLiteral("时支")), 0, 5);
    pillars->addWidget(Caption(QStringLiteral("性别")), 0, 6, 1, 2);
    pillars->addWidget(CboTian0, 1, 0);
    pillars->addWidget(CboDi0, 1, 1);
    pillars->addWidget(CboDi1, 1, 2);
    pillars->addWidget(CboTian2, 1, 3);
    pillars->addWidget(CboDi2, 1, 4);
    pillars->addWidget(CboDi3, 1, 5);
    pillars->addWidget(RdoMan, 1, 6);
    pillars->addWidget(RdoWoman, 1, 7);
    Button2 = new QToolButton;
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setText(QStringLiteral("∨"));
    Button2->setToolTip(QStringLiteral("粘贴八字"));
    pillars->addWidget(Button2, 1, 8);

    auto* startLabel = new QLabel(QStringLiteral("起始年 "));
    startLabel->setStyleSheet(QStringLiteral("color: red"));
    // The start year as users read it, negative for BC; five characters fit a minus sign and four
    // digits, as in -2000.
    EdtYear = new QLineEdit(QStringLiteral("1800"));
    EdtYear->setObjectName(QStringLiteral("EdtYear"));
    EdtYear->setAccessibleName(QStringLiteral("起始年"));
    EdtYear->setMaxLength(5);
    EdtYear->setFixedWidth(70);
    QFont bold = EdtYear->font();
    bold.setBold(true);
    EdtYear->setFont(bold);
    EdtYear->setToolTip(QStringLiteral("公元前用负数，比如公元前120年，就输入-120"));
    // UpYear works in internal years, and its clicks reach the edit as user years through the
    // lambda below; setStartYear keeps both in step.
    UpYear = new UpDown(kMinYear, kMaxYear);
    UpYear->setObjectName(QStringLiteral("UpYear"));
    SpnCount = new QSpinBox;
    SpnCount->setObjectName(QStringLiteral("SpnCount"));
    SpnCount->setAccessibleName(QStringLiteral("个数"));
    SpnCount->setRange(1, kMaxCount);
    SpnCount->setValue(kDefaultCount);
    SpnCount->setToolTip(QStringLiteral("一次反推列出的日期个数，每个相隔六十年"));
    BtnInver = new QPushButton(QStringLiteral("反推"));
    BtnInver->setObjectName(QStringLiteral("BtnInver"));
    BtnInver->setDefault(true);
    BtnPai = new QPushButton(QStringLiteral("排盘"));
    BtnPai->setObjectName(QStringLiteral("BtnPai"));

    auto* startRow = new QHBoxLayout;
    startRow->addWidget(startLabel);
    startRow->setSpacing(2);
    startRow->addWidget(EdtYear);
    startRow->addWidget(UpYear);
    startRow->addSpacing(12);
    startRow->addWidget(new QLabel(QStringLiteral("个数")));
    startRow->addWidget(SpnCount);
    startRow->addStretch(1);
    startRow->addWidget(BtnInver);
    startRow->addWidget(BtnPai);

    LstDate = new QListWidget;
    LstDate->setObjectName(QStringLiteral("LstDate"));
    LstDate->setAccessibleName(QStringLiteral("日期"));
    LstDate->setUniformItemSizes(true);
    LstDate->installEventFilter(this);
    UseReadableSelection(LstDate);
    // Stays hidden until SetChartClock gets a time mode other than 0.
    LabClock = new QLabel;
    LabClock->setObjectName(QStringLiteral("LabClock"));
    LabClock->setWordWrap(true);
    LabClock->hide();

    auto* v = new QVBoxLayout(this);
    v->addLayout(pillars);
    v->addLayout(startRow);
    v->addWidget(LabClock);
    v->addWidget(LstDate, 1);

    connect(BtnInver, &QPushButton::clicked, this, &TFrmFanTui::Search);
    connect(BtnPai, &QPushButton::clicked, this, &TFrmFanTui::ChooseDate);
    connect(Button2, &QToolButton::clicked, this, &TFrmFanTui::Paste);
    connect(LstDate, &QListWidget::itemDoubleClicked, this, &TFrmFanTui::ChooseDate);
    connect(UpYear, &UpDown::clicked, this,
            [this](int position) { EdtYear->setText(QString::number(ToUserYear(position))); });

    // Any other pillar choice makes the listed dates stale, so each list change clears them and
    // disables 排盘.
    for (QComboBox* box : {CboTian0, CboDi0, CboDi1, CboTian2, CboDi2, CboDi3})
        connect(box, &QComboBox::currentIndexChanged, this, &TFrmFanTui::forgetFoundDates);
    // The connections above are already live, so the clearing and refilling in prepareLists can
    // call forgetFoundDates; LstDate and BtnPai must therefore exist before this call.
    prepareLists();
    if (uiFont)
        uiFont->ScaleForm(this);
    resize(520, 300);
}

void TFrmFanTui::prepareLists()
{
    for (QComboBox* box : {CboTian0, CboDi0, CboDi1, CboTian2, CboDi2, CboDi3})
        box->clear();
    // List position i shows table entry (i + 1) mod 10, so entry 1 comes first and entry 0 last:
    // position 9 gives PositiveMod(10, 10) = 0. Selection by character goes through StemListIndex,
    // and Search hands the raw positions to MakeSearchPillars.
    for (QComboBox* box : {CboTian0, CboTian2}) {
        for (int i = 0; i < 10; ++i)
            box->addItem(QString::fromUtf8(kStemChars[PositiveMod(i + 1, 10)]));
    }
    // The same shift by one over the 12 branches: position 11 shows entry 0.
    for (QComboBox* box : {CboDi0, CboDi1, CboDi2, CboDi3}) {
        for (int i = 0; i < 12; ++i)
            box->addItem(QString::fromUtf8(kBranchChars[PositiveMod(i + 1, 12)]));
    }
    // Fresh lists carry no found dates, and the start year goes back to the default, so newly set
    // pillars are searched from there.
    BtnPai->setEnabled(false);
    setStartYear(kDefaultStartYear);
}

// Both controls show the start year: UpYear keeps the internal year, and the edit shows the user
// year from ToUserYear.
void TFrmFanTui::setStartYear(int internalYear)
{
    UpYear->setPosition(internalYear);
    EdtYear->setText(QString::number(ToUserYear(internalYear)));
}

void TFrmFanTui::forgetFoundDates()
{
    LstDate->clear();
    BtnPai->setEnabled(false);
}

void TFrmFanTui::SetChartClock(const ChartClock& clock)
{
    clock_ = clock;
    // Mode 0 hides the note. Mode 1 names true solar time and any other mode local time. For
    // example, mode 2 at longitude -120.5 reads 按地方时（西经120.50°）反推, with the sign choosing the side
    // and fabs giving the degrees.
    LabClock->setVisible(clock.timeMode != 0);
    if (clock.timeMode == 0)
        return;
    const QString time = clock.timeMode == 1 ? QStringLiteral("真太阳时") : QStringLiteral("地方时");
    const QString side = clock.longitude < 0 ? QStringLiteral("西经") : QStringLiteral("东经");
    LabClock->setText(QStringLiteral("按%1（%2%3°）反推，列出的是北京时间。")
                          .arg(time, side, QString::number(std::fabs(clock.longitude), 'f', 2)));
}

void TFrmFanTui::SetPillars(const std::array<std::int16_t, 4>& pillars, bool male)
{
    // prepareLists runs first, so earlier found dates and the start year are reset before the new
    // pillars are selected; the month and hour stems are not shown.
    prepareLists();
    CboTian0->setCurrentIndex(StemListIndex(StemOfPillar(pillars[0])));
    CboDi0->setCurrentIndex(BranchListIndex(BranchOfPillar(pillars[0])));
    CboDi1->setCurrentIndex(BranchListIndex(BranchOfPillar(pillars[1])));
    CboTian2->setCurrentIndex(StemListIndex(StemOfPillar(pillars[2])));
    CboDi2->setCurrentIndex(BranchListIndex(BranchOfPillar(pillars[2])));
    CboDi3->setCurrentIndex(BranchListIndex(BranchOfPillar(pillars[3])));
    (male ? RdoMan : RdoWoman)->setChecked(true);
}

void TFrmFanTui::SetPastedPillars(const PillarChars& chars)
{
    prepareLists();
    CboTian0->setCurrentIndex(StemListIndex(chars.stems[0]));
    CboDi0->setCurrentIndex(BranchListIndex(chars.branches[0]));
    CboDi1->setCurrentIndex(BranchListIndex(chars.branches[1]));
    CboTian2->setCurrentIndex(StemListIndex(chars.stems[2]));
    CboDi2->setCurrentIndex(BranchListIndex(chars.branches[2]));
    CboDi3->setCurrentIndex(BranchListIndex(chars.branches[3]));
    // Pasted text carries no sex, so 男 is always checked; a -1 from the parser leaves that list
    // with no selection.
    RdoMan->setChecked(true);
}

void TFrmFanTui::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts with an empty date list, so dates from an earlier showing cannot be
    // charted.
    LstDate->clear();
    // Rows one and a half lines high.
    const int rowHeight = static_cast<int>(LstDate->font().pointSizeF() * logicalDpiY() / 72 * 1.5);
    // Point size times dpi over 72 gives pixels. For example, 9 pt at 96 dpi is 12 px, and times
    // 1.5 gives 18 px rows.
    LstDate->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(rowHeight));
}

void TFrmFanTui::Search()
{
    int year = 0;
    std::string message;
    // A start year that does not read sends the user back to the edit; nothing is searched and the
    // list is untouched.
    if (!ReadStartYear(EdtYear->text().toStdString(), year, message)) {
        prompter_.message(message, kStartYearTitle, Prompter::Icon::Warning);
        FocusForCorrection(EdtYear);
        return;
    }
    // 排盘 is disabled before the search, so a failure below leaves it off. The list is not cleared,
    // so new dates are appended to earlier ones.
    BtnPai->setEnabled(false);
    std::array<int, 4> pillars{};
    const PillarChoice choice{CboTian0->currentIndex(), CboDi0->currentIndex(), CboDi1->currentIndex(),
                              CboTian2->currentIndex(), CboDi2->currentIndex(), CboDi3->currentIndex()};
    if (!MakeSearchPillars(choice, pillars, message)) {
        prompter_.message(message, kInvalidPillarsTitle, Prompter::Icon::Error);
        return;
    }
    // Built once, on first use, and shared by every later search.
    static const MYiDateEx calendar;
    int listed = 0;
    TDateTimeRec date;
    // Stops at the count or at the first failed search. After each date, NextSearchYear gives the
    // next year to search from, and that year is also written back to the edit and UpYear.
    while (listed < SpnCount->value() && SearchChartDate(calendar, pillars, year, clock_, date)) {
        LstDate->addItem(QString::fromStdString(FoundDateLine(date)));
        year = NextSearchYear(date);
        setStartYear(year);
        ++listed;
    }
    if (listed == 0) {
        prompter_.message(kNoMatchingDateMessage, "提示", Prompter::Icon::Information);
        return;
    }
    // The last date found is selected, so 排盘 or Enter charts it unless the user picks another row.
    LstDate->setCurrentRow(LstDate->count() - 1);
    BtnPai->setEnabled(true);
}

bool TFrmFanTui::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a found date charts it, as a double click does, rather than
    // pressing the default button (反推) of the dialog.
    if (watched == LstDate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ChooseDate();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmFanTui::Paste()
{
    // An empty clipboard, or text without pillars, gives a message and leaves the lists as they
    // were.
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) {
        prompter_.message(kNothingToPasteMessage, "提示", Prompter::Icon::Information);
        return;
    }
    PillarChars chars;
    if (!ParsePastedLines(text.toStdString(), chars)) {
        prompter_.message(kNoPillarsMessage, "提示", Prompter::Icon::Warning);
        return;
    }
    // SetPastedPillars also resets the found dates and the start year.
    SetPastedPillars(chars);
}

void TFrmFanTui::ChooseDate()
{
    QListWidgetItem* item = LstDate->currentItem();
    // A current row that is not selected counts as no choice.
    if (!item || !item->isSelected()) {
        prompter_.message(kChooseDateMessage, "提示", Prompter::Icon::Information);
        LstDate->setFocus();
        return;
    }
    // The date is read back from the line text that FoundDateLine wrote; found_ and male_ are what
    // FoundDate and Male report after accept.
    if (!ParseDateLine(item->text().toStdString(), found_)) {
        prompter_.message(kNoDateInLineMessage, "提示", Prompter::Icon::Warning);
        return;
    }
    male_ = RdoMan->isChecked();
    accept();
}

} // namespace tovex
