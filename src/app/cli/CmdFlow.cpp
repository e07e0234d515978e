// tovex-cli flow (chart options) --at "DATE HH:MM" [--format text|rtf|html|json]:
// the flow report of a moment after a birth, or its results with the grid rows.
#include "cli/CalendarText.h"
#include "cli/ChartOptions.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/Json.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"
#include "calendar/JulianDay.h"
#include "chart/Hexagrams.h"
#include "chart/MTovexPan.h"
#include "chart/Trigrams.h"
#include "charts/MXianLiuPan.h"
#include "platform/ReportWriter.h"

#include <optional>
#include <ostream>

namespace tovex::cli {

namespace {

// Entry i of the five flow hexagrams is written under kHexagramKeys[i], so this order must match
// the order FlowHexagrams fills.
constexpr const char* kHexagramKeys[5] = {"luck", "year", "month", "day", "hour"};

// Reads --ri-calc, --ri-gua and --shi-gua into the settings. 0, or 2 after a message.
int ReadFlowRules(const CliArgs& args, CommandIo& io, ChartSettingsOverride& settings)
{
    // A table of member pointers lets one loop read all three rules. An option that is not given
    // leaves its optional empty, so the value from set.ini stays in force.
    struct Rule {
        const char* option;
        std::optional<int> ChartSettingsOverride::*field;
    } rules[] = {{"--ri-calc", &ChartSettingsOverride::riGuaCalc},
                 {"--ri-gua", &ChartSettingsOverride::riGua},
                 {"--shi-gua", &ChartSettingsOverride::shiGua}};
    for (const Rule& r : rules) {
        if (!args.has(r.option))
            continue;
        int value = 0;
        // An unreadable number and a value outside the rule both end with the same message and
        // exit 2.
        if (!args.intValue(r.option, value) || !IsValidFlowRule(value)) {
            io.err << "tovex-cli flow: " << r.option << " takes 0 or 1\n";
            return 2;
        }
        settings.*(r.field) = value;
    }
    return 0;
}

Json HexagramJson(const FlowHexagram& h)
{
    std::string lines = HexagramLines(h.hexagram);
    Json j = Json::object();
    j.set("hexagram", h.hexagram);
    j.set("name", std::string(kHexagramFullNames[h.hexagram]));
    j.set("lines", lines);
    j.set("line", h.line);
    // The line name depends on whether the line's character in lines is yang. LineCharIndex maps
    // the line number to its position in that text.
    j.set("lineName", LineName(h.line, IsYangLine(lines[LineCharIndex(h.line)])));
    j.set("palace", h.palace);
    j.set("palaceName", std::string(kTrigramNames[h.palace]));
    return j;
}

Json MomentOf(double jd) { return FormatMoment(JulianDayToRec(jd)); }

Json CellJson(const TFlowCell& c)
{
    Json j = Json::object();
    j.set("label", c.label);
    j.set("start", MomentOf(c.start));
    j.set("end", MomentOf(c.end));
    // Level 1 cells carry an age span and a year. Every other level carries a ganzhi, level 2 adds
    // an age and a year, and levels 3 and 4 add a lunar month and day.
    if (c.level == 1) {
        j.set("firstAge", int(c.firstAge));
        j.set("lastAge", int(c.lastAge));
        j.set("year", ToUserYear(c.year));
    } else {
        j.set("ganzhi", int(c.ganzhi));
        j.set("ganzhiName", PillarName(c.ganzhi));
    }
    if (c.level == 2) {
        j.set("age", int(c.age));
        j.set("year", ToUserYear(c.year));
    }
    if (c.level == 3 || c.level == 4) {
        Json lunar = Json::object();
        lunar.set("month", int(c.lunar.month));
        lunar.set("day", int(c.lunar.day));
        lunar.set("leap", c.leap != 0);
        j.set("lunar", std::move(lunar));
    }
    return j;
}

// The five rows of the grid with the cells that hold the moment selected.
Json GridJson(const MXianLiuPan& grid)
{
    // There are five names, so MXianLiuPan::kLevels may not exceed five.
    const char* names[5] = {"luck", "years", "months", "days", "hours"};
    Json rows = Json::array();
    for (int r = 0; r < MXianLiuPan::kLevels; ++r) {
        const TFlowLevel& level = grid.Level(r);
        Json row = Json::object();
        row.set("row", names[r]);
        row.set("selected", int(grid.View(r).selected));
        row.set("firstVisible", int(grid.View(r).firstVisible));
        row.set("paged", level.paged != 0);
        Json cells = Json::array();
        // Only the first level.count cells are written.
        for (int i = 0; i < level.count; ++i)
            cells.push(CellJson(level.cells[i]));
        row.set("cells", std::move(cells));
        rows.push(std::move(row));
    }
    return rows;
}

Json FlowJson(const MTovexPan& pan, const MXianLiuPan& grid, bool gridSelected)
{
    const FlowBlock& f = pan.FlowBlock();
    MYiDateEx cal;
    TDateTimeRec day = f.moment;
    // A moment at 23 h is moved to the next day before the lunar conversion. Only monthDays is
    // used from that conversion; the lunar date written is the flow block's own.
    if (day.hour == 23)
        cal.NextDay(day);
    TDateTimeRec lunar;
    int monthDays = 0;
    cal.SolarToLunar(day, lunar, monthDays);

    Json root = Json::object();
    root.set("moment", FormatMoment(f.moment));
    root.set("lunar", lunarJson(f.lunarDate, f.leap != 0, monthDays));
    root.set("age", int(f.age));
    root.set("ganzhiYear", ToUserYear(f.ganzhiYear));
    Json pillars = Json::array();
    Json names = Json::array();
    for (int p : f.pillars) {
        pillars.push(p);
        names.push(PillarName(p));
    }
    root.set("pillars", std::move(pillars));
    root.set("pillarNames", std::move(names));
    root.set("jie", MomentOf(f.jieJd));
    root.set("qi", MomentOf(f.qiJd));
    std::array<FlowHexagram, 5> five{};
    grid.FlowHexagrams(five);
    for (int i = 0; i < 5; ++i)
        root.set(kHexagramKeys[i], HexagramJson(five[i]));
    // When the moment could not be selected in the grid, "grid" is null and the grid's reason
    // follows as gridMessage.
    root.set("grid", gridSelected ? GridJson(grid) : Json());
    if (!gridSelected)
        root.set("gridMessage", grid.Message());
    return root;
}

int runFlow(const std::vector<std::string>& words, CommandIo& io)
{
    std::set<std::string> flags = kChartFlags;
    flags.insert("--json");
    std::set<std::string> options = kChartOptions;
    // Flow accepts the chart options plus the moment and the three flow rules.
    options.insert({"--at", "--ri-calc", "--ri-gua", "--shi-gua"});
    CliArgs args(words, flags, options);
    std::string format;
    if (int rc = ReadReportFormat(args, io, "flow", format))
        return rc;
    const std::optional<std::string> at = args.value("--at");
    if (!at) {
        io.err << "tovex-cli flow: give the moment with --at \"YYYY-MM-DD HH:MM\"\n";
        return 2;
    }
    TDateTimeRec moment;
    std::string error;
    // A moment that cannot be read ends here with the exit code that dateErrorExitCode derives
    // from the message.
    if (!ParseMoment(*at, moment, error)) {
        io.err << error << "\n";
        return dateErrorExitCode(error);
    }
    ChartRequest request;
    if (int rc = ReadChartRequest(args, io, "flow", request))
        return rc;
    ChartSettingsOverride settings;
    if (int rc = ReadChartSettings(args, io, "flow", settings))
        return rc;
    if (int rc = ReadFlowRules(args, io, settings))
        return rc;

    MTovexPan pan;
    pan.SetSettingsOverride(settings);
    // The flow is computed only after the natal chart succeeds; the || stops at the first failure.
    if (!pan.Calculate(request) || !pan.CalculateFlow(moment)) {
        io.err << pan.Message() << "\n";
        return 1;
    }
    // The grid, as the picker shows it for this moment.
    MXianLiuPan grid;
    // The grid's clock is fixed to the flow moment, so anything the grid takes as "now" is that
    // moment.
    grid.SetClock([moment] { return moment; });
    // The natal block is loaded before the moment is selected and the flow block after it. The
    // result of the selection decides what the JSON says about the grid.
    grid.LoadNatal(pan.NatalBlock());
    const bool gridSelected = grid.SelectMoment(moment);
    grid.LoadFlow(pan.FlowBlock());
    if (format == "json") {
        io.out << FlowJson(pan, grid, gridSelected).dump() << "\n";
        return 0;
    }
    ReportWriter report;
    // The report is attached only on the non-JSON path, after the JSON case has returned. The grid
    // then writes its own report into it.
    grid.SetReportEdit(&report);
    grid.WriteReport();
    // The report is titled with the flow moment.
    WriteReport(io.out, report.doc(), format, FormatMoment(moment), io.script);
    return 0;
}

} // namespace

extern const Command kFlowCommand = {
    "flow",
    "--date D --time T --sex m|f [--lunar] [--leap] [--lon X --lat Y] [--place P] [--name N]\n"
    "       [--time-mode 0|1|2] [--zi 0..3] [--yun 0..3] [--ri-calc 0|1] [--ri-gua 0|1] [--shi-gua 0|1]\n"
    "       --at \"YYYY-MM-DD HH:MM\" [--format text|rtf|html|json]\n"
    "  the birth as for tovex-cli chart; --at the flow moment, Beijing time, at or after the birth\n"
    "  --ri-calc   days of the day hexagram: 0 计算到时分 (to the minute), 1 计算到日 (whole days)\n"
    "  --ri-gua    day hexagram: 0 六日一变, 1 五日一变\n"
    "  --shi-gua   hour hexagram: 0 按阴阳时区分, 1 同流年流月法\n"
    "  --format    the flow report as plain text (the default), RTF or HTML; or the results as JSON,\n"
    "              with the five hexagrams and the grid rows (luck, years, months, days, hours) of the moment\n"
    "  Settings not given come from dat/set.ini of the data folder (section set).",
    "the flow report of a moment after a birth: pillars, the five flow hexagrams and their six-line charts",
    runFlow};

} // namespace tovex::cli
