/*
 * Converts between a stored case (TRecordData) and the text columns of a case_data row.
 * CaseToValues packs the date, date style, place indexes and coordinates into space-separated
 * texts, in kCaseColumns order. decodeCase reads them back one item at a time with nextSpaceItem.
 * It is a template over the row form, so one decoder serves both a name-to-text map (ValuesToCase)
 * and a positional row read through CaseRowReader, with the two columnOf overloads choosing how a
 * column is found. Every unreadable value falls back to a default instead of failing.
 */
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

// A column missing from the map reads as empty text. The view points into the row's own string, so
// it lives only as long as the row.
std::string_view columnOf(const TMapValue& row, CaseColumn column)
{
    auto it = row.find(kCaseColumns[column]);
    return it == row.end() ? std::string_view() : std::string_view(it->second);
}

// A row of a query with the reader that knows the places of its columns.
struct ReadRow {
    const TRowTexts& row;
    const CaseRowReader& reader;
};

// The positional form; decodeCase reaches it through overloading, exactly as it reaches the map
// form.
std::string_view columnOf(const ReadRow& r, CaseColumn column)
{
    return r.reader.Text(r.row, column);
}

// A whole text read as a decimal number with a decimal point.
float textToFloat(std::string_view text, float fallback)
{
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The check is made on the value cast to float, so a double beyond float range, such as 1e39,
    // becomes infinite and yields the fallback.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(static_cast<float>(value)))
        return fallback;
    return static_cast<float>(value);
}

std::int16_t clampTo16(int value)
{
    // Out-of-range numbers saturate instead of wrapping: 40000 becomes 32767.
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

// The next item of a walk over a space-separated text (see SplitBySpace);
// rest then starts after it. Empty text once the items are used up.
std::string_view nextSpaceItem(std::string_view& rest)
{
    const std::size_t space = rest.find(' ');
    std::string_view item = rest;
    // For "3 15 8 30" the first call gives "3" and leaves "15 8 30". A space at the front, left by
    // two spaces in a row, makes the whole rest one last item. An empty rest gives empty text,
    // which TextToInt turns into its fallback.
    if (space == std::string_view::npos || space == 0) {
        rest = {};
        return item;
    }
    rest.remove_prefix(space + 1);
    return item.substr(0, space);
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
    // Stops at the first empty slot, since filled slots come first: province 11, city 3 and extras
    // {5, -1, ...} give "11 3 5".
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
    // Longitude comes first, then latitude; decodeCase reads only these first two items.
    std::snprintf(buf, sizeof buf, "%1.6f %1.6f 8", static_cast<double>(r.longitude),
                  static_cast<double>(r.latitude));
    return buf;
}

// A text column as the record keeps it: valid UTF-8, and no wider than its
// fixed field when it has one (a character is never split).
template <typename Row> std::string textColumn(const Row& row, CaseColumn column, std::size_t maxGbkBytes = 0)
{
    // Invalid UTF-8 is repaired before any cut, so the cut works on whole characters.
    std::string text(columnOf(row, column));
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
    // The same five texts that CaseToValues strips.
    for (std::string* text : {&r.name, &r.className, &r.placeName, &r.remarkFile, &r.remarkText})
        std::erase(*text, '\'');
}

int TextToInt(std::string_view text, int fallback)
{
    std::string_view digits = text;
    // from_chars accepts a leading minus but not a plus, so the plus is dropped here. A leading
    // space, trailing junk such as "12abc", or overflow all give the fallback.
    if (!digits.empty() && digits[0] == '+')
        digits.remove_prefix(1);
    int value = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || ec != std::errc() || ptr != end)
        return fallback;
    return value;
}

std::vector<std::string> SplitBySpace(std::string_view text)
{
    std::vector<std::string> items;
    // The walk ends at the first empty item, so empty text gives no items.
    for (std::string_view item = nextSpaceItem(text); !item.empty(); item = nextSpaceItem(text))
        items.emplace_back(item);
    return items;
}

std::array<SqlValue, 14> CaseToValues(const TRecordData& r)
{
    // The order must match kCaseColumns. Both tag columns are stored as a single space, and the
    // date style reads, for example, "1 0" for a lunar date that is not leap.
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
    r.id = TextToInt(columnOf(row, kColumnId), 0);
    r.name = textColumn(row, kColumnName, kNameMaxGbkBytes);

    const std::string_view sex = columnOf(row, kColumnSex);
    // Empty text or 1 means male; unreadable text also falls back to 1. Any other number means
    // female.
    r.male = sex.empty() || TextToInt(sex, 1) == 1 ? 1 : 0;

    r.className = textColumn(row, kColumnClassName);
    if (r.className.empty())
        r.className = kDefaultClassName;

    r.date.year = clampTo16(TextToInt(columnOf(row, kColumnDateY), 1900));
    std::string_view dateNum = columnOf(row, kColumnDateNum);
    // Date parts missing from dateNum read as 1.
    for (std::int16_t* part : {&r.date.month, &r.date.day, &r.date.hour, &r.date.minute})
        *part = clampTo16(TextToInt(nextSpaceItem(dateNum), 1));

    std::string_view style = columnOf(row, kColumnDateStyle);
    // Only an item of exactly 1 sets the flag; the first item is lunar, the second leap.
    r.lunar = TextToInt(nextSpaceItem(style), 0) == 1 ? 1 : 0;
    r.leap = TextToInt(nextSpaceItem(style), 0) == 1 ? 1 : 0;

    std::string_view addr = columnOf(row, kColumnAddrInd);
    r.province = clampTo16(TextToInt(nextSpaceItem(addr), 0));
    r.city = clampTo16(TextToInt(nextSpaceItem(addr), 0));
    // Slots past the stored items read as -1, so "11 3" leaves all five extras empty.
    for (std::int32_t& extra : r.placeExtra)
        extra = TextToInt(nextSpaceItem(addr), -1);

    r.placeName = textColumn(row, kColumnAddrName, kPlaceMaxGbkBytes);

    std::string_view coords = columnOf(row, kColumnAddrNum);
    // Coordinates that cannot be read, and those out of range below, fall back to 120 and 30.
    r.longitude = textToFloat(nextSpaceItem(coords), 120);
    r.latitude = textToFloat(nextSpaceItem(coords), 30);
    // A place that cannot exist (a file of other software) reads as the default place.
    if (!IsValidLongitude(r.longitude))
        r.longitude = 120;
    if (!IsValidLatitude(r.latitude))
        r.latitude = 30;

    r.remarkFile = textColumn(row, kColumnRemarkFile);
    // An empty comment file name is stored in the record as a single space.
    if (r.remarkFile.empty())
        r.remarkFile = " ";
    r.remarkText = textColumn(row, kColumnRemarkText);
    if (r.remarkText.empty())
        r.remarkText = kDefaultRemarkText;
    return r;
}

} // namespace

TRecordData ValuesToCase(const TMapValue& row)
{
    return decodeCase(row);
}

TRecordData CaseRowReader::Read(const TRowTexts& row)
{
    if (!laidOut_) {
        // The places are found once, from the first row's names, and kept for every later row, so
        // all rows must share one column layout. Where a name repeats, the first column wins. A
        // case column the query lacks stays absent and reads as empty text.
        places_.fill(kAbsent);
        for (std::size_t place = 0; place < row.names.size(); ++place)
            for (std::size_t column = 0; column < kCaseColumns.size(); ++column)
                if (row.names[place] == kCaseColumns[column] && places_[column] == kAbsent)
                    places_[column] = place;
        laidOut_ = true;
    }
    return decodeCase(ReadRow{row, *this});
}

std::string_view CaseRowReader::Text(const TRowTexts& row, CaseColumn column) const
{
    const std::size_t place = places_[column];
    // The view points into row.texts and lives only as long as the row.
    return place == kAbsent ? std::string_view() : row.texts[place];
}

} // namespace tovex
