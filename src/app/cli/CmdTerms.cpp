// tovex-cli terms YEAR [--json]: the 24 solar terms of a Gregorian year.
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/Json.h"

#include "calendar/DateText.h"
#include "calendar/MYiDateEx.h"

#include <ostream>

namespace tovex::cli {

namespace {

int runTerms(const std::vector<std::string>& words, CommandIo& io)
{
    // --json is the only option.
    CliArgs args(words, {"--json"});
    if (!args.error().empty()) {
        io.err << "tovex-cli terms: " << args.error() << "\n";
        return 2;
    }
    int year = 0;
    // parseInt takes a signed value, so BC years such as -120 are accepted here. The range is
    // checked next.
    if (args.positional().size() != 1 || !parseInt(args.positional()[0], year)) {
        io.err << "tovex-cli terms: give one year, e.g. tovex-cli terms 2024 or tovex-cli terms -120\n";
        return 2;
    }
    // A well-formed year outside the supported range is a refusal (exit 1), not a usage error.
    if (!IsSupportedUserYear(year)) {
        io.err << kYearRangeMessage << "\n";
        return 1;
    }
    MYiDateEx cal;
    TTermList list;
    // The user's year is converted to the internal numbering first. count is how many entries
    // YearTerms filled, and both loops use it instead of 24.
    int count = cal.YearTerms(ToInternalYear(year), list);

    if (args.has("--json")) {
        Json terms = Json::array();
        for (int i = 0; i < count; ++i) {
            Json t = Json::object();
            t.set("index", int(list[i].index));
            t.set("name", kTermNames[list[i].index]);
            t.set("time", FormatMoment(list[i].time));
            terms.push(std::move(t));
        }
        Json root = Json::object();
        root.set("year", year);
        root.set("terms", std::move(terms));
        io.out << root.dump() << "\n";
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        const TTermRec& t = list[i];
        // Indices below 10 get a leading blank so the names line up in a column.
        io.out << (t.index < 10 ? " " : "") << t.index << "  " << kTermNames[t.index] << "  " << FormatMoment(t.time)
               << "\n";
    }
    return 0;
}

} // namespace

extern const Command kTermsCommand = {
    "terms", "YEAR [--json]",
    "the 24 solar terms of a Gregorian year (Beijing time, to the minute; -120 is 120 BC)", runTerms};

} // namespace tovex::cli
