/*
 * Builds the right-click menu of one rich-text pane and carries out its commands. The constructor
 * creates the actions, binding the editing ones straight to QTextEdit slots and the rest to this
 * object's methods, and each showing of the menu first enables them from the pane's current state.
 * Save, import and print go through the shared PaneContext: its prompter asks and reports, its
 * dialogs choose fonts and printers, and its lastFolder carries the start folder from one file
 * chooser to the next across every pane sharing it.
 */
#include "widgets/PaneCommands.h"

#include "platform/Prompter.h"
#include "platform/ReportWriter.h"
#include "platform/RichDocFile.h"
#include "widgets/PaneDialogs.h"
#include "widgets/PanePrint.h"
#include "widgets/RichDocQt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextEdit>

#include <filesystem>

namespace tovex {

namespace {

constexpr const char* kSaveFilter = "Rtf格式 (*.rtf);;Txt格式 (*.txt)";
constexpr const char* kImportFilter = "All.rtf (*.rtf);;All.txt (*.txt)";

// Comment leaves the switch and reaches the last return.
QString menuName(PaneCommands::Kind kind)
{
    switch (kind) {
    case PaneCommands::Kind::Natal: return QStringLiteral("PopTovex");
    case PaneCommands::Kind::Flow: return QStringLiteral("pMenuXianLiu");
    case PaneCommands::Kind::Reading: return QStringLiteral("PopReading");
    case PaneCommands::Kind::Comment: break;
    }
    return QStringLiteral("PopPingYu");
}

// Reads the format at the cursor in the font dialog's terms, filling what it leaves unset from the
// pane's font: a format with no point size (0) takes the pane's size. Weights from DemiBold up
// count as bold, and a foreground with no brush counts as black.
FontChoice choiceOf(const QTextCharFormat& f, const QFont& paneFont)
{
    FontChoice c;
    const QStringList families = f.fontFamilies().toStringList();
    c.family = families.isEmpty() ? paneFont.family() : families.front();
    c.pointSize = f.fontPointSize() > 0 ? f.fontPointSize() : paneFont.pointSizeF();
    c.bold = f.fontWeight() >= QFont::DemiBold;
    c.italic = f.fontItalic();
    c.underline = f.fontUnderline();
    c.color = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
    return c;
}

// Sets every property, not only changed ones, so merging it into the selection overrides family,
// size, weight, style and colour throughout.
QTextCharFormat formatOf(const FontChoice& c)
{
    QTextCharFormat f;
    f.setFontFamilies({c.family});
    f.setFontPointSize(c.pointSize);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setForeground(c.color);
    return f;
}

} // namespace

// The object and its menu are both children of the pane and go with it.
PaneCommands::PaneCommands(QTextEdit* pane, Kind kind, PaneContext& context, ReportWriter* writer)
    : QObject(pane), pane_(pane), context_(context), writer_(writer), menu_(new QMenu(pane))
{
    menu_->setObjectName(menuName(kind));
    // Only the natal pane gets the look-up item, disabled here; in the other kinds lookUp_ stays
    // null.
    if (kind == Kind::Natal) {
        lookUp_ = menu_->addAction(QStringLiteral("显示卦爻辞"));
        lookUp_->setEnabled(false);
        menu_->addSeparator();
    }
    undo_ = add(QStringLiteral("撤销"), nullptr);
    connect(undo_, &QAction::triggered, pane_, &QTextEdit::undo);
    undo_->setShortcut(QKeySequence::Undo);
    if (kind == Kind::Comment)
        menu_->addSeparator();
    copy_ = add(QStringLiteral("复制"), nullptr);
    connect(copy_, &QAction::triggered, pane_, &QTextEdit::copy);
    copy_->setShortcut(QKeySequence::Copy);
    paste_ = add(QStringLiteral("粘帖"), nullptr);
    connect(paste_, &QAction::triggered, pane_, &QTextEdit::paste);
    paste_->setShortcut(QKeySequence::Paste);
    cut_ = add(QStringLiteral("剪切"), nullptr);
    connect(cut_, &QAction::triggered, pane_, &QTextEdit::cut);
    cut_->setShortcut(QKeySequence::Cut);
    delete_ = add(QStringLiteral("删除"), nullptr);
    connect(delete_, &QAction::triggered, pane_, [this] { pane_->textCursor().removeSelectedText(); });
    delete_->setShortcut(QKeySequence::Delete);
    QAction* all = add(QStringLiteral("全选"), nullptr);
    connect(all, &QAction::triggered, pane_, &QTextEdit::selectAll);
    all->setShortcut(QKeySequence::SelectAll);
    menu_->addSeparator();
    setFont_ = add(QStringLiteral("设置选中文本"), &PaneCommands::setSelectionFont);
    menu_->addSeparator();
    if (kind == Kind::Natal)
        add(QStringLiteral("导入命稿"), &PaneCommands::importFile)->setShortcut(QKeySequence::Open);
    // Bound by its keys: the platform's standard "save as" keys are empty
    // on some desktops.
    add(QStringLiteral("另存为"), &PaneCommands::saveAs)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    add(QStringLiteral("打印"), &PaneCommands::print)->setShortcut(QKeySequence::Print);

    // updateActions runs before each showing, so the items match the selection and clipboard at
    // that moment.
    pane_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        updateActions();
        menu_->exec(pane_->viewport()->mapToGlobal(at));
    });
}

// Registering the item on the pane is what lets its shortcut work while the menu is closed. With a
// null slot the caller connects the action itself.
QAction* PaneCommands::add(const QString& text, void (PaneCommands::*slot)())
{
    QAction* a = menu_->addAction(text);
    // The keys work while the pane has the focus; the pane itself handles
    // the editing keys, these handle the others.
    a->setShortcutContext(Qt::WidgetShortcut);
    a->setShortcutVisibleInContextMenu(true);
    pane_->addAction(a);
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    return a;
}

// Example: with lastFolder empty and no documents folder on disk, the chooser starts in the home
// folder.
std::string PaneCommands::startFolder() const
{
    if (!context_.lastFolder.empty())
        return context_.lastFolder;
    // Not the folder the program happened to be started from.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return (QFileInfo(documents).isDir() ? documents : QDir::homePath()).toStdString();
}

// Example: a/b/report.rtf leaves a/b as the start of the next chooser.
void PaneCommands::rememberFolder(const std::filesystem::path& file)
{
    context_.lastFolder = file.parent_path().string();
}

// A read-only pane can only have copy and the selection font enabled, each when text is selected.
void PaneCommands::updateActions()
{
    const bool selection = pane_->textCursor().hasSelection();
    const bool editable = !pane_->isReadOnly();
    undo_->setEnabled(editable && pane_->document()->isUndoAvailable());
    copy_->setEnabled(selection);
    cut_->setEnabled(editable && selection);
    delete_->setEnabled(editable && selection);
    paste_->setEnabled(editable && pane_->canPaste());
    setFont_->setEnabled(selection);
}

// Nothing happens without a selection or when the dialog is cancelled.
void PaneCommands::setSelectionFont()
{
    if (!pane_->textCursor().hasSelection())
        return;
    const FontChoice initial = choiceOf(pane_->currentCharFormat(), pane_->font());
    const auto chosen = context_.dialogs->chooseFont(pane_, initial);
    if (!chosen)
        return;
    pane_->mergeCurrentCharFormat(formatOf(*chosen));
}

void PaneCommands::saveAs()
{
    // Goes in as 0, preselecting the RTF type, and comes back as the type picked.
    int filter = 0;
    const auto chosen = context_.prompter.chooseSaveFile("另存为", kSaveFilter, startFolder(), &filter);
    if (!chosen)
        return;
    // The extension of the chosen type is always added, whatever the typed name ends with.
    const bool rtf = filter == 0;
    // Example: typing report.rtf with the text type chosen writes report.rtf.txt.
    const std::filesystem::path path = std::filesystem::path(*chosen + (rtf ? ".rtf" : ".txt"));
    std::error_code ec;
    // The chooser asked about the typed name only; the file written has another.
    if (std::filesystem::exists(path, ec) &&
        context_.prompter.question(path.filename().string() + " 已存在，要替换它吗？", "另存为",
                                   Prompter::Icon::Warning, Prompter::Answer::No) != Prompter::Answer::Yes)
        return;
    const RichDoc doc = richDocFromQt(*pane_->document());
    std::string error;
    if (!(rtf ? saveRtf(path, doc, error) : savePlainText(path, doc, error))) {
        context_.prompter.message(error, "错误", Prompter::Icon::Error);
        return;
    }
    // Remembered only after a successful write.
    rememberFolder(path);
    context_.prompter.message("已保存！", "另存为", Prompter::Icon::Information);
}

void PaneCommands::print()
{
    // After this confirmation, cancelling the printer set-up ends silently.
    if (context_.prompter.question("准备开始打印吗?", "打印", Prompter::Icon::Information) != Prompter::Answer::Yes)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString());
    if (!context_.dialogs->setUpPrinter(pane_, printer))
        return;
    // An invalid printer, a failed PrintPane or a printer in its error state all give the same
    // message.
    if (!printer.isValid() || !PrintPane(*pane_, printer) || printer.printerState() == QPrinter::Error)
        context_.prompter.message("打印错误，请检查打印设备！", "打印错误", Prompter::Icon::Error);
}

void PaneCommands::importFile()
{
    const auto chosen = context_.prompter.chooseOpenFile("导入命稿", kImportFilter, startFolder());
    if (!chosen)
        return;
    // Remembered before loading, so a failed load still moves the next chooser there.
    rememberFolder(*chosen);
    const QFont font = pane_->font();
    // A font sized in pixels reports a point size of -1, so such a pane's text falls back to 12
    // points.
    CharFormat plain;
    plain.font = font.family().toStdString();
    plain.pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    plain.color = kBlack;
    RichDoc doc;
    std::string error;
    const bool loaded = loadRichDoc(std::filesystem::path(*chosen), plain, doc, error);
    // The writer is cleared even when loading failed, so a failed import leaves it empty.
    if (writer_) {
        QTextCursor batch(pane_->document()); // laid out once, at the end
        batch.beginEditBlock();
        writer_->clear();
        writer_->setDefaultFormat(plain);
        if (loaded)
            writer_->setDoc(std::move(doc));
        batch.endEditBlock();
    } else {
        pane_->clear();
        if (loaded)
            richDocToQt(doc, *pane_->document());
    }
    if (!loaded)
        context_.prompter.message("导入文件出错,请重试一次", "重试一次", Prompter::Icon::Error);
}

} // namespace tovex
