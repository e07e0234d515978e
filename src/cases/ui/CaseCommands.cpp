// Saving, viewing, deleting and moving the cases of the tree.
#include "cases/ui/CaseCommands.h"

#include "cases/CaseTree.h"
#include "cases/MRecordBase.h"
#include "cases/ui/CaseScreen.h"
#include "cases/ui/CaseTreeModel.h"
#include "cases/ui/CaseTreePane.h"
#include "cases/ui/CommentPane.h"
#include "cases/ui/TFrmFenLei.h"
#include "platform/Prompter.h"
#include "platform/RichDocFile.h"
#include "platform/Rtf.h"
#include "widgets/RichDocQt.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <system_error>
#include <unordered_map>

namespace tovex {

namespace fs = std::filesystem;

namespace {

const char* const kStoreChanged = "案例数据已经被其他程序改变（整理、还原、导入或删除了案例），案例列表已经重新载入。";
const char* const kCaseLost = "当前命例在案例数据库里已经找不到了，再保存时将存为新命例。";
const char* const kSelectAgain = "请重新选择案例。";
const char* const kRecompute =
    "输入面板的出生资料和当前命盘不同。要按输入面板重新排盘，并保存新的资料吗？\n（选“否”只保存当前命盘的资料和评语。）";
const char* const kPanelNotSaved = "已保存当前命盘的资料和评语；输入面板的改动没有保存。";

// What is said after the store changed elsewhere; kept: the case on screen was found again.
std::string storeChangeNote(bool kept)
{
    return kept ? std::string(kStoreChanged) : std::string(kStoreChanged) + kCaseLost;
}

} // namespace

void CaseCommands::markStored(bool stored)
{
    storedCase_ = stored;
    saveButton_->setText(stored ? QStringLiteral("存旧") : QStringLiteral("存新"));
    saveButton_->setStyleSheet(stored ? QStringLiteral("QToolButton { color: blue; }") : QString());
}

void CaseCommands::forgetStoredCase()
{
    markStored(false);
    storedCaseId_ = 0;
    commentPath_.clear();
    if (commentPartial_) {
        commentPartial_ = false;
        comment_->setReadOnly(false);
        commentNote_.clear();
        showNotes();
    }
}

std::string CaseCommands::commentPlainText() const
{
    std::string text = comment_->toPlainText().toStdString();
    std::erase(text, '\'');
    return text;
}

bool CaseCommands::writeComment(const fs::path& path)
{
    // Through the store: a link at path is replaced, never written through.
    if (!store_.WriteCommentRtf(path, writeRtf(richDocFromQt(*comment_->document())))) {
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
        return false;
    }
    comment_->document()->setModified(false);
    return true;
}

fs::path CaseCommands::commentFileOf(const TRecordData& record) const
{
    // A case without a usable comment file name (an imported case;
    // the store reads an empty name as " ") has none; its next save gives
    // it one, so that two such cases never share a file.
    if (record.remarkFile.find_first_not_of(' ') == std::string::npos)
        return {};
    return store_.CommentPath(record.remarkFile).value_or(fs::path());
}

void CaseCommands::loadComment(const TRecordData& record)
{
    commentPath_ = commentFileOf(record);
    const ShownComment shown = ShowComment(*comment_, commentPath_, record.remarkText);
    commentPartial_ = !shown.whole;
    commentNote_ = PartialCommentNote(shown);
    showNotes();
}

void CaseCommands::showNotes()
{
    QString text = listNote_;
    if (!commentNote_.isEmpty())
        text = text.isEmpty() ? commentNote_ : commentNote_ + QStringLiteral("　") + text;
    screen_.showCaseNote(text);
}

void CaseCommands::saveCase()
{
    if (RefuseWhileLoading(*this, prompter_))
        return;
    if (!screen_.chartValid()) {
        prompter_.message("请先排一个正确的盘后再保存", "提示", Prompter::Icon::Information);
        return;
    }
    if (storedCase_)
        saveModified();
    else
        saveNew();
}

bool CaseCommands::saveModified()
{
    const std::string question = "要修改“" + savedRecord_.name + "”这条记录吗？";
    if (prompter_.question(question, "提示", Prompter::Icon::Information) != Prompter::Answer::Yes)
        return false;
    // The fields saved are those of the chart on screen: typed changes not
    // charted yet are charted first, or left out and said so.
    bool panelSaved = true;
    if (!screen_.inputsMatchChart()) {
        if (prompter_.question(kRecompute, "提示", Prompter::Icon::Information) == Prompter::Answer::Yes) {
            if (!screen_.chartFromInputs())
                return false; // the reason was shown; nothing was saved
        } else {
            panelSaved = false;
        }
    }
    bool found = true;
    if (!updateStoredCase(found)) {
        if (!found) {
            const std::string lost = "“" + savedRecord_.name +
                                     "”已经不在案例数据库里了（可能被其他程序删除了），没有保存。要把它存为新命例吗？";
            forgetStoredCase();
            if (prompter_.question(lost, "提示", Prompter::Icon::Warning) == Prompter::Answer::Yes)
                return saveNew();
        }
        return false;
    }
    const TRecordData& current = screen_.currentRecord();
    if (!commentPartial_ && !writeComment(commentPath_))
        return false;
    savedRecord_ = current;
    CaseTreeModel& model = pane_.model();
    if (model.hasCase(storedCaseId_)) {
        model.updateCase(storedCaseId_, QString::fromStdString(CaseCaption(current)), current.male != 0);
        pane_.view()->expand(model.caseIndex(storedCaseId_).parent());
        prompter_.message(panelSaved ? "已保存编辑后的命例。" : kPanelNotSaved, "提示", Prompter::Icon::Information);
    } else if (!panelSaved) {
        prompter_.message(kPanelNotSaved, "提示", Prompter::Icon::Information);
    }
    return true;
}

bool CaseCommands::updateStoredCase(bool& found)
{
    TRecordData& current = screen_.currentRecord();
    // A case whose comment file name could not be used gets a new file,
    // claimed before it is written, and given up again when nothing is saved.
    const bool claimed = commentPath_.empty();
    if (claimed && (commentPath_ = store_.ClaimCommentFile(current, std::string())).empty()) {
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
        return false;
    }
    const fs::path claimedPath = claimed ? commentPath_ : fs::path();
    // A comment shown in part keeps its stored text and file.
    current.remarkText = commentPartial_ ? savedRecord_.remarkText : commentPlainText();
    const bool ok = writeStoredCase(found);
    if (!ok && claimed) {
        std::error_code ec;
        fs::remove(claimedPath, ec);
        if (storedCase_)
            commentPath_.clear();
    }
    return ok;
}

bool CaseCommands::writeStoredCase(bool& found)
{
    const TRecordData& current = screen_.currentRecord();
    for (;;) {
        bool changed = false;
        const bool ok = writeInSameGeneration(
            [&] {
                std::unordered_map<int, TRecordData> rows;
                if (!store_.LoadCases({storedCaseId_}, rows))
                    return false;
                found = !rows.empty();
                return found && store_.UpdateCase(storedCaseId_, current);
            },
            changed);
        if (!changed) {
            if (!ok && found)
                prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
            return ok;
        }
        const bool kept = followChangedStore();
        prompter_.message(kStoreChanged, "提示", Prompter::Icon::Information);
        if (!kept) {
            found = false; // the question that follows says the rest
            return false;
        }
    }
}

bool CaseCommands::saveNew()
{
    std::vector<std::string> classes;
    if (!store_.ReadClassList(classes)) {
        prompter_.message(store_.LastError().empty() ? "无法读取案例类别！" : store_.LastError(), "错误",
                          Prompter::Icon::Error);
        return false;
    }
    TFrmFenLei dialog(prompter_, classes, pane_.window());
    screen_.scaleDialog(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    TRecordData& current = screen_.currentRecord();
    current.className = dialog.chosenClass();
    current.remarkText = commentPlainText();
    // The comment file is claimed under its name and the case stored with
    // it in one step, as every other program of the data folder does.
    const int id = store_.InsertCaseWithComment(current, richDocFromQt(*comment_->document()));
    if (id < 0) {
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
        return false;
    }
    comment_->document()->setModified(false);
    commentPath_ = commentFileOf(current);

    CaseTreeModel& model = pane_.model();
    const QString className = QString::fromStdString(current.className);
    const QString caption = QString::fromStdString(CaseCaption(current));
    model.addCase(className, {id, caption, current.male != 0, FilterKeysOf(caption)});
    showCaseCount();
    pane_.view()->expand(model.classIndex(className));

    storedCaseId_ = id;
    markStored(true);
    savedRecord_ = current;
    return true;
}

void CaseCommands::viewCase()
{
    if (RefuseWhileLoading(*this, prompter_) || !selectionUnchanged())
        return;
    const int id = pane_.selectedCaseId();
    TRecordData loaded;
    if (id < 0 || !store_.LoadCase(id, loaded))
        return;
    offerCommentSave();

    savedRecord_ = loaded;
    screen_.showCaseInputs(loaded);
    storedCaseId_ = id;
    markStored(true);
    loadComment(loaded);
    // The comment as loaded is unchanged, whether or not its chart can be made.
    comment_->document()->setModified(false);
    screen_.showFirstPage();
    screen_.chartCurrentRecord();
}

bool CaseCommands::selectAndViewCase(int id)
{
    const CaseTreeModel& model = pane_.model();
    if (!model.hasCase(id))
        return false;
    if (!model.caseIndex(id).isValid())
        pane_.setFilterText(QString()); // the filter hid it
    pane_.selectNode(model.caseIndex(id));
    pane_.view()->setFocus();
    viewCase();
    return true;
}

void CaseCommands::offerSave(const char* question)
{
    if (storedCase_ && comment_->document()->isModified() &&
        prompter_.question(question, "提示", Prompter::Icon::Warning) == Prompter::Answer::Yes)
        saveCase();
}

void CaseCommands::offerCommentSave()
{
    offerSave("当前命例评语已改变，要保存吗？");
}

void CaseCommands::startNewCase()
{
    offerSave("当前命例文本已改变，要保存吗？");
    forgetStoredCase();
}

void CaseCommands::deleteSelectedCase()
{
    if (RefuseWhileLoading(*this, prompter_) || !selectionUnchanged())
        return;
    const int id = pane_.selectedCaseId();
    if (id < 0) {
        prompter_.message("请先选择一个案例！", "提示", Prompter::Icon::Information);
        return;
    }
    const std::string name = CaptionName(pane_.selectedNode().data().toString()).toStdString();
    if (prompter_.question("确定要删除“" + name + "”这个命例吗？", "注意", Prompter::Icon::Warning,
                           Prompter::Answer::No) != Prompter::Answer::Yes)
        return;
    const bool onScreen = storedCase_ && id == storedCaseId_;
    if (onScreen && prompter_.question("确定要删除当前正在查看的案例吗？", "提示", Prompter::Icon::Warning) !=
                        Prompter::Answer::Yes)
        return;
    fs::path file = onScreen ? commentPath_ : fs::path();
    // The row goes first: when it cannot be deleted, the case keeps its
    // comment file and its node.
    bool changed = false;
    const bool deleted = writeInSameGeneration(
        [&] {
            if (TRecordData stored; !onScreen && store_.LoadCase(id, stored))
                file = commentFileOf(stored);
            return store_.DeleteCase(id);
        },
        changed);
    if (changed) {
        tellNothingDone("没有删除任何案例，");
        return;
    }
    if (!deleted) {
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
        return;
    }
    std::error_code ec;
    if (!file.empty())
        fs::remove(file, ec);
    pane_.model().removeCase(id);
    showCaseCount();
    if (onScreen)
        leaveDeletedCase();
}

void CaseCommands::leaveDeletedCase()
{
    // Nothing stored is on screen any more: a later save makes a new case.
    screen_.clearChart();
    screen_.resetToNewCase();
    forgetStoredCase();
}

void CaseCommands::followStoredCase()
{
    if (!storedCase_)
        return;
    std::unordered_map<int, TRecordData> rows;
    if (!store_.LoadCases({storedCaseId_}, rows))
        return;
    auto it = rows.find(storedCaseId_);
    if (it == rows.end()) {
        leaveDeletedCase();
        return;
    }
    // The window's copy follows, or its next save would file it back.
    screen_.currentRecord().className = it->second.className;
    savedRecord_.className = it->second.className;
}

void CaseCommands::moveSelectedCase(const QString& target)
{
    if (RefuseWhileLoading(*this, prompter_) || !selectionUnchanged())
        return;
    CaseTreeModel& model = pane_.model();
    const QModelIndex node = pane_.selectedNode();
    const CaseRow* row = model.caseAt(node);
    if (!row || !model.byClass())
        return;
    const int id = row->id;
    TRecordData stored;
    bool gone = false, changed = false;
    const bool moved = writeInSameGeneration(
        [&] {
            std::unordered_map<int, TRecordData> rows;
            if (!store_.LoadCases({id}, rows))
                return false;
            if ((gone = rows.empty()))
                return false;
            stored = rows.begin()->second;
            stored.className = target.toStdString();
            return store_.UpdateCase(id, stored);
        },
        changed);
    if (changed) {
        tellNothingDone("没有移动任何案例，");
        return;
    }
    if (!moved) {
        prompter_.message(gone ? "这个命例已经不在案例数据库里了（可能被其他程序删除了），没有移动。" : store_.LastError(),
                          "错误", Prompter::Icon::Error);
        return;
    }
    if (storedCase_ && id == storedCaseId_) {
        // The window's copy follows, or its next save would move it back.
        screen_.currentRecord().className = stored.className;
        savedRecord_.className = stored.className;
    }
    // The tree stays as it is when the class has no node; the selection
    // stays on the moved case either way.
    model.moveCase(id, target);
    pane_.selectNode(model.caseIndex(id));
}

bool CaseCommands::writeInSameGeneration(const std::function<bool()>& write, bool& changed)
{
    changed = false;
    if (!store_.Connect())
        return false;
    // Inside the batch no other program can renumber or replace the store.
    changed = store_.Generation() != generation_;
    const bool ok = !changed && write();
    return store_.Disconnect() && ok;
}

bool CaseCommands::followChangedStore()
{
    if (store_.Open(store_.DatabasePath(), true) < 0)
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
    showStartupList();
    if (!storedCase_)
        return true;
    const std::vector<int> ids = store_.FindCases(savedRecord_);
    if (ids.size() == 1) {
        storedCaseId_ = ids.front();
        return true;
    }
    forgetStoredCase(); // the comment and the chart stay on screen, to be saved as a new case
    return false;
}

std::string CaseCommands::changedStoreNote()
{
    return storeChangeNote(followChangedStore());
}

void CaseCommands::tellNothingDone(const char* nothingDone)
{
    prompter_.message(changedStoreNote() + nothingDone + kSelectAgain, "提示", Prompter::Icon::Information);
}

bool CaseCommands::selectionUnchanged()
{
    if (store_.Generation() == generation_)
        return true;
    const CaseRow* row = pane_.model().caseAt(pane_.selectedNode());
    const QString caption = row ? row->caption : QString();
    const bool kept = followChangedStore();
    const std::string note = storeChangeNote(kept);
    if (!kept && comment_->document()->isModified()) {
        // The changed comment stays on screen until it is saved as a new case.
        prompter_.message(note, "提示", Prompter::Icon::Information);
        return false;
    }
    const CaseTreeModel& model = pane_.model();
    int match = -1, matches = 0;
    for (int id : model.caseIds()) {
        const QModelIndex node = model.caseIndex(id);
        if (!caption.isEmpty() && node.isValid() && node.data().toString() == caption) {
            match = id;
            ++matches;
        }
    }
    if (matches == 1) {
        pane_.selectNode(model.caseIndex(match));
        prompter_.message(note, "提示", Prompter::Icon::Information);
        return true;
    }
    prompter_.message(note + kSelectAgain, "提示", Prompter::Icon::Information);
    return false;
}

} // namespace tovex
