#include "cases/RecordCodec.h"
#include "input/Coordinates.h"

#include "platform/TextEncoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tovex {

namespace {

std::string columnOf(const TMapValue& row, const char* column)
{
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

std::string columnOf(const TRowTexts& row, const char* column)
{
    for (std::size_t i = 0; i < row.names.size(); ++i)
        if (row.names[i] == column)
            return std::string(row.texts[i]);
    return {};
}

// A whole text read as a decimal number with a decimal point.
float textToFloat(std::string_view text, float fallback)
{
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(static_cast<float>(value)))
        return fallback;
    return static_cast<float>(value);
}

std::int16_t clampTo16(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

// Token i of a list, or empty text.
std::string token(const std::vector<std::string>& tokens, std::size_t i)
{
    return i < tokens.size() ? tokens[i] : std::string();
}

std::string dateNumText(const TDateTimeRec& d)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d %d %d %d", d.month, d.day, d.hour, d.minute);
    return buf;
}

std::string addrIndText(const TRecordData& r)
{
    std::string text = std::to_string(r.province) + " " + std::to_string(r.city);
    for (std::int32_t extra : r.placeExtra) {
        if (extra == -1)
            break;
        text += " " + std::to_string(extra);
    }
    return text;
}

std::string addrNumText(const TRecordData& r)
{
    char buf[128];
    std::snprintf(buf, sizeof buf, "%1.6f %1.6f 8", static_cast<double>(r.longitude),
                  static_cast<double>(r.latitude));
    return buf;
}

// A text column as the record keeps it: valid UTF-8, and no wider than its
// fixed field when it has one (a character is never split).
template <typename Row> std::string textColumn(const Row& row, const char* column, std::size_t maxGbkBytes = 0)
{
    std::string text = columnOf(row, column);
    if (!isValidUtf8(text))
        text = sanitizeUtf8(text);
    if (maxGbkBytes && text.size() > maxGbkBytes) // width never exceeds the byte count
        text = cutToGbkWidth(text, maxGbkBytes);
    return text;
}

} // namespace

std::string WithoutApostrophes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\'')
            out += c;
    return out;
}

void RemoveApostrophes(TRecordData& r)
{
    for (std::string* text : {&r.name, &r.className, &r.placeName, &r.remarkFile, &r.remarkText})
        std::erase(*text, '\'');
}

int TextToInt(std::string_view text, int fallback)
{
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '+')
        digits.remove_prefix(1);
    int value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || ec != std::errc() || ptr != end)
        return fallback;
    return value;
}

std::vector<std::string> SplitBySpace(std::string text)
{
    std::vector<std::string> items;
    std::size_t space;
    while ((space = text.find(' ')) != std::string::npos && space != 0) {
        items.push_back(text.substr(0, space));
        text.erase(0, space + 1);
    }
    if (!text.empty())
        items.push_back(std::move(text));
    return items;
}

std::array<SqlValue, 14> CaseToValues(const TRecordData& r)
{
    return {
        SqlValue(static_cast<long long>(r.id)),
        SqlValue(WithoutApostrophes(r.name)),
        SqlValue(static_cast<long long>(r.male ? 1 : 0)),
        SqlValue(WithoutApostrophes(r.className)),
        SqlValue(static_cast<long long>(r.date.year)),
        SqlValue(dateNumText(r.date)),
        SqlValue(std::string(r.lunar ? "1" : "0") + (r.leap ? " 1" : " 0")),
        SqlValue(addrIndText(r)),
        SqlValue(WithoutApostrophes(r.placeName)),
        SqlValue(addrNumText(r)),
        SqlValue(WithoutApostrophes(r.remarkFile)),
        SqlValue(std::string(" ")),
        SqlValue(std::string(" ")),
        SqlValue(WithoutApostrophes(r.remarkText)),
    };
}

namespace {

template <typename Row> TRecordData decodeCase(const Row& row)
{
    TRecordData r;
    r.id = TextToInt(columnOf(row, "id"), 0);
    r.name = textColumn(row, "name", kNameMaxGbkBytes);

    std::string sex = columnOf(row, "sex");
    r.male = sex.empty() || TextToInt(sex, 1) == 1 ? 1 : 0;

    r.className = textColumn(row, "className");
    if (r.className.empty())
        r.className = kDefaultClassName;

    r.date.year = clampTo16(TextToInt(columnOf(row, "dateY"), 1900));
    std::vector<std::string> dateNum = SplitBySpace(columnOf(row, "dateNum"));
    std::int16_t* parts[4] = {&r.date.month, &r.date.day, &r.date.hour, &r.date.minute};
    for (std::size_t i = 0; i < 4; ++i)
        *parts[i] = clampTo16(TextToInt(token(dateNum, i), 1));

    std::vector<std::string> style = SplitBySpace(columnOf(row, "dateStyle"));
    r.lunar = TextToInt(token(style, 0), 0) == 1 ? 1 : 0;
    r.leap = TextToInt(token(style, 1), 0) == 1 ? 1 : 0;

    std::vector<std::string> addr = SplitBySpace(columnOf(row, "addrInd"));
    r.province = clampTo16(TextToInt(token(addr, 0), 0));
    r.city = clampTo16(TextToInt(token(addr, 1), 0));
    for (std::size_t i = 0; i < r.placeExtra.size(); ++i)
        r.placeExtra[i] = TextToInt(token(addr, i + 2), -1);

    r.placeName = textColumn(row, "addrName", kPlaceMaxGbkBytes);

    std::vector<std::string> coords = SplitBySpace(columnOf(row, "addrNum"));
    r.longitude = textToFloat(token(coords, 0), 120);
    r.latitude = textToFloat(token(coords, 1), 30);
    // A place that cannot exist (a file of other software) reads as the default place.
    if (!IsValidLongitude(r.longitude))
        r.longitude = 120;
    if (!IsValidLatitude(r.latitude))
        r.latitude = 30;

    r.remarkFile = textColumn(row, "remarkFile");
    if (r.remarkFile.empty())
        r.remarkFile = " ";
    r.remarkText = textColumn(row, "remarkText");
    if (r.remarkText.empty())
        r.remarkText = kDefaultRemarkText;
    return r;
}

} // namespace

TRecordData ValuesToCase(const TMapValue& row)
{
    return decodeCase(row);
}

TRecordData TextsToCase(const TRowTexts& row)
{
    return decodeCase(row);
}

} // namespace tovex
