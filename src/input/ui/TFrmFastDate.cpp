/*
 * Runs the 快速输入 dialog: one text box and three reading buttons, each turning the box's text into
 * one kind of result. ReadQuick stores a QuickDate in date_, ReadFuzzy stores a parser result in
 * parsed_, and ReadPillars stores stem and branch characters in pillars_. Each then calls finish,
 * which records the kind in kind_ and closes with OK, so the caller reads the kind first and then
 * the matching field. 返回 closes without calling finish. The fuzzy and pillar readings paste the
 * clipboard into an empty box before reading; the quick reading does not.
 */
#include "input/ui/TFrmFastDate.h"

#include "input/FuzzyInput.h"
#include "platform/Prompter.h"
#include "widgets/MUiFont.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovex {

namespace {

constexpr const char* kMessageTitle = "提示";

QPushButton* Button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    // No button becomes default just by taking focus, so the fuzzy reading set below stays the
    // dialog's only default.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmFastDate::TFrmFastDate(Prompter& prompter, MUiFont* uiFont, QWidget* parent) : QDialog(parent), prompter_(prompter)
{
    setObjectName(QStringLiteral("FrmFastDate"));
    setWindowTitle(QStringLiteral("快速输入"));

    MeoIn = new QPlainTextEdit;
    MeoIn->setObjectName(QStringLiteral("MeoIn"));
    MeoIn->setAccessibleName(QStringLiteral("输入文本"));
    MeoIn->setLineWrapMode(QPlainTextEdit::NoWrap);
    MeoIn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MeoIn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus on to the buttons instead of typing a tab into the text.
    MeoIn->setTabChangesFocus(true);
    BtnHelp = new QToolButton;
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    BtnHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    BtnHelp->setToolTip(QStringLiteral("帮助"));
    BtnHelp->setAccessibleName(QStringLiteral("帮助"));
    pasteButton = new QToolButton;
    pasteButton->setObjectName(QStringLiteral("Button2"));
    pasteButton->setText(QStringLiteral("∨"));
    pasteButton->setToolTip(QStringLiteral("粘贴"));
    quickInputButton = Button(QStringLiteral("Button1"), QStringLiteral("快速输入"));
    pillarsInputButton = Button(QStringLiteral("Button3"), QStringLiteral("八字输入"));
    fuzzyInputButton = Button(QStringLiteral("BitBtn3"), QStringLiteral("模糊输入"));
    fuzzyInputButton->setDefault(true);
    backButton = Button(QStringLiteral("BitBtn2"), QStringLiteral("返回"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnHelp);
    buttons->addWidget(pasteButton);
    buttons->addStretch(1);
    for (QPushButton* b : {quickInputButton, pillarsInputButton, fuzzyInputButton, backButton})
        buttons->addWidget(b);
    auto* v = new QVBoxLayout(this);
    v->addWidget(MeoIn, 1);
    v->addLayout(buttons);

    connect(BtnHelp, &QToolButton::clicked, this, &TFrmFastDate::ShowHelp);
    connect(pasteButton, &QToolButton::clicked, this, &TFrmFastDate::Paste);
    connect(quickInputButton, &QPushButton::clicked, this, &TFrmFastDate::ReadQuick);
    connect(pillarsInputButton, &QPushButton::clicked, this, &TFrmFastDate::ReadPillars);
    connect(fuzzyInputButton, &QPushButton::clicked, this, &TFrmFastDate::ReadFuzzy);
    connect(backButton, &QPushButton::clicked, this, &QDialog::reject);

    if (uiFont)
        uiFont->ScaleForm(this);
    resize(520, 260);
}

void TFrmFastDate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus goes to the text each time the dialog appears, so typing starts there.
    MeoIn->setFocus();
}

void TFrmFastDate::Paste()
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) {
        prompter_.message(kNothingToPasteMessage, kMessageTitle, Prompter::Icon::Information);
        return;
    }
    MeoIn->setPlainText(text);
}

void TFrmFastDate::pasteIfEmpty()
{
    // Only an empty box takes the clipboard; text already typed is kept.
    if (MeoIn->toPlainText().isEmpty())
        Paste();
}

void TFrmFastDate::ShowHelp()
{
    prompter_.message(kFastInputHelp, "快速输入", Prompter::Icon::Information);
}

void TFrmFastDate::finish(FastInputKind kind)
{
    // kind_ is set before accept, so it is already in place when the dialog's exec returns.
    kind_ = kind;
    accept();
}

void TFrmFastDate::ReadQuick()
{
    const QuickReading reading = ReadQuickCode(MeoIn->toPlainText().toStdString());
    // Only Date closes the dialog. Help and Message show text, Refused shows nothing, and all
    // three return focus to the box for another try.
    switch (reading.outcome) {
    case QuickReading::Outcome::Date:
        date_ = reading.date;
        finish(FastInputKind::Date);
        return;
    case QuickReading::Outcome::Help:
        ShowHelp();
        break;
    case QuickReading::Outcome::Message:
        prompter_.message(reading.message, kMessageTitle, Prompter::Icon::Warning);
        break;
    case QuickReading::Outcome::Refused:
        break;
    }
    MeoIn->setFocus();
}

void TFrmFastDate::ReadFuzzy()
{
    pasteIfEmpty();
    MFuzzyInput parser;
    // The parser gets the text with one blank appended; an empty summary means nothing was found,
    // and the dialog stays open.
    const std::string summary = parser.Parse(MeoIn->toPlainText().toStdString() + " ");
    if (summary.empty()) {
        prompter_.message(kFuzzyNothingFoundMessage, kMessageTitle, Prompter::Icon::Information);
        return;
    }
    // Only a Yes closes the dialog; parsed_ already holds this reading either way.
    parsed_ = parser.Result();
    if (prompter_.question(FuzzyConfirmText(summary), kFuzzyConfirmTitle, Prompter::Icon::Information) ==
        Prompter::Answer::Yes)
        finish(FastInputKind::Parsed);
}

void TFrmFastDate::ReadPillars()
{
    pasteIfEmpty();
    // The text is trimmed, so a box holding only blanks counts as empty and the user is sent back
    // to it.
    const std::string text = MeoIn->toPlainText().trimmed().toStdString();
    if (text.empty()) {
        prompter_.message(kNoPillarTextMessage, kMessageTitle, Prompter::Icon::Information);
        MeoIn->setFocus();
        return;
    }
    // ParsePastedLines fills pillars_ directly; on failure the warning shows and the dialog stays
    // open with focus left where it was.
    if (!ParsePastedLines(text, pillars_)) {
        prompter_.message(kNoPillarsMessage, kMessageTitle, Prompter::Icon::Warning);
        return;
    }
    finish(FastInputKind::Pillars);
}

} // namespace tovex
