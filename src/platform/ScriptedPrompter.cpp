/*
 * Each prompt appends a Record to log and then, for those that return something, takes the front
 * of a queue: question() reads answers, inputText() and the three choosers read choices through
 * nextChoice(), and chooseSaveFile() also reads filterChoices.
 */
#include "platform/ScriptedPrompter.h"

namespace tovex {

void ScriptedPrompter::message(const std::string& text, const std::string& title, Icon icon)
{
    log.push_back({Record::Kind::Message, text, title, icon});
}

Prompter::Answer ScriptedPrompter::question(const std::string& text, const std::string& title, Icon icon,
                                            Answer /*defaultAnswer*/)
{
    // The default answer is ignored; with answers empty the reply is always Yes.
    log.push_back({Record::Kind::Question, text, title, icon});
    if (answers.empty())
        return Answer::Yes;
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> ScriptedPrompter::nextChoice()
{
    // An empty queue gives nullopt, as a cancelled chooser would; a queued nullopt cancels as
    // well.
    if (choices.empty())
        return std::nullopt;
    auto c = choices.front();
    choices.pop_front();
    return c;
}

std::optional<std::string> ScriptedPrompter::inputText(const std::string& title, const std::string& prompt,
                                                       const std::string& /*initial*/)
{
    log.push_back({Record::Kind::Input, prompt, title, Icon::Information});
    return nextChoice();
}

std::optional<std::string> ScriptedPrompter::chooseFolder(const std::string& title, const std::string& startDir)
{
    // A folder chooser records no text, so its entry in texts() is empty.
    log.push_back({Record::Kind::Folder, {}, title, Icon::Information, startDir});
    return nextChoice();
}

std::optional<std::string> ScriptedPrompter::chooseOpenFile(const std::string& title, const std::string& filter,
                                                            const std::string& startDir)
{
    log.push_back({Record::Kind::OpenFile, filter, title, Icon::Information, startDir});
    return nextChoice();
}

std::optional<std::string> ScriptedPrompter::chooseSaveFile(const std::string& title, const std::string& filter,
                                                            const std::string& startName, int* filterIndex)
{
    log.push_back({Record::Kind::SaveFile, filter, title, Icon::Information, startName});
    // filterChoices is consumed only when the caller asks for an index; otherwise it stays queued
    // for a later save.
    if (filterIndex) {
        *filterIndex = filterChoices.empty() ? 0 : filterChoices.front();
        if (!filterChoices.empty())
            filterChoices.pop_front();
    }
    return nextChoice();
}

std::vector<std::string> ScriptedPrompter::texts() const
{
    std::vector<std::string> out;
    // Record.text holds the prompt for inputs and the filter for file choosers, so those appear
    // here too.
    for (const auto& r : log)
        out.push_back(r.text);
    return out;
}

std::string ScriptedPrompter::lastText() const
{
    return log.empty() ? std::string() : log.back().text;
}

} // namespace tovex
