/*
 * Drives the main window's chart button through the UI fixture and checks what the window reports
 * back: the four pillars, whether the chart is valid, the age list, the report pane and the
 * messages in the scripted prompter's log. Each test gets a fresh data folder and a started
 * window. It then fills the date fields with enter and clicks the chart button. Errors are read
 * from prompter.log rather than shown on screen. jumpToAge is run both after a computed report and
 * against text placed in the report pane by hand.
 */
#include "UiFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace tovex;
using tovex::test::DataFolder;

namespace {

// Fixture that starts the window on top of DataFolder's setup. Pillars holds the four values that
// chartPillars returns.
class NatalChart : public DataFolder {
protected:
    void SetUp() override
    {
        // The base setup runs before Start, so the data folder exists when the window starts.
        DataFolder::SetUp();
        Start();
    }
    void clickChart() { child<QPushButton>("BtnPai")->click(); }
    using Pillars = std::array<std::int16_t, 4>;
};

} // namespace

TEST_F(NatalChart, GregorianAndLunarInputGiveTheSameChart)
{
    // 2000-01-01 12:00 is lunar 1999-11-25: 己卯 丙子 戊午 戊午.
    const Pillars expected{16, 13, 55, 55};
    // Moves away from the first tab so the later check can show that making a chart returns the
    // view to tab 0.
    child<QTabWidget>("PageMain")->setCurrentIndex(1);
    enter("2000", 1, 1, 12, 0);
    clickChart();
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
    EXPECT_TRUE(window->chartValid());
    EXPECT_EQ(window->chartPillars(), expected);
    EXPECT_EQ(child<QTabWidget>("PageMain")->currentIndex(), 0);
    EXPECT_TRUE(child<QPushButton>("BtnPai")->isEnabled());
    auto* ages = child<QComboBox>("CboLiuNian");
    // More than 60 entries shows the age list was filled for the new chart, with age 1 first and
    // selected.
    ASSERT_GT(ages->count(), 60);
    EXPECT_EQ(ages->itemText(0), QStringLiteral("1岁"));
    EXPECT_EQ(ages->currentIndex(), 0);

    // The same moment entered as a lunar date: the sixth argument marks the input as lunar, and
    // the record keeps that as lunar == 1.
    enter("1999", 11, 25, 12, 0, true);
    clickChart();
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
    EXPECT_EQ(window->chartPillars(), expected);
    EXPECT_EQ(window->currentRecord().lunar, 1);
}

TEST_F(NatalChart, YearBeforeTheCommonEra)
{
    enter("-120", 6, 1, 12, 0);
    clickChart();
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
    // For this input the typed year -120 is held in the record as -119, one more than the text
    // field.
    EXPECT_EQ(window->currentRecord().date.year, -119);
    // 辛酉 癸巳 戊寅 戊午
    EXPECT_EQ(window->chartPillars(), (Pillars{58, 30, 15, 55}));
}

TEST_F(NatalChart, EngineRefusalIsShownAndLeavesNoChart)
{
    enter("2000", 1, 1, 12, 0);
    clickChart();
    // A valid chart is made first, so each refused case can show that a refusal clears it.
    ASSERT_TRUE(window->chartValid());

    const struct {
        const char* year;
        int month, day, hour;
        const char* message;
    } cases[] = {
        {"2023", 2, 29, 10, "不存在这个日期"},
        // 23 h counts as the next day, which lies beyond the calendar.
        {"9999", 12, 31, 23, "公、农历正常转换年份在-4712到9999之间"},
    };
    for (const auto& c : cases) {
        // The log is cleared for each case, so each refusal must add exactly one message.
        prompter.log.clear();
        enter(c.year, c.month, c.day, c.hour, 0);
        clickChart();
        ASSERT_EQ(prompter.log.size(), 1u) << c.year;
        EXPECT_EQ(prompter.log[0].text, c.message);
        EXPECT_EQ(prompter.log[0].title, "错误");
        EXPECT_EQ(prompter.log[0].icon, Prompter::Icon::Error);
        EXPECT_FALSE(window->chartValid());
        // The chart button stays enabled after a refusal, so another date can be tried.
        EXPECT_TRUE(child<QPushButton>("BtnPai")->isEnabled());
    }
    prompter.log.clear();
    // With no valid chart left, jumping to an age only prompts and moves nothing.
    window->jumpToAge(3);
    EXPECT_EQ(prompter.lastText(), "请先排一个正确的盘！");
}

TEST_F(NatalChart, LunarLeapMonthThatDoesNotExistIsRefused)
{
    // The seventh argument asks for a leap month.
    enter("2024", 3, 1, 10, 0, true, true); // 2024 has no leap month
    clickChart();
    ASSERT_EQ(prompter.log.size(), 1u);
    EXPECT_EQ(prompter.log[0].title, "错误");
    // Only the title is fixed here; the message just has to be non-empty.
    EXPECT_FALSE(prompter.log[0].text.empty());
    EXPECT_FALSE(window->chartValid());
}

TEST_F(NatalChart, AgeJumpPutsTheCaretAtTheHeadingOfThatAge)
{
    enter("2000", 1, 1, 12, 0);
    clickChart();
    ASSERT_TRUE(window->chartValid());
    // A report with the first age heading near the start and later ones far down.
    QString text = QStringLiteral("【1岁】开头\n");
    for (int age = 2; age <= 5; ++age) {
        for (int line = 0; line < 40; ++line)
            text += QStringLiteral("流年说明文字，占一行。\n");
        text += QStringLiteral("【%1岁】%2年\n").arg(age).arg(1999 + age);
    }
    auto* natal = child<QTextEdit>("RedtTovex");
    natal->setPlainText(text);
    natal->resize(400, 200);
    natal->moveCursor(QTextCursor::Start);
    child<QTabWidget>("PageMain")->setCurrentIndex(1);

    // The index is one less than the age in the heading looked for.
    window->jumpToAge(3); // 4岁
    EXPECT_EQ(child<QTabWidget>("PageMain")->currentIndex(), 0);
    // The caret goes to the start of the heading itself, with nothing selected.
    const int at = static_cast<int>(text.indexOf(QStringLiteral("【4岁")));
    EXPECT_EQ(natal->textCursor().position(), at);
    EXPECT_FALSE(natal->textCursor().hasSelection());

    window->jumpToAge(0); // within the first 100 characters: nothing moves
    EXPECT_EQ(natal->textCursor().position(), at);
    window->jumpToAge(40); // no such heading
    EXPECT_EQ(natal->textCursor().position(), at);
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
}

TEST_F(NatalChart, ReportArrivesInThePaneAndTheAgeListJumpsThroughIt)
{
    child<QLineEdit>("EdtName")->setText(QStringLiteral("李四"));
    enter("1984", 12, 12, 13, 29);
    clickChart();
    ASSERT_TRUE(window->chartValid()) << prompter.lastText();
    auto* natal = child<QTextEdit>("RedtTovex");
    const QString text = natal->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("命主姓名:李四"))) << text.left(40).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("运算中")));
    // After charting, the caret sits at the start of the report.
    EXPECT_EQ(natal->textCursor().position(), 0);
    EXPECT_FALSE(natal->document()->isUndoAvailable()); // a computed report is not an edit

    auto* ages = child<QComboBox>("CboLiuNian");
    ASSERT_GE(ages->count(), 30);
    // Index 29 is the entry for age 30, so the caret lands on the 【30岁 heading inside the computed
    // report.
    ages->setCurrentIndex(29);
    window->jumpToAge(29);
    EXPECT_EQ(natal->textCursor().position(), text.indexOf(QStringLiteral("【30岁")));
}

TEST_F(NatalChart, SavedSettingsActAtTheNextChart)
{
    // 2000-01-01 13:30 Beijing time is a 未 hour (己未); at Urumqi, 87°37′ E,
    // local mean time is 11:20, a 午 hour (戊午).
    child<QComboBox>("CboProv")->setCurrentIndex(30);
    // Setting the combo index is not relied on by itself: selectProvince is called as well, and
    // the record's place name confirms which place the index names.
    window->selectProvince(30);
    ASSERT_EQ(window->currentRecord().placeName, "新疆-乌鲁木齐市");
    enter("2000", 1, 1, 13, 30);
    clickChart();
    // With the default time setting, the hour pillar follows clock time.
    EXPECT_EQ(window->chartPillars()[3], 56);

    // The handler is queued before openSettings so that it acts on the modal dialog once it
    // appears: it picks entry 2 and confirms.
    test::OnNextModal([](QDialog* d) {
        d->findChild<QComboBox*>(QStringLiteral("CboSelDate"))->setCurrentIndex(2); // 地方时
        d->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    });
    window->openSettings();
    // The choice is written to set.ini at once, and the very next chart uses it, moving the hour
    // pillar to 55.
    EXPECT_EQ(ini("set.ini").readInt("set", "iDate", -1), 2);
    clickChart();
    EXPECT_TRUE(prompter.log.empty()) << prompter.lastText();
    EXPECT_EQ(window->chartPillars()[3], 55);
}
