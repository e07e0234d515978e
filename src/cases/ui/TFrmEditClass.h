#pragma once
#include <QDialog>

#include <map>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace tovex {

class MRecordBase;
class Prompter;

// The class editor 编辑类别: every class with its number of cases. Reordering
// and adding reach the stored class list when the dialog closes; renaming,
// moving and deleting change the cases at once.
class TFrmEditClass : public QDialog {
    Q_OBJECT
public:
    TFrmEditClass(MRecordBase& store, Prompter& prompter, QWidget* parent = nullptr);

    // Set by every successful edit; the main window then refreshes the tree.
    bool changed() const { return changed_; }

    // "家人        " + "  5 案例": the name padded to 12 GBK bytes and its count.
    static std::string ClassLine(const std::string& name, std::size_t count);

    void moveLine(int delta); // ▲ -1, ▼ +1
    void addClass();          // 增加
    void deleteClass();       // 删除
    void renameClass();       // 改名
    void moveCases();         // 移动

    void done(int result) override;

private:
    // Class names in the byte order of their GBK form.
    struct GbkLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using ClassMap = std::map<std::string, std::vector<int>, GbkLess>;

    void load();
    void updateCaption();
    // Name of the selected line, false (after msg) when none is selected.
    bool selectedClass(const char* msg, std::string& name, int& row);
    // Asks for a class name and cleans it; false when cancelled.
    bool askClassName(const char* title, const char* prompt, const std::string& initial, std::string& name);
    void setLine(int row, const std::string& name);
    // Rewrites the class of every case of ids; the ids that failed.
    std::vector<int> refile(const std::vector<int>& ids, const std::string& className, std::vector<int>* moved);
    void ask(const std::string& text) const;
    bool confirm(const std::string& name, const char* verb) const;

    MRecordBase& store_;
    Prompter& prompter_;
    ClassMap classCases_;
    bool changed_ = false;

    QListWidget* LstClass = nullptr;
    QPushButton* BtoDelete = nullptr;
    QPushButton* BtoRename = nullptr;
    QPushButton* BtoMove = nullptr;
};

} // namespace tovex
