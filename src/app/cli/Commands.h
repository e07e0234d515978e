#pragma once
#include "platform/Script.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tovex::cli {

// What a subcommand gets: its words after the subcommand name, and where to write.
// A subcommand returns the process exit code: 0 done, 1 the system refused
// (its message on err), 2 the words were not understood.
// script: the script the output is converted to (chosen by --script).
struct CommandIo {
    std::ostream& out;
    std::ostream& err;
    Script script = Script::Hans;
};
using CommandFn = int (*)(const std::vector<std::string>& words, CommandIo& io);

struct Command {
    const char* name;
    const char* usage;   // the argument synopsis shown by --help
    const char* summary; // one line
    CommandFn run;
};

// The subcommands of tovex-cli, in the order --help lists them.
const std::vector<Command>& commands();

// Runs the tool on argv-style words (without the program name).
int runCli(const std::vector<std::string>& words, CommandIo& io);

} // namespace tovex::cli
