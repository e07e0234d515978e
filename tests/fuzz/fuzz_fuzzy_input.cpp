// Free text as a user might paste it, read by the birth data reader: every
// input gives a defined record without crash or hang, every value lies in its
// field's range or is absent, and the summary says something exactly when a
// field was found. The bytes are read as UTF-8 and, as a second text, as GBK.
#include "input/FuzzyInput.h"
#include "platform/AppDir.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using tovex::NoValue;

bool absentOr(int value, int min, int max)
{
    return value == NoValue || (value >= min && value <= max);
}

void check(tovex::MFuzzyInput& parser, const std::string& text)
{
    const std::string summary = parser.Parse(text + " ");
    const tovex::ChartRequest& r = parser.Result();
    const tovex::TDateTimeRec& d = r.date;
    const bool dateFound = d.year != NoValue || d.month != NoValue || d.day != NoValue || d.hour != NoValue ||
                           d.minute != NoValue;
    if (!tovex::isValidUtf8(summary) || !tovex::isValidUtf8(r.name) || !tovex::isValidUtf8(r.placeName))
        std::abort();
    if (!absentOr(d.year, -4713, 9999) || d.year == 0 || !absentOr(d.month, 1, 12) || !absentOr(d.day, 1, 31) ||
        !absentOr(d.hour, 0, 23) || !absentOr(d.minute, 0, 59))
        std::abort();
    if (tovex::gbkWidth(r.name) > 20 || r.leap != 0 || r.male > 1 || r.lunar > 1)
        std::abort();
    if (!absentOr(r.province, 0, 33) || (r.province == NoValue && r.city != NoValue) || r.city < NoValue)
        std::abort();
    if (summary.empty() != (r.name.empty() && !dateFound && r.placeName.empty()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The shipped place names, in a data folder inside the working folder.
    static tovex::MFuzzyInput parser = [] {
        std::string error;
        if (!tovex::AppDir::prepare("tovex-data", error))
            std::abort();
        return tovex::MFuzzyInput("tovex-data/dat/address.ini", 2025);
    }();
    // Every step is linear in the text; longer texts only slow the search for
    // new paths down (the unit tests read 100 KB texts).
    const std::string bytes(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 16384));
    check(parser, bytes);
    check(parser, tovex::gbkToUtf8(bytes));
    return 0;
}
