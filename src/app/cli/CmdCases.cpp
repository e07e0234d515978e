// tovex-cli cases ACTION …: the case database of the data folder.
#include "cli/CasesCli.h"

#include "platform/AppDir.h"

#include <cstdio>
#include <iostream>
#include <ostream>
#include <unistd.h>

namespace tovex::cli {

namespace cases {

// --yes answers yes at once. Without a terminal on stdin the question is printed with a hint and
// the answer is no. Otherwise one line is read, and only "y", "Y" or "yes" count as yes; an empty
// line or end of input means no.
bool confirm(Context& c, const std::string& question)
{
    if (c.args.has("--yes"))
        return true;
    if (!::isatty(STDIN_FILENO)) {
        c.io.err << question << "\n（没有确认：加上 --yes 即表示同意）\n";
        return false;
    }
    c.io.err << question << " [y/N] " << std::flush;
    std::string answer;
    std::getline(std::cin, answer);
    return answer == "y" || answer == "Y" || answer == "yes";
}

// Returns an empty function when stderr is no terminal, so progress is shown only interactively.
// The shared_ptr lets every copy of the lambda share the last text, so repeated texts are skipped.
// "\r" rewrites the same line, and a text ending in "100％" ends it with a newline. io is captured
// by reference and must outlive the callback.
ProgressFn progressOnTerminal(CommandIo& io)
{
    if (!::isatty(STDERR_FILENO))
        return {};
    auto last = std::make_shared<std::string>();
    return [&io, last](const std::string& text) {
        if (text == *last)
            return;
        *last = text;
        io.err << "\r" << text << (text.ends_with("100％") ? "\n" : "") << std::flush;
    };
}

// Writes the message to stderr and returns exit code 1, so an action can refuse with one return
// statement.
int refuse(Context& c, const std::string& message)
{
    c.io.err << message << "\n";
    return 1;
}

} // namespace cases

namespace {

using Action = int (*)(cases::Context&);

// An action, the options it understands (--json is understood by all) and
// how many words it takes besides options, its own name included (-1: any).
struct ActionRow {
    const char* name;
    Action run;
    std::set<std::string> flags;
    std::set<std::string> options;
    // This count includes the action's own name: "show" takes 2, as in "show 7". -1 means the
    // count is not limited, which is how search allows keyword words.
    int words;
    // Only export lists a repeatable option (--class); every other action takes each option at
    // most once.
    std::set<std::string> repeatable = {};
};

const std::vector<ActionRow>& actions()
{
    // The function-local static is built once, so the pointers that actionNamed returns into it
    // stay valid for the whole run.
    static const std::vector<ActionRow> table = {
        {"list", cases::list, {"--all"}, {"--sort"}, 1},
        {"show", cases::show, {}, {}, 2},
        {"add", cases::add, {"--lunar", "--leap"},
         {"--date", "--time", "--sex", "--lon", "--lat", "--place", "--name", "--class", "--comment"}, 1},
        {"search", cases::search, {"--whole-name", "--whole-class"},
         {"--name", "--class", "--comment", "--sex", "--from", "--to", "--province"}, -1},
        {"duplicates", cases::duplicates, {"--name-only", "--date-only", "--delete", "--yes"}, {}, 1},
        {"export", cases::exportCases, {}, {"--class"}, 2, {"--class"}},
        {"import", cases::importCases, {}, {}, 2},
        {"backup", cases::backup, {}, {}, 2},
        {"restore", cases::restore, {"--yes"}, {}, 2},
        {"tidy", cases::tidy, {"--yes"}, {}, 1},
    };
    return table;
}

// The first word that is no option, or empty text.
std::string firstWord(const std::vector<std::string>& words)
{
    // Words starting with "--" and "-h" are skipped, but option values are not. In "cases --sort 2
    // list", the word found is "2", which is reported as an unknown action.
    for (const auto& w : words)
        if (!w.starts_with("--") && w != "-h")
            return w;
    return {};
}

// The action of that name; nullptr when none is.
const ActionRow* actionNamed(const std::string& name)
{
    for (const auto& row : actions())
        if (name == row.name)
            return &row;
    return nullptr;
}

int runCases(const std::vector<std::string>& words, CommandIo& io)
{
    const std::string first = firstWord(words);
    const ActionRow* action = actionNamed(first);
    // With no action at all, the words are parsed with --json as the only flag. "--help" then
    // throws HelpRequested, and an unknown option is named rather than the generic hint.
    if (!action && first.empty()) {
        // No action: "cases --help" asks for the usage; other options need one.
        const CliArgs general(words, {"--json"});
        io.err << "tovex-cli cases: "
               << (general.error().empty() ? "say what to do: list, show, add, search, duplicates, export, import, "
                                             "backup, restore or tidy (see tovex-cli cases --help)"
                                           : general.error())
               << "\n";
        return 2;
    }
    if (!action) {
        io.err << "tovex-cli cases: unknown action '" << first << "' (see tovex-cli cases --help)\n";
        return 2;
    }
    std::set<std::string> flags = action->flags;
    flags.insert("--json");
    // The action's own table decides which words are accepted, with --json added for every action.
    CliArgs args(words, flags, action->options, action->repeatable);
    if (!args.error().empty()) {
        io.err << "tovex-cli cases " << action->name << ": " << args.error() << "\n";
        return 2;
    }
    // This can fail when firstWord picked a word that CliArgs then took as a value. In "cases
    // --sort list 3", --sort takes "list", so "3" comes first.
    if (args.positional().empty() || args.positional()[0] != action->name) {
        io.err << "tovex-cli cases: say the action first, e.g. tovex-cli cases " << action->name << " …\n";
        return 2;
    }
    // Only extra words are refused here, naming the first one. With "show 5 6" and 2 words, the
    // word at index 2, '6', is reported. An action with -1 is never limited.
    if (action->words > 0 && args.positional().size() > static_cast<std::size_t>(action->words)) {
        io.err << "tovex-cli cases " << action->name << ": unexpected word '"
               << args.positional()[static_cast<std::size_t>(action->words)] << "'\n";
        return 2;
    }
    MRecordBase store(AppDir::get());
    // -1 is a failure, and 1 means the database was converted from a legacy case file, with a
    // report in LastError().
    int opened = store.Open(AppDir::path("dat/Tovex.db"), true);
    // A restore replaces a damaged database; everything else refuses it.
    const bool restoring = action->run == cases::restore && store.Damaged();
    if (opened == -1 && !restoring) {
        io.err << store.LastError() << "\n";
        return 1;
    }
    // The reason is still shown when a restore goes ahead on a damaged database.
    if (opened == -1)
        io.err << store.LastError() << "\n";
    else if (opened == 1)
        io.err << store.LastError() << "\n"; // the report of a converted legacy case file
    // The context is built only after the store is open, so each action gets the store, the parsed
    // args and the JSON choice together.
    cases::Context context{io, store, args, args.has("--json")};
    return action->run(context);
}

} // namespace

extern const Command kCasesCommand = {
    "cases",
    "ACTION [OPTIONS]\n"
    "  list [--all] [--sort N]      the newest 1000 cases (--all: every case), newest first, or sorted:\n"
    "                               1 by birth newest first, 2 oldest first, 3 by surname a-z, 4 z-a\n"
    "  show ID                      every field of a case and its comment\n"
    "  add --date D --time T --sex m|f [--lunar] [--leap] [--name N] [--lon X --lat Y] [--place P]\n"
    "      [--class C] [--comment TEXT]\n"
    "                               stores a new case (class: one of the class list, default 临时保存)\n"
    "  search [--name T [--whole-name]] [--class C [--whole-class]] [--comment K] [--sex m|f]\n"
    "         [--from YEAR] [--to YEAR] [--province P]\n"
    "                               the condition search; or: search WORD... the keyword search\n"
    "  duplicates [--name-only|--date-only] [--delete [--yes]]\n"
    "                               groups of cases with the same name and birth hour; --delete removes\n"
    "                               every case of a group but the one with the longest comment\n"
    "  export FILE|FOLDER [--class C]...   cases (of the given classes) into a new case database\n"
    "  import FILE                  adds the cases of another case database\n"
    "  backup FOLDER                copies the database and comment files into a new dated folder\n"
    "  restore FOLDER [--yes]       replaces database and comments by those of a backup folder\n"
    "  tidy [--yes]                 rewrites the database with consecutive ids\n"
    "Questions the desktop program asks are asked on a terminal; --yes answers them with yes\n"
    "(needed when no terminal can answer). --json gives machine-readable output for list, show,\n"
    "add, search and duplicates. The database is dat/Tovex.db of the data folder (--data DIR).",
    "the case database: list, show, add, search, duplicates, export, import, backup, restore, tidy",
    runCases};

} // namespace tovex::cli
