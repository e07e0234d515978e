// tovex-cli pillars "DATE HH:MM" [--zi M] [--lon X --time-mode 1|2] [--json]:
// the four pillars of a Beijing-time moment, the day and hour pillars
// optionally from true solar time (1) or local mean time (2) at a longitude.
#include "input/Coordinates.h"
#include "cli/CalendarText.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"
#include "calendar/SolarTerms.h"

#include <array>
#include <cstdio>
#include <ostream>

namespace tovex::cli {

namespace {

// The index is the --zi value, 0 to 3.
constexpr std::array<const char*, 4> kZiCaptions = {"明日明时", "明日今时", "今日明时", "今日今时"};
// The index is the --time-mode value: 0 Beijing time, 1 true solar time, 2 local mean time.
constexpr std::array<const char*, 3> kTimeModeCaptions = {"北京时间", "真太阳时", "地方时"};

// The term index of the jie term that opens the month with this branch (寅 -> 立春).
int jieOfBranch(int branch)
{
    // Example: branch 2 gives (2+9)%12=11, then 2*11+2=24, and 24%24=0. Branch 3 gives 2. The
    // result is always even, from 0 to 22. It moves two term indices for each branch, so the term
    // after it (index +1) never needs wrapping.
    return (2 * ((branch + 9) % 12) + 2) % 24;
}

Json termJson(int index, const TDateTimeRec& time)
{
    Json j = Json::object();
    j.set("name", kTermNames[index]);
    j.set("time", FormatMoment(time));
    return j;
}

// These defaults apply when an option is absent. The longitude 120 is only used if --lon was not
// given, and then the time mode must be 0.
struct Request {
    TDateTimeRec moment;
    int zi = 0;
    int timeMode = 0;
    double longitude = 120;
};

// Reads the words; 0 when understood, else the exit code with the message written.
int readRequest(const CliArgs& args, Request& req, CommandIo& io)
{
    // Every usage error exits with code 2, after the reason and an example call.
    auto usage = [&](const std::string& why) {
        io.err << "tovex-cli pillars: " << why << "\n  e.g. tovex-cli pillars \"2024-02-04 16:27\" --zi 0"
               << " --lon 116.4 --time-mode 1\n";
        return 2;
    };
    if (!args.error().empty())
        return usage(args.error());
    const auto& pos = args.positional();
    // The date and the time may come as one quoted word or as two words. Two words are joined with
    // a space before parsing.
    if (pos.empty() || pos.size() > 2)
        return usage("give one moment \"YYYY-MM-DD HH:MM\"");
    std::string error;
    if (!ParseMoment(pos.size() == 2 ? pos[0] + " " + pos[1] : pos[0], req.moment, error)) {
        io.err << error << "\n";
        return dateErrorExitCode(error);
    }
    // A value that does not read as a number fails here and goes to the usage message with the
    // parser's error.
    if (!args.intValue("--zi", req.zi) || !args.intValue("--time-mode", req.timeMode)
        || !args.doubleValue("--lon", req.longitude))
        return usage(args.error());
    if (req.zi < 0 || req.zi > 3)
        return usage("--zi takes 0 (明日明时), 1 (明日今时), 2 (今日明时) or 3 (今日今时)");
    if (req.timeMode < 0 || req.timeMode > 2)
        return usage("--time-mode takes 0 (北京时间), 1 (真太阳时) or 2 (地方时)");
    // Modes 1 and 2 need an explicit --lon. Mode 0 ignores the longitude.
    if (req.timeMode != 0 && !args.has("--lon"))
        return usage("--time-mode 1 or 2 needs the longitude: --lon DEGREES-EAST");
    // The longitude is range-checked even in mode 0, so a bad --lon is refused (exit 1) in every
    // mode.
    if (!IsValidLongitude(req.longitude)) {
        io.err << kLongitudeRangeMessage << "\n";
        return 1;
    }
    return 0;
}

int runPillars(const std::vector<std::string>& words, CommandIo& io)
{
    CliArgs args(words, {"--json"}, {"--zi", "--time-mode", "--lon"});
    Request req;
    if (int code = readRequest(args, req, io))
        return code;

    MYiDateEx cal;
    TDateTimeRec local = req.moment;
    int equation = 0;
    if (req.timeMode != 0)
        equation = cal.ToLocalTime(static_cast<float>(req.longitude), local, req.timeMode);
    // The Beijing moment and the adjusted local moment are both passed in. The comment at the top
    // of the file says the day and hour pillars come from the local one.
    const TFourPillars p = cal.FourPillars(req.moment, local, req.zi);
    // jie names the month's opening term. p.jie[0..2] are matched with the term names jie, jie+1
    // and jie+2.
    const int jie = jieOfBranch(p.monthBranch);

    if (args.has("--json")) {
        Json root = Json::object();
        root.set("moment", FormatMoment(req.moment));
        root.set("zi", req.zi);
        root.set("ziCaption", kZiCaptions[req.zi]);
        root.set("timeMode", req.timeMode);
        // The longitude, local moment and equation of time are only output when a time mode is in
        // use.
        if (req.timeMode != 0) {
            root.set("longitude", req.longitude);
            root.set("localMoment", FormatMoment(local));
            root.set("equationOfTimeSec", equation);
        }
        root.set("pillars", pillarsJson(p));
        Json terms = Json::array();
        terms.push(termJson(jie, p.jie[0]));
        terms.push(termJson(jie + 1, p.jie[1]));
        // jie+2 can reach 24 when jie is 22, so it wraps to 0.
        terms.push(termJson((jie + 2) % 24, p.jie[2]));
        root.set("jieBracket", std::move(terms));
        io.out << root.dump() << "\n";
        return 0;
    }
    io.out << "北京时间  " << FormatMoment(req.moment) << "\n";
    if (req.timeMode != 0) {
        char lon[32];
        // The longitude is printed to two decimals, e.g. 116.4 prints as 116.40.
        std::snprintf(lon, sizeof lon, "%.2f", req.longitude);
        io.out << kTimeModeCaptions[req.timeMode] << "  " << FormatMoment(local) << "  经度" << lon;
        // The equation of time is shown only for true solar time (mode 1).
        if (req.timeMode == 1)
            io.out << "  均时差" << equation << "秒";
        io.out << "\n";
    }
    io.out << "四柱      " << pillarsText(p) << "  (子时" << kZiCaptions[req.zi] << ")\n"
           << "十分钟    " << PillarName(p.tenMinute) << "\n"
           << "节气      " << kTermNames[jie] << " " << FormatMoment(p.jie[0]) << "  " << kTermNames[jie + 1] << " "
           << FormatMoment(p.jie[1]) << "  " << kTermNames[(jie + 2) % 24] << " " << FormatMoment(p.jie[2]) << "\n";
    return 0;
}

} // namespace

extern const Command kPillarsCommand = {
    "pillars", "\"DATE HH:MM\" [--zi 0..3] [--lon X --time-mode 1|2] [--json]",
    "the four pillars of a Beijing-time moment (day and hour from true solar or local time at --lon)", runPillars};

} // namespace tovex::cli
