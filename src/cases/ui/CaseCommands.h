#pragma once
#include "calendar/MYiDateEx.h"
#include "cases/MRecordBase.h"
#include "cases/RecordData.h"
#include "cases/ui/CaseTreeHost.h"
#include "cases/ui/StoreBusy.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QTextEdit;
class QToolButton;

namespace tovex {

class CaseScreen;
class CaseTreePane;
class Prompter;
struct PreparedTree;

// The case commands of the main window: what the tree lists and how
// (start-up list, display style and sort order, refresh, the background
// loader of every case), and saving, viewing, deleting and moving cases.
// It owns the tree's pop-up menu; the window only places the pane and wires
// its buttons and menu items here.
class CaseCommands : public QObject, public CaseTreeHost {
    Q_OBJECT
public:
    CaseCommands(MRecordBase& store, Prompter& prompter, CaseScreen& screen, CaseTreePane& pane,
                 QTextEdit* commentPane, QToolButton* saveButton, QObject* parent = nullptr);
    ~CaseCommands() override;

    // Pop-up items made here, disabled, for the class editor and the searches to attach to.
    struct AttachableItems {
        QAction* editClasses = nullptr;     // 编辑类别 ("N5")
        QAction* conditionSearch = nullptr; // 条件查找 ("pop_search")
        QAction* keywordSearch = nullptr;   // 模糊查找 ("N24")
    };
    const AttachableItems& attachableItems() const { return attachable_; }

    // The display read from the settings: checks the matching menu items.
    void setDisplay(int showStyle, int sortOrder);

    // The newest cases after the store was opened, with the note about the
    // cases not listed.
    void showStartupList();

    // The commands.
    void saveCase();                               // 存新 / 存旧, 保存命例
    void viewCase();                               // 查看命例, double-click, Enter
    void deleteSelectedCase();                     // 删除命例, Delete
    void moveSelectedCase(const QString& target);  // 移动到 ▸ class
    void showAllCases();                           // 显示全部命例
    void refresh();                                // 刷新显示
    // 新建: offers to save a changed comment of the stored case, then forgets it.
    void startNewCase();
    // The case on screen becomes a new case, without questions.
    void forgetStoredCase();
    // The first step of closing the window: while the loader runs, asks
    // whether to stop it and stops it. False when the window must stay open.
    bool stopLoadingForClose();

    bool storedCase() const { return storedCase_; }
    int storedCaseId() const { return storedCaseId_; }
    int recordCount() const; // cases listed in the tree

    // CaseTreeHost
    bool treeLoading() const override { return treeLoading_; }
    void showCases(const std::vector<int>& ids) override;
    std::vector<int> collectShownIds() const override;
    bool selectAndViewCase(int id) override;
    void followStoredCase() override;
    void offerCommentSave() override;
    void reloadStore() override;
    void showFirstPage() override;

signals:
    // The tree was rebuilt (also at the end of a background load).
    void treeFilled();

private:
    void buildPopupMenu();
    void rebuildMoveMenu();
    void changeDisplay();
    // Shows the cases of the ids again, on the loader when they are many.
    void rebuild(const std::vector<int>& ids);
    // Reads and prepares the tree of the ids on the worker thread.
    void startLoader(std::vector<int> ids, const QString& caption);
    void fillTree(PreparedTree tree);
    void finishLoading(const std::shared_ptr<PreparedTree>& tree, bool stopped, const std::string& readError);
    // The tree could not read every case: it keeps what it listed and says so.
    void refuseIncompleteTree(const std::string& readError);
    void joinLoader();
    // Shows the number of listed cases in the pop-up menu.
    void showCaseCount();
    void markStored(bool stored);
    void offerSave(const char* question);

    bool saveModified();
    // Writes the case on screen over its row; false when the row is gone
    // (found) or the write failed (said).
    bool updateStoredCase(bool& found);
    // The row write of updateStoredCase, following a change of the store.
    bool writeStoredCase(bool& found);
    bool saveNew();
    bool writeComment(const std::filesystem::path& path);
    void loadComment(const TRecordData& record);
    // The notes about the listed cases and the comment shown, in the window.
    void showNotes();
    // The case on screen is no longer stored: the screen is as after 删除命例.
    void leaveDeletedCase();

    // After another program tidied, restored, imported or deleted the cases
    // (the store's generation changed): the newest cases are listed again as
    // at start, and the case on screen is found again by its fields. False
    // when it cannot be: it is then a new case.
    bool followChangedStore();
    // Follows the change and gives what to tell the user about it.
    std::string changedStoreNote();
    // A write on the selected node found the store changed: follows the
    // change and says that nothing was done.
    void tellNothingDone(const char* nothingDone);
    // Before a command on the selected node: true while the store is of the
    // generation the tree was listed from. Otherwise, after following the
    // change, the case of the same caption is selected again when it is the
    // only one; false (said) when it cannot be.
    bool selectionUnchanged();
    // Runs write in one batch while the store is still of the tree's
    // generation; changed is set (nothing written) when it is not.
    bool writeInSameGeneration(const std::function<bool()>& write, bool& changed);
    // The comment file of a stored case, or an empty path when it has none.
    std::filesystem::path commentFileOf(const TRecordData& record) const;
    std::string commentPlainText() const;

    MRecordBase& store_;
    Prompter& prompter_;
    CaseScreen& screen_;
    CaseTreePane& pane_;
    QTextEdit* comment_;
    QToolButton* saveButton_;
    MYiDateEx calendar_; // lunar dates of the UI thread's rebuilds

    QMenu* popup_ = nullptr;
    QMenu* moveMenu_ = nullptr;
    QActionGroup* styleGroup_ = nullptr;
    QActionGroup* sortGroup_ = nullptr;
    QAction* countItem_ = nullptr;
    AttachableItems attachable_;

    int showStyle_ = 0;
    int sortOrder_ = 0;
    bool treeLoading_ = false;
    std::atomic<bool> stopLoading_{false};
    std::thread loader_;
    std::unique_ptr<StoreBusy::Scope> loaderBusy_; // the store is busy while the loader runs
    bool loadingAll_ = false; // the running load is 显示全部命例

    StoreGeneration generation_; // of the store the tree was listed from
    TRecordData savedRecord_;
    bool storedCase_ = false;
    int storedCaseId_ = 0;
    std::filesystem::path commentPath_;
    bool commentPartial_ = false; // the pane shows only the start of the comment
    QString commentNote_;         // says so
    QString listNote_;            // the cases not listed at start
};

} // namespace tovex
