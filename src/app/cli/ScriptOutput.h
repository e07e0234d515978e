#pragma once
#include "platform/Script.h"

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace tovex::cli {

// Takes "--script hans|hant|hant-hk" (or "--script=…") out of the words,
// wherever it stands; without it the script of the locale (LC_ALL,
// LC_MESSAGES, LANG). False after a message when the name is unknown.
bool takeScript(std::vector<std::string>& words, Script& script, std::ostream& err);

// While it lives, what is written to the streams is converted to the script
// line by line (JSON keys and everything else ASCII stay as they are).
class ScriptOutput {
public:
    ScriptOutput(Script script, std::ostream& out, std::ostream& err);
    ~ScriptOutput();
    ScriptOutput(const ScriptOutput&) = delete;
    ScriptOutput& operator=(const ScriptOutput&) = delete;

private:
    class LineBuffer;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<LineBuffer> outBuffer_;
    std::unique_ptr<LineBuffer> errBuffer_;
    std::streambuf* outTarget_ = nullptr;
    std::streambuf* errTarget_ = nullptr;
};

} // namespace tovex::cli
