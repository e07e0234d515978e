/*
 * Dialog for the custom birthplace: a name plus longitude and latitude typed as degree text. The
 * fields open with the place currently held by MAppTools. OK validates the fields and replaces
 * that place. 保存 validates the same way and stores the trimmed field texts under the CommAddr
 * section of the ini file. The ">" button refills the fields from that section. Only OK changes
 * the program's place: saving and loading touch just the ini file and the fields.
 */
#include "ui/TFrmCustomAddress.h"

#include "input/Coordinates.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "widgets/DialogButtons.h"
#include "widgets/FieldFocus.h"
#include "widgets/MUiFont.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovex {

namespace {

constexpr const char* kCommonSection = "CommAddr";

QLineEdit* lineEdit(const QString& name, const QString& text)
{
    auto* e = new QLineEdit(text);
    e->setObjectName(name);
    return e;
}

QPushButton* button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    // With auto-default off, Enter does not press this button in place of the dialog's default
    // button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmCustomAddress::TFrmCustomAddress(Prompter& prompter, MAppSpace::MAppTools& tools, IniFile& initIni,
                                     MUiFont* uiFont, QWidget* parent)
    : QDialog(parent), prompter_(prompter), tools_(tools), initIni_(initIni)
{
    setObjectName(QStringLiteral("FrmCustomAddress"));
    setWindowTitle(QStringLiteral("自定义地点、经纬度"));

    const MAppSpace::CustomPlace& place = tools_.customPlace();
    EdtAddress = lineEdit(QStringLiteral("EdtAddress"), QString::fromStdString(place.name));
    // 75 characters at 2 GBK bytes each is 150 bytes, which fits within 151.
    EdtAddress->setMaxLength(75); // the place record holds 151 bytes of GBK
    EdtAddress->setAccessibleName(QStringLiteral("地名"));
    EdtLong = lineEdit(QStringLiteral("EdtLong"), QString::fromStdString(TextFromDegrees(place.longitude)));
    EdtLat = lineEdit(QStringLiteral("EdtLat"), QString::fromStdString(TextFromDegrees(place.latitude)));
    EdtLong->setPlaceholderText(QStringLiteral("度 分，例如 116 30"));
    EdtLat->setPlaceholderText(QStringLiteral("度 分，例如 39 54"));

    auto* common = new QToolButton;
    common->setObjectName(QStringLiteral("BtoCommonly"));
    common->setText(QStringLiteral(">"));
    common->setToolTip(QStringLiteral("读取常用地"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(EdtAddress, 1);
    nameRow->addWidget(common);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("地名"), nameRow);
    form->addRow(QStringLiteral("经度"), EdtLong);
    form->addRow(QStringLiteral("纬度"), EdtLat);

    const DialogButtonRow closing = MakeDialogButtons({QStringLiteral("确定"), QStringLiteral("BitBtn1")},
                                                      {QStringLiteral("取消"), QStringLiteral("BitBtn2")});
    closing.back->setAutoDefault(false);
    QPushButton* save = button(QStringLiteral("Button1"), QStringLiteral("保存"));
    save->setToolTip(QStringLiteral("保存为常用地"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(closing.box);

    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);

    connect(closing.box, &QDialogButtonBox::accepted, this, &TFrmCustomAddress::confirm);
    connect(closing.box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &TFrmCustomAddress::saveCommon);
    connect(common, &QToolButton::clicked, this, &TFrmCustomAddress::loadCommon);

    // Scaling runs after every widget is in the layout, so all of them take the scaled font. A
    // null uiFont leaves the default font.
    if (uiFont)
        uiFont->ScaleForm(this);
}

std::optional<MAppSpace::CustomPlace> TFrmCustomAddress::validate()
{
    // The lambda returns std::nullopt_t, which converts to an empty optional at each return.
    const auto refuse = [&](const char* text, QLineEdit* edit) {
        prompter_.message(text, "输入错误", Prompter::Icon::Warning);
        FocusForCorrection(edit);
        return std::nullopt;
    };
    MAppSpace::CustomPlace place;
    // Only the name is trimmed here; an empty name or one of only blanks is refused.
    place.name = EdtAddress->text().trimmed().toStdString();
    if (place.name.empty())
        return refuse("请输入地名！", EdtAddress);
    place.longitude = static_cast<float>(DegreesFromText(EdtLong->text().toStdString()));
    // The negated form also refuses NaN, since every comparison with NaN is false. The bounds are
    // exclusive, so 180 itself is refused.
    if (!(place.longitude > -180 && place.longitude < 180))
        return refuse("经度数据在-180到180之间！", EdtLong);
    place.latitude = static_cast<float>(DegreesFromText(EdtLat->text().toStdString()));
    if (!(place.latitude > -90 && place.latitude < 90))
        return refuse("纬度数据在-90到90之间！", EdtLat);
    return place;
}

void TFrmCustomAddress::confirm()
{
    if (auto place = validate()) {
        tools_.customPlace() = *place;
        accept();
    }
}

void TFrmCustomAddress::saveCommon()
{
    // Validation only gates the save here; the validated place is discarded, and the program's
    // place is left as it was.
    if (!validate())
        return;
    // The typed texts are stored rather than the parsed degrees, so loading shows them as entered.
    // The && stops at the first failed write, leaving any earlier keys already written.
    const bool ok = initIni_.writeString(kCommonSection, "name", EdtAddress->text().trimmed().toStdString()) &&
                    initIni_.writeString(kCommonSection, "long", EdtLong->text().trimmed().toStdString()) &&
                    initIni_.writeString(kCommonSection, "lat", EdtLat->text().trimmed().toStdString());
    if (!ok) {
        prompter_.message(initIni_.lastError(), "错误", Prompter::Icon::Error);
        return;
    }
    prompter_.message("已保存！", "提示", Prompter::Icon::Information);
}

void TFrmCustomAddress::loadCommon()
{
    if (!initIni_.sectionExists(kCommonSection)) {
        prompter_.message("没有常用地数据！", "提示", Prompter::Icon::Information);
        return;
    }
    // Missing keys fall back to 未知地, "120 0" and "30 0", which match the defaults in CustomPlace.
    EdtAddress->setText(QString::fromStdString(initIni_.readString(kCommonSection, "name", "未知地")));
    EdtLong->setText(QString::fromStdString(initIni_.readString(kCommonSection, "long", "120 0")));
    EdtLat->setText(QString::fromStdString(initIni_.readString(kCommonSection, "lat", "30 0")));
}

} // namespace tovex
