#pragma once
#include <QDialog>

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace tovex {

class Prompter;

// The result list 同名案例 of both searches: one line per case found. 查看案例
// (or a double-click) closes it with the chosen line; the two check boxes
// say how the tree's list changes.
class TFrmSameName : public QDialog {
    Q_OBJECT
public:
    TFrmSameName(Prompter& prompter, const std::vector<std::string>& lines, QWidget* parent = nullptr);

    int selectedLine() const;
    bool showAll() const;      // 全部显示到列表
    bool clearExisting() const; // 清空现有列表

    void see(); // 查看案例

private:
    Prompter& prompter_;
    QListWidget* LstRecord = nullptr;
    QCheckBox* ChkShow = nullptr;
    QCheckBox* ChkClear = nullptr;
};

} // namespace tovex
