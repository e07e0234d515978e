// tovex-cli chart (chart options) [--format text|rtf|html|json]: a natal chart,
// as its report or as the engine's results.
#include "cli/ChartJson.h"
#include "cli/ChartOptions.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"

#include "chart/MTovexPan.h"
#include "platform/ReportWriter.h"

#include <ostream>

namespace tovex::cli {

namespace {

int runChart(const std::vector<std::string>& words, CommandIo& io)
{
    // The chart flags plus --json. ReadReportFormat treats --json as --format json.
    std::set<std::string> flags = kChartFlags;
    flags.insert("--json");
    CliArgs args(words, flags, kChartOptions);
    std::string format;
    // The format check comes first because it also refuses parse errors and stray words. The
    // request and the settings are read only after that, and each returns its own exit code.
    if (int rc = ReadReportFormat(args, io, "chart", format))
        return rc;
    ChartRequest request;
    if (int rc = ReadChartRequest(args, io, "chart", request))
        return rc;
    ChartSettingsOverride settings;
    if (int rc = ReadChartSettings(args, io, "chart", settings))
        return rc;

    MTovexPan pan;
    ReportWriter report;
    // The report writer is attached only for text, RTF or HTML, so a JSON run does not fill it.
    if (format != "json")
        pan.SetReportEdit(&report);
    pan.SetSettingsOverride(settings);
    // A refused calculation is a refusal of the input, so the pan's message is printed with exit
    // 1.
    if (!pan.Calculate(request)) {
        io.err << pan.Message() << "\n";
        return 1;
    }
    if (format == "json")
        io.out << chartJson(pan, request).dump() << "\n";
    else
        WriteReport(io.out, report.doc(), format, pan.Request().name, io.script);
    return 0;
}

} // namespace

extern const Command kChartCommand = {
    "chart",
    "--date D --time T --sex m|f [--lunar] [--leap] [--lon X --lat Y] [--place P] [--name N]\n"
    "       [--time-mode 0|1|2] [--zi 0..3] [--yun 0..3] [--format text|rtf|html|json]\n"
    "  --date      the birth date, Gregorian (Julian before 1582-10-15) or with --lunar a lunar date\n"
    "              (--leap: in the leap month); -120-03-05 is 120 BC\n"
    "  --time      the clock time HH:MM, Beijing time\n"
    "  --lon/--lat the birthplace in degrees east and north (120, 30 when not given)\n"
    "  --time-mode 0 北京时间, 1 真太阳时, 2 地方时 for the day and hour pillars\n"
    "  --zi        births at 23 h: 0 明日明时, 1 明日今时, 2 今日明时, 3 今日今时\n"
    "  --yun       start of luck: 0 公历精算, 1 农历精算, 2 公历简算, 3 农历简算\n"
    "  --format    the natal report as plain text (the default), RTF or HTML; or the results as JSON\n"
    "  Settings not given come from dat/set.ini of the data folder (section set).\n"
    "  JSON years are written as users read them (-120 is 120 BC).",
    "a natal chart: pillars, natal hexagrams, luck periods, years of age and verse numbers", runChart};

} // namespace tovex::cli
