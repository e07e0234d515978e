/*
 * Finds duplicate cases by name, by date, or both, by scanning the store in a cancellable long
 * task. The duplicate lines are listed with check boxes. deleteChecked() copies the check states
 * back into lines_ and deletes the checked cases through DeleteCheckedDuplicates. beforeDelete_
 * runs before deletion, and changed_ is set once at least one case was deleted.
 */
#include "cases/ui/TFrmRepeatRecord.h"

#include "cases/MRecordBase.h"
#include "cases/ui/LongTask.h"
#include "platform/Prompter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tovex {

TFrmRepeatRecord::TFrmRepeatRecord(MRecordBase& store, Prompter& prompter, std::function<void()> beforeDelete,
                                   QWidget* parent)
    : QDialog(parent), store_(store), prompter_(prompter), beforeDelete_(std::move(beforeDelete))
{
    setObjectName(QStringLiteral("FrmRepeatRecord"));
    setWindowTitle(QStringLiteral("重复案例"));
    ChkName = new QCheckBox(QStringLiteral("姓名相同"));
    ChkName->setObjectName(QStringLiteral("ChkName"));
    ChkName->setChecked(true);
    ChkDate = new QCheckBox(QStringLiteral("年月日时相同 "));
    ChkDate->setObjectName(QStringLiteral("ChkDate"));
    ChkDate->setChecked(true);
    BtnFind = new QPushButton(QStringLiteral("查找"));
    BtnFind->setObjectName(QStringLiteral("BtnFind"));
    auto* conditions = new QGroupBox(QStringLiteral("相同案例条件"));
    auto* top = new QHBoxLayout(conditions);
    top->addWidget(ChkName);
    top->addWidget(ChkDate);
    top->addStretch(1);
    top->addWidget(BtnFind);

    ChkRecord = new QListWidget;
    ChkRecord->setObjectName(QStringLiteral("ChkRecord"));
    ChkRecord->setAccessibleName(QStringLiteral("重复案例"));
    auto* remove = new QPushButton(QStringLiteral("删除"));
    remove->setObjectName(QStringLiteral("BitBtn2"));
    remove->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("(勾选要删除的案例) ")));
    bottom->addStretch(1);
    bottom->addWidget(remove);

    auto* v = new QVBoxLayout(this);
    v->addWidget(conditions);
    v->addWidget(ChkRecord, 1);
    v->addLayout(bottom);
    resize(520, 420);
    connect(BtnFind, &QPushButton::clicked, this, &TFrmRepeatRecord::find);
    connect(remove, &QPushButton::clicked, this, &TFrmRepeatRecord::deleteChecked);
}

void TFrmRepeatRecord::find()
{
    // Both boxes are read on the UI thread before the worker starts. The worker's lambda only uses
    // these copies.
    const bool byName = ChkName->isChecked(), byDate = ChkDate->isChecked();
    if (!byName && !byDate) {
        prompter_.message("重复条件至少必须选择一个！", "提示", Prompter::Icon::Information);
        return;
    }
    // Disabled for the whole scan and enabled again on every outcome, including a cancel.
    BtnFind->setEnabled(false);
    prompter_.message("开始查找，请等待操作完成！", "提示", Prompter::Icon::Information);
    std::vector<DuplicateLine> found;
    std::string readError;
    // percent is false, so the bar only shows that the scan is running.
    const TaskOutcome outcome = RunLongTask(this, QStringLiteral("正在查找重复案例，请稍候……"), false,
                                            [&](const ProgressFn&, TaskControl& task) {
                                                // Passing the task lets the scan stop early when 取消
                                                // is pressed.
                                                RepeatScan scan = LoadRepeatData(store_, &task);
                                                readError = scan.error;
                                                // Groups are built only from a complete read, never
                                                // from part of the cases.
                                                if (readError.empty())
                                                    found = GroupDuplicates(scan.cases, byName, byDate);
                                            });
    // A cancelled scan shows nothing and leaves the list and lines_ as they were.
    if (outcome == TaskOutcome::Done && !readError.empty())
        prompter_.message(IncompleteListMessage(readError), "错误", Prompter::Icon::Error);
    else if (outcome == TaskOutcome::Done) {
        // Row i of ChkRecord always matches lines_[i]. deleteChecked relies on this.
        lines_ = std::move(found);
        ChkRecord->clear();
        for (const auto& line : lines_) {
            auto* item = new QListWidgetItem(QString::fromStdString(line.text), ChkRecord);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The starting check state comes from GroupDuplicates.
            item->setCheckState(line.checked ? Qt::Checked : Qt::Unchecked);
        }
        prompter_.message(DuplicatesSummary(lines_.size()), "提示", Prompter::Icon::Information);
    }
    BtnFind->setEnabled(true);
}

void TFrmRepeatRecord::deleteChecked()
{
    if (ChkRecord->count() == 0) {
        prompter_.message("列表是空的，没有可以删除的案例！", "提示", Prompter::Icon::Information);
        return;
    }
    if (prompter_.question("确定要删除勾选的重复案例吗？", "删除重复案例", Prompter::Icon::Warning,
                           Prompter::Answer::No) != Prompter::Answer::Yes)
        return;
    if (beforeDelete_)
        beforeDelete_();
    // The user's check states are copied into lines_ by index before deleting.
    for (int i = 0; i < ChkRecord->count(); ++i)
        lines_[static_cast<std::size_t>(i)].checked = ChkRecord->item(i)->checkState() == Qt::Checked;
    const int count = DeleteCheckedDuplicates(store_, lines_);
    prompter_.message("已经删除：" + std::to_string(count) + "个案例！", "提示", Prompter::Icon::Information);
    // The list is emptied after every deletion, so deleting again requires a new 查找.
    ChkRecord->clear();
    lines_.clear();
    if (count > 0)
        changed_ = true;
}

} // namespace tovex
