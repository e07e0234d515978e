/*
 * Drives the main window's case tree from end to end: saving cases into classes, viewing, deleting
 * and moving them, sorting, filtering, and the background loader that lists every stored case. The
 * CaseTree fixture seeds the database through a separate MRecordBase before Start() opens the
 * window. It then works the window through CaseCommands, the CaseTreePane and named actions.
 * Prompts are answered from the scripted prompter's queue, and modal dialogs by handlers that
 * OnNextModal registers before the call that opens them. Results are read back from the prompter's
 * log, the stored rows, the .rtf comment files under Tovex_f and init.ini. StoreChangedElsewhere
 * adds a store that another MRecordBase or the command-line process changes behind the window's
 * back.
 */
#include "UiFixture.h"

#include "cases/CaseTree.h"
#include "cases/MRecordBase.h"
#include "cases/ui/CaseCommands.h"
#include "cases/ui/CaseTreeModel.h"
#include "cases/ui/CaseTreePane.h"
#include "cases/ui/TFrmFenLei.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "support/CliProcess.h"

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::OnNextModal;

namespace {

// Shorthands for scripted answers; the prompter hands out the entries of prompter.answers in
// order, one per question asked.
constexpr auto Yes = Prompter::Answer::Yes;
constexpr auto No = Prompter::Answer::No;

// One birth to seed; male defaults to true, so most initializers leave it out, and className is
// the tree class the case is filed under.
struct Birth {
    const char* name;
    int year, month, day, hour, minute;
    const char* className;
    bool male = true;
};

// Members such as dir, window, services and prompter are used here from the DataFolder base;
// helpers that reach the pane only work after Start().
class CaseTree : public DataFolder {
protected:
    // Stores cases before the window starts; returns their ids.
    std::vector<int> storeCases(const std::vector<Birth>& births)
    {
        // A store of its own, separate from the window's services, so the rows exist before the
        // window first lists them.
        MRecordBase store(dir);
        // EXPECT rather than ASSERT: gtest's ASSERT macros can only be used in functions returning
        // void, and this helper returns the ids.
        EXPECT_GE(store.Open(dir / "dat" / "Tovex.db", true), 0);
        std::vector<int> ids;
        EXPECT_TRUE(store.Connect());
        for (const Birth& b : births) {
            TRecordData r;
            r.name = b.name;
            // The birth fields are narrowed to int16 in the order year, month, day, hour, minute.
            r.date = {static_cast<std::int16_t>(b.year), static_cast<std::int16_t>(b.month),
                      static_cast<std::int16_t>(b.day), static_cast<std::int16_t>(b.hour),
                      static_cast<std::int16_t>(b.minute)};
            r.male = b.male;
            r.className = b.className;
            // A predictable stored comment that later checks compare against: 甲一 is stored with
            // 评语甲一.
            r.remarkText = std::string("评语") + b.name;
            // InsertCase returns the new row's id; the tests rely on an empty store handing out 1,
            // 2, 3… in insertion order.
            ids.push_back(store.InsertCase(r));
        }
        EXPECT_TRUE(store.Disconnect());
        return ids;
    }

    // findChild is dereferenced unchecked, so this is valid only while a started window exists.
    CaseTreePane& pane() { return *window->findChild<CaseTreePane*>(); }
    CaseCommands& cases() { return window->caseCommands(); }
    // Ids in the tree's listed order; the filter test shows that cases hidden by the filter box
    // are still included.
    std::vector<int> shownIds() { return cases().collectShownIds(); }
    QTextEdit* comment() { return child<QTextEdit>("RedtPingYu"); }

    // An ASSERT inside a void helper ends only this helper, not the calling test; the id is
    // streamed into the failure message.
    void select(int id) { ASSERT_TRUE(pane().selectNode(pane().model().caseIndex(id))) << id; }

    // Types a birth into the input panel and computes its chart.
    void chart(const char* name, int year, int month, int day, int hour, int minute)
    {
        // Only the name is typed here; enter() fills the date fields, and the chart is computed
        // straight away.
        child<QLineEdit>("EdtName")->setText(QString::fromUtf8(name));
        enter(std::to_string(year).c_str(), month, day, hour, minute);
        window->calculateNatal();
        // On failure, the prompter's last text tells why the chart was refused.
        ASSERT_TRUE(window->chartValid()) << prompter.lastText();
    }

    // Saves a new case, choosing the class in the class dialog.
    void saveNewInto(const char* className)
    {
        // Registered before saveCase because the class dialog is modal and blocks. The handler
        // picks the class by its text and presses Btnok, and className must outlive the call
        // (string literals in every use here).
        OnNextModal([className](QDialog* d) {
            d->findChild<QComboBox*>("CboFenLei")->setCurrentText(QString::fromUtf8(className));
            d->findChild<QPushButton*>("Btnok")->click();
        });
        cases().saveCase();
    }

    // Reads through the window's own services, so it sees exactly what the window wrote; a failed
    // load marks the test failed and returns a default record.
    TRecordData stored(int id)
    {
        TRecordData r;
        EXPECT_TRUE(services->records.LoadCase(id, r)) << id;
        return r;
    }

    // Captions of the case nodes under one class node, in model order.
    std::vector<QString> childrenOf(const QString& className)
    {
        CaseTreeModel& m = pane().model();
        std::vector<QString> captions;
        const QModelIndex c = m.classIndex(className);
        for (int r = 0; r < m.rowCount(c); ++r)
            captions.push_back(m.index(r, 0, c).data().toString());
        return captions;
    }

    // Returns at once when no load is running; otherwise it waits up to ten seconds for
    // treeFilled, and fails if the signal does not come.
    void waitForTree()
    {
        QSignalSpy filled(&cases(), &CaseCommands::treeFilled);
        if (cases().treeLoading()) {
            ASSERT_TRUE(filled.wait(10000));
        }
    }
};

TEST_F(CaseTree, SavingANewCaseFilesItUnderItsClassThenSavesOverIt)
{
    Start();
    chart("张三", 1980, 5, 12, 8, 30);
    comment()->setPlainText(QStringLiteral("早年辛苦"));
    saveNewInto("家人");

    // The comment file is named after the person and the birth as yyyymmddhhmm: 张三, born
    // 1980-05-12 08:30, gives 张三_198005120830.rtf.
    const auto file = dir / "Tovex_f" / "张三_198005120830.rtf";
    EXPECT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(services->records.LastId(), 1);
    EXPECT_EQ(stored(1).className, "家人");
    EXPECT_EQ(stored(1).remarkText, "早年辛苦");
    // A caption is the name padded with spaces, then a sex mark and the birth date and time.
    EXPECT_EQ(childrenOf(QStringLiteral("家人")),
              std::vector<QString>{QStringLiteral("张三      公1980-05-12 08:30")});
    EXPECT_EQ(cases().recordCount(), 1);
    // The record menu's title carries the number of stored cases.
    EXPECT_EQ(window->action(QStringLiteral("pMenuRecord"))->text(), QStringLiteral("【 1 条案例】"));
    // Once the case on screen is stored, the save button reads 存旧 instead of 存新.
    EXPECT_EQ(child<QToolButton>("SbtoSave")->text(), QStringLiteral("存旧"));
    EXPECT_TRUE(cases().storedCase());

    // A second save modifies the same row after asking.
    comment()->setPlainText(QStringLiteral("中年发达"));
    // The log is cleared so that texts() holds only this save's prompts; the single Yes answers
    // the modify question.
    prompter.log.clear();
    prompter.answers = {Yes};
    // Triggers the menu action rather than calling saveCase, to show the action reaches the same
    // save path.
    window->action(QStringLiteral("mnuF_save"))->trigger();
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"要修改“张三”这条记录吗？", "已保存编辑后的命例。"}));
    EXPECT_EQ(services->records.LastId(), 1);
    EXPECT_EQ(stored(1).remarkText, "中年发达");
    std::string text;
    // The .rtf comment file is rewritten too, not only the row's remarkText.
    ASSERT_TRUE(ReadCommentText(file, text));
    EXPECT_NE(text.find("中年发达"), std::string::npos);

    // Answering no writes nothing.
    comment()->setPlainText(QStringLiteral("不存"));
    // No to the modify question leaves the stored text as the previous save left it.
    prompter.answers = {No};
    cases().saveCase();
    EXPECT_EQ(stored(1).remarkText, "中年发达");
}

TEST_F(CaseTree, SavingWithoutAChartOrACancelledClassWritesNothing)
{
    Start();
    // With no chart computed, saving only shows a message.
    cases().saveCase();
    EXPECT_EQ(prompter.lastText(), "请先排一个正确的盘后再保存");

    chart("李四", 1990, 1, 2, 3, 4);
    // Btnno cancels the class dialog: no row is inserted, Tovex_f stays empty and the button keeps
    // reading 存新.
    OnNextModal([](QDialog* d) { d->findChild<QPushButton*>("Btnno")->click(); });
    cases().saveCase();
    EXPECT_EQ(services->records.LastId(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "Tovex_f"));
    EXPECT_EQ(child<QToolButton>("SbtoSave")->text(), QStringLiteral("存新"));
}

TEST_F(CaseTree, ClassDialogAcceptsOnlyAListedClass)
{
    // Built directly, without a window; the combo box starts on the first listed class and shows
    // up to 16 entries.
    TFrmFenLei dialog(prompter, {"家人", "临时保存"});
    auto* box = dialog.findChild<QComboBox*>("CboFenLei");
    EXPECT_EQ(box->currentText(), QStringLiteral("家人"));
    EXPECT_EQ(box->maxVisibleItems(), 16);
    // An unlisted class keeps the dialog from being accepted and tells the user how to add a
    // class.
    box->setCurrentText(QStringLiteral("新类别"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompter.lastText(),
              "请输入已经存在的类别名！如果要增加一个新的类别，请到案例列表上按鼠标右键-增加类别！");
    // Surrounding spaces are trimmed before matching, so " 临时保存 " is accepted and returned as
    // 临时保存.
    box->setCurrentText(QStringLiteral(" 临时保存 "));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenClass(), "临时保存");
}

TEST_F(CaseTree, ViewingAnotherCaseOffersToSaveTheChangedComment)
{
    // Each round rebuilds the same two cases: the window is dropped before the services, and then
    // the database and comment folder are removed, so storeCases starts again at id 1.
    for (Prompter::Answer answer : {Yes, No}) {
        SCOPED_TRACE(answer == Yes ? "yes" : "no");
        window.reset();
        services.reset();
        std::filesystem::remove(dir / "dat" / "Tovex.db");
        std::filesystem::remove_all(dir / "Tovex_f");
        std::filesystem::create_directory(dir / "Tovex_f");
        const auto ids = storeCases({{"甲一", 1970, 3, 4, 5, 6, "家人"}, {"乙二", 1981, 7, 8, 9, 10, "家人", false}});
        Start();
        select(ids[0]);
        cases().viewCase();
        ASSERT_TRUE(window->chartValid());
        EXPECT_EQ(comment()->toPlainText(), QStringLiteral("评语甲一"));
        comment()->selectAll();
        comment()->insertPlainText(QStringLiteral("甲一的新评语")); // as typed: the pane is modified

        prompter.log.clear();
        // The first entry answers the changed-comment question that is checked as the log's first
        // text.
        prompter.answers = {answer, Yes};
        select(ids[1]);
        cases().viewCase();
        EXPECT_EQ(prompter.log.at(0).text, "当前命例评语已改变，要保存吗？");
        // Yes stores the typed text on the first case; No keeps its seeded comment.
        EXPECT_EQ(stored(ids[0]).remarkText, answer == Yes ? "甲一的新评语" : "评语甲一");
        // Stored without a comment file, the case got one of its own.
        if (answer == Yes) {
            EXPECT_TRUE(std::filesystem::exists(dir / "Tovex_f" / (stored(ids[0]).remarkFile + ".rtf")));
        }
        EXPECT_EQ(child<QLineEdit>("EdtName")->text(), QStringLiteral("乙二"));
        // The second case was seeded with male false, so the woman button is checked.
        EXPECT_TRUE(child<QRadioButton>("RdoWoman")->isChecked());
        EXPECT_EQ(child<QLineEdit>("EdtYear")->text(), QStringLiteral("1981"));
        EXPECT_EQ(comment()->toPlainText(), QStringLiteral("评语乙二"));
        EXPECT_EQ(cases().storedCaseId(), ids[1]);
        // A freshly loaded comment is not marked modified, so moving on from it asks nothing.
        EXPECT_FALSE(comment()->document()->isModified());
    }
}

TEST_F(CaseTree, DeletingTheCaseOnScreenAsksTwiceAndReturnsToANewCase)
{
    Start();
    chart("张三", 1980, 5, 12, 8, 30);
    saveNewInto("家人");
    chart("李四", 1985, 6, 7, 8, 9);
    // Detaches the screen from the stored 张三 row, so the next save inserts 李四 as id 2 instead of
    // asking to modify 张三.
    cases().startNewCase();
    saveNewInto("家人");
    const auto file = dir / "Tovex_f" / "李四_198506070809.rtf";
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(cases().recordCount(), 2);

    // Declining either question keeps everything.
    select(2);
    // Yes to the first question and No to the second: declining either one keeps the row and the
    // file.
    prompter.answers = {Yes, No};
    cases().deleteSelectedCase();
    EXPECT_TRUE(std::filesystem::exists(file));

    prompter.log.clear();
    prompter.answers = {Yes, Yes};
    // The Delete key in the tree view reaches the same delete command.
    QTest::keyClick(pane().view(), Qt::Key_Delete);
    // Two questions, because the case to delete is also the case on screen; the first one carries
    // the title 注意.
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"确定要删除“李四”这个命例吗？", "确定要删除当前正在查看的案例吗？"}));
    EXPECT_EQ(prompter.log.at(0).title, "注意");
    EXPECT_FALSE(std::filesystem::exists(file));
    TRecordData gone;
    EXPECT_FALSE(services->records.LoadCase(2, gone));
    EXPECT_FALSE(pane().model().caseIndex(2).isValid());
    EXPECT_EQ(cases().recordCount(), 1);
    // The chart text is cleared along with the deleted case.
    EXPECT_EQ(child<QTextEdit>("RedtTovex")->toPlainText(), QString());

    // Back to a new case: nothing is saved "over" the deleted id.
    EXPECT_FALSE(cases().storedCase());
    EXPECT_EQ(child<QToolButton>("SbtoSave")->text(), QStringLiteral("存新"));
    prompter.log.clear();
    cases().saveCase();
    // After the delete no valid chart remains, so saving is refused as it is at start-up.
    EXPECT_EQ(prompter.lastText(), "请先排一个正确的盘后再保存");
}

TEST_F(CaseTree, AFailedRowDeleteKeepsTheCommentFileAndTheNode)
{
    Start();
    chart("张三", 1980, 5, 12, 8, 30);
    saveNewInto("家人");
    const auto file = dir / "Tovex_f" / "张三_198005120830.rtf";
    sqlite3* db = nullptr;
    // A second connection, outside the window's services, changes the schema underneath it.
    ASSERT_EQ(sqlite3_open((dir / "dat" / "Tovex.db").c_str(), &db), SQLITE_OK);
    // The case table is out of reach: the row delete fails.
    ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE case_data RENAME TO case_away", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    select(1);
    prompter.answers = {Yes, Yes};
    cases().deleteSelectedCase();
    // The failed row delete is reported with the error icon.
    EXPECT_EQ(prompter.log.back().icon, Prompter::Icon::Error);
    // The comment file survives the failed row delete, and the node, the count and the stored-case
    // state are all unchanged.
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(pane().model().hasCase(1));
    EXPECT_EQ(cases().recordCount(), 1);
    EXPECT_TRUE(cases().storedCase());

    // A new case that cannot be stored leaves no comment file behind.
    cases().startNewCase();
    chart("李四", 1985, 6, 7, 8, 9);
    // The insert fails too, since the table is gone; the check below shows that no comment file is
    // left behind.
    saveNewInto("家人");
    EXPECT_EQ(prompter.log.back().icon, Prompter::Icon::Error);
    EXPECT_FALSE(std::filesystem::exists(dir / "Tovex_f" / "李四_198506070809.rtf"));
    EXPECT_FALSE(cases().storedCase());
    EXPECT_EQ(cases().recordCount(), 1);
}

TEST_F(CaseTree, DeletingAnotherCaseLeavesTheCaseOnScreen)
{
    const auto ids = storeCases({{"甲一", 1970, 3, 4, 5, 6, "家人"}, {"乙二", 1981, 7, 8, 9, 10, "家人"}});
    Start();
    select(ids[0]);
    cases().viewCase();
    // With nothing selected, delete refuses with a message even though a case is on screen.
    pane().view()->clearSelection();
    cases().deleteSelectedCase();
    EXPECT_EQ(prompter.lastText(), "请先选择一个案例！");

    select(ids[1]);
    prompter.log.clear();
    prompter.answers = {Yes};
    cases().deleteSelectedCase();
    // Only one question: the selected case is not the one on screen, so that case stays loaded.
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"确定要删除“乙二”这个命例吗？"});
    EXPECT_EQ(shownIds(), std::vector<int>{ids[0]});
    EXPECT_TRUE(cases().storedCase());
    EXPECT_EQ(cases().storedCaseId(), ids[0]);
}

TEST_F(CaseTree, MovingACaseOffersTheOtherClassesAndMovesTheCaseOnScreenToo)
{
    const auto ids = storeCases({{"甲一", 1970, 3, 4, 5, 6, "家人"},
                                 {"乙二", 1981, 7, 8, 9, 10, "亲戚朋友"},
                                 {"丙三", 1982, 7, 8, 9, 10, "学生"}});
    Start();
    select(ids[0]);
    cases().viewCase();
    // Emitting menuRequested builds the popup menu and its move submenu; the menu is hidden right
    // after, so it does not stay open.
    emit pane().menuRequested(QPoint(0, 0));
    QMenu* move = window->action(QStringLiteral("pop_ming_move"))->menu();
    window->findChild<QMenu*>(QStringLiteral("PopMingLi"))->hide();
    std::vector<QString> offered;
    for (QAction* a : move->actions())
        offered.push_back(a->text());
    // The class list order first, then a class missing from the list.
    EXPECT_EQ(offered, (std::vector<QString>{QStringLiteral("亲戚朋友"), QStringLiteral("学生")}));

    // Moving to the first offered class re-files the row; 亲戚朋友 then holds 乙二 and the moved case.
    move->actions().at(0)->trigger();
    EXPECT_EQ(pane().selectedCaseId(), ids[0]); // the selection stays on the moved case
    EXPECT_EQ(stored(ids[0]).className, "亲戚朋友");
    EXPECT_EQ(childrenOf(QStringLiteral("家人")).size(), 0u);
    EXPECT_EQ(childrenOf(QStringLiteral("亲戚朋友")).size(), 2u);
    // The record on screen takes the new class too, so the save below does not move it back.
    EXPECT_EQ(window->currentRecord().className, "亲戚朋友");

    // Saving the case on screen keeps it in its new class.
    comment()->setPlainText(QStringLiteral("改"));
    prompter.answers = {Yes};
    cases().saveCase();
    EXPECT_EQ(stored(ids[0]).className, "亲戚朋友");

    // The flat list offers no class.
    window->action(QStringLiteral("pop_style_list"))->trigger();
    select(ids[1]);
    emit pane().menuRequested(QPoint(0, 0));
    window->findChild<QMenu*>(QStringLiteral("PopMingLi"))->hide();
    EXPECT_TRUE(move->actions().isEmpty());
}

TEST_F(CaseTree, SortOrdersAndStylesRebuildTheListedCasesAndAreStored)
{
    const auto ids = storeCases({{"王五", 1990, 1, 1, 0, 0, "家人"},
                                 {"汪六", 1980, 1, 1, 0, 0, "家人"},
                                 {"李七", 1985, 1, 1, 0, 0, "学生"},
                                 {"anna", 1970, 1, 1, 0, 0, "家人"}});
    Start();
    const int wang = ids[0], wang2 = ids[1], li = ids[2], anna = ids[3];
    // Default layout: classes in list order, 家人 before 学生, so anna (id 4), 汪六 (id 2), 王五 (id 1),
    // then 李七.
    EXPECT_EQ(shownIds(), (std::vector<int>{anna, wang2, wang, li})); // by class, newest id first
    const struct {
        const char* item;
        int sort;
        std::vector<int> order;
    } orders[] = {
        {"pop_sort_time_desc", kSortTimeNewest, {wang, li, wang2, anna}},
        {"pop_sort_time_asc", kSortTimeOldest, {anna, wang2, li, wang}},
        {"pop_sort_name_asc", kSortSurnameAz, {li, wang, wang2, anna}},
        {"pop_sort_name_desc", kSortSurnameZa, {anna, wang2, wang, li}},
        {"pop_sort_none", kSortNone, {anna, wang2, wang, li}}, // keeps the listed order
    };
    // Switches to the flat list first, so each order spans all classes.
    window->action(QStringLiteral("pop_style_list"))->trigger();
    for (const auto& c : orders) {
        SCOPED_TRACE(c.item);
        window->action(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(shownIds(), c.order);
        // Each choice is written to init.ini under [tree] as soon as it is made, together with the
        // current show style.
        EXPECT_EQ(ini("init.ini").readInt("tree", "sort", -1), c.sort);
        EXPECT_EQ(ini("init.ini").readInt("tree", "showStyle", -1), kShowList);
    }

    // A refresh after a delete keeps the other listed cases in place.
    select(li);
    prompter.answers = {Yes};
    cases().deleteSelectedCase();
    // A refresh after deleting 李七 keeps the remaining three in the order they were listed in.
    window->action(QStringLiteral("N17"))->trigger();
    EXPECT_EQ(shownIds(), (std::vector<int>{anna, wang2, wang}));

    // The next start shows the stored style with its menu items checked.
    Close();
    Start();
    EXPECT_FALSE(pane().model().byClass());
    EXPECT_TRUE(window->action(QStringLiteral("pop_style_list"))->isChecked());
    EXPECT_TRUE(window->action(QStringLiteral("pop_sort_none"))->isChecked());
}

TEST_F(CaseTree, StartUpListsTheNewestThousandAndSaysHowManyThereAre)
{
    // 1500 identical births get ids 1 to 1500; start-up lists only the newest 1000, from 1500 down
    // to 501.
    std::vector<Birth> births(1500, Birth{"某", 1980, 1, 1, 0, 0, "家人"});
    storeCases(births);
    Start();
    const std::vector<int> shown = shownIds();
    ASSERT_EQ(shown.size(), 1000u);
    EXPECT_EQ(shown.front(), 1500);
    EXPECT_EQ(shown.back(), 501);
    // The note is shown beside the comment, never in it, and names the command that lists all.
    auto* note = child<QLabel>("LblCaseNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(window.get()));
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("案例总数大致：1500个")));
    EXPECT_TRUE(note->text().contains(QStringLiteral("“显示全部命例”")));
    // The comment pane holds its placeholder text, and the document is not marked modified, so no
    // save prompt follows.
    EXPECT_EQ(comment()->toPlainText(), QStringLiteral("输入自己的评语:"));
    EXPECT_FALSE(comment()->document()->isModified());

    // 显示全部命例 lists all of them on the loader. Meanwhile every action
    // that uses the store is disabled (the file menu's too: an export or a
    // restore beside the loader would share the store with it), and the save
    // button, which is no menu action, refuses.
    prompter.log.clear();
    // Starts the loader; while it runs, each store action below is disabled.
    window->action(QStringLiteral("pop_s_full"))->trigger();
    ASSERT_TRUE(cases().treeLoading());
    cases().saveCase();
    const char* storeActions[] = {"pop_s_full", "N17", "N5", "pop_search", "N24", "pop_ming_delete", "mnuF_save",
                                  "MnuRestore", "MnuBackup", "MnuDeleteAll", "N25", "MnuTidy", "MnuImport",
                                  "MnuExport"};
    for (const char* name : storeActions) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(window->action(QString::fromLatin1(name))->isEnabled());
        // QAction::trigger does nothing on a disabled action, so the single wait message in the
        // log comes from saveCase, the save button's path.
        window->action(QString::fromLatin1(name))->trigger();
    }
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"请等待案例加载完毕！"});
    EXPECT_TRUE(cases().treeLoading());
    waitForTree();
    // After treeFilled every store action is enabled again, and all 1500 cases are listed.
    for (const char* name : storeActions)
        EXPECT_TRUE(window->action(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(cases().treeLoading());
    EXPECT_EQ(shownIds().size(), 1500u);
    EXPECT_EQ(cases().recordCount(), 1500);
    // The window title then holds only the product name and release.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("朗岳星衡命谱 " TOVEX_RELEASE " "));
    EXPECT_FALSE(note->isVisibleTo(window.get())); // every case is listed now
}

TEST_F(CaseTree, ANewOrderOfManyListedCasesIsReadOnTheLoader)
{
    // 6000 cases are enough that a new order is worked out on the loader instead of at once.
    storeCases(std::vector<Birth>(6000, Birth{"某", 1980, 1, 1, 0, 0, "家人"}));
    Start();
    window->action(QStringLiteral("pop_s_full"))->trigger();
    waitForTree();
    ASSERT_EQ(cases().recordCount(), 6000);

    window->action(QStringLiteral("pop_sort_time_desc"))->trigger();
    // Resorting starts the loader again; meanwhile viewCase is refused with the wait message, and
    // the new sort is stored once it has finished.
    EXPECT_TRUE(cases().treeLoading());
    prompter.log.clear();
    cases().viewCase();
    EXPECT_EQ(prompter.lastText(), "请等待案例加载完毕！");
    waitForTree();
    EXPECT_EQ(cases().recordCount(), 6000);
    EXPECT_EQ(ini("init.ini").readInt("tree", "sort", -1), kSortTimeNewest);
}

TEST_F(CaseTree, ShowingAllOfAnEmptyStoreStartsNothing)
{
    Start();
    // With an empty store there is nothing to load: a message is shown and no loader starts.
    window->action(QStringLiteral("pop_s_full"))->trigger();
    EXPECT_EQ(prompter.lastText(), "没有记录，无从显示。");
    EXPECT_FALSE(cases().treeLoading());
}

TEST_F(CaseTree, ClosingDuringTheLoadAsksAndStopsTheLoader)
{
    storeCases(std::vector<Birth>(3000, Birth{"某", 1980, 1, 1, 0, 0, "家人"}));
    Start();
    // Shown, so that close() runs the window's close handling during the load.
    window->show();
    window->action(QStringLiteral("pop_s_full"))->trigger();
    ASSERT_TRUE(cases().treeLoading());
    prompter.log.clear();
    // No to stopping the load refuses the close and repeats the wait message.
    prompter.answers = {No};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"是否停止显示案例？", "请等待案例加载完毕！"}));

    // Answering yes to both questions closes the window and stops the loader; the store still
    // holds all 3000 rows.
    prompter.answers = {Yes, Yes};
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(cases().treeLoading());
    EXPECT_EQ(services->records.LastId(), 3000);
}

TEST_F(CaseTree, FilterNarrowsByNameInitialsOrYearAndEscapeClearsIt)
{
    storeCases({{"张三", 1980, 1, 1, 0, 0, "家人"}, {"李四", 1990, 1, 1, 0, 0, "家人"},
                {"Zoe", 1985, 1, 1, 0, 0, "学生"}});
    Start();
    QLineEdit* box = pane().filterBox();
    QTreeView* view = pane().view();
    // Collects the first space-separated word of each visible caption, which is the name, because
    // captions pad the name with spaces.
    auto shownNames = [&] {
        std::vector<QString> names;
        QAbstractItemModel* m = view->model();
        for (int c = 0; c < m->rowCount(); ++c)
            for (int r = 0; r < m->rowCount(m->index(c, 0)); ++r)
                names.push_back(m->index(r, 0, m->index(c, 0)).data().toString().section(QLatin1Char(' '), 0, 0));
        return names;
    };
    const struct {
        const char* typed;
        std::vector<QString> names;
    } typings[] = {
        {"zs", {QStringLiteral("张三")}},
        {"四", {QStringLiteral("李四")}},
        {"199", {QStringLiteral("李四")}},
        {"z", {QStringLiteral("张三"), QStringLiteral("Zoe")}},
        {"q", {}},
    };
    for (const auto& c : typings) {
        SCOPED_TRACE(c.typed);
        box->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(shownNames(), c.names);
    }
    // Escape clears the box and brings all three cases back.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(shownNames().size(), 3u);

    // A case hidden by the filter is still listed: a delete, a refresh and
    // viewing it from elsewhere reach it.
    box->setText(QStringLiteral("zs"));
    EXPECT_EQ(cases().collectShownIds().size(), 3u);
    // Viewing 李四 (id 2) from outside the tree clears the filter so that its node can be shown and
    // selected.
    EXPECT_TRUE(cases().selectAndViewCase(2));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(child<QLineEdit>("EdtName")->text(), QStringLiteral("李四"));
}

// Cases 测1 … 测30, of which 测1 … 测5 are deleted again: a tidy then
// renumbers the others (测20 becomes id 15, 测25 takes id 20).
class StoreChangedElsewhere : public CaseTree {
protected:
    // Kept as a member because each Birth holds a const char* into these strings; all of them are
    // added before any c_str() is taken, since a later push_back could move the strings and leave
    // those pointers dangling.
    std::vector<std::string> names;

    void SetUp() override
    {
        CaseTree::SetUp();
        std::vector<Birth> births;
        for (int i = 1; i <= 30; ++i)
            names.push_back("测" + std::to_string(i));
        for (int i = 0; i < 30; ++i)
            births.push_back({names[i].c_str(), 1950 + i, 3, 4, 5, 6, "家人"});
        storeCases(births);
        // A second store deletes ids 1 to 5, leaving the gap a tidy closes by renumbering 测6… as
        // 1….
        MRecordBase other(dir);
        ASSERT_EQ(other.Open(dir / "dat" / "Tovex.db", true), 0);
        for (int id = 1; id <= 5; ++id)
            ASSERT_TRUE(other.DeleteCase(id));
    }

    // The stored case of this name (id 0 when there is none).
    TRecordData named(const std::string& name)
    {
        TRecordData found;
        EXPECT_TRUE(services->records.ForEachCase([&](const TRecordData& r) {
            if (r.name == name)
                found = r;
            return true;
        }));
        return found;
    }

    // The tidy runs in a separate command-line process, with --yes so that it asks nothing, and
    // must exit with 0.
    void tidyElsewhere() { ASSERT_EQ(tovex::test::RunCliProcess(dir, {"cases", "tidy", "--yes"}), 0); }

    // True when any prompt so far contains the given text.
    bool told(const std::string& part) const
    {
        for (const std::string& t : prompter.texts())
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(StoreChangedElsewhere, ADeleteAfterATidyElsewhereDeletesTheSelectedPersonOnly)
{
    Start();
    // Selects the row with id 20 before the tidy; afterwards id 20 belongs to 测25, so the delete
    // must reload the list and still remove 测20.
    select(20); // 测20
    tidyElsewhere();
    prompter.answers = {Yes};
    cases().deleteSelectedCase();
    EXPECT_TRUE(told("案例列表已经重新载入"));
    EXPECT_TRUE(told("确定要删除“测20”这个命例吗？"));
    EXPECT_EQ(named("测20").id, 0);
    EXPECT_EQ(named("测25").id, 20);
    EXPECT_EQ(named("测25").remarkText, "评语测25");
    // 测30, the highest row, now holds id 25, so the last id stays 25 after deleting 测20.
    EXPECT_EQ(services->records.LastId(), 25);
}

TEST_F(StoreChangedElsewhere, ASaveAfterATidyElsewhereWritesTheCaseOnScreen)
{
    Start();
    select(20);
    cases().viewCase();
    comment()->setPlainText(QStringLiteral("测20的新评语"));
    tidyElsewhere();
    prompter.log.clear();
    prompter.answers = {Yes};
    // Saved through the menu action after the tidy; the window first reloads its list, then writes
    // the row that now holds 测20.
    window->action(QStringLiteral("mnuF_save"))->trigger();
    EXPECT_TRUE(told("案例列表已经重新载入"));
    EXPECT_EQ(prompter.lastText(), "已保存编辑后的命例。");
    EXPECT_EQ(named("测20").remarkText, "测20的新评语");
    EXPECT_EQ(named("测25").remarkText, "评语测25");
    // After the reload the case on screen is tracked under its new id, 15.
    EXPECT_EQ(cases().storedCaseId(), 15);
    // The case had no comment file: it got one of its own.
    EXPECT_EQ(named("测20").remarkFile, "测20_196903040506");
    std::string text;
    // The new comment file holds exactly the saved text.
    EXPECT_TRUE(ReadCommentText(dir / "Tovex_f" / "测20_196903040506.rtf", text));
    EXPECT_EQ(text, "测20的新评语");
    // The tree lists the renumbered store.
    EXPECT_EQ(shownIds().size(), 25u);
    EXPECT_TRUE(pane().model().caseIndex(15).data().toString().startsWith(QStringLiteral("测20")));
}

TEST_F(StoreChangedElsewhere, ACaseGoneAfterARestoreElsewhereIsNotSavedButOfferedAsNew)
{
    // A backup made before 测30 was renamed by another program lacks the case on screen.
    MRecordBase other(dir);
    ASSERT_EQ(other.Open(dir / "dat" / "Tovex.db", true), 0);
    const auto backup = dir / "backup";
    std::filesystem::create_directories(backup);
    ASSERT_TRUE(other.RebuildCommentFiles());
    Start();
    // The case on screen is 测30 with id 30; after the restore the row with id 30 carries another
    // name, so the save must not treat it as this case.
    select(30);
    cases().viewCase();
    TRecordData renamed = named("测30");
    renamed.name = "改名";
    ASSERT_TRUE(other.UpdateCase(30, renamed));
    ASSERT_TRUE(other.Backup(backup));
    ASSERT_EQ(tovex::test::RunCliProcess(dir, {"cases", "restore", backup.string(), "--yes"}), 0);

    comment()->setPlainText(QStringLiteral("新评语"));
    prompter.log.clear();
    // Yes to the modify question, and No to storing the case as new, so nothing is written.
    prompter.answers = {Yes, No};
    cases().saveCase();
    EXPECT_TRUE(told("案例列表已经重新载入"));
    EXPECT_EQ(prompter.lastText(), "“测30”已经不在案例数据库里了（可能被其他程序删除了），没有保存。要把它存为新命例吗？");
    EXPECT_FALSE(told("已保存编辑后的命例。"));
    // The restored row keeps its own comment, and the screen falls back to a new, unstored case.
    EXPECT_EQ(named("改名").remarkText, "评语测30");
    EXPECT_FALSE(cases().storedCase());
    EXPECT_EQ(child<QToolButton>("SbtoSave")->text(), QStringLiteral("存新"));
}

TEST_F(CaseTree, ACaseDeletedByAnotherProgramIsNotSavedButOfferedAsNew)
{
    const auto ids = storeCases({{"甲一", 1970, 3, 4, 5, 6, "家人"}, {"乙二", 1981, 7, 8, 9, 10, "家人"}});
    Start();
    select(ids[0]);
    cases().viewCase();
    // Another store deletes the case on screen while the window still shows it as stored.
    MRecordBase other(dir);
    ASSERT_EQ(other.Open(dir / "dat" / "Tovex.db", true), 0);
    ASSERT_TRUE(other.DeleteCase(ids[0]));

    comment()->setPlainText(QStringLiteral("甲一的新评语"));
    prompter.log.clear();
    // Yes to modify, then Yes to storing it as new; saveNewInto has already registered the class
    // dialog handler that this second path opens.
    prompter.answers = {Yes, Yes};
    saveNewInto("家人");
    EXPECT_EQ(prompter.texts(),
              (std::vector<std::string>{"要修改“甲一”这条记录吗？",
                                        "“甲一”已经不在案例数据库里了（可能被其他程序删除了），没有保存。要把它存为新命例吗？"}));
    // Stored as a new row, id 3, and the screen now tracks that id.
    EXPECT_EQ(services->records.LastId(), 3);
    EXPECT_EQ(stored(3).name, "甲一");
    EXPECT_EQ(stored(3).remarkText, "甲一的新评语");
    EXPECT_EQ(cases().storedCaseId(), 3);
}

TEST_F(CaseTree, SavingWithChangedInputsChartsThemFirstOrSaysTheyWereLeftOut)
{
    const auto ids = storeCases({{"甲一", 1970, 3, 4, 5, 6, "家人"}});
    Start();
    select(ids[0]);
    cases().viewCase();
    // Changing the name after viewing makes the panel differ from the chart on screen, which
    // brings up a second question.
    child<QLineEdit>("EdtName")->setText(QStringLiteral("乙二"));
    prompter.log.clear();
    // Yes to both: the panel is charted first, so the new name is saved.
    prompter.answers = {Yes, Yes};
    cases().saveCase();
    EXPECT_EQ(prompter.log.at(1).text.rfind("输入面板的出生资料和当前命盘不同。", 0), 0u);
    EXPECT_EQ(prompter.lastText(), "已保存编辑后的命例。");
    EXPECT_EQ(stored(ids[0]).name, "乙二");

    child<QLineEdit>("EdtName")->setText(QStringLiteral("丙三"));
    prompter.log.clear();
    // No to the second question saves the chart's data and comment but not the panel's change of
    // name.
    prompter.answers = {Yes, No};
    cases().saveCase();
    EXPECT_EQ(prompter.lastText(), "已保存当前命盘的资料和评语；输入面板的改动没有保存。");
    EXPECT_EQ(stored(ids[0]).name, "乙二");

    // An unchanged panel asks nothing more.
    child<QLineEdit>("EdtName")->setText(QStringLiteral("乙二"));
    prompter.log.clear();
    prompter.answers = {Yes};
    cases().saveCase();
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{"要修改“乙二”这条记录吗？", "已保存编辑后的命例。"}));
}

TEST_F(CaseTree, ViewingACaseWhoseChartFailsLeavesItsCommentUnchanged)
{
    // Lunar 1990, leap month 2: 1990 has a leap fifth month only.
    const auto ids = storeCases({{"甲一", 1970, 3, 4, 5, 6, "家人"}, {"乙二", 1990, 2, 8, 9, 10, "家人"}});
    {
        MRecordBase other(dir);
        ASSERT_EQ(other.Open(dir / "dat" / "Tovex.db", true), 0);
        TRecordData r;
        ASSERT_TRUE(other.LoadCase(ids[1], r));
        // Both flags are set on the stored row directly, so the window's chart of this case fails.
        r.lunar = 1;
        r.leap = 1;
        ASSERT_TRUE(other.UpdateCase(ids[1], r));
    }
    Start();
    select(ids[1]);
    cases().viewCase();
    ASSERT_FALSE(window->chartValid());
    // A failed chart leaves the comment unmodified, so viewing another case afterwards prompts
    // nothing.
    EXPECT_FALSE(comment()->document()->isModified());
    prompter.log.clear();
    select(ids[0]);
    cases().viewCase();
    EXPECT_TRUE(prompter.texts().empty()) << prompter.lastText();
}

TEST_F(CaseTree, AHugeCommentIsShownInPartAndKeptWholeOnSave)
{
    const auto ids = storeCases({{"甲一", 1970, 3, 4, 5, 6, "家人"}});
    {
        MRecordBase other(dir);
        ASSERT_EQ(other.Open(dir / "dat" / "Tovex.db", true), 0);
        TRecordData r;
        ASSERT_TRUE(other.LoadCase(ids[0], r));
        // Points the row at a comment file of its own name, written below.
        r.remarkFile = "甲一_长";
        ASSERT_TRUE(other.UpdateCase(ids[0], r));
    }
    const auto file = dir / "Tovex_f" / "甲一_长.rtf";
    {
        std::ofstream out(file, std::ios::binary);
        out << "{\\rtf1\\ansi ";
        // 200000 paragraphs make the comment too long to show whole.
        for (int i = 0; i < 200000; ++i)
            out << "line " << i << "\\par\n";
        out << "}";
    }
    const auto size = std::filesystem::file_size(file);
    Start();
    select(ids[0]);
    cases().viewCase();
    // The pane shows only the first part, read-only and in at most 5001 blocks, with a note beside
    // it.
    EXPECT_TRUE(comment()->isReadOnly());
    EXPECT_LE(comment()->document()->blockCount(), 5001);
    EXPECT_TRUE(comment()->toPlainText().startsWith(QStringLiteral("line 0\nline 1\n")));
    EXPECT_TRUE(child<QLabel>("LblCaseNote")->text().startsWith(QStringLiteral("评语太长")));

    // Saving the case leaves the comment file and the stored text as they were.
    prompter.answers = {Yes};
    // Saving leaves the comment file's size and the stored remark text as they were.
    cases().saveCase();
    EXPECT_EQ(prompter.lastText(), "已保存编辑后的命例。");
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(stored(ids[0]).remarkText, "评语甲一");

    // A new case has an editable pane again.
    window->newCase();
    EXPECT_FALSE(comment()->isReadOnly());
}

TEST_F(CaseTree, ClassEditsReachTheCaseOnScreen)
{
    const auto ids = storeCases({{"甲一", 1970, 3, 4, 5, 6, "亲戚朋友"}, {"乙二", 1981, 7, 8, 9, 10, "家人"}});
    Start();
    select(ids[0]);
    cases().viewCase();
    // Opens the class editor through N5; the handler selects the last row whose text starts with
    // the given class, presses the given button and then closes the dialog with Button6.
    auto editClasses = [&](const char* line, const char* button) {
        tovex::test::OnNextModal([line, button](QDialog* d) {
            auto* list = d->findChild<QListWidget*>(QStringLiteral("LstClass"));
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text().startsWith(QString::fromUtf8(line)))
                    list->setCurrentRow(i);
            d->findChild<QPushButton*>(QString::fromUtf8(button))->click();
            d->findChild<QPushButton*>(QStringLiteral("Button6"))->click();
        });
        window->action(QStringLiteral("N5"))->trigger();
    };
    prompter.answers = {Yes};
    // The text the rename asks for is taken from prompter.choices.
    prompter.choices = {std::string("朋友")};
    editClasses("亲戚朋友", "BtoRename");
    // The rename reaches the record on screen, and saving keeps the new class while the old class
    // node disappears.
    EXPECT_EQ(window->currentRecord().className, "朋友");
    prompter.answers = {Yes};
    cases().saveCase();
    EXPECT_EQ(stored(ids[0]).className, "朋友");
    EXPECT_FALSE(pane().model().classIndex(QStringLiteral("亲戚朋友")).isValid());

    // Deleting the class of the case on screen leaves the screen as 删除命例 does.
    prompter.answers = {Yes};
    // Deleting the class of the case on screen drops the stored case, the chart and the 存旧 state.
    editClasses("朋友", "BtoDelete");
    EXPECT_FALSE(cases().storedCase());
    EXPECT_FALSE(window->chartValid());
    EXPECT_EQ(child<QToolButton>("SbtoSave")->text(), QStringLiteral("存新"));
}

TEST_F(CaseTree, NewCasesOfTheWindowAndOfAnotherProgramNeverShareACommentFile)
{
    // Both pick the first free file name of the same person at the same time.
    Start();
    chart("张三", 1980, 5, 12, 8, 30);
    constexpr int kEach = 12;
    std::atomic<bool> otherDone{false};
    // Another process adds the same person kEach times while the window saves new cases of that
    // person.
    std::thread other([&] {
        for (int i = 0; i < kEach; ++i)
            tovex::test::RunCliProcess(dir, {"cases", "add", "--date", "1980-05-12", "--time", "08:30", "--sex", "m",
                                             "--name", "张三", "--comment", "命令行 " + std::to_string(i)});
        otherDone = true;
    });
    // The window keeps saving until it has saved kEach times and the other side is done;
    // forgetStoredCase makes each save a new case.
    for (int saved = 0; saved < kEach || !otherDone; ++saved) {
        cases().forgetStoredCase();
        comment()->setPlainText(QStringLiteral("窗口 %1").arg(saved));
        saveNewInto("家人");
    }
    other.join();
    std::set<std::string> files;
    int rows = 0;
    EXPECT_TRUE(services->records.ForEachCase([&](const TRecordData& r) {
        ++rows;
        // Every row must have a comment file name of its own, and that file must hold that row's
        // text.
        EXPECT_TRUE(files.insert(r.remarkFile).second) << r.remarkFile << " is shared";
        std::string text;
        EXPECT_TRUE(ReadCommentText(services->records.CommentDir() / (r.remarkFile + ".rtf"), text)) << r.remarkFile;
        EXPECT_EQ(text, r.remarkText) << r.remarkFile;
        return true;
    }));
    // At least 12 rows from each side.
    EXPECT_GE(rows, 2 * kEach);
}

TEST_F(CaseTree, FilterFindsNamesInEitherScript)
{
    storeCases({{"張三", 1980, 1, 1, 0, 0, "家人"}, {"张四", 1990, 1, 1, 0, 0, "家人"}, {"陳五", 1985, 1, 1, 0, 0, "学生"}});
    Start();
    QLineEdit* box = pane().filterBox();
    QAbstractItemModel* m = pane().view()->model();
    auto shownCount = [&] {
        int n = 0;
        for (int c = 0; c < m->rowCount(); ++c)
            n += m->rowCount(m->index(c, 0));
        return n;
    };
    // 張 and 张 match both 張三 and 张四, whichever script is typed; 陈 and the initial c match 陳五.
    const std::pair<const char*, int> typings[] = {{"zs", 2}, {"張", 2}, {"张", 2}, {"张三", 1}, {"陈", 1}, {"c", 1}};
    for (const auto& [typed, count] : typings) {
        box->setText(QString::fromUtf8(typed));
        EXPECT_EQ(shownCount(), count) << typed;
    }
}

TEST_F(CaseTree, FilterReadsSurnamesAsSurnamesAndYearsAsShown)
{
    storeCases({{"曾国藩", 1811, 11, 26, 0, 0, "历史人物"}, {"单雄信", 581, 1, 1, 0, 0, "历史人物"},
                {"仇英", 1498, 1, 1, 0, 0, "历史人物"}, {"长孙无忌", 594, 1, 1, 0, 0, "历史人物"},
                {"尉迟恭", 585, 1, 1, 0, 0, "历史人物"}, {"王安石", 1021, 12, 18, 0, 0, "历史人物"}});
    Start();
    QLineEdit* box = pane().filterBox();
    auto shownNames = [&] {
        std::vector<QString> names;
        const CaseTreeModel& m = pane().model();
        for (int c = 0; c < m.rowCount(); ++c)
            for (int r = 0; r < m.rowCount(m.index(c, 0)); ++r)
                names.push_back(CaptionName(m.index(r, 0, m.index(c, 0)).data().toString()));
        return names;
    };
    const struct {
        const char* typed;
        std::vector<QString> names;
    } typings[] = {
        {"zgf", {QStringLiteral("曾国藩")}},   // zeng, the surname reading
        {"cgf", {QStringLiteral("曾国藩")}},   // ceng, the common reading, still matches
        {"sxx", {QStringLiteral("单雄信")}},
        {"qy", {QStringLiteral("仇英")}},
        {"cy", {QStringLiteral("仇英")}},
        {"zswj", {QStringLiteral("长孙无忌")}},
        {"ycg", {QStringLiteral("尉迟恭")}},
        {"0581", {QStringLiteral("单雄信")}}, // the year as the tree shows it
        {"581", {QStringLiteral("单雄信")}},
        {"1021", {QStringLiteral("王安石")}},
    };
    for (const auto& c : typings) {
        SCOPED_TRACE(c.typed);
        box->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(shownNames(), c.names);
    }
    // Every stored case is listed: nothing to say about the filter's scope.
    EXPECT_TRUE(pane().filterNote()->isHidden());
}

TEST_F(CaseTree, FilterSaysWhenOnlyTheListedCasesWereSearched)
{
    // 1001 cases, so that exactly one of them is left out of the 1000 listed at start-up.
    std::vector<Birth> births(1001, Birth{"某", 1980, 1, 1, 0, 0, "家人"});
    births[0] = {"张三", 1970, 1, 1, 0, 0, "家人"}; // id 1: not among the newest 1000
    storeCases(births);
    Start();
    QLineEdit* box = pane().filterBox();
    box->setText(QStringLiteral("zs"));
    // The filter finds nothing among the listed cases, and the note says how many are not listed.
    EXPECT_EQ(pane().model().shownCaseCount(), 0);
    EXPECT_FALSE(pane().filterNote()->isHidden());
    EXPECT_EQ(pane().filterNote()->text(), QStringLiteral("只在列出的1000个案例中筛选，另有1个案例未列出；"
                                                          "要筛选全部，请先右键点击“显示全部命例”。"));
    box->clear();
    EXPECT_TRUE(pane().filterNote()->isHidden());

    // Once everything is listed, the same filter finds 张三 and the note is hidden.
    window->action(QStringLiteral("pop_s_full"))->trigger();
    waitForTree();
    box->setText(QStringLiteral("zs"));
    EXPECT_EQ(pane().model().shownCaseCount(), 1);
    EXPECT_TRUE(pane().filterNote()->isHidden());
}

TEST_F(CaseTree, ShowingAllListsCasesAnotherProgramAddedAndOnlyStoredIds)
{
    storeCases({{"甲", 1980, 1, 1, 0, 0, "家人"}, {"乙", 1981, 1, 1, 0, 0, "家人"}});
    Start();
    ASSERT_EQ(cases().recordCount(), 2);
    // Another program adds a case, one of them with the highest id there is.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "dat" / "Tovex.db").c_str(), &db), SQLITE_OK);
        // Copies row 1 under ids 3 and 2147483647, the largest 32-bit int, behind the window's
        // back.
        ASSERT_EQ(sqlite3_exec(db,
                               "insert into case_data(id,name,sex,className,dateY,dateNum,dateStyle) "
                               "select 3,'丙',sex,className,dateY,dateNum,dateStyle from case_data where id=1;"
                               "insert into case_data(id,name,sex,className,dateY,dateNum,dateStyle) "
                               "select 2147483647,'丁',sex,className,dateY,dateNum,dateStyle from case_data where id=1;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    window->action(QStringLiteral("pop_s_full"))->trigger();
    waitForTree();
    // Showing all reads the store afresh: newest id first, including both foreign rows.
    EXPECT_EQ(shownIds(), (std::vector<int>{2147483647, 3, 2, 1}));
    EXPECT_EQ(cases().recordCount(), 4);
}

} // namespace

// A comment file that is a link to a file elsewhere (a copied or hostile
// data folder) is replaced by the saved comment; the file it led to stays.
TEST_F(CaseTree, SavingACaseNeverWritesThroughALinkInTheCommentFolder)
{
    // The row is pointed at a comment file name that is then made a symbolic link to a file
    // outside the comment folder.
    const auto ids = storeCases({{"李四", 1970, 1, 2, 3, 4, "家人"}});
    const auto outside = dir / "outside.rtf";
    std::ofstream(outside) << "{\\rtf1 mine}";
    {
        MRecordBase store(dir);
        // Opened with false here, unlike the fixture's stores.
        ASSERT_EQ(store.Open(dir / "dat" / "Tovex.db", false), 0);
        TRecordData r;
        ASSERT_TRUE(store.LoadCase(ids[0], r));
        r.remarkFile = "李四_link";
        ASSERT_TRUE(store.UpdateCase(ids[0], r));
    }
    const auto link = dir / "Tovex_f" / "李四_link.rtf";
    std::filesystem::create_symlink(outside, link);
    Start();
    select(ids[0]);
    cases().viewCase();
    comment()->setPlainText(QStringLiteral("新的评语"));
    prompter.answers = {Yes};
    cases().saveCase();
    std::ifstream in(outside, std::ios::binary);
    // The file the link led to keeps its original contents.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\\rtf1 mine}");
    // The link itself has been replaced by a regular file that holds the new comment.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(link)));
    std::string text;
    ASSERT_TRUE(ReadCommentText(link, text));
    EXPECT_NE(text.find("新的评语"), std::string::npos);
}
