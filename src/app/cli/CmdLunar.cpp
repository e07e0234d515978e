// tovex-cli lunar DATE [--json]: the Chinese lunar date of a civil date.
#include "cli/CalendarText.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"

#include <ostream>

namespace tovex::cli {

namespace {

int runLunar(const std::vector<std::string>& words, CommandIo& io)
{
    // The only option is the flag --json. Any other word is a positional date.
    CliArgs args(words, {"--json"});
    // Exactly one date must be given. Exit code 2 means the words were not understood.
    if (!args.error().empty() || args.positional().size() != 1) {
        io.err << "tovex-cli lunar: give one date, e.g. tovex-cli lunar 2024-02-10"
               << (args.error().empty() ? "" : " (" + args.error() + ")") << "\n";
        return 2;
    }
    TDateTimeRec civil;
    std::string error;
    if (!ParseDate(args.positional()[0], civil, error)) {
        io.err << error << "\n";
        // The exit code is chosen from the error text, so it can differ between kinds of bad date.
        return dateErrorExitCode(error);
    }
    MYiDateEx cal;
    TDateTimeRec lunar;
    int monthDays = 0;
    // SolarToLunar fills the lunar date and the length of its month. Its return value is used as
    // the leap-month flag.
    const bool leap = cal.SolarToLunar(civil, lunar, monthDays);
    if (args.has("--json")) {
        Json root = Json::object();
        root.set("date", FormatDate(civil));
        root.set("lunar", lunarJson(lunar, leap, monthDays));
        io.out << root.dump() << "\n";
        return 0;
    }
    // 2024-02-10  农历2024年正月初一  甲辰年 龙  本月29天
    const int yearPillar = YearPillarOfYear(lunar.year);
    // ToUserYear prints the year the way users read it, with no year 0.
    io.out << FormatDate(civil) << "  农历" << ToUserYear(lunar.year) << "年" << lunarDateText(lunar, leap) << "  "
           << PillarName(yearPillar) << "年 " << animalOf(yearPillar) << "  本月" << monthDays << "天\n";
    return 0;
}

} // namespace

// This only works once the command is listed in the commands() table.
extern const Command kLunarCommand = {"lunar", "DATE [--json]",
                                      "the Chinese lunar date of a Gregorian (before 1582-10-15 Julian) date",
                                      runLunar};

} // namespace tovex::cli
