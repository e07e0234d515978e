#include "input/QuickInput.h"

#include "platform/TextEncoding.h"
#include "platform/TextParse.h"

#include <vector>

namespace tovex {

const char* const kFastInputHelp =
    "这里有模糊案例数据输入、八字输入、快速输入三种方式。\r\n\r\n"
    "一：模糊案例数据输入示例：\r\n"
    "李明 男 1985年7月12日14点20分 浙江杭州\r\n"
    "王芳，女，1962年，农历八月十五日午时\r\n"
    "赵国华 女 民国38年10月8日子时\r\n"
    "姓名、生日、性别、出生地之间没有固定的分隔符，可以识别多种分隔符，数据也也不一定齐全，软件会尽量识别数据。"
    "可以从网上搜索复制数据文本。\r\n"
    "------------------------------\r\n"
    "二：八字输入：\r\n"
    "支持横排、竖排、四行排八字格式。\r\n"
    "------------------------------\r\n"
    "三：快速输入方式\r\n"
    "1：年4位数（如果是公元前前面加 -），月2位数，日2位数，时2位数，分2位数。比如：202206010830，"
    "就是2022年6月1日8点30分。"
    "最后一个标志位：1表示公历（可以不输入），2表示农历，3表示农历并且是闰月。\r\n\r\n"
    "2：时间之间用空格隔开，没有固定位数，是几就输入几，其他规则一样。比如：2022 6 1 8 30";

std::string FuzzyConfirmText(std::string_view summary)
{
    return "提取得到：\r\n\r\n" + std::string(summary) + "\r\n\r\n【点“是”按钮排盘】";
}

namespace {

int intOr(std::string_view text, int def)
{
    int value = def;
    return parseInteger(text, value) ? value : def;
}

std::string_view trimLeft(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20)
        s.remove_prefix(1);
    return s;
}

QuickReading message(const char* text)
{
    QuickReading r;
    r.outcome = QuickReading::Outcome::Message;
    r.message = text;
    return r;
}

QuickReading help()
{
    return QuickReading{};
}

// One number of a quick code: where it goes, its value when unreadable, its
// range and the message when it is wrong.
struct Part {
    int QuickDate::*field;
    int unreadable, min, max;
    const char* message;
};
constexpr Part kYearPart = {&QuickDate::year, 0, -4713, 9999, kQuickYearMessage};
constexpr Part kMonthPart = {&QuickDate::month, 0, 1, 12, kQuickMonthMessage};
constexpr Part kHourPart = {&QuickDate::hour, -1, 0, 23, kQuickHourMessage};
constexpr Part kMinutePart = {&QuickDate::minute, -1, 0, 59, kQuickMinuteMessage};
constexpr Part kCodePart = {&QuickDate::calendar, 0, kQuickGregorian, kQuickLunarLeap, kQuickCalendarMessage};
constexpr Part dayPart(const char* message)
{
    return {&QuickDate::day, 0, 1, 31, message};
}

// Reads one number into the date; false when it is wrong (there is no year 0).
bool readPart(const Part& part, std::string_view text, QuickDate& date)
{
    int& value = date.*part.field;
    value = intOr(text, part.unreadable);
    return value >= part.min && value <= part.max && !(part.field == &QuickDate::year && value == 0);
}

// The characters of a text as separate UTF-8 pieces, so that positions count characters.
std::vector<std::string> characters(std::string_view text)
{
    std::vector<std::string> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        nextCodePoint(text, pos);
        out.emplace_back(text.substr(start, pos - start));
    }
    return out;
}

// Fixed positions: yyyy (or -yyyy) mm dd hh mi [code].
QuickReading readFixed(std::string_view text)
{
    const std::vector<std::string> chars = characters(text);
    if (chars.size() < 12)
        return help();
    const std::size_t c = chars[0] == "-" ? 5 : 4;
    // Characters first … first + count - 1, counted from 0.
    auto part = [&chars](std::size_t first, std::size_t count) {
        std::string s;
        for (std::size_t i = first; i < first + count && i < chars.size(); ++i)
            s += chars[i];
        return s;
    };
    QuickReading r;
    const Part parts[] = {kYearPart, kMonthPart, dayPart(kQuickFixedDayMessage), kHourPart};
    const std::size_t starts[] = {0, c, c + 2, c + 4};
    for (std::size_t i = 0; i < 4; ++i)
        if (!readPart(parts[i], part(starts[i], i == 0 ? c : 2), r.date))
            return message(parts[i].message);
    if (chars.size() < c + 8)
        return help();
    if (!readPart(kMinutePart, part(c + 6, 2), r.date))
        return message(kQuickMinuteMessage);
    r.date.calendar = kQuickGregorian;
    if (chars.size() >= c + 9 && !readPart(kCodePart, chars[c + 8], r.date))
        return message(kQuickCalendarMessage);
    r.outcome = QuickReading::Outcome::Date;
    return r;
}

// Takes the text before the next blank into part and drops it with the blank
// and the blanks after it; false when no blank follows.
bool takePart(std::string_view& rest, std::string_view& part)
{
    const std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos)
        return false;
    part = rest.substr(0, blank);
    rest = trimLeft(rest.substr(blank + 1));
    return true;
}

// Blank-separated: year month day hour [minute [code]].
QuickReading readSpaced(std::string_view rest)
{
    QuickReading r;
    const Part parts[] = {kYearPart, kMonthPart, dayPart(kQuickSpacedDayMessage), kHourPart, kMinutePart};
    for (std::size_t i = 0; i + 1 < std::size(parts); ++i) {
        std::string_view text;
        if (takePart(rest, text)) {
            if (!readPart(parts[i], text, r.date))
                return message(parts[i].message);
            continue;
        }
        // The text ends with this part: when it is right, the next one is
        // what is missing ("2022 6 1 8" lacks the minute).
        return message(readPart(parts[i], rest, r.date) ? parts[i + 1].message : parts[i].message);
    }
    std::string_view minute;
    const bool codeFollows = takePart(rest, minute);
    if (!codeFollows)
        minute = rest;
    if (!readPart(kMinutePart, minute, r.date))
        return message(kQuickMinuteMessage);
    r.date.calendar = kQuickGregorian;
    if (codeFollows && !readPart(kCodePart, rest, r.date)) {
        r.outcome = QuickReading::Outcome::Refused;
        return r;
    }
    r.outcome = QuickReading::Outcome::Date;
    return r;
}

} // namespace

QuickReading ReadQuickCode(std::string_view text)
{
    text = trimBlanks(text);
    if (text.find(' ') == std::string_view::npos)
        return readFixed(text);
    return readSpaced(text);
}

} // namespace tovex
