// tovex-cli calendar YEAR MONTH [--json]: a page of the perpetual calendar as
// text: every day with its lunar date, the month's solar terms with their
// times, the era names and the animal of the year, and the pillars of the
// 1st at 00:00.
#include "cli/CalendarText.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"
#include "calendar/MonthPage.h"
#include "calendar/SolarTerms.h"

#include <cstdio>
#include <ostream>
#include <vector>

namespace tovex::cli {

namespace {

// Weekday of a page cell, 0 = Sunday … 6 = Saturday (the page starts on Monday).
int weekdayOf(const MonthPageDay& day)
{
    // Cell 0 is Monday: (0 + 1) % 7 = 1. Cell 6 gives 7 % 7 = 0, Sunday. Cell 13 gives (6 + 1) % 7
    // = 0, Sunday again.
    return (day.cell % 7 + 1) % 7;
}

MonthPage buildPage(int year, int month)
{
    MYiDateEx cal;
    // The page is built for the 1st of the month at 00:00. The year must already be the internal
    // year; runCalendar converts it first.
    return BuildMonthPage(cal, {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), 1, 0, 0});
}

void writeJson(const MonthPage& page, std::ostream& out)
{
    Json root = Json::object();
    // The internal year is converted back to the user's reading, so 120 BC appears as -120.
    root.set("year", ToUserYear(page.moment.year));
    root.set("month", int(page.moment.month));
    root.set("title", page.title);
    root.set("eras", page.eraNames);
    root.set("animal", animalOf(page.pillars.year));
    Json terms = Json::array();
    for (const TTermRec& t : page.terms) {
        Json j = Json::object();
        j.set("index", int(t.index));
        j.set("name", kTermNames[t.index]);
        j.set("time", FormatMoment(t.time));
        terms.push(std::move(j));
    }
    root.set("terms", std::move(terms));
    root.set("moment", FormatMoment(page.moment));
    root.set("pillars", pillarsJson(page.pillars));
    Json days = Json::array();
    for (const MonthPageDay& d : page.days) {
        // Each day's date is the page moment with only the day replaced, so year, month and the
        // 00:00 time come from the page.
        TDateTimeRec date = page.moment;
        date.day = static_cast<std::int16_t>(d.day);
        Json j = Json::object();
        j.set("day", d.day);
        j.set("date", FormatDate(date));
        j.set("weekday", weekdayOf(d));
        j.set("lunar", lunarJson(d.lunar, d.leap, d.lunarMonthDays));
        // A term is written only on a day that carries one; termIndex is negative on every other
        // day.
        if (d.termIndex >= 0)
            j.set("term", kTermNames[d.termIndex]);
        days.push(std::move(j));
    }
    root.set("days", std::move(days));
    out << root.dump() << "\n";
}

void writeText(const MonthPage& page, std::ostream& out)
{
    out << page.title << "\n" << page.eraText << "\n";
    for (const TTermRec& t : page.terms)
        out << kTermNames[t.index] << "  " << FormatMoment(t.time) << "\n";
    out << FormatMoment(page.moment) << "  " << pillarsText(page.pillars) << "\n\n";
    for (const MonthPageDay& d : page.days) {
        char num[8];
        // "%2d" right-aligns the day numbers 1–9 under 10–31.
        std::snprintf(num, sizeof num, "%2d", d.day);
        out << num << "  星期" << kWeekdayChars[weekdayOf(d)] << "  " << d.lunarText;
        if (d.termIndex >= 0)
            out << "  " << kTermNames[d.termIndex];
        out << "\n";
    }
}

int runCalendar(const std::vector<std::string>& words, CommandIo& io)
{
    // Only --json is known and no option takes a value, so any other "--" word makes error()
    // non-empty.
    CliArgs args(words, {"--json"});
    int year = 0;
    int month = 0;
    // Any parse error, a word count other than two, an unreadable number or a month outside 1…12
    // ends with exit 2. The parser's own reason, if any, is printed before the usage hint.
    if (!args.error().empty() || args.positional().size() != 2 || !parseInt(args.positional()[0], year)
        || !parseInt(args.positional()[1], month) || month < 1 || month > 12) {
        if (!args.error().empty())
            io.err << "tovex-cli calendar: " << args.error() << "\n";
        io.err << "tovex-cli calendar: give a year and a month 1 ... 12, e.g. tovex-cli calendar 2024 2\n";
        return 2;
    }
    // The range is checked on the year as typed. The exit code is 1 because the words were
    // understood but the year is refused.
    if (!IsSupportedUserYear(year)) {
        io.err << kYearRangeMessage << "\n";
        return 1;
    }
    const MonthPage page = buildPage(ToInternalYear(year), month);
    if (args.has("--json"))
        writeJson(page, io.out);
    else
        writeText(page, io.out);
    return 0;
}

} // namespace

extern const Command kCalendarCommand = {
    "calendar", "YEAR MONTH [--json]",
    "a perpetual-calendar page: every day with its lunar date, the solar terms, era names and pillars", runCalendar};

} // namespace tovex::cli
