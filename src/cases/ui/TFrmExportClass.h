#pragma once
#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;

namespace tovex {

class Prompter;

// 选择导出类别：: the classes to export, all checked at first.
class TFrmExportClass : public QDialog {
    Q_OBJECT
public:
    TFrmExportClass(Prompter& prompter, const std::vector<std::string>& classes, QWidget* parent = nullptr);

    // The checked classes in list order.
    std::vector<std::string> checkedClasses() const;
    // Every class is checked.
    bool allChecked() const;

    void confirm(); // 确定导出

private:
    Prompter& prompter_;
    QListWidget* LstClass = nullptr;
    QCheckBox* ChkAll = nullptr;
};

} // namespace tovex
