/*
 * Builds the script submenu under the options menu: one checkable item per script in an exclusive
 * action group. Each item is checked when its script is the one ScriptDisplay shows now.
 * Triggering an item switches the display first and then writes the choice to set.ini, reporting a
 * failed write through the prompter; the display stays switched either way.
 */
#include "ui/ScriptMenu.h"

#include "platform/DisplayScript.h"
#include "platform/Prompter.h"
#include "widgets/ScriptDisplay.h"
#include "widgets/WidgetScript.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <string>

namespace tovex {

namespace {

QString itemName(Script script)
{
    switch (script) {
    case Script::HantTw: return QStringLiteral("MnuScriptHant");
    case Script::HantHk: return QStringLiteral("MnuScriptHantHk");
    case Script::Hans: break;
    }
    // Simplified Chinese takes the name MnuScriptHans, which is also used for any value the switch
    // does not list.
    return QStringLiteral("MnuScriptHans");
}

} // namespace

void AddScriptMenu(QMenu* options, const std::filesystem::path& setIni, Prompter& prompter)
{
    QMenu* menu = options->addMenu(QStringLiteral("文字"));
    menu->setObjectName(QStringLiteral("MnuScript"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (Script script : {Script::Hans, Script::HantTw, Script::HantHk}) {
        const std::string_view caption = scriptCaption(script);
        QAction* item = menu->addAction(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
        WidgetScript::keepItsText(item); // each name in its own script
        item->setObjectName(itemName(script));
        item->setCheckable(true);
        item->setChecked(script == ScriptDisplay::instance().script());
        group->addAction(item);
        // setIni is copied into the lambda, but prompter is held by reference and must outlive the
        // menu. Using the menu as context drops the connection when the menu is destroyed.
        QObject::connect(item, &QAction::triggered, menu, [script, setIni, &prompter] {
            ScriptDisplay::instance().setScript(script);
            std::string error;
            if (!writeDisplayScript(setIni, script, error))
                prompter.message(error, "错误", Prompter::Icon::Error);
        });
    }
}

} // namespace tovex
