/*
 * Keeps one display script for the whole run and converts simplified texts into it. setScript
 * signals only real changes, and both shown overloads read the script from the single instance
 * before converting.
 */
#include "widgets/ScriptDisplay.h"

#include "platform/ScriptConverter.h"

namespace tovex {

ScriptDisplay& ScriptDisplay::instance()
{
    static ScriptDisplay display;
    return display;
}

void ScriptDisplay::setScript(Script script)
{
    if (script == script_)
        return;
    script_ = script;
    emit changed(script);
}

QString ScriptDisplay::shown(const QString& simplified, TextKind kind)
{
    const Script script = instance().script();
    // With Hans the text is returned as given. An empty QString is also returned without
    // conversion, which the std::string overload does not check.
    if (script == Script::Hans || simplified.isEmpty())
        return simplified;
    return QString::fromStdString(toScript(simplified.toStdString(), script, kind));
}

QString ScriptDisplay::shown(const std::string& simplified, TextKind kind)
{
    const Script script = instance().script();
    if (script == Script::Hans)
        return QString::fromStdString(simplified);
    return QString::fromStdString(toScript(simplified, script, kind));
}

} // namespace tovex
