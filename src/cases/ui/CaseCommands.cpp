// Saving, viewing, deleting and moving the cases of the tree.
#include "cases/ui/CaseCommands.h"

#include "cases/CaseTree.h"
#include "cases/MRecordBase.h"
#include "cases/ui/CaseScreen.h"
#include "cases/ui/CaseTreeModel.h"
#include "cases/ui/CaseTreePane.h"
#include "cases/ui/TFrmFenLei.h"
#include "platform/Prompter.h"
#include "platform/RichDocFile.h"
#include "platform/ui/RichDocQt.h"

#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <system_error>

namespace tovex {

namespace fs = std::filesystem;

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
}

std::string CaseCommands::commentPlainText() const
{
    std::string text = comment_->toPlainText().toStdString();
    std::erase(text, '\'');
    return text;
}

bool CaseCommands::writeComment(const fs::path& path)
{
    std::string error;
    if (!saveRtf(path, richDocFromQt(*comment_->document()), error)) {
        prompter_.message(error, "错误", Prompter::Icon::Error);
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
    std::error_code ec;
    RichDoc doc;
    std::string error;
    if (!commentPath_.empty() && fs::is_regular_file(commentPath_, ec) &&
        loadRichDoc(commentPath_, CharFormat{}, doc, error)) {
        comment_->clear();
        richDocToQt(doc, *comment_->document());
    } else {
        comment_->setPlainText(QString::fromStdString(record.remarkText));
    }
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
    TRecordData& current = screen_.currentRecord();
    // A case whose comment file name could not be used gets a new file.
    if (commentPath_.empty())
        commentPath_ = store_.NewCommentFile(current);
    current.remarkText = commentPlainText();
    if (!store_.UpdateCase(storedCaseId_, current)) {
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
        return false;
    }
    if (!writeComment(commentPath_))
        return false;
    savedRecord_ = current;
    CaseTreeModel& model = pane_.model();
    if (model.hasCase(storedCaseId_)) {
        model.updateCase(storedCaseId_, QString::fromStdString(CaseCaption(current)), current.male != 0);
        pane_.view()->expand(model.caseIndex(storedCaseId_).parent());
        prompter_.message("已保存编辑后的命例。", "提示", Prompter::Icon::Information);
    }
    return true;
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
    const fs::path path = store_.NewCommentFile(current);
    if (!writeComment(path))
        return false;
    current.remarkText = commentPlainText();
    const int id = store_.InsertCase(current);
    if (id < 0) {
        // The case was not stored: its comment file must not stay behind.
        std::error_code ec;
        fs::remove(path, ec);
        comment_->document()->setModified(true);
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
        return false;
    }
    commentPath_ = path;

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
    if (RefuseWhileLoading(*this, prompter_))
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
    screen_.showFirstPage();
    if (screen_.chartCurrentRecord())
        comment_->document()->setModified(false);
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
    if (RefuseWhileLoading(*this, prompter_))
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
    fs::path file;
    if (onScreen) {
        if (prompter_.question("确定要删除当前正在查看的案例吗？", "提示", Prompter::Icon::Warning) !=
            Prompter::Answer::Yes)
            return;
        file = commentPath_;
    } else if (TRecordData stored; store_.LoadCase(id, stored)) {
        file = commentFileOf(stored);
    }
    // The row goes first: when it cannot be deleted, the case keeps its
    // comment file and its node.
    if (!store_.DeleteCase(id)) {
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
        return;
    }
    std::error_code ec;
    if (!file.empty())
        fs::remove(file, ec);
    pane_.model().removeCase(id);
    showCaseCount();
    if (onScreen) {
        // Nothing stored is on screen any more: a later save makes a new case.
        screen_.clearChart();
        screen_.resetToNewCase();
        forgetStoredCase();
    }
}

void CaseCommands::moveSelectedCase(const QString& target)
{
    if (RefuseWhileLoading(*this, prompter_))
        return;
    CaseTreeModel& model = pane_.model();
    const QModelIndex node = pane_.selectedNode();
    const CaseRow* row = model.caseAt(node);
    if (!row || !model.byClass())
        return;
    const int id = row->id;
    TRecordData stored;
    if (!store_.LoadCase(id, stored)) {
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
        return;
    }
    stored.className = target.toStdString();
    if (!store_.UpdateCase(id, stored)) {
        prompter_.message(store_.LastError(), "错误", Prompter::Icon::Error);
        return;
    }
    if (storedCase_ && id == storedCaseId_) {
        // The window's copy follows, or its next save would move it back.
        screen_.currentRecord().className = stored.className;
        savedRecord_.className = stored.className;
    }
    model.moveCase(id, target); // the tree stays as it is when the class has no node
}

} // namespace tovex
