#pragma once
// The chart options shared by the subcommands that take a birth:
//   --date D --time T --sex m|f [--lunar] [--leap] [--lon X --lat Y] [--place P] [--name N]
// and the setting options that replace those of dat/set.ini:
//   [--time-mode 0|1|2] [--zi 0..3] [--yun 0..3]
#include "cli/CliArgs.h"
#include "cli/Commands.h"

#include "chart/ChartRequest.h"
#include "chart/ChartSettings.h"
#include "platform/RichDoc.h"

#include <ostream>
#include <set>
#include <string>

namespace tovex::cli {

// The chart options that take no value; add them to the flags of CliArgs.
inline const std::set<std::string> kChartFlags = {"--lunar", "--leap"};
// The chart options that take a value; add them to the options of CliArgs.
inline const std::set<std::string> kChartOptions = {"--date", "--time",      "--sex", "--lon", "--lat", "--place",
                                                    "--name", "--time-mode", "--zi",  "--yun", "--format"};

// The synopsis of the chart options for --help texts.
inline constexpr const char* kChartOptionsUsage =
    "--date D --time T --sex m|f [--lunar] [--leap] [--lon X --lat Y] [--place P] [--name N]";
inline constexpr const char* kChartSettingsUsage = "[--time-mode 0|1|2] [--zi 0..3] [--yun 0..3]";

// Reads the birth of the options into a request, checked and cleaned as the
// desktop program does before it computes a chart: the typed year (no year 0,
// −120 is 120 BC), the date, the name (a cleaned name is reported on err).
// Returns 0, or the exit code after the reason was written to err: 2 when the
// words were not understood, 1 when the system refuses the input.
int ReadChartRequest(const CliArgs& args, CommandIo& io, const std::string& command, ChartRequest& request);

// Reads --time-mode, --zi and --yun. Returns 0, or 2 after a message.
int ReadChartSettings(const CliArgs& args, CommandIo& io, const std::string& command,
                      ChartSettingsOverride& settings);

// Checks the words of a report command (the chart options, --json and
// --format text|rtf|html|json): no error, no stray word, a known format, --json
// meaning json. Returns 0 with the format, or 2 after a message.
int ReadReportFormat(const CliArgs& args, CommandIo& io, const std::string& command, std::string& format);

// Writes a report in a format ReadReportFormat accepted other than json:
// RTF, HTML under the title, or plain text. RTF escapes its characters, so
// its text is converted to the script here; the other formats are converted
// on their way out like every output of the tool.
void WriteReport(std::ostream& out, const RichDoc& doc, const std::string& format, const std::string& title,
                 Script script);

} // namespace tovex::cli
