// Typed lunar dates ("YYYY-MM-DD", a trailing L for the leap month): whatever
// the text, nothing crashes; a lunar date that converts gives a civil date
// that converts back to it, and that date has pillars in range.
#include "calendar/DateText.h"
#include "calendar/MYiDateEx.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static tovex::MYiDateEx cal;
    std::string text(reinterpret_cast<const char*>(data), size);
    const bool leap = !text.empty() && text.back() == 'L';
    if (leap)
        text.pop_back();
    tovex::TDateTimeRec lunar;
    std::string error;
    if (!tovex::ParseDateNumbers(text, lunar, error))
        return 0;
    tovex::TDateTimeRec civil;
    if (!cal.LunarToSolar(lunar, civil, leap, error)) {
        if (error != tovex::MYiDateEx::kNoSuchLunarDateMessage)
            std::abort();
        return 0;
    }
    tovex::TDateTimeRec back;
    int monthDays = 0;
    const bool backLeap = cal.SolarToLunar(civil, back, monthDays);
    if (back.year != lunar.year || back.month != lunar.month || back.day != lunar.day || backLeap != leap
        || !cal.IsValidDate(civil) || monthDays < 28 || monthDays > 30)
        std::abort();
    const tovex::TFourPillars p = cal.FourPillars(civil, civil, 0);
    for (int v : {p.year, p.month, p.day, p.hour, p.tenMinute})
        if (v < 0 || v > 59)
            std::abort();
    return 0;
}
