#pragma once
#include <string>
#include <string_view>

// The fast date input ("快速输入"): a compact date code, free text or pasted
// pillars typed into one box. This is the reading logic; the dialog shows the
// messages and reports one of the result kinds to the main window.
namespace tovex {

// What the fast input dialog hands to the main window when it closes.
enum class FastInputKind {
    None = 0,    // closed without a reading
    Date = 1,    // a quick code: QuickDate
    Parsed = 2,  // free text read by MFuzzyInput
    Pillars = 3, // stems and branches read by ParsePastedPillars
};

// Calendar codes of a quick code.
inline constexpr int kQuickGregorian = 1;
inline constexpr int kQuickLunar = 2;
inline constexpr int kQuickLunarLeap = 3;

// A date read from a quick code. The year is as users read it (negative = BC,
// no year 0); month and day are lunar ones for the lunar codes.
struct QuickDate {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int calendar = kQuickGregorian;
};

struct QuickReading {
    enum class Outcome {
        Date,    // `date` holds the reading
        Help,    // the code is too short: show kFastInputHelp
        Message, // show `message` (a warning) and let the user correct the code
        Refused, // a blank-separated code with a calendar code other than 1 … 3
    };
    Outcome outcome = Outcome::Help;
    std::string message;
    QuickDate date;
};

// Reads a quick code (the text is trimmed first):
// - without a blank, fixed positions: a year of 4 characters (5 with a
//   leading "-"), then 2 each for month, day, hour and minute, then an
//   optional calendar code 1, 2 or 3 (202206010830, 2022060108302);
// - with blanks, numbers of any width in the same order, the minute and the
//   calendar code optional after the hour's blank (2022 6 1 8 30 3).
// The first part that is wrong gives its message.
QuickReading ReadQuickCode(std::string_view text);

// Messages of the quick code reading.
inline constexpr const char* kQuickYearMessage = "年份输入不对！";
inline constexpr const char* kQuickMonthMessage = "月份输入不对！";
inline constexpr const char* kQuickFixedDayMessage = "日子输入不对！";
inline constexpr const char* kQuickSpacedDayMessage = "日输入不对！";
inline constexpr const char* kQuickHourMessage = "时输入不对！";
inline constexpr const char* kQuickMinuteMessage = "分输入不对！";
inline constexpr const char* kQuickCalendarMessage = "1=公历，2=农历，3=农历并且是闰月，其他输入都不对！";

// Messages and captions of the other two readings and of pasting.
inline constexpr const char* kNothingToPasteMessage = "没有文本可以粘贴！";
inline constexpr const char* kFuzzyNothingFoundMessage = "无法从文本里面提取命例输入数据！";
inline constexpr const char* kFuzzyConfirmTitle = "命例数据";
inline constexpr const char* kNoPillarTextMessage = "请输入要查找的文本！";

// The question that shows the parser's summary before the chart is computed.
std::string FuzzyConfirmText(std::string_view summary);

// The help of the fast input: the three ways with examples.
extern const char* const kFastInputHelp;

} // namespace tovex
