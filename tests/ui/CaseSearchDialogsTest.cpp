/*
 * Drives the search dialogs on the fixture's store and prompter: TFrmSearch's year checks, how its
 * criteria carry over and clear, how CasePopupCommands shows found cases in the fake tree, keyword
 * search, and scaling to a larger interface font. The TSearchCriteria outlives each dialog, so a
 * new dialog starts from the previous search and writes back only when it searches.
 */
#include "CaseDialogsFixture.h"

#include "cases/ui/CasePopupCommands.h"
#include "cases/ui/TFrmSameName.h"
#include "cases/ui/TFrmSearch.h"
#include "widgets/FontSizing.h"
#include "widgets/MUiFont.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

using namespace tovex;
using namespace tovex::test;

namespace {

class SearchDialogs : public CaseDialogs {
protected:
    // Fills the search dialog's fields (empty strings leave a field empty).
    static void fill(TFrmSearch& d, const char* name, const char* y1, const char* y2)
    {
        Find<QLineEdit>(&d, "EdtName")->setText(QString::fromUtf8(name));
        Find<QLineEdit>(&d, "LedtY1")->setText(QString::fromUtf8(y1));
        Find<QLineEdit>(&d, "LedtY2")->setText(QString::fromUtf8(y2));
    }
};

} // namespace

// Each row gets a fresh dialog. A missing end year, year 0, a year below -850 or non-numeric text
// all yield the out-of-range message, an end year before the start year gets its own, and 1970 to
// 1990 finds the 1980 case with no prompt at all.
TEST_F(SearchDialogs, YearChecks)
{
    add("张三", "家人");
    const char* const outOfRange =
        "年份必须在-850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-120";
    struct Case {
        const char* y1;
        const char* y2;
        const char* message; // nullptr: accepted
    } cases[] = {
        {"2000", "", outOfRange},
        {"0", "10", outOfRange},
        {"-851", "10", outOfRange},
        {"abc", "1990", outOfRange},
        {"1990", "1980", "结束年必须大于或等于起始年"},
        {"1970", "1990", nullptr},
    };
    for (const auto& c : cases) {
        TSearchCriteria criteria;
        TFrmSearch d(*store, prompter, criteria, {}, nullptr);
        prompter.log.clear();
        fill(d, "", c.y1, c.y2);
        d.search();
        if (c.message) {
            EXPECT_EQ(prompter.lastText(), c.message) << c.y1 << " " << c.y2;
            EXPECT_EQ(prompter.log.back().title, "年份错误");
            EXPECT_NE(d.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
            EXPECT_EQ(d.found(), std::vector<int>{1});
        }
    }
}

TEST_F(SearchDialogs, BcYearsAreStoredAstronomicallyAndShownAsTyped)
{
    // -109 is the astronomical form of 110 BC (1 - 110), which lies inside the range typed below.
    const int bc110 = add("古人", "历史人物", -109);
    add("今人", "家人", 1980);
    TSearchCriteria criteria;
    {
        TFrmSearch d(*store, prompter, criteria, {}, nullptr);
        fill(d, "", "-120", "-100");
        d.search();
        EXPECT_EQ(d.found(), std::vector<int>{bc110});
    }
    EXPECT_TRUE(criteria.yearOn);
    // Typed -120 and -100 are stored as -119 and -99 (1 + typed), yet the next dialog shows them
    // as typed.
    EXPECT_EQ(criteria.yearFrom, -119);
    EXPECT_EQ(criteria.yearTo, -99);
    // The next search starts from these criteria.
    TFrmSearch again(*store, prompter, criteria, {}, nullptr);
    EXPECT_EQ(Find<QLineEdit>(&again, "LedtY1")->text(), QStringLiteral("-120"));
    EXPECT_EQ(Find<QLineEdit>(&again, "LedtY2")->text(), QStringLiteral("-100"));
}

TEST_F(SearchDialogs, CriteriaKeptBetweenSearchesAndClearOnlyEmptiesTheControls)
{
    add("张三", "家人");
    add("小张", "亲戚朋友");
    add("张", "家人");
    TSearchCriteria criteria;
    {
        TFrmSearch d(*store, prompter, criteria, {"家人", "亲戚朋友"}, nullptr);
        fill(d, "张", "", "");
        d.search();
        // Name 张 with no class chosen matches 张三, 小张 and 张.
        EXPECT_EQ(d.found(), (std::vector<int>{1, 2, 3}));
    }
    {
        TFrmSearch d(*store, prompter, criteria, {}, nullptr);
        EXPECT_EQ(Find<QLineEdit>(&d, "EdtName")->text(), QStringLiteral("张"));
        Find<QCheckBox>(&d, "ChkName")->setChecked(true);
        Find<QRadioButton>(&d, "RdoSex1")->setChecked(true);
        Find<QComboBox>(&d, "CboClass")->setCurrentText(QStringLiteral("家人"));
        d.search();
        // With ChkName checked, RdoSex1 and class 家人, only the case named exactly 张 (3) is found;
        // the criteria record nameMode 2 and classMode 1.
        EXPECT_EQ(d.found(), std::vector<int>{3});
        EXPECT_EQ(criteria.nameMode, 2);
        EXPECT_EQ(criteria.classMode, 1);
        EXPECT_TRUE(criteria.sexOn);
    }
    TFrmSearch d(*store, prompter, criteria, {}, nullptr);
    EXPECT_TRUE(Find<QCheckBox>(&d, "ChkName")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(&d, "RdoSex1")->isChecked());
    prompter.answers = {Prompter::Answer::Yes};
    // The cleared controls return to their defaults, but the criteria keep the last search until
    // the next one.
    d.clearInput();
    EXPECT_EQ(prompter.lastText(), "这将清除所有输入的条件参数，确定吗？");
    EXPECT_TRUE(Find<QLineEdit>(&d, "EdtName")->text().isEmpty());
    EXPECT_FALSE(Find<QCheckBox>(&d, "ChkName")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(&d, "RdoSex0")->isChecked());
    EXPECT_EQ(Find<QComboBox>(&d, "CboProv")->currentText(), QStringLiteral("全部省份"));
    EXPECT_EQ(criteria.nameMode, 2); // unchanged until the next 查找
    prompter.log.clear();
    Find<QLineEdit>(&d, "EdtName")->setText(QStringLiteral("李"));
    d.search();
    EXPECT_EQ(prompter.lastText(), "没有找到符合条件的命例。");
    EXPECT_NE(d.result(), QDialog::Accepted);
}

TEST_F(SearchDialogs, EmptyStoreIsRefused)
{
    TSearchCriteria criteria;
    TFrmSearch d(*store, prompter, criteria, {}, nullptr);
    d.search();
    EXPECT_EQ(prompter.lastText(), "没有记录，无从查找。");
}

TEST_F(SearchDialogs, FoundCasesJoinTheTreeAsChosen)
{
    for (const char* n : {"甲", "乙", "丙", "丁"})
        add(n, "家人");
    CasePopupCommands commands(context());
    struct Case {
        bool showAll, clear;
        std::vector<int> expected;
    } cases[] = {
        {false, false, {4, 1, 3}}, // the chosen case (3) joins the list
        {true, false, {4, 1, 2, 3}},
        {false, true, {3}},
        {true, true, {2, 3}},
    };
    for (const auto& c : cases) {
        tree.shown = {4, 1};
        WhenShown("FrmSameName", [&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("2个案例"));
            auto* list = Find<QListWidget>(d, "LstRecord");
            EXPECT_EQ(list->item(0)->text(), QStringLiteral("乙        公1980-05-12 08:30  男  家人"));
            list->setCurrentRow(1);
            Find<QCheckBox>(d, "ChkShow")->setChecked(c.showAll);
            Find<QCheckBox>(d, "ChkClear")->setChecked(c.clear);
            Click(d, "BtnSee");
        });
        commands.showFoundCases({2, 3});
        EXPECT_EQ(tree.shown, c.expected);
        EXPECT_EQ(tree.viewed, 3);
    }
}

TEST_F(SearchDialogs, KeywordSearch)
{
    add("张三", "家人", 1980, 8);
    add("李四", "家人", 1980, 23);
    add("王五", "亲戚朋友", 1975, 0);
    CasePopupCommands commands(context());
    // Keywords are split on runs of spaces, with leading and trailing spaces dropped.
    EXPECT_EQ(SearchKeywords("  1980年   张 "), (std::vector<std::string>{"1980年", "张"}));

    std::vector<int> found;
    // Records a 1 for each listed row whose first word is 张三, else a 0.
    auto search = [&](const char* typed) {
        found.clear();
        prompter.choices = {std::string(typed)};
        WhenShown("FrmSameName", [&](QDialog* d) {
            auto* list = Find<QListWidget>(d, "LstRecord");
            for (int i = 0; i < list->count(); ++i)
                found.push_back(list->item(i)->text().section(' ', 0, 0) == QStringLiteral("张三") ? 1 : 0);
            Click(d, "BitBtn2");
        });
        commands.keywordSearch();
    };
    search("1980年 张");
    EXPECT_EQ(found, std::vector<int>{1});
    search("子");
    // 李四 at 23 o'clock and 王五 at 0 o'clock both match 子.
    EXPECT_EQ(found.size(), 2u); // born at 23 and at 0 o'clock
    prompter.choices = {std::string("赵六")};
    commands.keywordSearch();
    EXPECT_EQ(prompter.lastText(), "没有符合的案例！");
    // The entry before the no-match message is the input prompt titled 模糊查找.
    EXPECT_EQ(prompter.log[prompter.log.size() - 2].title, "模糊查找");
    // While the tree still loads, keyword and condition searches are both refused with the same
    // message.
    tree.loading = true;
    commands.keywordSearch();
    EXPECT_EQ(prompter.lastText(), "请等待案例加载完毕！");
    commands.conditionSearch();
    EXPECT_EQ(prompter.lastText(), "请等待案例加载完毕！");
}

TEST_F(SearchDialogs, DialogsFollowALargerInterfaceFont)
{
    // 界面字号 +4: the dialog grows with its font, the name field shows ten
    // characters, and list rows are as tall as a line of Chinese text.
    MUiFont larger(4, false);
    TSearchCriteria criteria;
    TFrmSearch plain(*store, prompter, criteria, {}, nullptr);
    plain.show();
    TFrmSearch scaled(*store, prompter, criteria, {}, nullptr);
    larger.ScaleForm(&scaled);
    scaled.show();
    EXPECT_GE(scaled.width(), plain.width());
    auto* name = Find<QLineEdit>(&scaled, "EdtName");
    // The scaled name field must hold ten copies of one wide character at its own font.
    EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(QString(10, QChar(0x56FD))));

    TFrmSameName list(prompter, {"曾国藩      公1811-11-26 00:00  男  历史人物"}, nullptr);
    larger.ScaleForm(&list);
    list.show();
    auto* rows = Find<QListWidget>(&list, "LstRecord");
    // A list row of the scaled dialog must be taller than one line of Chinese text at the list's
    // font.
    EXPECT_GT(rows->visualItemRect(rows->item(0)).height(), ChineseLineHeight(rows->font()));
}
