#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tovex::cli {

// Thrown by CliArgs when the words ask for a subcommand's help ("--help" or
// "-h") and are otherwise understood: the subcommand stops before it does
// anything, and the tool shows its usage instead.
struct HelpRequested {};

// The arguments of one subcommand: positional words and "--name value" options.
// Options listed as flags take no value ("--json", "--leap"); options listed
// as options take one ("--date 2024-02-10" or "--date=2024-02-10"), and may
// be given once unless listed as repeatable. A word that starts with "--" and
// is neither is refused: error() names it, also when help is asked for.
class CliArgs {
public:
    CliArgs(const std::vector<std::string>& words, const std::set<std::string>& flags,
            const std::set<std::string>& options = {}, const std::set<std::string>& repeatable = {});

    const std::vector<std::string>& positional() const { return positional_; }
    bool has(const std::string& name) const;                        // flag or option given
    std::optional<std::string> value(const std::string& name) const; // option value
    std::string value(const std::string& name, const std::string& fallback) const;
    // Every value of a repeatable option, in the order given.
    std::vector<std::string> values(const std::string& name) const;
    // An option read as an integer; false with a message in error() when unreadable.
    bool intValue(const std::string& name, int& out) const;
    bool doubleValue(const std::string& name, double& out) const;

    // Empty when the words were understood, else what was wrong.
    const std::string& error() const { return error_; }

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::vector<std::string>> options_;
    std::set<std::string> flagsGiven_;
    mutable std::string error_;
};

// True when an option ("--data DIR" or "--data=DIR") is among the words.
bool hasOption(const std::vector<std::string>& words, const std::string& name);

// Reads a whole text as an integer / real (no trailing junk).
bool parseInt(const std::string& text, int& out);
bool parseDouble(const std::string& text, double& out);

} // namespace tovex::cli
