/*
 * Converts between typed historical years and internal astronomical years, formats records as
 * text, and parses dates and moments. Parsing walks a position through the text with readNumber
 * and expect. The date part is read by parseDateNumbers, which checks the year range, and
 * parseDatePart adds the check that the day exists. The public parsers then demand that nothing is
 * left over.
 */
#include "calendar/DateText.h"

#include "calendar/JulianDay.h"

#include <cstdio>

namespace tovex {

int ToInternalYear(int typedYear)
{
    // Example: -120 becomes -119 and 1 stays 1; 0 comes back as 0, which IsSupportedUserYear
    // rejects.
    return typedYear < 0 ? typedYear + 1 : typedYear;
}

int ToUserYear(int internalYear)
{
    // Inverse of ToInternalYear: 0 becomes -1 and -119 becomes -120.
    return internalYear <= 0 ? internalYear - 1 : internalYear;
}

bool IsSupportedUserYear(int typedYear)
{
    // kMinYear - 1 is -4713, the typed form of internal year -4712.
    return typedYear != 0 && typedYear >= kMinYear - 1 && typedYear <= kMaxYear;
}

std::string FormatDate(const TDateTimeRec& r)
{
    char buf[32];
    // Month and day are padded to two digits but the year is not, so year 5 prints as "5-01-01".
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d", ToUserYear(r.year), r.month, r.day);
    return buf;
}

std::string FormatMoment(const TDateTimeRec& r)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, " %02d:%02d", r.hour, r.minute);
    return FormatDate(r) + buf;
}

std::string PlainMomentText(const TDateTimeRec& r)
{
    return std::to_string(ToUserYear(r.year)) + "-" + std::to_string(r.month) + "-" + std::to_string(r.day) + " "
           + std::to_string(r.hour) + ":" + std::to_string(r.minute);
}

namespace {

// Reads 1 ... maxDigits decimal digits at text[pos], advancing pos.
bool readNumber(const std::string& text, std::size_t& pos, int maxDigits, int& value)
{
    std::size_t start = pos;
    value = 0;
    // Stops at a non-digit, at the end, or after maxDigits digits; six digits fit an int. An extra
    // digit is left in place, so the following expect fails.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < std::size_t(maxDigits)) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    // False when no digit was read; pos is then unchanged.
    return pos > start;
}

bool expect(const std::string& text, std::size_t& pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Parses the numbers of the date part; pos is left after it.
bool parseDateNumbers(const std::string& text, std::size_t& pos, TDateTimeRec& out, std::string& error)
{
    // A leading '-' is taken as the year's sign, so "-120-03-05" reads 120 and then negates it.
    bool negative = expect(text, pos, '-');
    int year = 0;
    int month = 0;
    int day = 0;
    if (!readNumber(text, pos, 6, year) || !expect(text, pos, '-') || !readNumber(text, pos, 2, month)
        || !expect(text, pos, '-') || !readNumber(text, pos, 2, day)) {
        error = "'" + text + "' is not a date of the form YYYY-MM-DD";
        return false;
    }
    if (negative)
        year = -year;
    // The typed year is checked before conversion, so year 0 and years such as 123456 fail here.
    if (!IsSupportedUserYear(year)) {
        error = kYearRangeMessage;
        return false;
    }
    // Month and day are not range-checked here, which lets ParseDateNumbers accept lunar dates.
    out = TDateTimeRec{static_cast<std::int16_t>(ToInternalYear(year)), static_cast<std::int16_t>(month),
                       static_cast<std::int16_t>(day), 0, 0};
    return true;
}

// Parses the date part, a civil date that exists; pos is left after it.
bool parseDatePart(const std::string& text, std::size_t& pos, TDateTimeRec& out, std::string& error)
{
    if (!parseDateNumbers(text, pos, out, error))
        return false;
    if (!IsValidDate(out)) {
        // Only the date part read so far is quoted: "2023-02-30 10:00" ends the message with ":
        // 2023-02-30".
        error = std::string(kNoSuchDateMessage) + ": " + text.substr(0, pos);
        return false;
    }
    return true;
}

} // namespace

namespace {

// A whole text that is one date: a civil date that exists, or (civil false)
// any three numbers.
bool parseWholeDate(const std::string& text, TDateTimeRec& out, std::string& error, bool civil)
{
    std::size_t pos = 0;
    TDateTimeRec rec;
    if (!(civil ? parseDatePart(text, pos, rec, error) : parseDateNumbers(text, pos, rec, error)))
        return false;
    // Any trailing text, such as a time, makes a whole-date parse fail.
    if (pos != text.size()) {
        error = "'" + text + "' is not a date of the form YYYY-MM-DD";
        return false;
    }
    out = rec;
    return true;
}

} // namespace

bool ParseDate(const std::string& text, TDateTimeRec& out, std::string& error)
{
    return parseWholeDate(text, out, error, true);
}

bool ParseDateNumbers(const std::string& text, TDateTimeRec& out, std::string& error)
{
    return parseWholeDate(text, out, error, false);
}

bool ParseMoment(const std::string& text, TDateTimeRec& out, std::string& error)
{
    std::size_t pos = 0;
    TDateTimeRec rec;
    if (!parseDatePart(text, pos, rec, error))
        return false;
    // A bare date keeps the 00:00 set by parseDateNumbers.
    if (pos == text.size()) {
        out = rec;
        return true;
    }
    int hour = 0;
    int minute = 0;
    // Exactly one space is required, and one or two digits each, so "2024-01-06 4:9" reads as
    // 04:09.
    if (!expect(text, pos, ' ') || !readNumber(text, pos, 2, hour) || !expect(text, pos, ':')
        || !readNumber(text, pos, 2, minute) || pos != text.size()) {
        error = "'" + text + "' is not a moment of the form YYYY-MM-DD HH:MM";
        return false;
    }
    // readNumber gives no negative values, so only the upper bounds need checking.
    if (hour > 23 || minute > 59) {
        error = "'" + text + "' has no such time of day";
        return false;
    }
    rec.hour = static_cast<std::int16_t>(hour);
    rec.minute = static_cast<std::int16_t>(minute);
    out = rec;
    return true;
}

} // namespace tovex
