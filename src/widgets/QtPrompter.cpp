#include "widgets/QtPrompter.h"

#include "widgets/ScriptDisplay.h"
#include "widgets/WidgetScript.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace tovex {

namespace {

// The line height of message texts, in per cent of the font's own.
constexpr int kMessageLineHeightPercent = 160;

QString toQ(const std::string& s)
{
    // Messages may carry "\r\n" line breaks; Qt wants "\n".
    return QString::fromStdString(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A text of the program (title, message, prompt, filter) in the display
// script; what the user typed or chose (initial texts, folders) stays.
QString shownQ(const std::string& s)
{
    return ScriptDisplay::shown(toQ(s));
}

// The text of a message box, with room between its lines: the Chinese fonts'
// own line spacing leaves the lines of a message touching. Line breaks at the
// end of a text would only leave a blank area under it.
void setSpacedText(QMessageBox& box, const std::string& text)
{
    QString shown = toQ(text);
    while (shown.endsWith(QLatin1Char('\n')))
        shown.chop(1);
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<p style=\"line-height:%1%\">").arg(kMessageLineHeightPercent) +
                ScriptDisplay::shown(shown).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) + QStringLiteral("</p>"));
    // Title and text are in the display script already; the buttons (the
    // platform's 是, 否, 确定) are converted as the box is shown.
    WidgetScript::keepItsText(&box);
    for (QLabel* label : box.findChildren<QLabel*>())
        WidgetScript::keepItsText(label);
}

QMessageBox::Icon toQIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Warning: return QMessageBox::Warning;
    case Prompter::Icon::Error: return QMessageBox::Critical;
    case Prompter::Icon::Information: break;
    }
    return QMessageBox::Information;
}

std::optional<std::string> chosen(const QString& s)
{
    if (s.isEmpty())
        return std::nullopt;
    return s.toStdString();
}

} // namespace

void QtPrompter::message(const std::string& text, const std::string& title, Icon icon)
{
    QMessageBox box(toQIcon(icon), shownQ(title), QString(), QMessageBox::Ok, parent_);
    setSpacedText(box, text);
    box.exec();
}

Prompter::Answer QtPrompter::question(const std::string& text, const std::string& title, Icon icon,
                                      Answer defaultAnswer)
{
    QMessageBox box(toQIcon(icon), shownQ(title), QString(), QMessageBox::Yes | QMessageBox::No, parent_);
    setSpacedText(box, text);
    box.setDefaultButton(defaultAnswer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<std::string> QtPrompter::inputText(const std::string& title, const std::string& prompt,
                                                 const std::string& initial)
{
    bool ok = false;
    QString s = QInputDialog::getText(parent_, shownQ(title), shownQ(prompt), QLineEdit::Normal, toQ(initial), &ok);
    if (!ok)
        return std::nullopt;
    return s.toStdString();
}

std::optional<std::string> QtPrompter::chooseFolder(const std::string& title, const std::string& startDir)
{
    return chosen(QFileDialog::getExistingDirectory(parent_, shownQ(title), toQ(startDir)));
}

std::optional<std::string> QtPrompter::chooseOpenFile(const std::string& title, const std::string& filter,
                                                      const std::string& startDir)
{
    return chosen(QFileDialog::getOpenFileName(parent_, shownQ(title), toQ(startDir), shownQ(filter)));
}

std::optional<std::string> QtPrompter::chooseSaveFile(const std::string& title, const std::string& filter,
                                                      const std::string& startName, int* filterIndex)
{
    const QStringList filters = shownQ(filter).split(QStringLiteral(";;"));
    QString selected = filterIndex && *filterIndex >= 0 && *filterIndex < filters.size() ? filters[*filterIndex]
                                                                                         : QString();
    const QString path = QFileDialog::getSaveFileName(parent_, shownQ(title), toQ(startName), shownQ(filter), &selected);
    if (filterIndex)
        *filterIndex = std::max(0, static_cast<int>(filters.indexOf(selected)));
    return chosen(path);
}

} // namespace tovex
