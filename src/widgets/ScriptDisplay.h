#pragma once
#include "platform/Script.h"

#include <QObject>
#include <QString>

#include <string>

namespace tovex {

// The script the desktop program shows its texts in, for the whole run.
// Windows ask it to convert what they show; a change is announced so that
// what is on screen follows at once.
class ScriptDisplay : public QObject {
    Q_OBJECT
public:
    static ScriptDisplay& instance();

    Script script() const { return script_; }
    // Announces changed() when the script is another.
    void setScript(Script script);

    // A simplified text of the program in the display script.
    static QString shown(const QString& simplified, TextKind kind = TextKind::Interface);
    static QString shown(const std::string& simplified, TextKind kind = TextKind::Interface);

signals:
    void changed(tovex::Script script);

private:
    ScriptDisplay() = default;
    Script script_ = Script::Hans;
};

} // namespace tovex
