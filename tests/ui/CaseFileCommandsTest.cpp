/*
 * Drives the case-file commands (backup, restore, tidy, import, export, delete-all and duplicate
 * removal) and checks what the prompter was told and what the store and data folder hold
 * afterwards. FileMenu starts the real window and fires its menu actions, while FileCommands
 * builds CaseFileCommands directly on the case-dialog fixture and its fake tree. Every test queues
 * prompter answers and choices before the action that consumes them. The cancellation tests hook
 * the long-task watcher: pressCancelAt clicks the progress dialog's button when the worker reports
 * a chosen text, and snapshot turns both tables and the data folder into text so a cancelled run
 * can be compared with the state before it.
 */
#include "CaseDialogsFixture.h"

#include "cases/SqlDb.h"
#include "cases/ui/CaseCommands.h"
#include "cases/ui/CaseFileCommands.h"
#include "cases/ui/LongTask.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <chrono>
#include <thread>

using namespace tovex;
using namespace tovex::test;
namespace fs = std::filesystem;

namespace {

// Ids come back in the order ForEachCase visits them, which the tests compare against ascending
// lists; the callback returns true to keep walking, and a failed walk fails the test through the
// EXPECT.
std::vector<int> storedIds(MRecordBase& s)
{
    std::vector<int> ids;
    EXPECT_TRUE(s.ForEachCase([&](const TRecordData& r) {
        ids.push_back(r.id);
        return true;
    }));
    return ids;
}

// u8string yields std::u8string, so its bytes are copied into a plain std::string; this lets
// Chinese folder names be compared with the prompter's std::string texts.
std::string fromPath(const fs::path& p)
{
    const auto s = p.u8string();
    return std::string(s.begin(), s.end());
}

// The file-menu commands driven through the main window's menu.
class FileMenu : public DataFolder {
protected:
    // The window's own store, so cases added here are the ones the menu commands see.
    MRecordBase& records() { return services->records; }

    // Inserts straight into the live store and writes a small RTF named "<name>_f" into Tovex_f,
    // so commands that copy, move or delete comment files have a real file. The file name carries
    // no id, so two cases added with one name share one file.
    int add(const std::string& name, const std::string& className = "家人")
    {
        TRecordData r;
        r.name = name;
        r.className = className;
        r.date = {1980, 5, 12, 8, 30};
        r.placeName = "未知地";
        r.remarkText = "评语" + name;
        r.remarkFile = name + "_f";
        const int id = records().InsertCase(r);
        std::ofstream(dir / "Tovex_f" / (r.remarkFile + ".rtf")) << "{\\rtf1 " << name << "}";
        return id;
    }
    // Fires the window's action synchronously; any prompts it raises are answered from the queues
    // set before this call.
    void trigger(const char* item) { window->action(QString::fromUtf8(item))->trigger(); }
    fs::path folder(const char* name)
    {
        fs::create_directories(dir / name);
        return dir / name;
    }
};

// Same fixture as the case dialogs, under its own suite name for the tests that call
// CaseFileCommands directly.
class FileCommands : public CaseDialogs {};

// Everything a file command may change: the rows of both tables, the files of
// the data folder and every comment file with its content.
std::string snapshot(const fs::path& dir)
{
    std::string text;
    SqlDb db;
    // Opened read-only, so taking a snapshot cannot change the database it describes.
    EXPECT_TRUE(db.open(dir / "dat" / "Tovex.db", SqlDb::Mode::ReadOnly));
    // case_data is ordered by id so equal tables give equal text; each row becomes one line of
    // "column=value;" pairs.
    for (const char* query : {"select * from case_data order by id;", "select * from case_extra;"}) {
        TContentValues rows;
        EXPECT_TRUE(db.query(query, {}, rows)) << db.error();
        for (const auto& row : rows) {
            for (const auto& [column, value] : row)
                text += column + "=" + value + ";";
            text += "\n";
        }
    }
    // The map sorts entries by relative path, so the text does not depend on the order the
    // directory iterator returns them.
    std::map<std::string, std::string> files;
    // The error_code overloads end the walk quietly at the first error instead of throwing.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::directory_entry& e = *it;
        // Leftovers moved aside are removed in the background, in their own time.
        if (fromPath(fs::relative(e.path(), dir)).starts_with("Tovex_f.trash")) {
            // The prefix covers the trash entry and everything under it; disabling recursion keeps
            // the walk from descending into it.
            it.disable_recursion_pending();
            continue;
        }
        std::string content;
        // Only files directly inside Tovex_f contribute their content; other entries, the database
        // included, contribute just their name, so database changes show up through the table rows
        // above.
        if (e.path().parent_path().filename() == "Tovex_f") {
            std::ifstream in(e.path(), std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(in), {});
        }
        files[fromPath(fs::relative(e.path(), dir))] = content;
    }
    for (const auto& [name, content] : files)
        text += name + ":" + content + "\n";
    return text;
}

// Presses 取消 of the running long task, from its worker, as soon as the
// task reports the given text; the work waits until the press has landed.
void pressCancelAt(const std::string& at, std::atomic<bool>& pressed)
{
    // Called with every progress text; anything but the chosen text passes through untouched.
    SetLongTaskWatcher([at, &pressed](const std::string& text) {
        if (text != at)
            return;
        // BlockingQueuedConnection runs the click on the GUI thread and holds the worker until it
        // has been delivered, so the task cannot report further progress before the cancel is
        // recorded.
        QMetaObject::invokeMethod(
            qApp,
            [] {
                for (QWidget* w : QApplication::allWidgets())
                    if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->objectName() == "FrmProgress")
                        d->findChild<QPushButton*>()->click();
            },
            Qt::BlockingQueuedConnection);
        // Set only after the click returned, so the test can prove the chosen point was actually
        // reached.
        pressed = true;
    });
}

} // namespace

TEST_F(FileMenu, BackupWritesTheDatabaseCommentsAndMarker)
{
    Start();
    add("甲");
    add("乙");
    const fs::path into = folder("backups");
    // The single queued choice answers the folder prompt.
    prompter.choices = {fromPath(into)};
    trigger("MnuBackup");
    ASSERT_EQ(prompter.log[0].title, "请选择备份位置：");
    std::vector<fs::path> made;
    for (const auto& e : fs::directory_iterator(into))
        made.push_back(e.path());
    ASSERT_EQ(made.size(), 1u);
    // rfind with position 0 tests the prefix only; the rest of the folder name varies from run to
    // run.
    EXPECT_EQ(fromPath(made[0].filename()).rfind("朗岳星衡命谱_备份_", 0), 0u);
    EXPECT_EQ(prompter.lastText(), "成功备份，已保存到" + fromPath(made[0]) + "目录下");
    EXPECT_TRUE(fs::exists(made[0] / "Tovex_f" / "甲_f.rtf"));
    EXPECT_TRUE(fs::exists(made[0] / "Tovex_f" / "save.txt"));
    MRecordBase copy(made[0]);
    ASSERT_EQ(copy.Open(made[0] / "Tovex.db", false), 0);
    // Reopening the backup's own database must list both cases added before it.
    EXPECT_EQ(storedIds(copy), (std::vector<int>{1, 2}));
}

TEST_F(FileMenu, RestoreReplacesTheCasesInPlace)
{
    Start();
    add("甲");
    const fs::path backups = folder("backups");
    prompter.choices = {fromPath(backups)};
    trigger("MnuBackup");
    // The backups folder holds exactly the one backup just made.
    const fs::path backup = fs::directory_iterator(backups)->path();
    add("乙");
    add("丙");
    // Removing 甲's comment lets the final restore prove it brings comment files back.
    fs::remove(dir / "Tovex_f" / "甲_f.rtf");

    prompter.log.clear();
    // Answering No to the overwrite warning stops at once, so only that one prompt is logged.
    prompter.answers = {Prompter::Answer::No};
    trigger("MnuRestore");
    EXPECT_EQ(prompter.log.size(), 1u);
    EXPECT_EQ(prompter.lastText(), "执行此操作将覆盖现有的案例数据，要继续吗？");

    // A folder without a database file is refused and the three cases stay.
    prompter.choices = {fromPath(dir / "nothing")};
    trigger("MnuRestore");
    EXPECT_EQ(prompter.lastText(), "没有要还原的的db数据文件！");
    EXPECT_EQ(storedIds(records()), (std::vector<int>{1, 2, 3}));

    // The real backup replaces 甲, 乙, 丙 by 甲 alone: LastId drops to 1, 甲's comment returns and 乙's
    // is gone.
    prompter.choices = {fromPath(backup)};
    trigger("MnuRestore");
    EXPECT_EQ(prompter.lastText(), "成功还原！案例列表已经重新载入。");
    EXPECT_EQ(storedIds(records()), std::vector<int>{1});
    EXPECT_EQ(records().LastId(), 1);
    EXPECT_TRUE(fs::exists(dir / "Tovex_f" / "甲_f.rtf"));
    EXPECT_FALSE(fs::exists(dir / "Tovex_f" / "乙_f.rtf"));
}

TEST_F(FileMenu, TidyRenumbersAndReloads)
{
    Start();
    for (const char* n : {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬"})
        add(n);
    // Deleting 2, 3, 4, 6, 7 and 8 leaves ids 1, 5 and 9 (甲, 戊, 壬); the tidy closes the gaps in
    // order, so 壬 becomes id 3 and keeps its comment file.
    for (int id : {2, 3, 4, 6, 7, 8})
        ASSERT_TRUE(records().DeleteCase(id));
    prompter.answers = {Prompter::Answer::Yes};
    trigger("MnuTidy");
    EXPECT_EQ(prompter.lastText(), " 3 个案例已经整理出来！案例列表已经重新载入。");
    EXPECT_EQ(storedIds(records()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(records().LastId(), 3);
    TRecordData r;
    ASSERT_TRUE(records().LoadCase(3, r));
    EXPECT_EQ(r.name, "壬");
    EXPECT_TRUE(fs::exists(dir / "Tovex_f" / "壬_f.rtf"));
}

TEST_F(FileMenu, ImportChecksTheFileThenAddsItsCases)
{
    Start();
    add("甲");
    const fs::path other = folder("other");
    {
        MRecordBase source(other);
        ASSERT_EQ(source.Open(other / "in.db", false), 0);
        TRecordData r;
        r.name = "外人";
        r.className = "外宾";
        r.date = {1990, 1, 1, 1, 1};
        r.remarkText = "外来评语";
        r.remarkFile = "外人_f";
        // The same record is inserted twice, so the source holds two cases and the import below
        // reports 2.
        ASSERT_NE(source.InsertCase(r), -1);
        ASSERT_NE(source.InsertCase(r), -1);
    }
    prompter.choices = {fromPath(other / "none.db")};
    trigger("MnuImport");
    EXPECT_EQ(prompter.lastText(), "不存在这个数据库文件，无法导入！");

    // A copy whose case_extra says another base type must be refused without adding anything, so
    // LastId stays 1.
    fs::copy_file(other / "in.db", other / "odd.db");
    {
        SqlDb db;
        ASSERT_TRUE(db.open(other / "odd.db", SqlDb::Mode::ReadWriteCreate));
        ASSERT_TRUE(db.exec("update case_extra set baseType='other';"));
    }
    prompter.choices = {fromPath(other / "odd.db")};
    trigger("MnuImport");
    EXPECT_EQ(prompter.lastText(), "不是相同的数据库类型，无法导入！");
    EXPECT_EQ(records().LastId(), 1);

    prompter.choices = {fromPath(other / "in.db")};
    trigger("MnuImport");
    EXPECT_EQ(prompter.lastText(), "共导入 2 个案例！案例列表已经重新载入。");
    // Imported cases follow the existing one as ids 2 and 3, and their new class 外宾 ends the class
    // list.
    EXPECT_EQ(storedIds(records()), (std::vector<int>{1, 2, 3}));
    std::vector<std::string> classes;
    ASSERT_TRUE(records().ReadClassList(classes));
    EXPECT_EQ(classes.back(), "外宾");
}

TEST_F(FileMenu, ExportOnlyTheCheckedClasses)
{
    Start();
    add("甲");
    add("乙", "亲戚朋友");
    add("丙");
    add("丁");
    const fs::path into = folder("exports");
    WhenShown("FrmExportClass", [](QDialog* d) {
        auto* list = Find<QListWidget>(d, "LstClass");
        // ChkAll clears every check, so the first BitBtn1 press finds nothing chosen and yields
        // the message checked as said[0]; checking row 0 afterwards and pressing again runs the
        // export.
        Find<QCheckBox>(d, "ChkAll")->click(); // everything off
        Click(d, "BitBtn1");
        list->item(0)->setCheckState(Qt::Checked); // 家人 only
        Click(d, "BitBtn1");
    });
    prompter.choices = {fromPath(into)};
    // No declines opening the folder after the export.
    prompter.answers = {Prompter::Answer::No};
    trigger("MnuExport");
    const auto said = prompter.texts();
    EXPECT_EQ(said[0], "没有选择要导出的类别！");
    ASSERT_EQ(std::distance(fs::directory_iterator(into), fs::directory_iterator()), 1);
    const fs::path file = fs::directory_iterator(into)->path();
    EXPECT_EQ(prompter.lastText(), " 3 个案例生日文件已经保存到：" + fromPath(file) + "，要打开所在文件夹吗？");
    MRecordBase exported(into);
    ASSERT_EQ(exported.Open(file, false), 0);
    // 甲, 丙 and 丁 have ids 1, 3 and 4 here but 1, 2 and 3 in the exported file, and 乙 of 亲戚朋友 is
    // left out.
    EXPECT_EQ(storedIds(exported), (std::vector<int>{1, 2, 3}));
    std::vector<std::string> classes;
    ASSERT_TRUE(exported.ReadClassList(classes));
    EXPECT_EQ(classes, std::vector<std::string>{"家人"});
}

TEST_F(FileCommands, DeleteAllNeedsTheCodeAndSavesTheCommentFirst)
{
    add("甲", "家人");
    // The command gets 7 and a generator seeded with 7 yields its codes in the same order: the
    // first deleteAll asks for `first`, the second for `second`.
    CaseFileCommands commands(context(), 7);
    std::mt19937 same(7);
    const std::string first = CaseFileCommands::DeletionCode(same);
    const std::string second = CaseFileCommands::DeletionCode(same);

    // A wrong code that cannot equal `first`.
    prompter.choices = {first == "0000" ? std::string("1111") : std::string("0000")};
    commands.deleteAll();
    // log[1] is the code prompt; its title carries the code followed by a space.
    EXPECT_EQ(prompter.log[1].title, "删除码：" + first + " ");
    EXPECT_EQ(prompter.lastText(), "删除码错误，无法删除！");
    EXPECT_EQ(storedIds(*store), std::vector<int>{1});
    // A refused code leaves the store and the tree untouched.
    EXPECT_TRUE(tree.calls.empty());

    prompter.choices = {second};
    commands.deleteAll();
    EXPECT_EQ(prompter.lastText(), "成功删除所有记录！案例列表已经重新载入。");
    // The comment save is offered before the store reloads; the database file is removed and the
    // comment folder emptied.
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"offerCommentSave", "reloadStore"}));
    EXPECT_FALSE(fs::exists(dir / "dat" / "Tovex.db"));
    EXPECT_TRUE(fs::is_empty(dir / "Tovex_f"));
}

TEST_F(FileCommands, DuplicatesCheckedButTheLongestCommentThenDeleted)
{
    // Three 张三 with comments of 10, 30 and 20 characters plus one other case; only the three 张三
    // count as duplicates.
    add("张三", "家人", 1980, 8, std::string(10, 'a'));
    add("张三", "家人", 1980, 8, std::string(30, 'a'));
    add("张三", "家人", 1980, 8, std::string(20, 'a'));
    add("李四", "家人", 1980, 8);
    CaseFileCommands commands(context(), 1);
    WhenShown("FrmRepeatRecord", [&](QDialog* d) {
        Click(d, "BtnFind");
        auto* list = Find<QListWidget>(d, "ChkRecord");
        ASSERT_EQ(list->count(), 3);
        // Rows are listed by comment length here, 10 first and 30 last; every duplicate but the
        // one with the longest comment starts checked.
        EXPECT_TRUE(list->item(0)->text().endsWith(QStringLiteral("(10字评语)")));
        EXPECT_TRUE(list->item(2)->text().endsWith(QStringLiteral("(30字评语)")));
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
        EXPECT_EQ(prompter.lastText(), "共有 3个重复的案例！");
        prompter.answers = {Prompter::Answer::Yes};
        // Yes confirms deleting the two checked rows; the second press finds the list emptied.
        Click(d, "BitBtn2");
        EXPECT_EQ(prompter.lastText(), "已经删除：2个案例！");
        Click(d, "BitBtn2");
        EXPECT_EQ(prompter.lastText(), "列表是空的，没有可以删除的案例！");
        d->reject();
    });
    commands.duplicates();
    // Ids 1 and 3 went, leaving the 30-character 张三 (2) and 李四 (4); the changed store makes the
    // command offer a comment save and reload the tree.
    EXPECT_EQ(storedIds(*store), (std::vector<int>{2, 4}));
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"offerCommentSave", "reloadStore"}));
    EXPECT_EQ(prompter.lastText(), "数据库有变动，案例列表已经重新载入。");
}

TEST_F(FileCommands, CancelButtonStopsTheWorkAndReportsIt)
{
    std::atomic<bool> sawCancel{false};
    QString labelAfterCancel;
    bool shownAfterCancel = false;
    WhenShown("FrmProgress", [&](QDialog* d) {
        d->findChild<QPushButton*>()->click();
        labelAfterCancel = static_cast<QProgressDialog*>(d)->labelText();
        shownAfterCancel = d->isVisible();
    });
    // The worker reports 10% and then polls every 5 ms until the press queued by WhenShown reaches
    // it, so the task can only end through the cancel.
    const TaskOutcome outcome = RunLongTask(nullptr, QStringLiteral("导入进度：0％"), true,
                                            [&](const ProgressFn& progress, TaskControl& task) {
                                                progress("导入进度：10％");
                                                while (!task.CancelRequested())
                                                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                                sawCancel = true;
                                            });
    EXPECT_EQ(outcome, TaskOutcome::Cancelled);
    EXPECT_TRUE(sawCancel);
    // The dialog stays up, saying so, until the worker has stopped.
    EXPECT_EQ(labelAfterCancel.toStdString(), kCancellingText);
    // Label and visibility are read right after the click, while the worker may still be running.
    EXPECT_TRUE(shownAfterCancel);
}

// 取消 pressed part way through an import, a tidy and a restore leaves every
// case, the class list and every comment file as they were.
TEST_F(FileMenu, CancelHalfwayChangesNothing)
{
    Start();
    for (int i = 0; i < 20; ++i)
        add("人" + std::to_string(i));
    const fs::path backups = folder("backups");
    prompter.choices = {fromPath(backups)};
    trigger("MnuBackup");
    const fs::path backup = fs::directory_iterator(backups)->path();
    // Deleting 3 and 7 gives the tidy gaps to close while LastId stays 20.
    for (int id : {3, 7})
        ASSERT_TRUE(records().DeleteCase(id));
    const fs::path other = folder("other");
    {
        MRecordBase source(other);
        ASSERT_EQ(source.Open(other / "in.db", false), 0);
        for (int i = 0; i < 20; ++i) {
            TRecordData r;
            r.name = "外人" + std::to_string(i);
            r.className = "外宾";
            r.remarkText = "外来评语";
            // Half of them take the comment file name of a case already here.
            r.remarkFile = i % 2 ? "人" + std::to_string(i) + "_f" : r.name + "_f";
            ASSERT_NE(source.InsertCase(r), -1);
        }
    }
    // Taken once: every row must return the folder to exactly this state.
    const std::string before = snapshot(dir);

    const struct {
        const char* action;
        std::string cancelAt;
        std::vector<Prompter::Answer> answers;
        std::vector<std::string> choices;
    } table[] = {
        {"MnuImport", "导入进度：50％", {}, {fromPath(other / "in.db")}},
        {"MnuTidy", "整理进度：50％", {Prompter::Answer::Yes}, {}},
        {"MnuRestore", "还原进度：0％", {Prompter::Answer::Yes}, {fromPath(backup)}},
    };
    // Each row cancels at its own progress text and must end with the cancelled message, an
    // unchanged snapshot and LastId 20.
    for (const auto& row : table) {
        SCOPED_TRACE(row.action);
        std::atomic<bool> pressed{false};
        pressCancelAt(row.cancelAt, pressed);
        prompter.answers.assign(row.answers.begin(), row.answers.end());
        prompter.choices.assign(row.choices.begin(), row.choices.end());
        trigger(row.action);
        // Cleared before `pressed` goes out of scope, since the watcher holds a reference to it
        // and would otherwise outlive it.
        SetLongTaskWatcher({});
        EXPECT_TRUE(pressed);
        EXPECT_EQ(prompter.lastText(), kCancelledText);
        EXPECT_EQ(snapshot(dir), before);
        EXPECT_EQ(records().LastId(), 20);
    }
}

namespace {

// A file command with a cancel pressed at a chosen point of its work.
struct LateCancel {
    const char* action;
    std::string cancelAt;
    std::vector<Prompter::Answer> answers;
    std::vector<std::string> choices;
    // The window's last message, compared with the prompter's last text.
    std::string told; // what the window then says
};

} // namespace

// 取消 after the last case was read but before the point of no return undoes
// the work; 取消 just after that point is refused, and the task ends as done,
// with its own message and the tree reloaded. Either way the window says what
// happened, never what was asked.
TEST_F(FileMenu, ALateCancelTellsWhatHappened)
{
    Start();
    // Ten cases with ids 1 to 10 and no gaps, so the tidy reports 100% right after reading the
    // last case.
    for (int i = 0; i < 10; ++i)
        add("人" + std::to_string(i));
    const fs::path backups = folder("backups");
    prompter.choices = {fromPath(backups)};
    trigger("MnuBackup");
    const fs::path backup = fs::directory_iterator(backups)->path();
    const fs::path other = folder("other");
    {
        MRecordBase source(other);
        ASSERT_EQ(source.Open(other / "in.db", false), 0);
        for (int i = 0; i < 10; ++i) {
            TRecordData r;
            r.name = "外人" + std::to_string(i);
            r.className = "外宾";
            r.remarkFile = r.name + "_f";
            ASSERT_NE(source.InsertCase(r), -1);
        }
    }
    // Copied to a std::string so rows can be compared with `told` by value.
    const std::string cancelled = kCancelledText;
    const LateCancel table[] = {
        // Ids 1 … 10 without gaps: 100％ is shown after the last case.
        {"MnuTidy", "整理进度：100％", {Prompter::Answer::Yes}, {}, cancelled},
        {"MnuImport", "导入进度：100％", {}, {fromPath(other / "in.db")}, cancelled},
        {"MnuTidy", kPastCancelText, {Prompter::Answer::Yes}, {}, " 10 个案例已经整理出来！案例列表已经重新载入。"},
        {"MnuImport", kPastCancelText, {}, {fromPath(other / "in.db")}, "共导入 10 个案例！案例列表已经重新载入。"},
        {"MnuRestore", kPastCancelText, {Prompter::Answer::Yes}, {fromPath(backup)}, "成功还原！案例列表已经重新载入。"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.action) + " at " + row.cancelAt);
        // Taken per row, because rows that complete change the folder the next row starts from.
        const std::string before = snapshot(dir);
        std::atomic<bool> pressed{false};
        pressCancelAt(row.cancelAt, pressed);
        prompter.answers.assign(row.answers.begin(), row.answers.end());
        prompter.choices.assign(row.choices.begin(), row.choices.end());
        // Empties the shown list so the count afterwards tells whether a reload happened.
        window->caseCommands().showCases({}); // a reload shows the start-up list again
        trigger(row.action);
        SetLongTaskWatcher({});
        EXPECT_TRUE(pressed);
        EXPECT_EQ(prompter.lastText(), row.told);
        // A cancelled row must leave the folder as it was and the tree unreloaded (0 cases); a
        // finished row must have reloaded the tree with every stored case.
        if (row.told == cancelled) {
            EXPECT_EQ(snapshot(dir), before);
            EXPECT_EQ(window->caseCommands().recordCount(), 0);
        } else {
            EXPECT_EQ(window->caseCommands().recordCount(), records().LastId());
        }
    }
}

// A restore cancelled while it still copies stays cancelled: no other command
// can run meanwhile (every store action is disabled while a long task runs),
// so nothing can take the cancel away from it.
TEST_F(FileMenu, ACancelledRestoreStaysCancelled)
{
    Start();
    for (int i = 0; i < 5; ++i)
        add("人" + std::to_string(i));
    const fs::path backups = folder("backups");
    prompter.choices = {fromPath(backups)};
    trigger("MnuBackup");
    const fs::path backup = fs::directory_iterator(backups)->path();
    // The sixth case comes after the backup, so a restore that went through would leave LastId at
    // 5 rather than 6.
    add("备份之后");
    const std::string before = snapshot(dir);

    std::vector<std::string> enabledDuringTask;
    // At the start of the restore's copying, the cancel is pressed and then four other actions are
    // tried, each recorded if it was enabled.
    SetLongTaskWatcher([&](const std::string& text) {
        if (text != "还原进度：0％")
            return;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                for (QWidget* w : QApplication::allWidgets())
                    if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->objectName() == "FrmProgress")
                        d->findChild<QPushButton*>()->click();
                // Another command while the restore still runs.
                for (const char* name : {"N24", "MnuBackup", "MnuTidy", "pop_s_full"}) {
                    if (window->action(QString::fromLatin1(name))->isEnabled())
                        enabledDuringTask.push_back(name);
                    window->action(QString::fromLatin1(name))->trigger();
                }
            },
            Qt::BlockingQueuedConnection);
    });
    prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};
    prompter.choices = {fromPath(backup)};
    prompter.log.clear();
    trigger("MnuRestore");
    SetLongTaskWatcher({});
    // None of the four actions was enabled, and triggering them changed nothing.
    EXPECT_EQ(enabledDuringTask, std::vector<std::string>{});
    EXPECT_EQ(prompter.lastText(), kCancelledText);
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_EQ(records().LastId(), 6);
}

namespace {

// The window with its loader and long tasks on other threads.
class WindowThreads : public FileMenu {
protected:
    void addMany(int count)
    {
        // The store stays connected across the whole batch and is released afterwards.
        ASSERT_TRUE(records().Connect());
        for (int i = 0; i < count; ++i) {
            TRecordData r;
            r.name = "某" + std::to_string(i);
            r.className = "家人";
            r.date = {1980, 5, 12, 8, 30};
            r.remarkFile = r.name + "_f";
            ASSERT_NE(records().InsertCase(r), -1);
        }
        ASSERT_TRUE(records().Disconnect());
    }
};

} // namespace

// While the loader reads every case, no file command can start beside it.
TEST_F(WindowThreads, FileCommandsWaitForTheLoader)
{
    Start();
    // 3000 cases keep the full load started by pop_s_full running while the file commands are
    // fired.
    addMany(3000);
    trigger("pop_s_full");
    ASSERT_TRUE(window->caseCommands().treeLoading());
    prompter.log.clear();
    for (const char* name : {"MnuRestore", "MnuBackup", "MnuDeleteAll", "N25", "MnuTidy", "MnuImport", "MnuExport"})
        trigger(name);
    // Not one of the seven commands asked anything while the loader ran.
    EXPECT_EQ(prompter.log.size(), 0u); // none of them asked anything
    QSignalSpy filled(&window->caseCommands(), &CaseCommands::treeFilled);
    // The spy exists before the check, so a treeFilled emitted from here on is caught; a load
    // already over needs no wait.
    if (window->caseCommands().treeLoading()) {
        ASSERT_TRUE(filled.wait(20000));
    }
    EXPECT_EQ(window->caseCommands().recordCount(), 3000);
}

// Closing the window while a long task runs stops the task (it undoes what it
// did) and the window closes once the task has ended.
TEST_F(WindowThreads, CloseDuringALongTask)
{
    Start();
    for (int i = 0; i < 10; ++i)
        add("人" + std::to_string(i));
    // Shown so the close has a visible window to hide.
    window->show();
    const std::string before = snapshot(dir);
    SetLongTaskWatcher([&](const std::string& text) {
        if (text != "整理进度：50％")
            return;
        QMetaObject::invokeMethod(
            qApp, [&] { EXPECT_FALSE(window->close()); }, Qt::BlockingQueuedConnection);
    });
    prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};
    trigger("MnuTidy");
    SetLongTaskWatcher({});
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
    const std::vector<std::string> told = prompter.texts();
    ASSERT_GE(told.size(), 2u);
    // The tidy was stopped, then the close asked its question.
    EXPECT_EQ(told[told.size() - 2], kCancelledText);
    EXPECT_EQ(told.back(), "确定要关闭软件吗？");
    std::string after = snapshot(dir);
    // init.ini is written at close and has no recorded content outside Tovex_f, so only its line
    // is removed before comparing.
    after.erase(after.find("dat/init.ini:\n"), std::string("dat/init.ini:\n").size()); // written at close
    EXPECT_EQ(after, before);
}
