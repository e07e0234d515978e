// tovex-cli quick CODE [--json]: a quick date code read as the fast input reads it.
#include "cli/CliArgs.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/Json.h"

#include "input/QuickInput.h"

#include <ostream>

namespace tovex::cli {

namespace {

const char* calendarName(int code)
{
    static constexpr const char* kNames[] = {"公历", "农历", "农历闰月"};
    // The calendar code is taken as an offset from kQuickGregorian into three names. This assumes
    // the reader only returns the codes kQuickGregorian to kQuickGregorian+2.
    return kNames[code - kQuickGregorian];
}

int runQuick(const std::vector<std::string>& words, CommandIo& io)
{
    CliArgs args(words, {"--json"});
    // A parse error prints its own line first. The usage line follows in both failure cases.
    if (!args.error().empty() || args.positional().empty()) {
        if (!args.error().empty())
            io.err << "tovex-cli quick: " << args.error() << "\n";
        io.err << "tovex-cli quick: give a code, e.g. tovex-cli quick 202206010830 or tovex-cli quick 2022 6 1 8 30 2"
               << "\n";
        return 2;
    }
    // The words are joined, so the fixed-position code and the blank-separated form ('2022 6 1 8
    // 30 2') both reach ReadQuickCode as one text.
    const std::string code = joinWords(args.positional());
    const QuickReading r = ReadQuickCode(code);
    // Only a Date outcome goes on to output. Help, a message and a refused calendar code all exit
    // with 1 after text on err.
    switch (r.outcome) {
    case QuickReading::Outcome::Help:
        io.err << terminalText(kFastInputHelp) << "\n";
        return 1;
    case QuickReading::Outcome::Message:
        io.err << terminalText(r.message) << "\n";
        return 1;
    case QuickReading::Outcome::Refused:
        io.err << "tovex-cli quick: the calendar code after the minute must be 1, 2 or 3\n";
        return 1;
    case QuickReading::Outcome::Date:
        break;
    }
    const QuickDate& d = r.date;
    if (args.has("--json")) {
        Json root = Json::object();
        root.set("code", code);
        root.set("year", d.year);
        root.set("month", d.month);
        root.set("day", d.day);
        root.set("hour", d.hour);
        root.set("minute", d.minute);
        root.set("calendar", d.calendar);
        root.set("calendarName", calendarName(d.calendar));
        io.out << root.dump() << "\n";
        return 0;
    }
    // Example: 202206010830 prints as 2022年6月1日 8时30分 followed by the calendar name.
    io.out << d.year << "年" << d.month << "月" << d.day << "日 " << d.hour << "时" << d.minute << "分 "
           << calendarName(d.calendar) << "\n";
    return 0;
}

} // namespace

extern const Command kQuickCommand = {
    "quick", "CODE [--json]",
    "read a quick date code: yyyymmddhhmm[c] in fixed positions or 'y m d h [mi [c]]' with blanks; c = 1 "
    "公历, 2 农历, 3 农历闰月",
    runQuick};

} // namespace tovex::cli
