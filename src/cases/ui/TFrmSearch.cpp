/*
 * Lays out the condition search form, fills it from the shared criteria and, on 查找, writes the
 * controls back before searching. storeCriteria checks the years first and returns false to stop
 * the search. The search itself runs through RunLongTask on a copy of the criteria, with the three
 * buttons disabled meanwhile. The dialog accepts only when the scan is complete and found at least
 * one case, and it keeps the ids for found(). Because the criteria are stored before searching,
 * they hold the last input even when nothing is found.
 */
#include "cases/ui/TFrmSearch.h"

#include "calendar/DateText.h"
#include "cases/MRecordBase.h"
#include "cases/ui/LongTask.h"
#include "input/Provinces.h"
#include "platform/Prompter.h"
#include "widgets/FontSizing.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace tovex {

namespace {

constexpr int kShownNameChars = 10;

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Leading and trailing white space is dropped before the text reaches the criteria.
std::string trimmed(const QString& s)
{
    return s.trimmed().toStdString();
}

// A typed year; text that is not a number reads as -1000, outside every range.
int yearOf(const QLineEdit* field)
{
    bool ok = false;
    const int y = field->text().trimmed().toInt(&ok);
    return ok ? y : -1000;
}

// Shared by every text field: sets the object name and caps the number of characters that can be
// typed.
QLineEdit* lineEdit(const char* name, int maxLength)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromUtf8(name));
    e->setMaxLength(maxLength);
    return e;
}

QCheckBox* wholeWord(const char* name)
{
    auto* c = new QCheckBox(QStringLiteral("全字匹配"));
    c->setObjectName(QString::fromUtf8(name));
    return c;
}

} // namespace

TFrmSearch::TFrmSearch(MRecordBase& store, Prompter& prompter, TSearchCriteria& criteria,
                       const std::vector<std::string>& classes, QWidget* parent)
    : QDialog(parent), store_(store), prompter_(prompter), criteria_(criteria)
{
    setObjectName(QStringLiteral("FrmSearch"));
    setWindowTitle(QStringLiteral("查找命例"));

    EdtName = lineEdit("EdtName", 20);
    // A name of ten characters shows whole in whatever font the dialog gets.
    FitCharacters(EdtName, kShownNameChars);
    ChkName = wholeWord("ChkName");
    CboClass = new QComboBox;
    CboClass->setObjectName(QStringLiteral("CboClass"));
    // The combo is editable, so a class that is not in the list can be typed, and its inner line
    // edit caps typed text at 20 characters.
    CboClass->setEditable(true);
    CboClass->lineEdit()->setMaxLength(20);
    for (const auto& c : classes)
        CboClass->addItem(q(c));
    ChkClass = wholeWord("ChkClass");
    LedtY1 = lineEdit("LedtY1", 4);
    LedtY2 = lineEdit("LedtY2", 4);
    LedtY1->setToolTip(QStringLiteral("公元前用负数，比如公元前120年，就输入-120"));
    LedtY2->setToolTip(LedtY1->toolTip());
    // The editable combo's inner line edit gets the same accessible name as the combo itself.
    const std::pair<QWidget*, const char*> names[] = {{EdtName, "姓名"},
                                                      {CboClass, "类别"},
                                                      {CboClass->lineEdit(), "类别"},
                                                      {LedtY1, "出生年从"},
                                                      {LedtY2, "出生年到"}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
    CboProv = new QComboBox;
    CboProv->setObjectName(QStringLiteral("CboProv"));
    CboProv->setMaxVisibleItems(25);
    // Entry 0 means every province, so province i of kProvinces sits at combo index i + 1.
    // showCriteria and storeCriteria shift by that one, and province 0 shows as index 1.
    CboProv->addItem(QStringLiteral("全部省份"));
    for (const char* p : kProvinces)
        CboProv->addItem(QString::fromUtf8(p));
    EdtComment = lineEdit("EdtComment", 40);

    auto* sexBox = new QGroupBox(QStringLiteral("性别"));
    sexBox->setObjectName(QStringLiteral("RdoSex"));
    RdoSex = new QButtonGroup(this);
    auto* sexRow = new QHBoxLayout(sexBox);
    const char* const sexes[] = {"无", "男", "女"};
    // Button ids 0, 1 and 2 stand for none, 男 and 女; storeCriteria reads them back through
    // checkedId.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(sexes[i]));
        r->setObjectName(QStringLiteral("RdoSex%1").arg(i));
        RdoSex->addButton(r, i);
        sexRow->addWidget(r);
    }

    auto* form = new QFormLayout;
    // Puts a field and its check box on one row, where only the field stretches.
    auto pair = [](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a, 1);
        h->addWidget(b);
        return h;
    };
    form->addRow(QStringLiteral("姓名"), pair(EdtName, ChkName));
    form->addRow(QStringLiteral("类别"), pair(CboClass, ChkClass));
    auto* years = new QHBoxLayout;
    years->addWidget(LedtY1);
    years->addWidget(new QLabel(QStringLiteral("到")));
    years->addWidget(LedtY2);
    form->addRow(QStringLiteral("出生年从"), years);
    form->addRow(sexBox);
    form->addRow(QStringLiteral("省份"), CboProv);
    form->addRow(QStringLiteral("评语"), EdtComment);

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text));
        b->setObjectName(QString::fromUtf8(name));
        // Only 查找 is the default button, so Enter searches from any field.
        b->setAutoDefault(false);
        return b;
    };
    BtoAll = button("BtoAll", "清空");
    BtnSearch = button("BtnSearch", "查找");
    BtnSearch->setDefault(true);
    BtoCancel = button("BtoCancel", "关闭");
    connect(BtoAll, &QPushButton::clicked, this, &TFrmSearch::clearInput);
    connect(BtnSearch, &QPushButton::clicked, this, &TFrmSearch::search);
    connect(BtoCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtoAll);
    buttons->addStretch(1);
    buttons->addWidget(BtnSearch);
    buttons->addWidget(BtoCancel);

    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
    showCriteria();
}

void TFrmSearch::showCriteria()
{
    const TSearchCriteria& c = criteria_;
    // A province of -1 (every province) selects entry 0.
    CboProv->setCurrentIndex(c.province < 0 ? 0 : c.province + 1);
    // A sex filter that is off checks 无; otherwise male picks 男 and female picks 女.
    RdoSex->button(!c.sexOn ? 0 : c.male ? 1 : 2)->setChecked(true);
    // Stored years are in the internal numbering and are shown through ToUserYear; an inactive
    // year filter shows empty fields.
    LedtY1->setText(c.yearOn ? QString::number(ToUserYear(c.yearFrom)) : QString());
    LedtY2->setText(c.yearOn ? QString::number(ToUserYear(c.yearTo)) : QString());
    ChkName->setChecked(c.nameMode == 2);
    // A name whose mode is 0 is hidden, even though storeCriteria leaves the old text in the
    // criteria.
    EdtName->setText(!c.name.empty() && c.nameMode != 0 ? q(c.name) : QString());
    ChkClass->setChecked(c.classMode == 2);
    CboClass->setCurrentText(!c.className.empty() && c.classMode != 0 ? q(c.className) : QString());
    EdtComment->setText(c.commentOn ? q(c.comment) : QString());
}

bool TFrmSearch::storeCriteria()
{
    TSearchCriteria& c = criteria_;
    // Combo index 0 stores -1, meaning every province.
    c.province = static_cast<std::int16_t>(CboProv->currentIndex() - 1);
    const int sex = RdoSex->checkedId();
    // When no button is checked, checkedId is -1, which turns the sex filter off. male then keeps
    // its earlier value.
    c.sexOn = sex > 0;
    if (c.sexOn)
        c.male = sex == 1;
    // The filter is off only when both fields are empty. Filling just one still checks both, so
    // the empty one reads as -1000 and brings up the range message.
    if (LedtY1->text().isEmpty() && LedtY2->text().isEmpty()) {
        c.yearOn = false;
    } else {
        const int from = yearOf(LedtY1), to = yearOf(LedtY2);
        if (!IsSearchableYear(from) || !IsSearchableYear(to)) {
            prompter_.message("年份必须在-850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-120",
                              "年份错误", Prompter::Icon::Warning);
            return false;
        }
        // Equal years are accepted, so 1980 to 1980 searches a single year.
        if (to < from) {
            prompter_.message("结束年必须大于或等于起始年", "年份错误", Prompter::Icon::Warning);
            return false;
        }
        c.yearOn = true;
        c.yearFrom = static_cast<std::int16_t>(ToInternalYear(from));
        c.yearTo = static_cast<std::int16_t>(ToInternalYear(to));
    }
    // Mode 0 when the text is empty, 2 for 全字匹配 and 1 otherwise. Empty text leaves the earlier
    // string in place, where mode 0 disables it.
    auto text = [](const std::string& t, bool whole, std::string& into, std::uint8_t& mode) {
        mode = t.empty() ? 0 : whole ? 2 : 1;
        if (!t.empty())
            into = t;
    };
    text(trimmed(EdtName->text()), ChkName->isChecked(), c.name, c.nameMode);
    text(trimmed(CboClass->currentText()), ChkClass->isChecked(), c.className, c.classMode);
    c.comment = trimmed(EdtComment->text());
    // The comment keyword is active whenever something non-blank was typed.
    c.commentOn = !c.comment.empty();
    return true;
}

void TFrmSearch::search()
{
    if (!storeCriteria())
        return;
    // A LastId of 0 is taken as an empty store, and no task is started.
    if (store_.LastId() == 0) {
        prompter_.message("没有记录，无从查找。", "信息", Prompter::Icon::Information);
        return;
    }
    // While the task runs, the disabled buttons keep a second search, a clear or a close from
    // starting.
    for (QPushButton* b : {BtoAll, BtnSearch, BtoCancel})
        b->setEnabled(false);
    CaseIdScan found;
    // The task reads this local copy rather than the shared criteria; the lambda captures both it
    // and found by reference.
    const TSearchCriteria criteria = criteria_;
    const TaskOutcome outcome = RunLongTask(
        this, QStringLiteral("正在查找，请稍候……"), false,
        [&](const ProgressFn& progress, TaskControl& task) { found = store_.Search(criteria, &task, progress); });
    for (QPushButton* b : {BtoAll, BtnSearch, BtoCancel})
        b->setEnabled(true);
    // A cancelled search leaves the dialog open and found_ as it was.
    if (outcome == TaskOutcome::Cancelled)
        return;
    // An unfinished scan shows why in the message and keeps none of its ids.
    if (!found.complete()) {
        prompter_.message(IncompleteListMessage(found.error), "错误", Prompter::Icon::Error);
        return;
    }
    if (found.ids.empty()) {
        prompter_.message("没有找到符合条件的命例。", "信息", Prompter::Icon::Information);
        return;
    }
    // The ids are kept for found(), which the caller reads after the dialog accepts.
    found_ = std::move(found.ids);
    accept();
}

void TFrmSearch::clearInput()
{
    // Only a Yes clears. The criteria themselves change only at the next 查找.
    if (prompter_.question("这将清除所有输入的条件参数，确定吗？", "提示", Prompter::Icon::Information) !=
        Prompter::Answer::Yes)
        return;
    RdoSex->button(0)->setChecked(true);
    LedtY1->clear();
    LedtY2->clear();
    EdtName->clear();
    ChkName->setChecked(false);
    CboClass->setCurrentText(QString());
    ChkClass->setChecked(false);
    CboProv->setCurrentIndex(0);
    EdtComment->clear();
}

} // namespace tovex
