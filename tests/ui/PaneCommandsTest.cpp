/*
 * Exercises the popup menus of the three report panes: item order, save as, import, font of a
 * selection and printing. File names, filter indexes and yes/no answers come from the scripted
 * prompter, which takes them in order. Its log records each question with its text, title, filter
 * list and start folder. Font choices and printer output go through the scripted pane dialogs, and
 * printing writes a PDF to the path they hold. Results are checked with the platform's rich
 * document loader, RTF writer and atomic file writer, and in one test by reading the PDF back with
 * pdftotext.
 */
#include "UiFixture.h"

#include "platform/FileIO.h"
#include "platform/RichDocFile.h"
#include "platform/Rtf.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <fstream>
#include <sstream>

using namespace tovex;
using tovex::test::DataFolder;
using tovex::test::MenuItem;

namespace {

// Fixture that starts the window over a fresh data folder. Its helpers run menu items by their
// text, list menus, build sample content and read files back.
class Panes : public DataFolder {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        Start();
    }
    // Runs the item of a pane's popup menu.
    void run(const char* menu, const char* item)
    {
        // A failed ASSERT in this helper returns only from run; the calling test goes on.
        auto* m = window->findChild<QMenu*>(QString::fromUtf8(menu));
        ASSERT_NE(m, nullptr) << menu;
        QAction* a = MenuItem(m, QString::fromUtf8(item));
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    QStringList items(const char* menu)
    {
        QStringList out;
        // Separators are written as "-" so a whole menu's layout compares as one joined string.
        for (QAction* a : window->findChild<QMenu*>(QString::fromUtf8(menu))->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    // A pane with a plain and a bold red paragraph.
    QTextEdit* filled(const char* name)
    {
        auto* pane = child<QTextEdit>(name);
        // The pane is cleared first so it holds exactly two blocks: a plain first line and a bold
        // red second line.
        pane->clear();
        QTextCursor c(pane->document());
        c.insertText(QStringLiteral("命主：张三"));
        c.insertBlock();
        QTextCharFormat f;
        f.setFontWeight(QFont::Bold);
        f.setForeground(Qt::red);
        c.insertText(QStringLiteral("【1岁】乾为天"), f);
        return pane;
    }
    static std::string read(const std::filesystem::path& p)
    {
        // Binary mode returns the file byte for byte, line endings included.
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Builds a path inside the test's folder, in the string form the prompter hands back.
    std::string path(const char* name) const { return (dir / name).string(); }
};

} // namespace

TEST_F(Panes, MenusHoldTheirItemsInOrder)
{
    EXPECT_EQ(items("PopTovex").join(','), QStringLiteral("显示卦爻辞,-,撤销,复制,粘帖,剪切,删除,全选,-,设置选中文本,-,导入命稿,另存为,打印"));
    EXPECT_EQ(items("pMenuXianLiu").join(','), QStringLiteral("撤销,复制,粘帖,剪切,删除,全选,-,设置选中文本,-,另存为,打印"));
    EXPECT_EQ(items("PopPingYu").join(','), QStringLiteral("撤销,-,复制,粘帖,剪切,删除,全选,-,设置选中文本,-,另存为,打印"));
}

TEST_F(Panes, SaveAsRtfAppendsTheExtensionAlways)
{
    filled("RedtTovex");
    // The two choices are used by the two save-as runs in order: "report", then "report.rtf".
    prompter.choices = {path("report"), path("report.rtf")};
    run("PopTovex", "另存为");
    // The first log entry is the save dialog, and its text is the filter list, with RTF first.
    EXPECT_EQ(prompter.log.front().kind, ScriptedPrompter::Record::Kind::SaveFile);
    EXPECT_EQ(prompter.log.front().text, "Rtf格式 (*.rtf);;Txt格式 (*.txt)");
    EXPECT_EQ(prompter.lastText(), "已保存！");
    RichDoc doc;
    std::string error;
    ASSERT_TRUE(loadRichDoc(dir / "report.rtf", {}, doc, error)) << error;
    ASSERT_EQ(doc.paragraphs.size(), 2u);
    EXPECT_EQ(doc.paragraphs[1].runs.at(0).text, "【1岁】乾为天");
    EXPECT_TRUE(doc.paragraphs[1].runs.at(0).format.bold);
    EXPECT_EQ(doc.paragraphs[1].runs.at(0).format.color, kRed);

    // The second run gives a name that already ends in .rtf, and .rtf is still appended, giving
    // report.rtf.rtf.
    run("PopTovex", "另存为");
    EXPECT_TRUE(std::filesystem::exists(dir / "report.rtf.rtf"));
}

TEST_F(Panes, SaveAsTextWritesPlainTextAndLeavesThePaneRich)
{
    QTextEdit* flow = filled("RedtXian");
    prompter.choices = {path("flow")};
    // Filter index 1 is the text filter, so "flow" is saved as flow.txt and no file without an
    // extension is made.
    prompter.filterChoices = {1};
    run("pMenuXianLiu", "另存为");
    EXPECT_EQ(read(dir / "flow.txt"), "命主：张三\n【1岁】乾为天\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "flow"));
    // The selection covers the first character of the last block. It is still bold, so saving as
    // text left the pane's formatting alone.
    QTextCursor c(flow->document()->lastBlock());
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(Panes, SaveAsAsksBeforeReplacingTheFileWithTheAddedExtension)
{
    filled("RedtPingYu");
    std::string error;
    ASSERT_TRUE(writeFileAtomic(dir / "old.txt", "keep", error));
    prompter.choices = {path("old")};
    prompter.filterChoices = {1};
    // The replace question is answered No. The message names old.txt, the name with the added
    // extension, and the file keeps its earlier content.
    prompter.answers = {Prompter::Answer::No};
    run("PopPingYu", "另存为");
    EXPECT_EQ(prompter.lastText(), "old.txt 已存在，要替换它吗？");
    EXPECT_EQ(read(dir / "old.txt"), "keep");
}

TEST_F(Panes, ImportLoadsRichTextThroughTheReport)
{
    RichDoc doc;
    Paragraph p;
    // A single run with its own font, size 18 and blue, so the import can be checked by the format
    // the pane shows.
    p.addText("导入的命稿", {"楷体", 18, kBlue, true});
    doc.paragraphs = {p};
    std::string error;
    ASSERT_TRUE(saveRtf(dir / "in.rtf", doc, error));
    // The pane is filled first so the import has to replace its content.
    filled("RedtTovex");
    prompter.choices = {path("in.rtf")};
    run("PopTovex", "导入命稿");
    // The import dialog's filter list also puts RTF first.
    EXPECT_EQ(prompter.log.front().text, "All.rtf (*.rtf);;All.txt (*.txt)");
    auto* natal = child<QTextEdit>("RedtTovex");
    EXPECT_EQ(natal->toPlainText(), QStringLiteral("导入的命稿"));
    QTextCursor c(natal->document());
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_EQ(c.charFormat().fontPointSize(), 18);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::blue));
}

TEST_F(Panes, ImportOfPlainTextShowsItBlackInThePaneSize)
{
    std::string error;
    ASSERT_TRUE(writeFileAtomic(dir / "in.txt", "第一行\n第二行\n", error));
    prompter.choices = {path("in.txt")};
    run("PopTovex", "导入命稿");
    auto* natal = child<QTextEdit>("RedtTovex");
    EXPECT_TRUE(natal->toPlainText().startsWith(QStringLiteral("第一行\n第二行")));
    QTextCursor c(natal->document());
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    // Plain text brings no format of its own: the first character shows point size 12 and black.
    EXPECT_EQ(c.charFormat().fontPointSize(), 12);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(Qt::black));
}

TEST_F(Panes, ImportOfAnUnreadableFileLeavesThePaneEmpty)
{
    filled("RedtTovex");
    // The file does not exist. The pane is cleared even though the import fails, and a retry
    // message is logged.
    prompter.choices = {path("missing.rtf")};
    run("PopTovex", "导入命稿");
    EXPECT_EQ(prompter.lastText(), "导入文件出错,请重试一次");
    EXPECT_EQ(prompter.log.back().title, "重试一次");
    EXPECT_TRUE(child<QTextEdit>("RedtTovex")->toPlainText().isEmpty());
}

TEST_F(Panes, FontOfTheSelectionNeedsASelection)
{
    QTextEdit* pane = filled("RedtPingYu");
    FontChoice kai;
    kai.family = QStringLiteral("楷体");
    kai.pointSize = 20;
    kai.italic = true;
    kai.color = Qt::darkGreen;
    dialogs.fonts = {kai};
    run("PopPingYu", "设置选中文本");
    // With no selection the font dialog is never opened, so no initial font is recorded.
    EXPECT_TRUE(dialogs.fontInitials.empty());

    QTextCursor c(pane->document());
    // Selects the first two characters.
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 2);
    pane->setTextCursor(c);
    run("PopPingYu", "设置选中文本");
    ASSERT_EQ(dialogs.fontInitials.size(), 1u);
    const QTextCharFormat f = pane->textCursor().charFormat();
    EXPECT_EQ(f.fontPointSize(), 20);
    EXPECT_TRUE(f.fontItalic());
    EXPECT_EQ(f.foreground().color(), QColor(Qt::darkGreen));
    QTextCursor after(pane->document());
    // A cursor's char format at position 3 is that of the character before it, the third one, just
    // outside the two selected.
    after.setPosition(3);
    EXPECT_NE(after.charFormat().fontPointSize(), 20); // beyond the selection
}

TEST_F(Panes, PrintAsksFirstAndPrintsToThePrinterChosen)
{
    filled("RedtXian");
    // The one scripted No stops the first print after its question, so no PDF exists. The second
    // run's question goes ahead and prints, leaving two questions in the log.
    prompter.answers = {Prompter::Answer::No};
    dialogs.pdfFile = path("out.pdf");
    run("pMenuXianLiu", "打印");
    EXPECT_EQ(prompter.lastText(), "准备开始打印吗?");
    EXPECT_EQ(prompter.log.back().title, "打印");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.pdf"));

    run("pMenuXianLiu", "打印");
    EXPECT_TRUE(read(dir / "out.pdf").starts_with("%PDF"));
    EXPECT_EQ(prompter.log.size(), 2u);
}

TEST_F(Panes, PrintToAPlaceThatCannotBeWrittenIsReported)
{
    filled("RedtXian");
    // The folder does not exist, so writing the PDF fails and the error is logged under its own
    // title.
    dialogs.pdfFile = path("no/such/folder/out.pdf");
    run("pMenuXianLiu", "打印");
    EXPECT_EQ(prompter.lastText(), "打印错误，请检查打印设备！");
    EXPECT_EQ(prompter.log.back().title, "打印错误");
}

// The file choosers start in the user's documents (or home) folder, then in
// the folder of the last file saved or loaded, never in the folder the
// program was started from.
TEST_F(Panes, ChoosersStartInTheDocumentsThenInTheLastFolderUsed)
{
    filled("RedtTovex");
    std::filesystem::create_directories(dir / "reports");
    prompter.choices = {(dir / "reports" / "zhang").string()};
    run("PopTovex", "另存为");
    ASSERT_EQ(prompter.lastText(), "已保存！");
    // The start folder of the first chooser, before any file was saved.
    const std::string first = prompter.log.front().start;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_TRUE(first == documents.toStdString() || first == QDir::homePath().toStdString()) << first;

    // Both later choosers get no scripted file and are cancelled, yet each still logs the folder
    // of the earlier save as its start.
    prompter.log.clear();
    run("pMenuXianLiu", "另存为"); // cancelled
    run("PopTovex", "导入命稿");   // cancelled
    ASSERT_EQ(prompter.log.size(), 2u);
    for (const auto& record : prompter.log)
        EXPECT_EQ(record.start, (dir / "reports").string());
}

// Save as has its keys on every desktop, not only where the platform names
// them.
TEST_F(Panes, SaveAsIsBoundToCtrlShiftS)
{
    for (const char* menu : {"PopTovex", "pMenuXianLiu", "PopPingYu"}) {
        QAction* saveAs = MenuItem(window->findChild<QMenu*>(QString::fromUtf8(menu)), QStringLiteral("另存为"));
        ASSERT_NE(saveAs, nullptr) << menu;
        EXPECT_EQ(saveAs->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S"))) << menu;
    }
}

// A printed report keeps its lines whole on an A4 portrait page: the luck
// table's twelve columns stay on one line, the text being scaled down to fit.
TEST_F(Panes, PrintedReportKeepsItsLongestLinesWhole)
{
    // Fills the fields directly rather than through enter: year 2000, the first month and day, and
    // hour index 12.
    child<QLineEdit>("EdtYear")->setText(QStringLiteral("2000"));
    child<QComboBox>("CboM")->setCurrentIndex(0);
    child<QComboBox>("CboD")->setCurrentIndex(0);
    child<QComboBox>("CboH")->setCurrentIndex(12);
    child<QPushButton>("BtnPai")->click();
    ASSERT_TRUE(window->chartValid()) << prompter.lastText();
    // Sets A4 portrait before the scripted dialog points the printer at pdfFile.
    struct A4Dialogs : test::ScriptedPaneDialogs {
        bool setUpPrinter(QWidget* parent, QPrinter& printer) override
        {
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageOrientation(QPageLayout::Portrait);
            return ScriptedPaneDialogs::setUpPrinter(parent, printer);
        }
    } a4;
    a4.pdfFile = path("report.pdf");
    // The pane dialogs are swapped for a4 and set back to the fixture's own at the end, before a4
    // goes out of scope.
    window->setPaneDialogs(&a4);
    run("PopTovex", "打印");
    ASSERT_EQ(prompter.log.size(), 1u) << prompter.lastText(); // the question only

    QProcess toText;
    toText.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(path("report.pdf")),
                                               QStringLiteral("-")});
    // Waits up to 30 s for the converter. A timeout or a missing tool fails here.
    ASSERT_TRUE(toText.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    const QStringList lines = QString::fromUtf8(toText.readAllStandardOutput()).split(QLatin1Char('\n'));
    int tables = 0, years = 0;
    for (const QString& line : lines) {
        // Booleans add as 0 or 1. A line holding both the first and last column headings counts as
        // one table kept on a single line; the same goes for the line of years from 1999 to 2095.
        tables += line.contains(QStringLiteral("第一运")) && line.contains(QStringLiteral("十二运"));
        years += line.contains(QStringLiteral("1999年")) && line.contains(QStringLiteral("2095年"));
    }
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(years, 1);
    window->setPaneDialogs(&dialogs);
}
