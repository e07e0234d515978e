/*
 * Declares the Prompter that shows Qt dialogs: message boxes, yes/no questions, a text input and
 * file and folder choosers, all opened over the widget in parent_. An empty result means
 * cancelled.
 */
#pragma once
#include "platform/Prompter.h"

class QWidget;

namespace tovex {

// Prompter of the desktop program: Qt message boxes, input box and file dialogs,
// parented to the given window.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    // Lets the prompter be made before its window; dialogs opened afterwards use the new parent.
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const std::string& text, const std::string& title, Icon icon) override;
    Answer question(const std::string& text, const std::string& title, Icon icon,
                    Answer defaultAnswer = Answer::Yes) override;
    std::optional<std::string> inputText(const std::string& title, const std::string& prompt,
                                         const std::string& initial = {}) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& startDir = {}) override;
    std::optional<std::string> chooseOpenFile(const std::string& title, const std::string& filter,
                                              const std::string& startDir = {}) override;
    // filterIndex, when given, picks the filter shown first and receives the one chosen, 0 when
    // unmatched.
    std::optional<std::string> chooseSaveFile(const std::string& title, const std::string& filter,
                                              const std::string& startName = {},
                                              int* filterIndex = nullptr) override;

private:
    QWidget* parent_;
};

} // namespace tovex
