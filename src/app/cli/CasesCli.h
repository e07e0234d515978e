#pragma once
// The parts of "tovex-cli cases": one function per action, sharing a context.
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/Json.h"

#include "cases/MRecordBase.h"

#include <string>
#include <vector>

namespace tovex::cli::cases {

struct Context {
    CommandIo& io;
    MRecordBase& store;
    const CliArgs& args;
    bool json = false;
};

int list(Context& c);
int show(Context& c);
int add(Context& c);
int search(Context& c);
int duplicates(Context& c);
int exportCases(Context& c);
int importCases(Context& c);
int backup(Context& c);
int restore(Context& c);
int tidy(Context& c);

// A question of the system: yes with --yes; otherwise asked on a terminal,
// and refused (with a hint at --yes) when nobody can answer.
bool confirm(Context& c, const std::string& question);

// Progress texts on the error stream while it is a terminal.
ProgressFn progressOnTerminal(CommandIo& io);

// A refusal of the system: its message on the error stream, exit code 1.
int refuse(Context& c, const std::string& message);

// The case as JSON: every stored field, the date as users read it.
Json caseJson(const TRecordData& r);

} // namespace tovex::cli::cases
