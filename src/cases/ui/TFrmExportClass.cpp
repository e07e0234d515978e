/*
 * Shows the given classes as a checkable list, all checked at first, with a 全部 box that sets every
 * item at once. 确定导出 accepts only when at least one class is checked. The caller then reads
 * checkedClasses() or allChecked().
 */
#include "cases/ui/TFrmExportClass.h"

#include "platform/Prompter.h"
#include "widgets/DialogButtons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovex {

TFrmExportClass::TFrmExportClass(Prompter& prompter, const std::vector<std::string>& classes, QWidget* parent)
    : QDialog(parent), prompter_(prompter)
{
    setObjectName(QStringLiteral("FrmExportClass"));
    setWindowTitle(QStringLiteral("选择导出类别："));
    LstClass = new QListWidget;
    LstClass->setObjectName(QStringLiteral("LstClass"));
    LstClass->setAccessibleName(QStringLiteral("类别"));
    for (const auto& c : classes) {
        auto* item = new QListWidgetItem(QString::fromStdString(c), LstClass);
        // The flag lets the user toggle the box, and setting a check state makes the box appear.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    ChkAll = new QCheckBox(QStringLiteral("全部 "));
    ChkAll->setObjectName(QStringLiteral("ChkAll"));
    ChkAll->setChecked(true);
    // Clicking 全部 gives every class its state.
    connect(ChkAll, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < LstClass->count(); ++i)
            LstClass->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    const DialogButtonRow buttons = MakeDialogButtons({QStringLiteral("确定导出"), QStringLiteral("BitBtn1")},
                                                      {QStringLiteral("返回"), QStringLiteral("BitBtn2")});
    buttons.back->setAutoDefault(false);
    // Acceptance goes through confirm() rather than accept(), so an empty selection keeps the
    // dialog open.
    connect(buttons.box, &QDialogButtonBox::accepted, this, &TFrmExportClass::confirm);
    connect(buttons.box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(ChkAll);
    row->addStretch(1);
    row->addWidget(buttons.box);
    auto* v = new QVBoxLayout(this);
    v->addWidget(LstClass, 1);
    v->addLayout(row);
    resize(300, 400);
}

std::vector<std::string> TFrmExportClass::checkedClasses() const
{
    std::vector<std::string> out;
    for (int i = 0; i < LstClass->count(); ++i)
        if (LstClass->item(i)->checkState() == Qt::Checked)
            out.push_back(LstClass->item(i)->text().toStdString());
    return out;
}

bool TFrmExportClass::allChecked() const
{
    // For example, 3 checked of 3 gives true. An empty list gives 0 == 0, which is also true.
    return checkedClasses().size() == static_cast<std::size_t>(LstClass->count());
}

void TFrmExportClass::confirm()
{
    if (checkedClasses().empty()) {
        prompter_.message("没有选择要导出的类别！", "提示", Prompter::Icon::Information);
        return;
    }
    accept();
}

} // namespace tovex
