/*
 * Carries out the file-menu case commands, each as a chain of prompts, checks and one store call
 * that stops at the first refused answer or failed check. Long store calls go through RunLongTask,
 * and the lambda writes its result into a local captured by reference, which is read only after
 * the task returns. Results reach the user through tell. Commands that change the stored cases end
 * in reloadAndTell, so the tree is rebuilt from the reopened store. The generator member is
 * advanced once per digit of each deletion code.
 */
#include "cases/ui/CaseFileCommands.h"

#include "cases/Maintenance.h"
#include "cases/MRecordBase.h"
#include "cases/ui/CaseTreeHost.h"
#include "cases/ui/LongTask.h"
#include "cases/ui/TFrmExportClass.h"
#include "cases/ui/TFrmRepeatRecord.h"
#include "platform/Prompter.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace tovex {

namespace fs = std::filesystem;

namespace {

// Said after the store was reopened.
const char* const kReloaded = "案例列表已经重新载入。";

// The bytes are rebuilt as a u8string, so the path reads them as UTF-8 rather than in the
// platform's narrow encoding.
fs::path pathOf(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// The inverse of pathOf: the UTF-8 form of the path, returned as plain chars for the prompter.
std::string textOf(const fs::path& p)
{
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

} // namespace

// Each digit is random() % 10, so leading zeros stay: draws ending in 3, 0, 7 and 2 give "3072".
std::string CaseFileCommands::DeletionCode(std::mt19937& random)
{
    std::string code;
    for (int i = 0; i < 4; ++i)
        code += static_cast<char>('0' + random() % 10);
    return code;
}

void CaseFileCommands::tell(const std::string& text, bool error) const
{
    // The flag picks both the caption and the icon; without it the text is shown as information.
    ctx_.prompter.message(text, error ? "错误" : "提示", error ? Prompter::Icon::Error : Prompter::Icon::Information);
}

void CaseFileCommands::reloadAndTell(const std::string& text)
{
    // The reload comes first, so the tree already shows the new data when the note appears.
    // kReloaded is appended directly, so callers end their own text with punctuation or a comma,
    // as in "数据库有变动，".
    ctx_.tree.reloadStore();
    tell(text + kReloaded);
}

void CaseFileCommands::restore()
{
    // No is the default answer, so pressing Enter keeps the current data.
    if (ctx_.prompter.question("执行此操作将覆盖现有的案例数据，要继续吗？", "注意了", Prompter::Icon::Warning,
                               Prompter::Answer::No) != Prompter::Answer::Yes)
        return;
    auto chosen = ctx_.prompter.chooseFolder("请选择要还原的数据位置：");
    if (!chosen)
        return;
    const fs::path folder = pathOf(*chosen);
    std::error_code ec;
    // The chosen folder must hold both the database file and the comment folder. The error_code
    // makes an unreadable path count as missing instead of throwing.
    if (!fs::is_regular_file(folder / "Tovex.db", ec)) {
        tell("没有要还原的的db数据文件！");
        return;
    }
    if (!fs::is_directory(folder / "Tovex_f", ec)) {
        tell("没有要还原的评语文件夹！");
        return;
    }
    // Offered before anything is replaced, because the reload at the end rebuilds the window's
    // case data.
    ctx_.tree.offerCommentSave();
    bool ok = false;
    // The store's restore swaps the backup in whole or leaves everything as it was.
    const TaskOutcome outcome =
        RunLongTask(ctx_.parent, QStringLiteral("还原进度：0％"), true, [&](const ProgressFn& progress, TaskControl& task) {
            ok = ctx_.store.Restore(folder, &task, progress);
        });
    // A cancelled restore gets no reload, since the store still holds what it held before.
    if (outcome == TaskOutcome::Cancelled) {
        tell(kCancelledText);
        return;
    }
    if (!ok) {
        tell(ctx_.store.LastError(), true);
        return;
    }
    reloadAndTell("成功还原！");
}

void CaseFileCommands::backup()
{
    auto chosen = ctx_.prompter.chooseFolder("请选择备份位置：");
    if (!chosen)
        return;
    // The subfolder is named by BackupFolderName from the local time. A second backup that yields
    // the same name is refused below rather than mixed into the first.
    const fs::path target = pathOf(*chosen) / BackupFolderName(LocalNow());
    std::error_code ec;
    if (fs::exists(target, ec)) {
        tell("当前时间的文件夹已经存在，请稍后再备份！");
        return;
    }
    // create_directories also returns false when it created nothing, so a folder that appeared
    // after the exists check is reported as a failure.
    if (!fs::create_directories(target, ec)) {
        tell("无法创建备份文件夹：" + textOf(target), true);
        return;
    }
    bool ok = false;
    // No progress callback is used here; only the task control reaches the store.
    const TaskOutcome outcome =
        RunLongTask(ctx_.parent, QStringLiteral("正在备份案例数据……"), false,
                    [&](const ProgressFn&, TaskControl& task) { ok = ctx_.store.Backup(target, &task); });
    if (outcome == TaskOutcome::Cancelled) {
        // A backup stopped by the user leaves no half-written folder behind.
        fs::remove_all(target, ec);
        tell(kCancelledText);
        return;
    }
    if (ok)
        tell("成功备份，已保存到" + textOf(target) + "目录下");
    else
        tell(ctx_.store.LastError(), true);
}

void CaseFileCommands::deleteAll()
{
    if (ctx_.prompter.question("确定要删除所有案例吗？", "删除所有案例", Prompter::Icon::Warning,
                               Prompter::Answer::No) != Prompter::Answer::Yes)
        return;
    // A new code is drawn on each attempt, so a code typed at an earlier prompt no longer matches.
    const std::string code = DeletionCode(random_);
    auto typed = ctx_.prompter.inputText("删除码：" + code + " ", "请输入删除码：      ");
    if (!typed)
        return;
    // The comparison is exact: any extra space in the typed text makes it fail.
    if (*typed != code) {
        tell("删除码错误，无法删除！");
        return;
    }
    ctx_.tree.offerCommentSave();
    // On a partial failure the store is still reloaded, so the tree lists what is left, but the
    // error replaces the reload note.
    if (!ctx_.store.DeleteAll()) {
        ctx_.tree.reloadStore();
        tell("有些案例文件无法删除！", true);
        return;
    }
    reloadAndTell("成功删除所有记录！");
}

void CaseFileCommands::duplicates()
{
    // The save offer goes in as a callback, so the dialog decides when to make it.
    TFrmRepeatRecord dialog(ctx_.store, ctx_.prompter, [this] { ctx_.tree.offerCommentSave(); }, ctx_.parent);
    ctx_.fit(&dialog);
    dialog.exec();
    // The reload happens only when the dialog reports a change.
    if (dialog.changed())
        reloadAndTell("数据库有变动，");
}

void CaseFileCommands::tidy()
{
    if (ctx_.prompter.question("只有数据库案例较多，并且经过频繁删除、改名等操作，才需要整理数据。确定要整理吗？",
                               "整理数据", Prompter::Icon::Warning, Prompter::Answer::No) != Prompter::Answer::Yes)
        return;
    ctx_.tree.offerCommentSave();
    ctx_.tree.showFirstPage();
    int n = 0;
    const TaskOutcome outcome =
        RunLongTask(ctx_.parent, QStringLiteral("整理进度：0％"), true,
                    [&](const ProgressFn& progress, TaskControl& task) { n = ctx_.store.Compact(progress, &task); });
    if (outcome == TaskOutcome::Cancelled) {
        tell(kCancelledText);
        return;
    }
    // A count of zero with no store error is a success and reports "0 个案例". A failure still
    // reloads the store.
    if (n <= 0 && !ctx_.store.LastError().empty()) {
        ctx_.tree.reloadStore();
        tell(ctx_.store.LastError(), true);
        return;
    }
    reloadAndTell(" " + std::to_string(n) + " 个案例已经整理出来！");
}

void CaseFileCommands::importDb()
{
    auto chosen = ctx_.prompter.chooseOpenFile("添加db文件", "all.db (*.db)");
    if (!chosen)
        return;
    const fs::path path = pathOf(*chosen);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        tell("不存在这个数据库文件，无法导入！");
        return;
    }
    ctx_.tree.offerCommentSave();
    ctx_.tree.showFirstPage();
    int n = 0;
    const TaskOutcome outcome = RunLongTask(ctx_.parent, QStringLiteral("导入进度：0％"), true,
                                            [&](const ProgressFn& progress, TaskControl& task) {
                                                n = ctx_.store.ImportDatabase(path, progress, &task);
                                            });
    if (outcome == TaskOutcome::Cancelled) {
        tell(kCancelledText);
        return;
    }
    // Unlike tidy, any count of zero or less is a failure here, whatever LastError holds.
    if (n <= 0) {
        tell(ctx_.store.LastError(), true);
        return;
    }
    // After a success, LastError is read as notes and appended on a new line only when it is not
    // empty.
    const std::string repaired = ctx_.store.LastError(); // what was repaired on the way
    reloadAndTell("共导入 " + std::to_string(n) + " 个案例！" + (repaired.empty() ? "" : "\n" + repaired));
}

void CaseFileCommands::exportDb()
{
    std::vector<std::string> classes;
    // A fixed text stands in when the store fails without a message.
    if (!ctx_.store.ReadClassList(classes)) {
        tell(ctx_.store.LastError().empty() ? "无法读取案例类别！" : ctx_.store.LastError(), true);
        return;
    }
    TFrmExportClass picker(ctx_.prompter, classes, ctx_.parent);
    ctx_.fit(&picker);
    if (picker.exec() != QDialog::Accepted)
        return;
    const std::vector<std::string> chosenClasses = picker.checkedClasses();
    // allChecked goes to the store alongside the ticked list.
    const bool all = picker.allChecked();
    auto chosen = ctx_.prompter.chooseFolder("请选择存放位置：");
    if (!chosen)
        return;
    const fs::path path = ExportFilePath(pathOf(*chosen), LocalNow());
    std::error_code ec;
    if (fs::exists(path, ec)) {
        tell("当前时间的数据库文件已经存在，请稍后再导出！");
        return;
    }
    // The export only reads the store, so it neither offers a comment save nor reloads.
    ctx_.tree.showFirstPage();
    int n = 0;
    const TaskOutcome outcome = RunLongTask(ctx_.parent, QStringLiteral("导出进度：0％"), true,
                                            [&](const ProgressFn& progress, TaskControl& task) {
                                                n = ctx_.store.ExportDatabase(path, chosenClasses, all, progress,
                                                                              &task);
                                            });
    if (outcome == TaskOutcome::Cancelled) {
        tell(kCancelledText);
        return;
    }
    if (n <= 0) {
        // What went wrong follows the general text, when the store knows it.
        const std::string why = ctx_.store.LastError();
        tell(std::string("没有可以导出的案例，或者无法创建导出数据库，导出失败，请重启软件再次试试！")
                 + (why.empty() ? "" : "\n" + why),
             true);
        return;
    }
    // On success the user may open the folder that holds the new file; parent_path() is that
    // folder.
    if (ctx_.prompter.question(" " + std::to_string(n) + " 个案例生日文件已经保存到：" + textOf(path) +
                                   "，要打开所在文件夹吗？",
                               "打开文件夹", Prompter::Icon::Information) == Prompter::Answer::Yes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(textOf(path.parent_path()))));
}

} // namespace tovex
