#pragma once
#include <QDialog>

#include <string>
#include <vector>

class QComboBox;

namespace tovex {

class Prompter;

// "分类保存": the class a new case is saved under. Only a class of the list
// is accepted; a new class is made in the class editor.
class TFrmFenLei : public QDialog {
    Q_OBJECT
public:
    TFrmFenLei(Prompter& prompter, const std::vector<std::string>& classes, QWidget* parent = nullptr);

    // The accepted class (after exec() returned Accepted).
    const std::string& chosenClass() const { return chosen_; }

    void accept() override;

private:
    Prompter& prompter_;
    QComboBox* CboFenLei;
    std::string chosen_;
};

} // namespace tovex
