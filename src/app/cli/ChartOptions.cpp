/*
 * Reads the chart options of tovex-cli commands into a ChartRequest, optional setting overrides
 * and a report format, and writes a report document in the chosen format. Each reader returns 0 on
 * success, 2 for options that are missing or malformed, and 1 for well-formed values the system
 * refuses, always after a message on the error stream. ReadChartRequest reads the moment first,
 * then sex, name, coordinates and place. WriteReport trusts the format string that
 * ReadReportFormat checked.
 */
#include "cli/ChartOptions.h"

#include "calendar/DateText.h"
#include "calendar/MYiDateEx.h"
#include "cases/RecordData.h"
#include "cases/SanitizeText.h"
#include "input/Provinces.h"
#include "input/Coordinates.h"
#include "platform/DocExport.h"
#include "platform/RichDocScript.h"
#include "platform/Rtf.h"
#include "platform/TextEncoding.h"

#include <cstdio>
#include <ostream>

namespace tovex::cli {

namespace {

constexpr const char* kNameCleanedMessage =
    "姓名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。已经处理为合适的文本！";

// "YYYY-MM-DD" with the year as users type it; the parts as they are.
bool splitDate(const std::string& text, int& year, int& month, int& day)
{
    int used = 0;
    // %n records how many characters were consumed, so trailing text like "2024-03-05x" fails the
    // check. The year may be negative: "-120-03-05" reads as -120, 3 and 5.
    return std::sscanf(text.c_str(), "%d-%d-%d%n", &year, &month, &day, &used) == 3
           && used == static_cast<int>(text.size());
}

bool splitTime(const std::string& text, int& hour, int& minute)
{
    int used = 0;
    // A missing --time reads as "" and fails here. The hour must be 0..23, so "24:00" is refused
    // as a usage error.
    return std::sscanf(text.c_str(), "%d:%d%n", &hour, &minute, &used) == 2 && used == static_cast<int>(text.size())
           && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

int refuse(CommandIo& io, const std::string& message)
{
    io.err << message << "\n";
    return 1;
}

int readMoment(const CliArgs& args, CommandIo& io, const std::string& command, ChartRequest& r)
{
    auto date = args.value("--date");
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!date || !splitDate(*date, year, month, day) || !splitTime(args.value("--time", ""), hour, minute)) {
        io.err << "tovex-cli " << command << ": give --date YYYY-MM-DD and --time HH:MM\n";
        return 2;
    }
    // The year range is checked in user numbering before the lunar and solar paths split.
    if (!IsSupportedUserYear(year))
        return refuse(io, kYearRangeMessage);
    r.lunar = args.has("--lunar") ? 1 : 0;
    r.leap = r.lunar && args.has("--leap") ? 1 : 0;
    if (r.lunar) {
        // A lunar date the calendar does not have gives no chart (and cannot be saved).
        if (month < 1 || month > 13 || day < 1 || day > 30)
            return refuse(io, MYiDateEx::kNoSuchLunarDateMessage);
        // The lunar date is kept as typed, in internal numbering. The solar result is discarded,
        // because converting it only proves that the calendar has that lunar date.
        r.date = {static_cast<std::int16_t>(ToInternalYear(year)), static_cast<std::int16_t>(month),
                  static_cast<std::int16_t>(day), 0, 0};
        TDateTimeRec solar;
        std::string message;
        if (!MYiDateEx().LunarToSolar(r.date, solar, r.leap != 0, message))
            return refuse(io, message);
    } else {
        std::string error;
        // The solar path parses the whole date text again. The parser's own error is replaced by
        // the fixed no-such-date message.
        if (!ParseDate(*date, r.date, error))
            return refuse(io, kNoSuchDateMessage);
    }
    // Hour and minute are set last, because the lunar path's assignment of the whole date record
    // zeroes them.
    r.date.hour = static_cast<std::int16_t>(hour);
    r.date.minute = static_cast<std::int16_t>(minute);
    return 0;
}

} // namespace

int ReadChartRequest(const CliArgs& args, CommandIo& io, const std::string& command, ChartRequest& r)
{
    if (int rc = readMoment(args, io, command, r))
        return rc;
    std::string sex = args.value("--sex", "");
    // Sex has no default: an empty or unknown value is a usage error.
    if (sex != "m" && sex != "f" && sex != "男" && sex != "女") {
        io.err << "tovex-cli " << command << ": give --sex m or --sex f\n";
        return 2;
    }
    r.male = sex == "m" || sex == "男";
    r.name = args.value("--name", "某人");
    // A cleaned name is only a warning; reading continues with the cleaned text.
    if (SanitizeText(r.name, kNameMaxChars))
        io.err << kNameCleanedMessage << "\n";
    double lon = 120, lat = 30;
    if (!args.doubleValue("--lon", lon) || !args.doubleValue("--lat", lat)) {
        io.err << "tovex-cli " << command << ": " << args.error() << "\n";
        return 2;
    }
    if (!IsValidLongitude(lon) || !IsValidLatitude(lat)) {
        // When the longitude is valid, the latitude must be the bad value. When the longitude is
        // bad, its message wins, even if the latitude is bad too.
        io.err << (IsValidLongitude(lon) ? kLatitudeRangeMessage : kLongitudeRangeMessage) << "\n";
        return 1;
    }
    r.longitude = static_cast<float>(lon);
    r.latitude = static_cast<float>(lat);
    // Coordinates come straight from the options, so the place is always a custom province with
    // city 0, and its name is cut to kPlaceMaxChars code points.
    r.province = kCustomProvince;
    r.city = 0;
    r.placeName = cutToCodePoints(args.value("--place", "未知地"), kPlaceMaxChars);
    return 0;
}

int ReadChartSettings(const CliArgs& args, CommandIo& io, const std::string& command, ChartSettingsOverride& s)
{
    struct Option {
        const char* name;
        std::optional<int>& target;
        bool (*valid)(int);
    };
    // Each override is touched only when its option is present, so an absent option leaves its
    // std::optional empty. A value that does not parse, or that its validator rejects, is a usage
    // error.
    const Option options[] = {
        {"--time-mode", s.iDate, IsValidIDate}, {"--zi", s.zishi, IsValidZishi}, {"--yun", s.yundate, IsValidYundate}};
    for (const Option& o : options) {
        auto text = args.value(o.name);
        if (!text)
            continue;
        int value = 0;
        if (!parseInt(*text, value) || !o.valid(value)) {
            io.err << "tovex-cli " << command << ": " << o.name << " takes one of the values shown by --help, not '"
                   << *text << "'\n";
            return 2;
        }
        o.target = value;
    }
    return 0;
}

int ReadReportFormat(const CliArgs& args, CommandIo& io, const std::string& command, std::string& format)
{
    // A parse error of the arguments is reported before anything else, and no positional word is
    // accepted.
    if (!args.error().empty()) {
        io.err << "tovex-cli " << command << ": " << args.error() << "\n";
        return 2;
    }
    if (!args.positional().empty()) {
        io.err << "tovex-cli " << command << ": unexpected '" << args.positional()[0] << "' (see tovex-cli " << command
               << " --help)\n";
        return 2;
    }
    // --json wins over any --format given.
    format = args.has("--json") ? "json" : args.value("--format", "text");
    if (format != "text" && format != "rtf" && format != "html" && format != "json") {
        io.err << "tovex-cli " << command << ": --format takes text, rtf, html or json\n";
        return 2;
    }
    return 0;
}

void WriteReport(std::ostream& out, const RichDoc& doc, const std::string& format, const std::string& title,
                 Script script)
{
    // Only RTF goes through the script conversion, and only HTML uses the title. Any other format
    // writes plain text.
    if (format == "rtf")
        out << writeRtf(toScript(doc, script));
    else if (format == "html")
        out << toHtml(doc, title);
    else
        out << toPlainTextFile(doc);
}

} // namespace tovex::cli
