#pragma once
#include <QObject>

#include <filesystem>
#include <string>

class QAction;
class QMenu;
class QTextEdit;

namespace tovex {

class PaneDialogs;
class Prompter;
class ReportWriter;

// What the pane commands use from their window: the prompts and the
// font, colour and printer dialogs shared by all panes.
// The folder of the last file saved or loaded, where the next file
// chooser starts (empty: the user's documents folder).
struct PaneContext {
    Prompter& prompter;
    PaneDialogs* dialogs;
    std::string lastFolder{};
};

// The popup menu of a rich-text pane and its commands: undo, clipboard,
// delete, select all, the font of the selection, save as RTF or text, print,
// and (with a report writer given) loading a file into the pane.
class PaneCommands : public QObject {
    Q_OBJECT
public:
    // Reading: a read-only text of another window (the Book of Changes viewer).
    enum class Kind { Natal, Flow, Comment, Reading };

    // writer: the report writer that fills the pane (the natal pane); the
    // loaded file goes through it so that the writer and the pane agree.
    PaneCommands(QTextEdit* pane, Kind kind, PaneContext& context, ReportWriter* writer = nullptr);

    QMenu* menu() const { return menu_; }
    // The first item of the natal pane's menu (显示卦爻辞), attached by the viewer.
    QAction* lookUpAction() const { return lookUp_; }

    void setSelectionFont();
    void saveAs();
    void print();
    void importFile();

private:
    QAction* add(const QString& text, void (PaneCommands::*slot)());
    std::string startFolder() const;
    void rememberFolder(const std::filesystem::path& file);
    void updateActions();

    QTextEdit* pane_;
    PaneContext& context_;
    ReportWriter* writer_;
    QMenu* menu_;
    QAction* lookUp_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* cut_ = nullptr;
    QAction* paste_ = nullptr;
    QAction* delete_ = nullptr;
    QAction* setFont_ = nullptr;
};

} // namespace tovex
