#pragma once
#include "platform/Prompter.h"

#include <deque>
#include <string>
#include <vector>

namespace tovex {

// A Prompter for tests: records every message and question and answers from
// queues. An empty queue answers Yes to questions and cancels choosers.
class ScriptedPrompter : public Prompter {
public:
    struct Record {
        enum class Kind { Message, Question, Input, Folder, OpenFile, SaveFile } kind;
        std::string text;  // message or question text, input prompt
        std::string title;
        Icon icon = Icon::Information;
        std::string start{}; // the folder or name a chooser starts at
    };

    std::deque<Answer> answers;                        // for question()
    std::deque<std::optional<std::string>> choices;    // for inputText() and the choosers
    std::deque<int> filterChoices;                     // filter chosen in the save chooser (default 0)
    std::vector<Record> log;

    void message(const std::string& text, const std::string& title, Icon icon) override;
    Answer question(const std::string& text, const std::string& title, Icon icon,
                    Answer defaultAnswer = Answer::Yes) override;
    std::optional<std::string> inputText(const std::string& title, const std::string& prompt,
                                         const std::string& initial = {}) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& startDir = {}) override;
    std::optional<std::string> chooseOpenFile(const std::string& title, const std::string& filter,
                                              const std::string& startDir = {}) override;
    std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& filter,
                                              const std::string& startName = {},
                                              int* filterIndex = nullptr) override;

    // Texts of everything shown or asked, in order.
    std::vector<std::string> texts() const;
    // The text of the last record, or empty.
    std::string lastText() const;

private:
    std::optional<std::string> nextChoice();
};

} // namespace tovex
