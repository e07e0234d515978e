/*
 * Drives the class editor dialog (TFrmEditClass) against a case store that the CaseDialogs fixture
 * fills with add(), and checks both the dialog's list lines and what the store holds afterwards
 * through classOf() and classList(). The fixture helpers read and select rows of the LstClass list
 * by class name, because each row starts with the padded name. Case refiling (rename, move,
 * delete) shows in classOf() while the dialog is still open. The class list itself is checked only
 * after accept() or reject(). The last test opens the editor through CasePopupCommands to see when
 * the case tree is refreshed.
 */
#include "CaseDialogsFixture.h"

#include "cases/ui/CasePopupCommands.h"
#include "cases/ui/TFrmEditClass.h"

#include <QListWidget>

using namespace tovex;
using namespace tovex::test;

namespace {

class ClassEditor : public CaseDialogs {
protected:
    // Collects the text of every LstClass row in display order, so a row can be compared with
    // ClassLine output.
    QStringList lines(TFrmEditClass& d)
    {
        QStringList out;
        auto* list = Find<QListWidget>(&d, "LstClass");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Matches on the name plus a space, so a class never matches another class that merely starts
    // with its name; if several rows match, the last one stays selected.
    void select(TFrmEditClass& d, const QString& className)
    {
        auto* list = Find<QListWidget>(&d, "LstClass");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(className + " "))
                list->setCurrentRow(i);
    }
    // Returns the first row whose text starts with the name and a space, or -1 when the class is
    // no longer listed.
    int row(TFrmEditClass& d, const QString& className)
    {
        const QStringList all = lines(d);
        for (int i = 0; i < all.size(); ++i)
            if (all[i].startsWith(className + " "))
                return i;
        return -1;
    }
};

} // namespace

// Names are padded with spaces to twelve GBK bytes before two spaces and the count, e.g. 家人 is 4
// bytes and gets 8 spaces; 一二三四五六七 is already 14 bytes and gets none.
TEST(ClassLine, PadsTheNameToTwelveGbkBytes)
{
    EXPECT_EQ(TFrmEditClass::ClassLine("家人", 5), "家人" + std::string(8, ' ') + "  5 案例");
    EXPECT_EQ(TFrmEditClass::ClassLine("IT名人", 0), "IT名人" + std::string(6, ' ') + "  0 案例");
    EXPECT_EQ(TFrmEditClass::ClassLine("一二三四五六七", 12), "一二三四五六七  12 案例");
}

TEST_F(ClassEditor, ListsTheClassListThenClassesOnlyInCasesAndCompletesTheList)
{
    add("甲", "家人");
    add("乙", "家人");
    add("丙", "外星人");
    {
        TFrmEditClass d(*store, prompter);
        const QStringList all = lines(d);
        // Sixteen rows: the stored class list first, then 外星人 at the end, since it appears only in
        // a case.
        ASSERT_EQ(all.size(), 16);
        EXPECT_EQ(all[0], QString::fromStdString(TFrmEditClass::ClassLine("家人", 2)));
        EXPECT_EQ(all[1], QString::fromStdString(TFrmEditClass::ClassLine("亲戚朋友", 0)));
        EXPECT_EQ(all[15], QString::fromStdString(TFrmEditClass::ClassLine("外星人", 1)));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("编辑类别（全部案例，共3个）"));
        // Appending the case-only class counts as a change before any edit, so even reject()
        // writes the list back.
        EXPECT_TRUE(d.changed());
        d.reject();
    }
    EXPECT_EQ(classList().back(), "外星人"); // written on close without any edit
}

TEST_F(ClassEditor, MoveLinesAndTheirLimits)
{
    TFrmEditClass d(*store, prompter);
    // Without a selection and at the top row, moveLine only gives a message and leaves changed()
    // false.
    d.moveLine(-1);
    EXPECT_EQ(prompter.lastText(), "请先点击选择一个类别！");
    select(d, "家人");
    d.moveLine(-1);
    EXPECT_EQ(prompter.lastText(), "移动超出列表范围！");
    EXPECT_FALSE(d.changed());
    d.moveLine(1);
    EXPECT_EQ(row(d, "家人"), 1);
    EXPECT_TRUE(d.changed());
    d.accept();
    EXPECT_EQ(classList()[0], "亲戚朋友");
    EXPECT_EQ(classList()[1], "家人");
}

TEST_F(ClassEditor, AddCleansTheNameAndRefusesAnExistingOne)
{
    TFrmEditClass d(*store, prompter);
    // Each addClass consumes one choice: the quoted name is cleaned to 家人 and then refused as
    // existing, 同学 is added, and nullopt cancels, leaving the input prompt as the last text.
    prompter.choices = {std::string("家'人"), std::string("同学"), std::nullopt};
    d.addClass();
    const auto said = prompter.texts();
    EXPECT_EQ(said[1], "类别名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。，已经处理为合适的文本！");
    EXPECT_EQ(said[2], "家人：这个类别已经存在，请另外起一个名称！");
    d.addClass();
    EXPECT_EQ(prompter.lastText(), "新增完成！");
    EXPECT_EQ(lines(d).back(), QString::fromStdString(TFrmEditClass::ClassLine("同学", 0)));
    d.addClass(); // cancelled
    EXPECT_EQ(prompter.lastText(), "请输入新的类别名称：        ");
    d.reject();
    EXPECT_EQ(classList().back(), "同学");
}

TEST_F(ClassEditor, RenameRefilesEveryCaseInPlace)
{
    const int a = add("甲", "家人"), b = add("乙", "家人"), c = add("丙", "亲戚朋友");
    TFrmEditClass d(*store, prompter);
    d.renameClass();
    EXPECT_EQ(prompter.lastText(), "没有选择的类别可以修改！");
    select(d, "家人");
    // The three choices are tried in turn: the unchanged name and an existing name are refused;
    // only 亲人 refiles the two 家人 cases and leaves c alone.
    prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes, Prompter::Answer::Yes};
    prompter.choices = {std::string("家人"), std::string("亲戚朋友"), std::string("亲人")};
    d.renameClass();
    EXPECT_EQ(prompter.lastText(), "类别名称没有改变，请输入新的名称！");
    d.renameClass();
    EXPECT_EQ(prompter.lastText(), "亲戚朋友：这个类别已经存在，请另外起一个名称！");
    d.renameClass();
    EXPECT_EQ(prompter.lastText(), "改名完成！");
    EXPECT_EQ(lines(d)[0], QString::fromStdString(TFrmEditClass::ClassLine("亲人", 2)));
    EXPECT_EQ(classOf(a), "亲人");
    EXPECT_EQ(classOf(b), "亲人");
    EXPECT_EQ(classOf(c), "亲戚朋友");
    d.reject();
    EXPECT_EQ(classList()[0], "亲人");
}

TEST_F(ClassEditor, MoveKeepsTheEmptiedSourceAndAddsToTheTarget)
{
    const int a = add("甲", "家人");
    add("乙", "亲戚朋友");
    TFrmEditClass d(*store, prompter);
    select(d, "富商巨贾");
    d.moveCases();
    EXPECT_EQ(prompter.lastText(), "这个类别没有案例可以移动！");
    select(d, "家人");
    // The source class must differ from the target and the target must already exist; after the
    // move 家人 stays listed with 0 cases.
    prompter.choices = {std::string("家人"), std::string("火星"), std::string("亲戚朋友")};
    d.moveCases();
    EXPECT_EQ(prompter.lastText(), "同组类别不能移动，请输入已经存在的其他类别名称！");
    d.moveCases();
    EXPECT_EQ(prompter.lastText(), "请输入已经存在的类别名称，如果不存在可以先新建一个。");
    d.moveCases();
    EXPECT_EQ(prompter.lastText(), "移动完成！");
    EXPECT_EQ(lines(d)[0], QString::fromStdString(TFrmEditClass::ClassLine("家人", 0)));
    EXPECT_EQ(lines(d)[1], QString::fromStdString(TFrmEditClass::ClassLine("亲戚朋友", 2)));
    EXPECT_EQ(classOf(a), "亲戚朋友");
}

TEST_F(ClassEditor, DeleteRemovesTheCasesAndOnCloseTheClass)
{
    const int a = add("甲", "临时保存"), b = add("乙", "临时保存"), c = add("丙", "临时保存");
    const int kept = add("丁", "家人");
    TFrmEditClass d(*store, prompter);
    select(d, "临时保存");
    // The scripted No leaves every case untouched; the second call deletes the three cases, and
    // the class leaves the stored list when the dialog closes.
    prompter.answers = {Prompter::Answer::No};
    d.deleteClass();
    EXPECT_EQ(classOf(a), "临时保存");
    d.deleteClass();
    EXPECT_EQ(prompter.lastText(), "删除完成！");
    for (int id : {a, b, c})
        EXPECT_EQ(classOf(id), "<none>");
    EXPECT_EQ(classOf(kept), "家人");
    EXPECT_EQ(row(d, "临时保存"), -1);
    d.reject();
    const auto list = classList();
    EXPECT_EQ(std::find(list.begin(), list.end(), "临时保存"), list.end());
}

TEST_F(ClassEditor, TheTreeIsRefreshedOnlyAfterAChange)
{
    add("甲", "家人");
    tree.shown = {1};
    CasePopupCommands commands(context());
    // Button6 closes the editor with no change, so the tree receives no calls at all.
    WhenShown("FrmEditClass", [](QDialog* d) { Click(d, "Button6"); });
    commands.editClasses();
    EXPECT_TRUE(tree.calls.empty());

    // Selecting row 0 and pressing Button2 changes the list, so closing the dialog refreshes the
    // tree, and the case shown before stays shown.
    WhenShown("FrmEditClass", [](QDialog* d) {
        Find<QListWidget>(d, "LstClass")->setCurrentRow(0);
        Click(d, "Button2");
        d->close();
    });
    commands.editClasses();
    // The case on screen follows the edited classes.
    EXPECT_EQ(tree.calls, (std::vector<std::string>{"showCases", "followStoredCase"}));
    EXPECT_EQ(tree.shown, std::vector<int>{1});
}
