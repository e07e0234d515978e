#include "Commands.h"
#include "CliArgs.h"
#include "ScriptOutput.h"

#include "platform/AppDir.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <ostream>

namespace tovex::cli {

extern const Command kTermsCommand;
extern const Command kLunarCommand;
extern const Command kSolarCommand;
extern const Command kPillarsCommand;
extern const Command kCalendarCommand;
extern const Command kCasesCommand;
extern const Command kChartCommand;
extern const Command kFlowCommand;
extern const Command kParseCommand;
extern const Command kQuickCommand;
extern const Command kFindPillarsCommand;

const std::vector<Command>& commands()
{
    // Each subcommand lives in its own file Cmd<Name>.cpp; add it here.
    static const std::vector<Command> table = {
        kTermsCommand,
        kLunarCommand,
        kSolarCommand,
        kPillarsCommand,
        kCalendarCommand,
        kChartCommand,
        kFlowCommand,
        kCasesCommand,
        kParseCommand,
        kQuickCommand,
        kFindPillarsCommand,
    };
    return table;
}

namespace {

void printHelp(std::ostream& out)
{
    out << "tovex-cli " << TOVEX_VERSION << " - the calendar and chart engine of 朗岳星衡命谱 on the command line\n\n"
        << "Usage: tovex-cli [--data DIR] COMMAND [ARGS...]\n"
        << "       tovex-cli COMMAND --help\n\n"
        << "Commands:\n";
    for (const auto& c : commands())
    {
        std::string name = c.name;
        name.resize(std::max<std::size_t>(name.size() + 1, 14), ' ');
        out << "  " << name << c.summary << "\n";
    }
    out << "\nYears are written as users read them: no year 0, -120 is 120 BC (-120-03-05).\n"
        << "Dates before 1582-10-15 are Julian-calendar dates. Add --json for machine-readable output.\n"
        << "--data DIR (or TOVEX_HOME) chooses the data folder holding dat/set.ini and the case database.\n"
        << "--script hans|hant|hant-hk prints in simplified or traditional (Taiwan, Hong Kong) characters.\n"
        << "The default follows the locale (LC_ALL, LC_MESSAGES, LANG: zh_TW, zh_HK, zh_MO).\n";
}

// Resolves the data folder and fills a new one with the shipped defaults.
// Commands that need no files still work when the folder cannot be made.
void useDataFolder(const std::string& explicitDir, CommandIo& io)
{
    std::filesystem::path dir = AppDir::resolve(explicitDir, AppDir::executableDir());
    AppDir::set(dir);
    std::string error;
    if (!AppDir::prepare(dir, error))
        io.err << "tovex-cli: " << error << "\n";
}

// Takes "--data DIR" (or "--data=DIR") out of the words, wherever it stands.
// False after a message when it lacks its folder or is given twice.
bool takeDataFolder(std::vector<std::string>& words, std::string& dataDir, CommandIo& io)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--data") {
            if (i + 1 >= words.size()) {
                io.err << "tovex-cli: --data needs a folder\n";
                return false;
            }
            dataDir = words[i + 1];
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i), words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
        if (words[i].starts_with("--data=")) {
            dataDir = words[i].substr(7);
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (hasOption(words, "--data")) {
        io.err << "tovex-cli: option --data given more than once\n";
        return false;
    }
    return true;
}

} // namespace

int runCli(const std::vector<std::string>& words, CommandIo& io)
{
    // Every text the tool handles is UTF-8; other bytes would reach the
    // database and the JSON output as they are.
    for (const auto& w : words) {
        if (!isValidUtf8(w)) {
            io.err << "tovex-cli: the argument '" << sanitizeUtf8(w)
                   << "' is not UTF-8 text (set a UTF-8 locale, or convert it with iconv)\n";
            return 2;
        }
    }
    std::vector<std::string> rest = words;
    std::string dataDir;
    if (!takeDataFolder(rest, dataDir, io) || !takeScript(rest, io.script, io.err))
        return 2;
    const ScriptOutput converted(io.script, io.out, io.err);
    useDataFolder(dataDir, io);
    const bool help = !rest.empty() && (rest[0] == "--help" || rest[0] == "-h" || rest[0] == "help");
    if (rest.empty() || (help && rest.size() == 1)) {
        printHelp(io.out);
        return rest.empty() ? 2 : 0;
    }
    // "help COMMAND …" is "COMMAND --help …"; anything else after it is
    // checked by the command, so that an unknown option is never passed over.
    if (help) {
        rest[0] = "--help";
        std::swap(rest[0], rest[1]);
    }
    if (rest[0] == "--version") {
        if (rest.size() > 1) {
            io.err << "tovex-cli: unexpected word '" << rest[1] << "' after --version\n";
            return 2;
        }
        io.out << "tovex-cli " << TOVEX_VERSION << "\n";
        return 0;
    }
    for (const auto& c : commands()) {
        if (rest[0] != c.name)
            continue;
        try {
            return c.run(std::vector<std::string>(rest.begin() + 1, rest.end()), io);
        } catch (const HelpRequested&) {
            io.out << "Usage: tovex-cli " << c.name << " " << c.usage << "\n  " << c.summary << "\n";
            return 0;
        }
    }
    io.err << "tovex-cli: unknown command '" << rest[0] << "' (see tovex-cli --help)\n";
    return 2;
}

} // namespace tovex::cli
