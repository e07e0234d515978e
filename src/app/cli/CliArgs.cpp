/*
 * Splits the words of one subcommand in a single pass into positional words, flags given and
 * option values, and stops at the first word it cannot accept. A help word is only noted while
 * parsing, and is thrown as HelpRequested at the end only when no error was found, so a bad word
 * is still reported. The accessors read the stored values. intValue and doubleValue parse them
 * with parseInt and parseDouble and write any failure into the mutable error_, so error() can
 * become non-empty after construction. hasOption works on the raw words, before any CliArgs is
 * built.
 */
#include "CliArgs.h"

#include <cerrno>
#include <cstdlib>

namespace tovex::cli {

namespace {

bool isHelpWord(const std::string& word)
{
    return word == "--help" || word == "-h";
}

} // namespace

CliArgs::CliArgs(const std::vector<std::string>& words, const std::set<std::string>& flags,
                 const std::set<std::string>& options, const std::set<std::string>& repeatable)
{
    bool help = false;
    // The loop ends as soon as error_ is set, so error() names only the first problem and the
    // words after it are never looked at.
    for (std::size_t i = 0; i < words.size() && error_.empty(); ++i) {
        const std::string& w = words[i];
        if (isHelpWord(w)) {
            help = true;
            continue;
        }
        // "--" options; a lone "-" or a negative number ("-120-03-05") is positional.
        bool isOption = w.size() > 2 && w[0] == '-' && w[1] == '-';
        if (!isOption) {
            positional_.push_back(w);
            continue;
        }
        std::string name = w;
        std::string inlineValue;
        bool hasInline = false;
        // The split is at the first '=': "--date=2024-02-10" gives "--date" and "2024-02-10", and
        // "--name=a=b" keeps "a=b" as the value. "--name=" gives an empty value that still counts
        // as given.
        if (auto eq = w.find('='); eq != std::string::npos) {
            name = w.substr(0, eq);
            inlineValue = w.substr(eq + 1);
            hasInline = true;
        }
        // A flag given twice is accepted silently, because flagsGiven_ is a set. A flag written
        // with "=value" sets the error but is still recorded.
        if (flags.count(name)) {
            if (hasInline)
                error_ = "option " + name + " takes no value";
            flagsGiven_.insert(name);
            continue;
        }
        if (!options.count(name)) {
            error_ = "unknown option " + name;
        } else if (options_.count(name) && !repeatable.count(name)) {
            error_ = "option " + name + " given more than once";
        } else if (hasInline) {
            options_[name].push_back(inlineValue);
        } else if (i + 1 < words.size()) {
            options_[name].push_back(words[++i]);
        } else {
            error_ = "option " + name + " needs a value";
        }
    }
    // Because the throw happens inside the constructor, the caller gets no object. Words such as
    // "--help --bogus" report the unknown option instead.
    if (help && error_.empty())
        throw HelpRequested{};
}

bool CliArgs::has(const std::string& name) const
{
    return flagsGiven_.count(name) || options_.count(name);
}

std::optional<std::string> CliArgs::value(const std::string& name) const
{
    auto it = options_.find(name);
    if (it == options_.end())
        return std::nullopt;
    // The vector is created only by push_back, so back() always exists. For a repeatable option it
    // is the last value given.
    return it->second.back();
}

std::vector<std::string> CliArgs::values(const std::string& name) const
{
    auto it = options_.find(name);
    return it == options_.end() ? std::vector<std::string>() : it->second;
}

std::string CliArgs::value(const std::string& name, const std::string& fallback) const
{
    return value(name).value_or(fallback);
}

// An absent option returns true and leaves out untouched, so the caller's default stands
// (find-pillars keeps its count of 1 this way).
bool CliArgs::intValue(const std::string& name, int& out) const
{
    auto v = value(name);
    if (!v)
        return true;
    if (!parseInt(*v, out)) {
        error_ = "option " + name + " needs a whole number, not '" + *v + "'";
        return false;
    }
    return true;
}

bool CliArgs::doubleValue(const std::string& name, double& out) const
{
    auto v = value(name);
    if (!v)
        return true;
    if (!parseDouble(*v, out)) {
        error_ = "option " + name + " needs a number, not '" + *v + "'";
        return false;
    }
    return true;
}

bool hasOption(const std::vector<std::string>& words, const std::string& name)
{
    // Only the exact word or a "name=" prefix matches, so "--data" does not match "--database". A
    // value word that happens to equal the name also matches.
    for (const auto& w : words)
        if (w == name || w.starts_with(name + "="))
            return true;
    return false;
}

bool parseInt(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    // strtol skips leading whitespace, so " 12" is accepted while "12abc" fails the end check. The
    // range kept is -2147483647 … 2147483647.
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < -2147483647L || v > 2147483647L)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool parseDouble(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    // Out-of-range results set errno to ERANGE and are refused. The text must be used up to its
    // end.
    double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0')
        return false;
    out = v;
    return true;
}

} // namespace tovex::cli
