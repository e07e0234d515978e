// tovex-cli solar LUNAR-DATE [--leap] [--json]: the civil date of a Chinese
// lunar date (year, month 1 ... 12, day 1 ... 30; --leap for the leap month).
#include "cli/CalendarText.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"

#include "calendar/DateText.h"

#include <ostream>

namespace tovex::cli {

namespace {

int runSolar(const std::vector<std::string>& words, CommandIo& io)
{
    // --leap and --json are both flags. The lunar date is the only positional word.
    CliArgs args(words, {"--json", "--leap"});
    if (!args.error().empty() || args.positional().size() != 1) {
        io.err << "tovex-cli solar: give one lunar date, e.g. tovex-cli solar 2023-02-01 --leap"
               << (args.error().empty() ? "" : " (" + args.error() + ")") << "\n";
        return 2;
    }
    TDateTimeRec lunar;
    std::string error;
    // Only the numbers are read here. Whether the lunar date exists, including the leap month, is
    // decided by LunarToSolar.
    if (!ParseDateNumbers(args.positional()[0], lunar, error)) {
        io.err << error << "\n";
        return dateErrorExitCode(error);
    }
    const bool leap = args.has("--leap");
    MYiDateEx cal;
    TDateTimeRec civil;
    // A lunar date the calendar refuses gives its error and exit 1.
    if (!cal.LunarToSolar(lunar, civil, leap, error)) {
        io.err << error << "\n";
        return 1;
    }
    // kMaxYear bounds the civil result even when the lunar year itself is in range.
    if (civil.year > kMaxYear) { // a lunar date late in 9999 falls in civil 10000
        io.err << kYearRangeMessage << "\n";
        return 1;
    }
    if (args.has("--json")) {
        TDateTimeRec check;
        int monthDays = 0;
        // The civil date is converted back only to get the length of the lunar month for the JSON.
        // The check date itself is not used.
        cal.SolarToLunar(civil, check, monthDays);
        Json root = Json::object();
        root.set("lunar", lunarJson(lunar, leap, monthDays));
        root.set("date", FormatDate(civil));
        // The weekday comes from the converted civil date.
        root.set("weekday", cal.WeekDay(civil));
        io.out << root.dump() << "\n";
        return 0;
    }
    // 农历2023年闰二月初一  2023-03-22
    io.out << "农历" << ToUserYear(lunar.year) << "年" << lunarDateText(lunar, leap) << "  " << FormatDate(civil) << "\n";
    return 0;
}

} // namespace

extern const Command kSolarCommand = {
    "solar", "LUNAR-DATE [--leap] [--json]",
    "the Gregorian (before 1582-10-15 Julian) date of a Chinese lunar date; --leap for the leap month", runSolar};

} // namespace tovex::cli
