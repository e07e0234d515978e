// tovex-cli parse TEXT [--json] [--current-year YEAR]: birth data read from free text.
#include "cli/CliArgs.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/Json.h"

#include "input/FuzzyInput.h"
#include "input/Provinces.h"
#include "input/QuickInput.h"
#include "platform/AppDir.h"

#include <ostream>

namespace tovex::cli {

namespace {

// NoValue marks a field the parser did not find. It becomes JSON null instead of a number.
Json numberOrNull(int value)
{
    return value == NoValue ? Json() : Json(value);
}

// The flags male, lunar and leap are stored as ints and written as booleans. Fields that were not
// found become null.
Json toJson(const std::string& text, const std::string& summary, const MFuzzyInput& parser)
{
    const ChartRequest& r = parser.Result();
    Json root = Json::object();
    root.set("text", text);
    root.set("summary", summary);
    root.set("name", r.name);
    root.set("male", r.male != 0);
    root.set("year", numberOrNull(r.date.year));
    root.set("month", numberOrNull(r.date.month));
    root.set("day", numberOrNull(r.date.day));
    root.set("hour", numberOrNull(r.date.hour));
    root.set("minute", numberOrNull(r.date.minute));
    root.set("lunar", r.lunar != 0);
    root.set("leap", r.leap != 0);
    root.set("province", numberOrNull(r.province));
    // The province name is looked up by index in kProvinces, but only when a province was found.
    root.set("provinceName", r.province == NoValue ? Json() : Json(kProvinces[r.province]));
    root.set("city", numberOrNull(r.city));
    // The city name comes from the parser's CityKey(), not from a table.
    root.set("cityName", r.city == NoValue ? Json() : Json(parser.CityKey()));
    root.set("placeName", r.placeName);
    return root;
}

void printFields(std::ostream& out, const MFuzzyInput& parser)
{
    const ChartRequest& r = parser.Result();
    // Fields that were not found print as "-". Sex always prints: a zero male value shows as 女.
    auto number = [](int value) { return value == NoValue ? std::string("-") : std::to_string(value); };
    out << "name      " << (r.name.empty() ? "-" : r.name) << "\n"
        << "sex       " << (r.male ? "男" : "女") << "\n"
        << "date      " << number(r.date.year) << " " << number(r.date.month) << " " << number(r.date.day) << " "
        << number(r.date.hour) << ":" << number(r.date.minute) << (r.lunar ? " 农历" : " 公历") << "\n"
        << "province  "
        << (r.province == NoValue ? std::string("-") : std::to_string(r.province) + " " + kProvinces[r.province])
        << "\n"
        << "city      " << (r.city == NoValue ? std::string("-") : std::to_string(r.city) + " " + parser.CityKey())
        << "\n"
        << "place     " << (r.placeName.empty() ? "-" : r.placeName) << "\n";
}

int runParse(const std::vector<std::string>& words, CommandIo& io)
{
    // --json is a flag. --current-year takes a value.
    CliArgs args(words, {"--json"}, {"--current-year"});
    int currentYear = 0;
    // A --current-year value that is not an integer fails intValue. That is reported with
    // args.error() and exit 2.
    if (!args.error().empty() || !args.intValue("--current-year", currentYear)) {
        io.err << "tovex-cli parse: " << args.error() << "\n";
        return 2;
    }
    if (args.positional().empty()) {
        io.err << "tovex-cli parse: give the text, e.g. tovex-cli parse \"某人 女 1990年3月5日10点30分 湖南长沙\"\n";
        return 2;
    }
    // The free text may arrive split over several argv words, so they are joined back together.
    const std::string text = joinWords(args.positional());
    // With --current-year, the parser is built with the address data file and that year. Otherwise
    // the default parser is used.
    MFuzzyInput parser = args.has("--current-year") ? MFuzzyInput(AppDir::path("dat/address.ini"), currentYear)
                                                    : MFuzzyInput();
    // The end of the text counts as a separator.
    const std::string summary = parser.Parse(text + " ");
    // An empty summary means nothing was recognised. That is a refusal (exit 1), not a usage
    // error.
    if (summary.empty()) {
        io.err << kFuzzyNothingFoundMessage << "\n";
        return 1;
    }
    if (args.has("--json")) {
        io.out << toJson(text, summary, parser).dump() << "\n";
        return 0;
    }
    // The summary is followed by a blank line, then one field per line.
    io.out << terminalText(summary) << "\n\n";
    printFields(io.out, parser);
    return 0;
}

} // namespace

extern const Command kParseCommand = {
    "parse", "TEXT [--json] [--current-year YEAR]",
    "read name, birth date and time, sex and birthplace out of free text (sexagenary years count back from "
    "the current year)",
    runParse};

} // namespace tovex::cli
