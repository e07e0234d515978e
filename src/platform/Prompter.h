#pragma once
#include <optional>
#include <string>

namespace tovex {

// The one way the program tells the user something or asks a question.
// Texts and titles are UTF-8 and are shown exactly as given. The desktop
// program passes a Qt implementation; tests pass a ScriptedPrompter.
class Prompter {
public:
    enum class Icon { Information, Warning, Error };
    enum class Answer { Yes, No };

    virtual ~Prompter() = default;

    // A message box with one OK button.
    virtual void message(const std::string& text, const std::string& title, Icon icon) = 0;

    // A Yes/No question; defaultAnswer is the button that Enter presses.
    virtual Answer question(const std::string& text, const std::string& title, Icon icon,
                            Answer defaultAnswer = Answer::Yes) = 0;

    // An input box; nothing when cancelled.
    virtual std::optional<std::string> inputText(const std::string& title, const std::string& prompt,
                                                 const std::string& initial = {}) = 0;

    // A folder picker; nothing when cancelled.
    virtual std::optional<std::string> chooseFolder(const std::string& title,
                                                    const std::string& startDir = {}) = 0;

    // File choosers. filter uses the "描述 (*.ext *.ext2);;…" form; nothing when cancelled.
    // With filterIndex given, the save chooser starts on that filter (0 = the
    // first) and leaves in it the filter the user chose.
    virtual std::optional<std::string> chooseOpenFile(const std::string& title, const std::string& filter,
                                                      const std::string& startDir = {}) = 0;
    virtual std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& filter,
                                                      const std::string& startName = {},
                                                      int* filterIndex = nullptr) = 0;
};

} // namespace tovex
