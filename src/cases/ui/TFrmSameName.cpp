/*
 * Builds the result list from the given lines and lets the caller read back the chosen row and
 * both check boxes once it closes. The 查看案例 button, Enter on that default button and a
 * double-click all go through see. see keeps the dialog open until a row is selected and otherwise
 * accepts it. 返回 rejects, so the caller tells a choice from a cancel by the dialog's result.
 */
#include "cases/ui/TFrmSameName.h"

#include "platform/Prompter.h"
#include "widgets/FontSizing.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovex {

TFrmSameName::TFrmSameName(Prompter& prompter, const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent), prompter_(prompter)
{
    setObjectName(QStringLiteral("FrmSameName"));
    // The title carries the count, so three lines give "3个案例".
    setWindowTitle(QStringLiteral("%1个案例").arg(lines.size()));
    LstRecord = new QListWidget;
    LstRecord->setObjectName(QStringLiteral("LstRecord"));
    LstRecord->setAccessibleName(QStringLiteral("同名案例"));
    FitRowsToFont(LstRecord);
    // Every line is added in one addItems call, and rows are sized from the first item.
    LstRecord->setUniformItemSizes(true); // thousands of lines are laid out at once
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& line : lines)
        texts.push_back(QString::fromStdString(line));
    LstRecord->addItems(texts);
    // An empty list keeps no current row, so selectedLine reports -1 and see shows its hint.
    if (!lines.empty())
        LstRecord->setCurrentRow(0);
    connect(LstRecord, &QListWidget::itemDoubleClicked, this, &TFrmSameName::see);

    ChkShow = new QCheckBox(QStringLiteral("全部显示到列表"));
    ChkShow->setObjectName(QStringLiteral("ChkShow"));
    ChkClear = new QCheckBox(QStringLiteral("清空现有列表 "));
    ChkClear->setObjectName(QStringLiteral("ChkClear"));
    auto* seeButton = new QPushButton(QStringLiteral("查看案例"));
    seeButton->setObjectName(QStringLiteral("BtnSee"));
    seeButton->setDefault(true);
    auto* back = new QPushButton(QStringLiteral("返回"));
    back->setObjectName(QStringLiteral("BitBtn2"));
    // With auto-default off, Enter still goes to 查看案例 while 返回 has focus, instead of closing the
    // dialog.
    back->setAutoDefault(false);
    connect(seeButton, &QPushButton::clicked, this, &TFrmSameName::see);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(ChkShow);
    row->addWidget(ChkClear);
    row->addStretch(1);
    row->addWidget(seeButton);
    row->addWidget(back);
    auto* v = new QVBoxLayout(this);
    v->addWidget(LstRecord, 1);
    v->addLayout(row);
    resize(460, 360);
    LstRecord->setFocus();
}

int TFrmSameName::selectedLine() const
{
    // A current item that the user has deselected counts as no choice, so only a highlighted row
    // is returned; otherwise the result is -1.
    QListWidgetItem* item = LstRecord->currentItem();
    return item && item->isSelected() ? LstRecord->currentRow() : -1;
}

bool TFrmSameName::showAll() const
{
    return ChkShow->isChecked();
}

bool TFrmSameName::clearExisting() const
{
    return ChkClear->isChecked();
}

void TFrmSameName::see()
{
    // Nothing selected keeps the dialog open after the hint.
    if (selectedLine() < 0) {
        prompter_.message("请点击选择要查看的案例！", "提示", Prompter::Icon::Information);
        return;
    }
    accept();
}

} // namespace tovex
