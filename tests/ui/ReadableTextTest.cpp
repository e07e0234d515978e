// Running text in the help window and in message boxes has room between its
// lines: at least 1.35 times the font's size from one line to the next.
#include "UiFixture.h"

#include "ui/TFrmHelp.h"
#include "widgets/QtPrompter.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>

using namespace tovex;

namespace {

constexpr double kMinLinePitch = 1.35; // in font sizes

double pixelSize(const QFont& font)
{
    return QFontInfo(font).pixelSize();
}

} // namespace

TEST(ReadableText, HelpParagraphsHaveRoomBetweenTheirLines)
{
    TFrmHelp help(nullptr);
    help.resize(420, 460); // narrow: paragraphs of several lines
    help.show();
    int measured = 0;
    for (QTextBrowser* page : help.findChildren<QTextBrowser*>()) {
        QTextDocument* doc = page->document();
        doc->setTextWidth(380);
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            const QTextLayout* layout = b.layout();
            if (layout->lineCount() < 2)
                continue;
            const double pitch = layout->lineAt(1).y() - layout->lineAt(0).y();
            EXPECT_GE(pitch, kMinLinePitch * pixelSize(b.charFormat().font())) << b.text().left(12).toStdString();
            ++measured;
        }
    }
    EXPECT_GT(measured, 3);
}

TEST(ReadableText, TwoLineMessagesHaveRoomBetweenTheirLines)
{
    QtPrompter prompter;
    double height = 0, size = 0;
    tovex::test::OnNextModal([&](QDialog* box) {
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        height = label->sizeHint().height();
        size = pixelSize(label->font());
        box->accept();
    });
    prompter.message("请先排一个本命盘。\r\n然后再选择流年。", "提示", Prompter::Icon::Information); // two short lines
    ASSERT_GT(size, 0);
    EXPECT_GE(height, 2 * kMinLinePitch * size - 1);
}

// Line breaks at the end of a message leave no blank area in its box.
TEST(ReadableText, MessagesEndWithTheirLastLine)
{
    QtPrompter prompter;
    std::vector<int> heights;
    for (const char* text : {"没有符合的八字，改变起始年反推，或许可以找到。\r\n\r\n",
                             "没有符合的八字，改变起始年反推，或许可以找到。"}) {
        tovex::test::OnNextModal([&heights](QDialog* box) {
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            heights.push_back(label->sizeHint().height());
            box->accept();
        });
        prompter.message(text, "提示", Prompter::Icon::Information);
    }
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_EQ(heights[0], heights[1]);
}
