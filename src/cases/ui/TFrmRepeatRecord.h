#pragma once
#include "cases/Duplicates.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace tovex {

class MRecordBase;
class Prompter;

// The duplicate finder 重复案例: groups the cases sharing the name and/or the
// birth hour, checks every case of a group but the one with the longest
// comment, and deletes the checked cases on request.
class TFrmRepeatRecord : public QDialog {
    Q_OBJECT
public:
    // beforeDelete runs once the user has agreed to a deletion, before any
    // case is deleted (the main window offers to save a changed comment).
    TFrmRepeatRecord(MRecordBase& store, Prompter& prompter, std::function<void()> beforeDelete,
                     QWidget* parent = nullptr);

    // Set once a case was deleted.
    bool changed() const { return changed_; }

    void find();         // 查找
    void deleteChecked(); // 删除

private:
    MRecordBase& store_;
    Prompter& prompter_;
    std::function<void()> beforeDelete_;
    std::vector<DuplicateLine> lines_;
    bool changed_ = false;

    QListWidget* ChkRecord = nullptr;
    QCheckBox* ChkName = nullptr;
    QCheckBox* ChkDate = nullptr;
    QPushButton* BtnFind = nullptr;
};

} // namespace tovex
