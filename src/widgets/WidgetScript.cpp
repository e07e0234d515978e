#include "widgets/WidgetScript.h"

#include "widgets/ScriptDisplay.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextEdit>
#include <QWidget>

namespace tovex {

namespace {

constexpr const char* kKeepText = "tovexKeepsText";
constexpr const char* kProgramList = "tovexProgramList";

// The caption to show for a slot of an object (its text, title, tool tip …)
// whose current text is `current`: the program's own text is remembered in a
// property beside what was shown, so a text shown by us converts from its
// original, and a text the code has set since is taken as the new original.
QString follow(QObject* object, const char* slot, const QString& current, TextKind kind = TextKind::Interface)
{
    const QByteArray originalKey = QByteArray("tovexText_") + slot;
    const QByteArray shownKey = QByteArray("tovexShown_") + slot;
    const QByteArray scriptKey = QByteArray("tovexScript_") + slot;
    const QVariant shownBefore = object->property(shownKey.constData());
    QString original = current;
    if (shownBefore.isValid() && shownBefore.toString() == current)
        original = object->property(originalKey.constData()).toString();
    const QString wanted = ScriptDisplay::shown(original, kind);
    object->setProperty(originalKey.constData(), original);
    object->setProperty(shownKey.constData(), wanted);
    object->setProperty(scriptKey.constData(), static_cast<int>(ScriptDisplay::instance().script()));
    return wanted;
}

// Whether a slot shows what we last put there in the current script.
bool upToDate(const QObject* object, const char* slot, const QString& current)
{
    const int script = static_cast<int>(ScriptDisplay::instance().script());
    const QVariant shownBefore = object->property((QByteArray("tovexShown_") + slot).constData());
    if (shownBefore.isValid())
        return shownBefore.toString() == current &&
               object->property((QByteArray("tovexScript_") + slot).constData()).toInt() == script;
    return script == static_cast<int>(Script::Hans);
}

bool kept(const QObject* object)
{
    return object->property(kKeepText).toBool();
}

void applyToAction(QAction* action)
{
    if (kept(action) || action->isSeparator())
        return;
    if (const QString t = action->text(); !t.isEmpty() && !upToDate(action, "text", t))
        action->setText(follow(action, "text", t));
    if (const QString t = action->toolTip(); !t.isEmpty() && !upToDate(action, "tip", t))
        action->setToolTip(follow(action, "tip", t));
}

// The widget's own captions, not those of its children.
void applyToWidget(QWidget* w)
{
    if (kept(w))
        return;
    if (w->isWindow() && !upToDate(w, "title", w->windowTitle()))
        w->setWindowTitle(follow(w, "title", w->windowTitle()));
    if (const QString t = w->toolTip(); !t.isEmpty() && !upToDate(w, "tip", t))
        w->setToolTip(follow(w, "tip", t));
    // What a screen reader says of the control, in the script of the captions.
    if (const QString t = w->accessibleName(); !t.isEmpty() && !upToDate(w, "name", t))
        w->setAccessibleName(follow(w, "name", t));
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (!upToDate(label, "text", label->text()))
            label->setText(follow(label, "text", label->text()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (!upToDate(button, "text", button->text()))
            button->setText(follow(button, "text", button->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (!upToDate(group, "text", group->title()))
            group->setTitle(follow(group, "text", group->title()));
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            const QByteArray slot = "tab" + QByteArray::number(i);
            if (!upToDate(tabs, slot.constData(), tabs->tabText(i)))
                tabs->setTabText(i, follow(tabs, slot.constData(), tabs->tabText(i)));
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w); memo && memo->isReadOnly()) {
        // A page of the program's own text (the calendar's era names).
        if (!upToDate(memo, "text", memo->toPlainText()))
            memo->setPlainText(follow(memo, "text", memo->toPlainText(), TextKind::Document));
    } else if (auto* page = qobject_cast<QTextEdit*>(w);
               page && page->isReadOnly() && !qobject_cast<QTextBrowser*>(w)) {
        // A read-only plain text of the program (the classical texts).
        if (!upToDate(page, "text", page->toPlainText()))
            page->setPlainText(follow(page, "text", page->toPlainText(), TextKind::Document));
    } else if (auto* list = qobject_cast<QComboBox*>(w); list && list->property(kProgramList).toBool()) {
        for (int i = 0; i < list->count(); ++i) {
            const QByteArray slot = "item" + QByteArray::number(i);
            if (!upToDate(list, slot.constData(), list->itemText(i)))
                list->setItemText(i, follow(list, slot.constData(), list->itemText(i)));
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // The typed text is the user's; the hint shown while it is empty is ours.
        if (const QString t = edit->placeholderText(); !t.isEmpty() && !upToDate(edit, "hint", t))
            edit->setPlaceholderText(follow(edit, "hint", t));
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
        if (!upToDate(menu, "text", menu->title()))
            menu->setTitle(follow(menu, "text", menu->title()));
    }
    for (QAction* action : w->actions())
        applyToAction(action);
}

} // namespace

void WidgetScript::install(QApplication& app)
{
    auto* follower = new WidgetScript(&app);
    app.installEventFilter(follower);
    // Qt adds the display name to window titles that lack it.
    const QString displayName = QApplication::applicationDisplayName();
    const auto follow = [displayName] {
        QApplication::setApplicationDisplayName(ScriptDisplay::shown(displayName));
        for (QWidget* top : QApplication::topLevelWidgets()) {
            apply(top);
            top->update(); // drawn texts (calendar pages, charts) are converted as they are drawn
        }
    };
    follow();
    connect(&ScriptDisplay::instance(), &ScriptDisplay::changed, follower, follow);
}

void WidgetScript::apply(QWidget* root)
{
    applyToWidget(root);
    for (QWidget* child : root->findChildren<QWidget*>())
        applyToWidget(child);
}

void WidgetScript::keepItsText(QObject* object)
{
    object->setProperty(kKeepText, true);
}

void WidgetScript::programList(QComboBox* list)
{
    list->setProperty(kProgramList, true);
}

bool WidgetScript::eventFilter(QObject* watched, QEvent* event)
{
    // Show: every widget of a window as it appears. Paint: a caption or page
    // the code changed while it was on screen, before it is drawn (a text
    // pane paints through its viewport).
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show) {
        applyToWidget(widget);
    } else if (event->type() == QEvent::Paint) {
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) || qobject_cast<QGroupBox*>(widget))
            applyToWidget(widget);
        else if (auto* pane = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
                 pane && pane->viewport() == widget && (qobject_cast<QPlainTextEdit*>(pane) || qobject_cast<QTextEdit*>(pane)))
            applyToWidget(pane);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tovex
