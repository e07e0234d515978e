// tovex-cli calendar YEAR MONTH [--json]: a page of the perpetual calendar as
// text: every day with its lunar date, the month's solar terms with their
// times, the era names and the animal of the year, and the pillars of the
// 1st at 00:00.
#include "cli/CalendarText.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"

#include "calendar/DateText.h"
#include "calendar/EraTable.h"
#include "calendar/SolarTerms.h"
#include "chart/StemBranch.h"

#include <cstdio>
#include <ostream>
#include <vector>

namespace tovex::cli {

namespace {

struct PageDay {
    TDateTimeRec date;
    TDateTimeRec lunar;
    bool leap = false;
    int monthDays = 0;
    int weekday = 0;
    const char* term = nullptr; // the name of a term falling on the day
};

struct Page {
    int year = 0; // internal
    int month = 0;
    std::vector<TTermRec> terms;
    std::vector<PageDay> days;
    TDateTimeRec moment;
    TFourPillars pillars;
    std::string eras;
};

Page buildPage(int year, int month)
{
    MYiDateEx cal;
    Page page;
    page.year = year;
    page.month = month;
    TTermList list;
    const int count = cal.YearTerms(year, list);
    for (int i = 0; i < count; ++i) {
        if (list[i].time.month == month)
            page.terms.push_back(list[i]);
    }
    // October 1582 goes from the 4th to the 15th.
    for (int d = 1; d <= 31; ++d) {
        PageDay day;
        day.date = TDateTimeRec{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                                static_cast<std::int16_t>(d), 0, 0};
        if (!cal.IsValidDate(day.date))
            continue;
        day.leap = cal.SolarToLunar(day.date, day.lunar, day.monthDays);
        day.weekday = cal.WeekDay(day.date);
        for (const TTermRec& t : page.terms) {
            if (t.time.day == d)
                day.term = kTermNames[t.index];
        }
        page.days.push_back(day);
    }
    page.moment = page.days.front().date;
    page.pillars = cal.FourPillars(page.moment, page.moment, kZiNextDayNextHour);
    page.eras = MEraTable().EraNames(page.pillars.pillarYear);
    return page;
}

std::string title(const Page& page)
{
    return std::to_string(ToUserYear(page.year)) + "年" + std::to_string(page.month) + "月";
}

void writeJson(const Page& page, std::ostream& out)
{
    Json root = Json::object();
    root.set("year", ToUserYear(page.year));
    root.set("month", page.month);
    root.set("title", title(page));
    root.set("eras", page.eras);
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
    for (const PageDay& d : page.days) {
        Json j = Json::object();
        j.set("day", int(d.date.day));
        j.set("date", FormatDate(d.date));
        j.set("weekday", d.weekday);
        j.set("lunar", lunarJson(d.lunar, d.leap, d.monthDays));
        if (d.term)
            j.set("term", d.term);
        days.push(std::move(j));
    }
    root.set("days", std::move(days));
    out << root.dump() << "\n";
}

void writeText(const Page& page, std::ostream& out)
{
    out << title(page) << "\n" << page.eras << "  【" << animalOf(page.pillars.year) << "年】\n";
    for (const TTermRec& t : page.terms)
        out << kTermNames[t.index] << "  " << FormatMoment(t.time) << "\n";
    out << FormatMoment(page.moment) << "  " << pillarsText(page.pillars) << "\n\n";
    for (const PageDay& d : page.days) {
        char num[8];
        std::snprintf(num, sizeof num, "%2d", d.date.day);
        out << num << "  星期" << kWeekdayChars[d.weekday] << "  " << lunarDateText(d.lunar, d.leap);
        if (d.term)
            out << "  " << d.term;
        out << "\n";
    }
}

int runCalendar(const std::vector<std::string>& words, CommandIo& io)
{
    CliArgs args(words, {"--json"});
    int year = 0;
    int month = 0;
    if (!args.error().empty() || args.positional().size() != 2 || !parseInt(args.positional()[0], year)
        || !parseInt(args.positional()[1], month) || month < 1 || month > 12) {
        if (!args.error().empty())
            io.err << "tovex-cli calendar: " << args.error() << "\n";
        io.err << "tovex-cli calendar: give a year and a month 1 ... 12, e.g. tovex-cli calendar 2024 2\n";
        return 2;
    }
    if (!IsSupportedUserYear(year)) {
        io.err << kYearRangeMessage << "\n";
        return 1;
    }
    const Page page = buildPage(ToInternalYear(year), month);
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
