// tovex-cli find-pillars YEAR MONTH DAY HOUR [--from YEAR] [--count N] [--json]:
// the dates that carry four pillars, one per sixty-year cycle.
#include "cli/CliArgs.h"
#include "cli/CliText.h"
#include "cli/Commands.h"
#include "cli/Json.h"

#include "calendar/DateText.h"
#include "calendar/GanZhi.h"
#include "calendar/MYiDateEx.h"
#include "chart/TableLookup.h"
#include "input/PillarSearch.h"

#include <optional>
#include <ostream>

namespace tovex::cli {

namespace {

// Stem and branch indices (甲 = 1 … 癸 = 0, 子 = 1 … 亥 = 0) of a pillar
// written as two characters, or of a branch alone (stem -1) where allowed.
struct WrittenPillar {
    // -1 means no stem was written, which is allowed only for a month or hour given as a branch
    // alone.
    int stem = -1;
    int branch = -1;
};

// A branch alone is taken only where allowed. Otherwise every byte position is tried as the border
// between a stem prefix and a branch suffix, and the first split where both look-ups succeed wins.
// Each character of 甲辰 is three UTF-8 bytes, so it matches at split 3.
std::optional<WrittenPillar> readPillar(const std::string& word, bool branchAlone)
{
    const int branchOnly = IndexOfName(kBranchChars, word);
    if (branchAlone && branchOnly >= 0)
        return WrittenPillar{-1, branchOnly};
    for (std::size_t split = 1; split < word.size(); ++split) {
        const int stem = IndexOfName(kStemChars, std::string_view(word).substr(0, split));
        const int branch = IndexOfName(kBranchChars, std::string_view(word).substr(split));
        if (stem >= 0 && branch >= 0)
            return WrittenPillar{stem, branch};
    }
    return std::nullopt;
}

// The four pillars of the words: the month and hour stems follow from the
// year and day stems; written ones must agree.
bool pillarsOf(const std::vector<std::string>& words, std::array<int, 4>& pillars, std::string& message)
{
    std::array<WrittenPillar, 4> written;
    for (int i = 0; i < 4; ++i) {
        // Positions 1 and 3 are the month and hour pillars, the only ones that may be a branch
        // alone.
        const auto p = readPillar(words[i], i == 1 || i == 3);
        if (!p) {
            message = "'" + words[i] + "' is no pillar (two characters such as 甲辰" +
                      (i == 1 || i == 3 ? std::string(", or a branch such as 寅") : std::string()) + ")";
            return false;
        }
        written[i] = *p;
    }
    // Only the year stem and branch, the month branch, the day stem and branch and the hour branch
    // are passed on. MakeSearchPillars derives the month and hour stems from these.
    const PillarChoice choice = {StemListIndex(written[0].stem), BranchListIndex(written[0].branch),
                                 BranchListIndex(written[1].branch), StemListIndex(written[2].stem),
                                 BranchListIndex(written[2].branch), BranchListIndex(written[3].branch)};
    if (!MakeSearchPillars(choice, pillars, message))
        return false;
    static constexpr const char* kMonthHour[] = {"月", "时"};
    for (int i : {1, 3}) {
        // A written month or hour stem must equal the derived one. kMonthHour[i / 2] gives 月 for i
        // = 1 and 时 for i = 3.
        if (written[i].stem >= 0 && written[i].stem != StemOfPillar(pillars[i])) {
            message = std::string("不存在这个") + kMonthHour[i / 2] + "柱！";
            return false;
        }
    }
    return true;
}

int runFindPillars(const std::vector<std::string>& words, CommandIo& io)
{
    CliArgs args(words, {"--json"}, {"--from", "--count"});
    int count = 1;
    // count stays 1 when --count is absent, because intValue leaves it untouched. A value of 0 or
    // less is refused with exit 2.
    if (!args.error().empty() || !args.intValue("--count", count) || count < 1) {
        io.err << "tovex-cli find-pillars: " << (args.error().empty() ? "--count needs 1 or more" : args.error())
               << "\n";
        return 2;
    }
    if (args.positional().size() != 4) {
        io.err << "tovex-cli find-pillars: give the year, month, day and hour pillars, e.g. "
                  "tovex-cli find-pillars 甲辰 丙寅 戊戌 庚申\n";
        return 2;
    }
    std::array<int, 4> pillars{};
    std::string message;
    if (!pillarsOf(args.positional(), pillars, message)) {
        io.err << message << "\n";
        // The exit code depends on the message form. The parse messages of pillarsOf start with
        // "'" and mean the words were not understood (2); messages about pillars that cannot exist
        // give 1.
        return message.starts_with("'") ? 2 : 1;
    }
    int year = kDefaultStartYear;
    // The default start year is handed over as text, so a given and a default year go through the
    // same reading by ReadStartYear.
    if (!ReadStartYear(args.value("--from", std::to_string(kDefaultStartYear)), year, message)) {
        io.err << terminalText(message) << "\n";
        return 1;
    }

    MYiDateEx cal;
    std::vector<TDateTimeRec> found;
    // Each found date is kept, and the next search starts at NextSearchYear(date), one cycle
    // further. The loop ends at count or when a search fails. Afterwards year is where a further
    // search would start, and JSON reports it as "next".
    for (TDateTimeRec date; static_cast<int>(found.size()) < count && SearchPillarDate(cal, pillars, year, date);
         year = NextSearchYear(date))
        found.push_back(date);
    // No date at all is a refusal with exit 1. Finding fewer than asked still succeeds.
    if (found.empty()) {
        io.err << terminalText(kNoMatchingDateMessage) << "\n";
        return 1;
    }

    if (args.has("--json")) {
        Json names = Json::array();
        for (int p : pillars) {
            Json pillar = Json::object();
            pillar.set("number", p);
            pillar.set("name", PillarName(p));
            names.push(std::move(pillar));
        }
        Json dates = Json::array();
        for (const TDateTimeRec& d : found) {
            Json date = Json::object();
            date.set("moment", FormatMoment(d));
            date.set("line", FoundDateLine(d));
            dates.push(std::move(date));
        }
        Json root = Json::object();
        root.set("pillars", std::move(names));
        root.set("dates", std::move(dates));
        root.set("next", ToUserYear(year));
        io.out << root.dump() << "\n";
        return 0;
    }
    for (const TDateTimeRec& d : found)
        io.out << FoundDateLine(d) << "\n";
    // Fewer dates than --count: the found lines are kept, a note goes to stderr and the exit code
    // stays 0. The JSON branch returns before this and writes no note.
    if (static_cast<int>(found.size()) < count)
        io.err << terminalText(kNoMatchingDateMessage) << "\n";
    return 0;
}

} // namespace

extern const Command kFindPillarsCommand = {
    "find-pillars", "YEAR MONTH DAY HOUR [--from YEAR] [--count N] [--json]",
    "the first dates at or after a year (default 1800) that carry four pillars such as 甲辰 丙寅 戊戌 庚申, one "
    "per sixty-year cycle (month and hour may be given as a branch alone)",
    runFindPillars};

} // namespace tovex::cli
