#pragma once
#include "cases/CaseSearch.h"

#include <QDialog>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tovex {

class MRecordBase;
class Prompter;

// The condition search 查找命例: name, class, comment keyword, sex, birth
// years and province. 查找 stores the controls into the criteria (which the
// main window keeps for the next search), searches every case off the UI
// thread and closes with OK when something was found.
class TFrmSearch : public QDialog {
    Q_OBJECT
public:
    TFrmSearch(MRecordBase& store, Prompter& prompter, TSearchCriteria& criteria, const std::vector<std::string>& classes,
               QWidget* parent = nullptr);

    const std::vector<int>& found() const { return found_; }

    void search();     // 查找
    void clearInput(); // 清空

private:
    void showCriteria();
    // Stores the controls into the criteria; false (after a message) when a year is wrong.
    bool storeCriteria();

    MRecordBase& store_;
    Prompter& prompter_;
    TSearchCriteria& criteria_;
    std::vector<int> found_;

    QComboBox* CboClass = nullptr;
    QLineEdit* EdtName = nullptr;
    QCheckBox* ChkName = nullptr;
    QCheckBox* ChkClass = nullptr;
    QLineEdit* LedtY1 = nullptr;
    QLineEdit* LedtY2 = nullptr;
    QButtonGroup* RdoSex = nullptr;
    QComboBox* CboProv = nullptr;
    QLineEdit* EdtComment = nullptr;
    QPushButton* BtoAll = nullptr;
    QPushButton* BtnSearch = nullptr;
    QPushButton* BtoCancel = nullptr;
};

} // namespace tovex
