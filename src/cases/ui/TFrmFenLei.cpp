/*
 * Offers the given classes in an editable combo box. Only text that, after trimming, matches one
 * of them exactly is accepted. The match is kept in chosen_ for chosenClass().
 */
#include "cases/ui/TFrmFenLei.h"

#include "platform/Prompter.h"
#include "widgets/DialogButtons.h"
#include "widgets/FontSizing.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tovex {

namespace {

constexpr int kMaxClassChars = 13;
constexpr int kVisibleRows = 16;

} // namespace

TFrmFenLei::TFrmFenLei(Prompter& prompter, const std::vector<std::string>& classes, QWidget* parent)
    : QDialog(parent), prompter_(prompter)
{
    setObjectName(QStringLiteral("FrmFenLei"));
    setWindowTitle(QStringLiteral("分类保存"));
    CboFenLei = new QComboBox;
    CboFenLei->setObjectName(QStringLiteral("CboFenLei"));
    CboFenLei->setEditable(true);
    // Typed text never joins the items, so findText in accept() only ever sees the given classes.
    CboFenLei->setInsertPolicy(QComboBox::NoInsert);
    CboFenLei->setMaxVisibleItems(kVisibleRows);
    // The length limit counts QString characters, 13 in all; FitCharacters adds two more for the
    // arrow button.
    CboFenLei->lineEdit()->setMaxLength(kMaxClassChars);
    CboFenLei->lineEdit()->setAccessibleName(QStringLiteral("保存类别"));
    // Wide enough for the longest class name in whatever font the dialog
    // gets, with room for the arrow button.
    FitCharacters(CboFenLei, kMaxClassChars + 2);
    for (const std::string& c : classes)
        CboFenLei->addItem(QString::fromStdString(c));
    // The first class is preselected. With no classes the index is -1, the text starts empty, and
    // every accept is refused.
    CboFenLei->setCurrentIndex(CboFenLei->count() > 0 ? 0 : -1);

    const DialogButtonRow buttons = MakeDialogButtons({QStringLiteral("确定"), QStringLiteral("Btnok")},
                                                      {QStringLiteral("取消"), QStringLiteral("Btnno")});
    connect(buttons.box, &QDialogButtonBox::accepted, this, &TFrmFenLei::accept);
    connect(buttons.box, &QDialogButtonBox::rejected, this, &TFrmFenLei::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("保存类别")));
    layout->addWidget(CboFenLei);
    layout->addWidget(buttons.box);
}

void TFrmFenLei::accept()
{
    const QString typed = CboFenLei->currentText().trimmed();
    // MatchFixedString with MatchCaseSensitive requires the whole text to match exactly. Trimming
    // means " 家人 " is checked, and stored, as "家人".
    if (CboFenLei->findText(typed, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0) {
        prompter_.message("请输入已经存在的类别名！如果要增加一个新的类别，请到案例列表上按鼠标右键-增加类别！", "错误",
                          Prompter::Icon::Error);
        // Returning without calling the base accept() keeps the dialog open, and chosen_ stays
        // unchanged.
        return;
    }
    chosen_ = typed.toStdString();
    QDialog::accept();
}

} // namespace tovex
