/*
 * Runs the tree pop-up's class editor and searches, and turns a list of found ids into the tree's
 * new listing. Both searches end in showFoundCases. It reads the found rows, lets the user pick
 * one in TFrmSameName, merges ids into the tree and selects the pick. criteria_ is handed to each
 * TFrmSearch, so a later search starts from it.
 */
#include "cases/ui/CasePopupCommands.h"

#include "cases/MRecordBase.h"
#include "cases/ui/CaseTreeHost.h"
#include "cases/ui/LongTask.h"
#include "cases/ui/TFrmEditClass.h"
#include "cases/ui/TFrmSameName.h"
#include "cases/ui/TFrmSearch.h"
#include "platform/Prompter.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace tovex {

void CasePopupCommands::editClasses()
{
    TFrmEditClass dialog(ctx_.store, ctx_.prompter, ctx_.parent);
    ctx_.fit(&dialog);
    dialog.exec();
    // After a class change the same ids are listed again, so their grouping is read anew;
    // followStoredCase is called afterwards.
    if (dialog.changed()) {
        ctx_.tree.showCases(ctx_.tree.collectShownIds());
        ctx_.tree.followStoredCase();
    }
}

void CasePopupCommands::conditionSearch()
{
    // Both searches refuse while the tree's loader runs.
    if (RefuseWhileLoading(ctx_.tree, ctx_.prompter))
        return;
    std::vector<std::string> classes;
    if (!ctx_.store.ReadClassList(classes)) {
        ctx_.prompter.message(ctx_.store.LastError().empty() ? "无法读取案例类别！" : ctx_.store.LastError(), "错误",
                              Prompter::Icon::Error);
        return;
    }
    TFrmSearch dialog(ctx_.store, ctx_.prompter, criteria_, classes, ctx_.parent);
    ctx_.fit(&dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.found().empty())
        showFoundCases(dialog.found());
}

void CasePopupCommands::keywordSearch()
{
    if (RefuseWhileLoading(ctx_.tree, ctx_.prompter))
        return;
    auto typed = ctx_.prompter.inputText(
        "模糊查找", "请输入要查找的关键字（姓名、性别、地址、类别、年-月-日-时、评语）：            ");
    if (!typed)
        return;
    // Trimmed through QString, so text of only blanks means no search.
    const std::string text = QString::fromStdString(*typed).trimmed().toStdString();
    if (text.empty())
        return;
    const std::vector<std::string> keywords = SearchKeywords(text);
    CaseIdScan found;
    // A cancel ends quietly with no message.
    if (RunLongTask(ctx_.parent, QStringLiteral("正在查找，请稍候……"), false,
                    [&](const ProgressFn& progress, TaskControl& task) {
                        found = ctx_.store.FuzzySearch(keywords, &task, progress);
                    })
        == TaskOutcome::Cancelled)
        return;
    // An incomplete scan is reported even when some ids were found, and none of them is shown.
    if (!found.complete())
        ctx_.prompter.message(IncompleteListMessage(found.error), "错误", Prompter::Icon::Error);
    else if (found.ids.empty())
        ctx_.prompter.message("没有符合的案例！", "提示", Prompter::Icon::Information);
    else
        showFoundCases(found.ids);
}

// The base order is kept and new ids are appended in found order, each once. Base {3,1} and found
// {1,5,5,2} give {3,1,5,2}.
std::vector<int> CasePopupCommands::MergeIds(const std::vector<int>& base, const std::vector<int>& found)
{
    std::vector<int> merged = base;
    std::unordered_set<int> listed(base.begin(), base.end());
    for (int id : found)
        if (listed.insert(id).second)
            merged.push_back(id);
    return merged;
}

void CasePopupCommands::showFoundCases(const std::vector<int>& ids)
{
    // A line needs no more than a tree line does: the rows are read without
    // their comment texts.
    std::unordered_map<int, std::string> lineOf;
    // try_emplace keeps the first row read for an id.
    if (!ctx_.store.VisitCases(
            ids, [&lineOf](const TRecordData& r) { lineOf.try_emplace(r.id, FoundCaseLine(r)); },
            MRecordBase::CaseColumns::Tree)) {
        ctx_.prompter.message(IncompleteListMessage(ctx_.store.LastError()), "错误", Prompter::Icon::Error);
        return;
    }
    std::vector<std::string> lines;
    std::vector<int> lineIds;
    // Lines follow the order of ids, and ids with no row are dropped, so lines and lineIds stay
    // index-aligned for selectedLine.
    for (int id : ids) {
        auto it = lineOf.find(id);
        if (it == lineOf.end())
            continue;
        lines.push_back(it->second);
        lineIds.push_back(id);
    }
    TFrmSameName dialog(ctx_.prompter, lines, ctx_.parent);
    ctx_.fit(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedLine() < 0)
        return;
    const int id = lineIds[static_cast<std::size_t>(dialog.selectedLine())];
    // With clearExisting the list starts empty; otherwise the tree's current ids come first.
    const std::vector<int> base = dialog.clearExisting() ? std::vector<int>{} : ctx_.tree.collectShownIds();
    const std::vector<int> found = dialog.showAll() ? lineIds : std::vector<int>{id};
    ctx_.tree.showCases(MergeIds(base, found));
    // The picked case is selected after the rebuild, because showCases replaces the tree.
    ctx_.tree.selectAndViewCase(id);
}

} // namespace tovex
