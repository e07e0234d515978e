// Typed dates and moments: whatever the text, parsing never crashes, a parsed
// moment prints back to a text that parses to the same record, and the
// moment's jie bracket is computed without fault.
#include "calendar/DateText.h"
#include "calendar/MYiDateEx.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const tovex::MYiDateEx cal;
    std::string text(reinterpret_cast<const char*>(data), size);
    tovex::TDateTimeRec rec;
    std::string error;
    if (!tovex::ParseMoment(text, rec, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    tovex::TDateTimeRec again;
    if (!tovex::ParseMoment(tovex::FormatMoment(rec), again, error) || !(again == rec))
        std::abort();
    std::array<tovex::TDateTimeRec, 3> bracket;
    int branch = cal.JieBracket(rec, bracket);
    if (branch < 0 || branch > 11)
        std::abort();
    return 0;
}
