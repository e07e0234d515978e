#pragma once
#include "cases/CaseSearch.h"
#include "cases/ui/CaseUiContext.h"

#include <vector>

namespace tovex {

// The case commands of the tree's pop-up menu: the class editor (编辑类别)
// and the two searches (条件查找, 模糊查找) with the result list both hand
// their finds to. The condition search starts from the criteria of the
// previous one.
class CasePopupCommands {
public:
    explicit CasePopupCommands(CaseUiContext context) : ctx_(std::move(context)) {}

    void editClasses();     // 编辑类别
    void conditionSearch(); // 条件查找
    void keywordSearch();   // 模糊查找
    // Lists the cases in the result list; the chosen one joins the tree's list
    // (or all found, or only they) and is shown.
    void showFoundCases(const std::vector<int>& ids);

    // The tree's new list: base, then every found id not already in it.
    static std::vector<int> MergeIds(const std::vector<int>& base, const std::vector<int>& found);

private:
    CaseUiContext ctx_;
    TSearchCriteria criteria_;
};

} // namespace tovex
