#include "cases/ui/CommentPane.h"

#include "platform/DocStart.h"
#include "widgets/RichDocQt.h"

#include <QTextDocument>
#include <QTextEdit>

#include <system_error>

namespace tovex {

namespace {

// As much as the pane lays out well within a second: long paragraphs and
// many paragraphs both cost time when the document is built and laid out.
constexpr DocLimits kShownComment{std::size_t(2) << 20, 50000, 5000};

} // namespace

ShownComment ShowComment(QTextEdit& pane, const std::filesystem::path& file, const std::string& storedText)
{
    ShownComment shown;
    DocStart start;
    std::string error;
    std::error_code ec;
    if (!file.empty() && std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)) &&
        loadDocStart(file, kShownComment, CharFormat{}, start, error)) {
        shown.whole = start.whole;
        shown.fileBytes = start.fileBytes;
        pane.clear();
        richDocToQt(start.doc, *pane.document());
    } else {
        RichDoc doc = RichDoc::fromPlainText(storedText, CharFormat{});
        shown.whole = !cutDoc(doc, kShownComment);
        pane.setPlainText(QString::fromStdString(shown.whole ? storedText : doc.plainText()));
    }
    pane.setReadOnly(!shown.whole);
    return shown;
}

QString PartialCommentNote(const ShownComment& shown)
{
    if (shown.whole)
        return {};
    const QString size = shown.fileBytes ? QStringLiteral("（%1 KB）").arg((shown.fileBytes + 1023) / 1024) : QString();
    return QStringLiteral("评语太长%1，这里只显示开头部分，并且不能修改；保存命例时评语文件保持原样。").arg(size);
}

} // namespace tovex
