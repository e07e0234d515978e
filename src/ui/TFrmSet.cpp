/*
 * Builds the settings dialog, fills it from one section of an INI file, and writes it back when
 * the save button is pressed. The constructor asks the font scaler for a recommended offset,
 * builds the widgets and then loads them. load needs both the controls and that offset, so this
 * order must stay. List and radio choices are stored as item indices and the left margin as a
 * number in 0–500. The size offset is the number parsed from the size list's text, so a typed
 * value works as well as a listed one.
 */
#include "ui/TFrmSet.h"

#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/TextParse.h"
#include "ui/RadioGroup.h"
#include "widgets/DialogButtons.h"
#include "widgets/FieldFocus.h"
#include "widgets/MUiFont.h"
#include "widgets/WidgetScript.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tovex {

namespace {

// Every key this dialog reads or writes lives under this INI section.
constexpr const char* kSection = "set";
const QString kRecommendMark = QStringLiteral("(推荐)");

QComboBox* listBox(const QString& name, const QStringList& items)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

RadioGroup* radioGroup(const QString& name, const QString& caption, const QStringList& items, int columns = 1)
{
    auto* g = new RadioGroup(caption, items, columns);
    g->setObjectName(name);
    return g;
}

} // namespace

// The list runs from +10 at index 0 down to -10 at index 20, so offset v sits at index 10 - v: a
// recommendation of 3 marks item 7 ("+3(推荐)") and -2 marks item 12. A recommendation of 12 has no
// slot, so it is appended as "12(推荐)", giving 22 items.
QStringList UiSizeItems(int recommended)
{
    QStringList items;
    for (int v = 10; v >= 1; --v)
        items << QStringLiteral("+%1").arg(v);
    items << QStringLiteral("0(默认)");
    for (int v = -1; v >= -10; --v)
        items << QString::number(v);
    if (recommended >= -10 && recommended <= 10)
        items[10 - recommended] += kRecommendMark;
    else
        items << QString::number(recommended) + kRecommendMark;
    return items;
}

// Cutting at the first '(' strips the markers, so "0(默认)" gives 0 and "+3(推荐)" is parsed as "+3".
// A '(' at position 0 is kept, the parse then fails and the result is 0, as for any other text
// parseInteger rejects.
int UiSizeOffset(const QString& text)
{
    QString t = text.trimmed();
    const qsizetype paren = t.indexOf(QLatin1Char('('));
    if (paren > 0)
        t = t.left(paren).trimmed();
    int value = 0;
    return parseInteger(t.toStdString(), value) ? value : 0;
}

TFrmSet::TFrmSet(Prompter& prompter, const std::filesystem::path& setIni, const MUiFont& uiFont, QWidget* parent)
    : QDialog(parent), prompter_(prompter), setIni_(setIni)
{
    setObjectName(QStringLiteral("FrmSet"));
    setWindowTitle(QStringLiteral("设置"));
    recommended_ = uiFont.Recommend(this);
    buildControls();
    load();
}

void TFrmSet::buildControls()
{
    CboSelDate = listBox(QStringLiteral("CboSelDate"), {QStringLiteral("北京时间"), QStringLiteral("真太阳时"),
                                                       QStringLiteral("地方时")});
    CboZiShi = listBox(QStringLiteral("CboZiShi"), {QStringLiteral("明日明时"), QStringLiteral("明日今时"),
                                                   QStringLiteral("今日明时"), QStringLiteral("今日今时")});
    RdoYunDate = radioGroup(QStringLiteral("RdoYunDate"), QStringLiteral("八字大运计算历法"),
                            {QStringLiteral("公历精算"), QStringLiteral("农历精算"), QStringLiteral("公历简算"),
                             QStringLiteral("农历简算")},
                            2);
    RdoRiGuaCalc = radioGroup(QStringLiteral("RdoRiGuaCalc"), QStringLiteral("日卦交节"),
                              {QStringLiteral("计算到时分"), QStringLiteral("计算到日")});
    RdoRiGua = radioGroup(QStringLiteral("RdoRiGua"), QStringLiteral("日卦计算"),
                          {QStringLiteral("六日一变"), QStringLiteral("五日一变")});
    RdoShiGua = radioGroup(QStringLiteral("RdoShiGua"), QStringLiteral("时卦计算"),
                           {QStringLiteral("按阴阳时区分"), QStringLiteral("同流年流月法")});
    // Read back by position (the size list by its number): the items follow the display script.
    for (QComboBox* list : {CboSelDate, CboZiShi})
        WidgetScript::programList(list);
    LedtLeftPos = new QLineEdit;
    LedtLeftPos->setObjectName(QStringLiteral("LedtLeftPos"));
    // Three characters are enough for every accepted margin; save still rejects values below 0 or
    // above 500.
    LedtLeftPos->setMaxLength(3);
    LedtLeftPos->setMaximumWidth(80);

    auto* times = new QFormLayout;
    times->addRow(QStringLiteral("使用时间"), CboSelDate);
    times->addRow(QStringLiteral("子时计算"), CboZiShi);
    times->addRow(QStringLiteral("文本左边距离"), LedtLeftPos);

    auto* hexagramRow = new QHBoxLayout;
    hexagramRow->addWidget(RdoRiGuaCalc);
    hexagramRow->addWidget(RdoRiGua);
    hexagramRow->addWidget(RdoShiGua);

    CboUiSize = new QComboBox;
    CboUiSize->setObjectName(QStringLiteral("CboUiSize"));
    // The box is editable but uses NoInsert, so a typed offset is never added as an item; save
    // reads it back from currentText instead.
    CboUiSize->setEditable(true);
    CboUiSize->lineEdit()->setAccessibleName(QStringLiteral("字号增减"));
    CboUiSize->setMaxVisibleItems(15);
    CboUiSize->setInsertPolicy(QComboBox::NoInsert);
    ChkMenuSize = new QCheckBox(QStringLiteral("同时更改菜单字体 "));
    ChkMenuSize->setObjectName(QStringLiteral("ChkMenuSize"));
    auto* fontBox = new QGroupBox(QStringLiteral("界面字体(需重启) "));
    auto* fontRow = new QHBoxLayout(fontBox);
    fontRow->addWidget(new QLabel(QStringLiteral("字号增减")));
    fontRow->addWidget(CboUiSize, 1);
    fontRow->addWidget(ChkMenuSize);

    const DialogButtonRow buttons = MakeDialogButtons({QStringLiteral("保存"), QStringLiteral("BitBtn1")},
                                                      {QStringLiteral("取消"), QStringLiteral("BitBtn2")});
    // Accepted goes to save rather than accept, so the dialog closes only after a successful
    // write.
    connect(buttons.box, &QDialogButtonBox::accepted, this, &TFrmSet::save);
    connect(buttons.box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* v = new QVBoxLayout(this);
    v->addLayout(times);
    v->addWidget(RdoYunDate);
    v->addLayout(hexagramRow);
    v->addWidget(fontBox);
    v->addWidget(buttons.box);
}

void TFrmSet::load()
{
    const IniFile ini(setIni_);
    // A missing key reads as 0, which means the first item or offset 0.
    auto read = [&](const char* key) { return ini.readInt(kSection, key, 0); };
    CboSelDate->setCurrentIndex(read("iDate"));
    CboZiShi->setCurrentIndex(read("zishi"));
    RdoYunDate->setItemIndex(read("yundate"));
    RdoRiGuaCalc->setItemIndex(read("riGuaCalc"));
    RdoRiGua->setItemIndex(read("riGua"));
    RdoShiGua->setItemIndex(read("shiGua"));
    LedtLeftPos->setText(QString::number(read("leftpos")));
    // The items are added here, once recommended_ is known and before selectOffset searches them.
    CboUiSize->addItems(UiSizeItems(recommended_));
    selectOffset(read("iFontSizeVar"));
    ChkMenuSize->setChecked(ini.readBool(kSection, "bChangeMenuSize", false));
}

void TFrmSet::selectOffset(int offset)
{
    // Selects the first item whose parsed offset matches, so 0 selects "0(默认)" at index 10. A
    // stored value with no item, such as 15, is appended as plain "15" and selected, so reopening
    // the dialog keeps the saved setting.
    for (int i = 0; i < CboUiSize->count(); ++i) {
        if (UiSizeOffset(CboUiSize->itemText(i)) == offset) {
            CboUiSize->setCurrentIndex(i);
            return;
        }
    }
    CboUiSize->addItem(QString::number(offset));
    CboUiSize->setCurrentIndex(CboUiSize->count() - 1);
}

void TFrmSet::save()
{
    // Starting at -1, and resetting to -1 when the parse fails, sends unreadable text into the
    // range check below.
    int leftPos = -1;
    if (!parseInteger(trimBlanks(LedtLeftPos->text().toStdString()), leftPos))
        leftPos = -1;
    if (leftPos < 0 || leftPos > 500) {
        prompter_.message("文本左边距离在0-500之间", "输入错误", Prompter::Icon::Error);
        FocusForCorrection(LedtLeftPos);
        return;
    }
    IniFile ini(setIni_);
    const std::pair<const char*, int> values[] = {
        {"leftpos", leftPos},
        {"iDate", CboSelDate->currentIndex()},
        {"yundate", RdoYunDate->itemIndex()},
        {"zishi", CboZiShi->currentIndex()},
        {"riGuaCalc", RdoRiGuaCalc->itemIndex()},
        {"riGua", RdoRiGua->itemIndex()},
        {"shiGua", RdoShiGua->itemIndex()},
        {"iFontSizeVar", UiSizeOffset(CboUiSize->currentText())},
    };
    bool ok = true;
    // The && stops writing at the first failure, so later keys are left untouched, and lastError
    // then reports that failure.
    for (const auto& [key, value] : values)
        ok = ok && ini.writeInt(kSection, key, value);
    ok = ok && ini.writeBool(kSection, "bChangeMenuSize", ChkMenuSize->isChecked());
    if (!ok) {
        prompter_.message(ini.lastError(), "错误", Prompter::Icon::Error);
        return;
    }
    // Reached only when every key, including the checkbox, was written.
    accept();
}

} // namespace tovex
