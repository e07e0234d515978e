#pragma once
#include "platform/Prompter.h"

#include <string>
#include <vector>

namespace tovex {

// What the case dialogs and file-menu case commands need from the main
// window's case tree and case view. The main window's case side implements
// it; the dialogs and commands see nothing else of the window, so that tests
// can drive them with a small fake.
class CaseTreeHost {
public:
    virtual ~CaseTreeHost() = default;

    // True while the tree is being rebuilt or the background loader runs;
    // case commands then refuse (RefuseWhileLoading).
    virtual bool treeLoading() const = 0;

    // Rebuilds the tree from these case ids (re-read, sorted by the current order).
    virtual void showCases(const std::vector<int>& ids) = 0;

    // Ids of every listed case, in tree order.
    virtual std::vector<int> collectShownIds() const = 0;

    // Gives the tree the focus, selects the node of this case and views it.
    // False when the case is not listed.
    virtual bool selectAndViewCase(int id) = 0;

    // The class editor renamed, moved or deleted stored cases: the case on
    // screen takes its class from the store again, and leaves the screen as
    // after 删除命例 when it was deleted.
    virtual void followStoredCase() = 0;

    // Asks the comment-save question for a changed comment of a stored case
    // and saves when the user says yes (before the store is replaced under it).
    virtual void offerCommentSave() = 0;

    // Reopens the case store and rebuilds the tree exactly as a fresh start
    // would show it (start-up list, new-case state in the window).
    virtual void reloadStore() = 0;

    // Shows the natal-chart page of the report tabs (before long commands).
    virtual void showFirstPage() = 0;
};

// Tells the user to wait while the tree loads. True when it did: the
// command must not go on.
inline bool RefuseWhileLoading(const CaseTreeHost& tree, Prompter& prompter)
{
    if (tree.treeLoading())
        prompter.message("请等待案例加载完毕！", "提示", Prompter::Icon::Information);
    return tree.treeLoading();
}

} // namespace tovex
