/*
 * Edits the coordinates stored for each city in a province-sectioned ini file. The province list
 * comes from kProvinces without its last entry. Choosing a province fills the city list with the
 * keys of that province's section, and choosing a city splits its stored value into the four
 * degree and minute edits. Both lists react to the activated signal, which fires only on a user's
 * choice, so code that fills a list selects its first entry and calls the next step itself. 修改
 * writes back to whichever province and city are current when it is pressed.
 */
#include "ui/TFrmDiLi.h"

#include "input/Coordinates.h"
#include "input/Provinces.h"
#include "platform/Prompter.h"
#include "widgets/MUiFont.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace tovex {

namespace {

QLineEdit* numberEdit(const QString& name, const QString& text = {})
{
    auto* e = new QLineEdit(text);
    e->setObjectName(name);
    e->setMaxLength(5);
    return e;
}

} // namespace

TFrmDiLi::TFrmDiLi(Prompter& prompter, const std::filesystem::path& diliIni, MUiFont* uiFont, QWidget* parent)
    : QDialog(parent), prompter_(prompter), dili_(diliIni)
{
    setObjectName(QStringLiteral("FrmDiLi"));
    setWindowTitle(QStringLiteral("经纬度修改"));

    CboSheng = new QComboBox;
    CboSheng->setObjectName(QStringLiteral("CboSheng"));
    CboShi = new QComboBox;
    CboShi->setObjectName(QStringLiteral("CboShi"));
    CboShi->setMaxVisibleItems(20);
    // Only the longitude degrees start with a value; the other three stay empty unless the first
    // province has a city, whose figures selectProvince shows at the end of the constructor.
    LedtJingDu = numberEdit(QStringLiteral("LedtJingDu"), QStringLiteral("120"));
    LedtJingFen = numberEdit(QStringLiteral("LedtJingFen"));
    LedtWeiDu = numberEdit(QStringLiteral("LedtWeiDu"));
    LedtWeiFen = numberEdit(QStringLiteral("LedtWeiFen"));
    for (const auto& [edit, name] : {std::pair{LedtJingDu, "经度度"}, std::pair{LedtJingFen, "经度分"},
                                     std::pair{LedtWeiDu, "纬度度"}, std::pair{LedtWeiFen, "纬度分"}})
        edit->setAccessibleName(QString::fromUtf8(name));
    auto* edit = new QPushButton(QStringLiteral("修改"));
    edit->setObjectName(QStringLiteral("BtoEdit"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("省份")), 0, 0);
    grid->addWidget(CboSheng, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("县市")), 1, 0);
    grid->addWidget(CboShi, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("经度")), 2, 0);
    grid->addWidget(LedtJingDu, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("度")), 2, 2);
    grid->addWidget(LedtJingFen, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("分")), 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("纬度")), 3, 0);
    grid->addWidget(LedtWeiDu, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("度")), 3, 2);
    grid->addWidget(LedtWeiFen, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("分")), 3, 4);
    grid->addWidget(edit, 4, 3, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Written as i + 1 < size rather than i < size - 1, so an empty list adds nothing instead of
    // wrapping the unsigned size round.
    for (std::size_t i = 0; i + 1 < kProvinces.size(); ++i) // the list without 未知地
        CboSheng->addItem(QString::fromUtf8(kProvinces[i]));
    connect(CboSheng, &QComboBox::activated, this, &TFrmDiLi::selectProvince);
    connect(CboShi, &QComboBox::activated, this, &TFrmDiLi::selectCity);
    connect(edit, &QPushButton::clicked, this, &TFrmDiLi::edit);

    if (uiFont)
        uiFont->ScaleForm(this);
    // Setting the index from code emits no activated signal, so the first province's cities and
    // coordinates are loaded by calling selectProvince directly.
    CboSheng->setCurrentIndex(0);
    selectProvince(0);
}

void TFrmDiLi::selectProvince(int index)
{
    // Clearing first means a province without a section, or with an empty one, leaves the city
    // list empty; edit() then writes nothing, and the four edits keep the previous city's figures.
    CboShi->clear();
    if (index < 0)
        return;
    for (const auto& [name, value] : dili_.sectionValues(CboSheng->itemText(index).toStdString()))
        CboShi->addItem(QString::fromStdString(name));
    if (CboShi->count() > 0) {
        CboShi->setCurrentIndex(0);
        selectCity(0);
    }
}

void TFrmDiLi::selectCity(int index)
{
    if (index < 0)
        return;
    // The section is the province list's current text and the key is the chosen city; a missing
    // key gives kDefaultCoordValue, which is split like any stored value.
    const std::string value = dili_.readString(CboSheng->currentText().toStdString(),
                                               CboShi->itemText(index).toStdString(), kDefaultCoordValue);
    const CoordParts parts = SplitCoordValue(value);
    LedtJingDu->setText(QString::fromStdString(parts.lonDeg));
    LedtJingFen->setText(QString::fromStdString(parts.lonMin));
    LedtWeiDu->setText(QString::fromStdString(parts.latDeg));
    LedtWeiFen->setText(QString::fromStdString(parts.latMin));
}

void TFrmDiLi::edit()
{
    if (CboShi->currentIndex() < 0)
        return;
    const std::string province = CboSheng->currentText().toStdString();
    const std::string city = CboShi->currentText().toStdString();
    // No is the default answer, and only a No answer returns here before anything is written.
    if (prompter_.question("确定要修改：" + province + city + " 的经纬度数据吗？", "注意了", Prompter::Icon::Warning,
                           Prompter::Answer::No) == Prompter::Answer::No)
        return;
    const CoordParts typed{LedtJingDu->text().toStdString(), LedtJingFen->text().toStdString(),
                           LedtWeiDu->text().toStdString(), LedtWeiFen->text().toStdString()};
    std::string value, error;
    if (!MakeCoordValue(typed, value, error)) {
        prompter_.message(error, "输入错误", Prompter::Icon::Warning);
        return;
    }
    // The write goes straight to the ini file; on failure the file's own lastError text is shown
    // and no 完成 message follows.
    if (!dili_.writeString(province, city, value)) {
        prompter_.message(dili_.lastError(), "错误", Prompter::Icon::Error);
        return;
    }
    prompter_.message("完成", "提示", Prompter::Icon::Information);
}

} // namespace tovex
