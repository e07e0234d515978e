#include "input/FuzzyInput.h"

#include "calendar/GanZhi.h"
#include "calendar/MYiDateEx.h"
#include "input/FuzzyTables.h"
#include "input/Provinces.h"
#include "platform/AppDir.h"
#include "platform/LocalClock.h"
#include "platform/ScriptConverter.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tovex {

using namespace fuzzy;

namespace {

constexpr std::size_t npos = std::u32string::npos;
// Numbers are read with saturation at this size: far outside every field's range.
constexpr long long kHugeNumber = 1'000'000'000;

struct FieldRule {
    std::u32string_view units;
    int min, max;
};

FieldRule ruleOf(int field)
{
    static constexpr FieldRule rules[] = {
        {kYearUnit, -4713, 9999}, {kMonthUnit, 1, 12}, {kDayUnit, 1, 31}, {kHourUnits, 0, 23}, {kMinuteUnit, 0, 59}};
    return rules[field];
}

std::u32string toU32(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();)
        out.push_back(nextCodePoint(utf8, pos));
    return out;
}

std::string toUtf8(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

int localCurrentYear()
{
    return LocalNow().tm_year + 1900;
}

// The first position at or after `from` whose character the predicate accepts,
// or npos. The text must not change between calls and `from` must not move
// backwards; each character is then looked at once over all calls.
template <class Pred>
class ForwardSearch {
public:
    ForwardSearch(const std::u32string& text, Pred pred) : text_(text), pred_(pred) {}

    std::size_t next(std::size_t from)
    {
        if (scanned_ && (hit_ == npos || hit_ >= from))
            return hit_;
        std::size_t i = from;
        while (i < text_.size() && !pred_(text_[i]))
            ++i;
        hit_ = i < text_.size() ? i : npos;
        scanned_ = true;
        return hit_;
    }

private:
    const std::u32string& text_;
    Pred pred_;
    std::size_t hit_ = npos;
    bool scanned_ = false;
};

// A plain decimal integer with an optional leading ASCII minus, saturated far
// outside every range; false for anything else (full-width digits included).
bool readDecimal(std::u32string_view text, long long& value)
{
    const bool negative = !text.empty() && text.front() == U'-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty())
        return false;
    long long v = 0;
    for (char32_t c : text) {
        if (c < U'0' || c > U'9')
            return false;
        v = std::min(v * 10 + (c - U'0'), kHugeNumber);
    }
    value = negative ? -v : v;
    return true;
}

// A number written with Chinese digits only (一九九〇 is 1990); false when the
// text is empty or holds any other character.
bool readChineseDigits(std::u32string_view text, long long& value)
{
    if (text.empty())
        return false;
    long long v = 0;
    for (char32_t c : text) {
        const int digit = ChineseDigitValue(c);
        if (digit < 0)
            return false;
        v = std::min(v * 10 + digit, kHugeNumber);
    }
    value = v;
    return true;
}

// The lowest sexagenary number 0 … 59 whose two-character name (stem then
// branch, 癸亥 = 0, 甲子 = 1) occurs in the text, or -1.
int firstSexagenaryName(std::u32string_view text)
{
    int best = -1;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const std::size_t stem = kStems.find(text[i]);
        const std::size_t branch = kBranches.find(text[i + 1]);
        if (stem == npos || branch == npos || stem % 2 != branch % 2)
            continue;
        const int n = MYiDateEx::GanZhiNumber(static_cast<int>(stem), static_cast<int>(branch));
        if (best < 0 || n < best)
            best = n;
    }
    return best;
}

// Index 1 … count of the first entry one of whose names equals the text, or 0.
template <std::size_t N, std::size_t M>
int nameIndex(const std::array<std::array<std::u32string_view, M>, N>& names, std::u32string_view text)
{
    for (std::size_t k = 0; k < N; ++k)
        for (std::u32string_view name : names[k])
            if (!name.empty() && name == text)
                return static_cast<int>(k + 1);
    return 0;
}

bool inRange(long long value, const FieldRule& rule, bool isYear)
{
    return value >= rule.min && value <= rule.max && !(isYear && value == 0);
}

} // namespace

MFuzzyInput::MFuzzyInput() : MFuzzyInput(AppDir::path("dat/address.ini"), localCurrentYear()) {}

MFuzzyInput::MFuzzyInput(std::filesystem::path addressFile, int currentYear)
    : address_(std::move(addressFile)), currentYear_(currentYear)
{
}

std::string MFuzzyInput::Parse(std::string_view text)
{
    // Traditional characters are read as their simplified forms (農曆 as
    // 农历), one for one, so that the name is taken as typed from the same
    // place of the typed text.
    typed_ = toU32(text);
    text_ = toU32(simplifiedCharacters(text));
    if (text_.size() != typed_.size())
        text_ = typed_;
    result_ = ChartRequest{};
    result_.longitude = 0;
    result_.latitude = 0;
    result_.province = NoValue;
    result_.city = NoValue;
    cityKey_.clear();

    readCalendar();
    std::size_t p = 0;
    std::int16_t* fields[] = {&result_.date.year, &result_.date.month, &result_.date.day, &result_.date.hour,
                              &result_.date.minute};
    for (int f = 0; f < 5; ++f) {
        if (p >= text_.size())
            p = 0;
        *fields[f] = readField(static_cast<Field>(f), p);
    }
    readPlace();
    readName();
    readSex();
    return summary();
}

void MFuzzyInput::cut(std::size_t at, std::size_t count)
{
    text_.replace(at, count, U" ");
    typed_.replace(at, count, U" ");
}

// The first calendar marker found anywhere decides, the Gregorian ones tried
// first; it is removed without a blank in its place.
void MFuzzyInput::readCalendar()
{
    for (std::size_t entry = 0; entry < kCalendarMarkers.size(); ++entry) {
        for (std::u32string_view marker : kCalendarMarkers[entry]) {
            const std::size_t at = text_.find(marker);
            if (at == npos)
                continue;
            result_.lunar = entry == 1;
            text_.erase(at, marker.size());
            typed_.erase(at, marker.size());
            return;
        }
    }
}

// One field: from p on, the number closed by the field's unit character (or,
// when the rest of the text has none, by the next separator) is read; a value
// in range is taken and cut out with its unit, otherwise the search goes on
// after that unit. Leaves p after the taken number, unchanged when nothing
// closes a number, or at the end of the text.
std::int16_t MFuzzyInput::readField(Field field, std::size_t& p)
{
    const FieldRule rule = ruleOf(static_cast<int>(field));
    ForwardSearch units(text_, [&rule](char32_t c) { return rule.units.find(c) != npos; });
    ForwardSearch separators(text_, [](char32_t c) { return IsSeparator(c); });
    ArabicRun lastRun;
    while (p < text_.size()) {
        std::size_t a = units.next(p);
        if (a == npos)
            a = separators.next(p);
        if (a == npos)
            return NoValue;
        const std::size_t b = numberStart(p, a, lastRun);
        const long long value =
            b == a ? NoValue : readNumber(field, std::u32string_view(text_).substr(b, a - b));
        if (inRange(value, rule, field == Field::Year)) {
            cut(b, a - b + 1);
            p = b + 1;
            return static_cast<std::int16_t>(value);
        }
        p = a + 1;
    }
    return NoValue;
}

// Start of the number text that ends before position unitAt: the whole run
// of Arabic number characters before it, else the run of Chinese ones, else
// all back to the nearest separator but not before p. A run may reach back
// past p: the minus of "-8" is also the separator a refused attempt stopped
// at, and still belongs to the number.
std::size_t MFuzzyInput::numberStart(std::size_t p, std::size_t unitAt, ArabicRun& last) const
{
    std::size_t b = unitAt;
    while (b > 0 && IsArabicRun(text_[b - 1])) {
        if (b == last.to && last.from < last.to) { // reached the last run: it starts where that one did
            b = last.from;
            break;
        }
        --b;
    }
    if (b < unitAt)
        last = {b, unitAt};
    if (b == unitAt)
        while (b > 0 && IsChineseRun(text_[b - 1]))
            --b;
    if (b == unitAt)
        while (b > p && !IsSeparator(text_[b - 1]))
            --b;
    return b;
}

// The value of a number text for a field, NoValue when it cannot be read.
// Sets the lunar flag where the way of writing implies a lunar date.
long long MFuzzyInput::readNumber(Field field, std::u32string_view number)
{
    long long value = NoValue;
    if (readDecimal(number, value))
        return field == Field::Year ? applyRepublic(value) : value;
    // Digits and minus signs that are no integer have no other reading.
    if (!number.empty() && IsArabicRun(number.back()))
        return NoValue;
    switch (field) {
    case Field::Year:
        return readYearWords(number);
    case Field::Month:
        if (const int month = nameIndex(kMonthNames, number)) {
            result_.lunar = 1;
            return month;
        }
        return NoValue;
    case Field::Day:
        if (const int day = nameIndex(kDayNames, number)) {
            result_.lunar = 1;
            return day;
        }
        return NoValue;
    case Field::Hour:
        // 子 … 亥 as the even clock hour that opens the double hour: 子 0, 丑 2 … 亥 22.
        if (number.size() == 1)
            if (const std::size_t branch = kBranches.find(number[0]); branch != npos)
                return branch == 0 ? 22 : 2 * static_cast<long long>(branch) - 2;
        return NoValue;
    case Field::Minute:
        return NoValue;
    }
    return NoValue;
}

// A year written as a sexagenary name (the latest such year not after the
// current one) or in Chinese digits; either way the date counts as lunar.
long long MFuzzyInput::readYearWords(std::u32string_view number)
{
    if (const int n = firstSexagenaryName(number); n >= 0) {
        result_.lunar = 1;
        const int y = currentYear_;
        const int currentNumber = YearPillarOfYear(y);
        return y - (currentNumber - n + 60) % 60;
    }
    long long value = NoValue;
    if (readChineseDigits(number, value)) {
        result_.lunar = 1;
        return applyRepublic(value);
    }
    return NoValue;
}

// Years 1 … 300 count from the Republic when 民国 stands anywhere in the text.
long long MFuzzyInput::applyRepublic(long long year) const
{
    if (year >= 1 && year <= kRepublicMaxYear && text_.find(kRepublicMarker) != npos)
        return year + kRepublicYearOffset;
    return year;
}

// The first province named in the text (full name before short name, in list
// order), then the first of its places in the address file whose name occurs;
// a name of three or more characters also matches without its last character
// (长沙 for 长沙市), a two-character one only whole, so that 赵县 never matches
// the surname 赵.
void MFuzzyInput::readPlace()
{
    for (std::size_t i = 0; i < kProvinceShortNames.size(); ++i) {
        const std::u32string fullName = toU32(kProvinces[i]);
        std::u32string_view matched = fullName;
        std::size_t at = text_.find(fullName);
        if (at == npos) {
            matched = kProvinceShortNames[i];
            at = text_.find(matched);
        }
        if (at == npos)
            continue;
        result_.province = static_cast<std::int16_t>(i);
        result_.placeName = toUtf8(matched);
        cut(at, matched.size());

        readCity(i);
        return;
    }
}

// The first place of the province whose name occurs in the text, whole or
// (with three or more characters) without its last character.
void MFuzzyInput::readCity(std::size_t province)
{
    // Which characters occur at all: most names can be passed over without a search.
    std::vector<bool> present(0x10000, false);
    for (char32_t c : text_)
        if (c < present.size())
            present[c] = true;
    auto mayOccur = [&present](std::u32string_view name) {
        for (char32_t c : name)
            if (c < present.size() && !present[c])
                return false;
        return true;
    };

    const auto keys = address_.sectionValues(kProvinces[province]);
    const std::size_t maxCity = std::min<std::size_t>(keys.size(), std::numeric_limits<std::int16_t>::max());
    for (std::size_t k = 0; k < maxCity; ++k) {
        const std::u32string key = toU32(keys[k].first);
        std::u32string_view name = key;
        const std::size_t shortLength = key.size() >= 3 ? key.size() - 1 : key.size();
        if (key.empty() || !mayOccur(name.substr(0, shortLength)))
            continue;
        std::size_t at = text_.find(name);
        if (at == npos && shortLength < key.size()) {
            name = name.substr(0, shortLength);
            at = text_.find(name);
        }
        if (at == npos)
            continue;
        result_.city = static_cast<std::int16_t>(k);
        result_.placeName += toUtf8(name);
        cityKey_ = keys[k].first;
        cut(at, name.size());
        return;
    }
}

// The first token left is the name when it is at most 20 bytes wide in GBK;
// it is cut out either way.
void MFuzzyInput::readName()
{
    std::size_t start = 0;
    while (start < text_.size() && IsSeparator(text_[start]))
        ++start;
    if (start == text_.size())
        return;
    std::size_t end = start;
    while (end < text_.size() && !IsSeparator(text_[end]))
        ++end;
    const std::string token = toUtf8(std::u32string_view(typed_).substr(start, end - start));
    if (gbkWidth(token) <= 20)
        result_.name = token;
    cut(start, end - start);
}

// A lone 男 (else the first 女, when there is no 男) between separators
// decides; else the first sex marker found, the female ones tried first;
// else the person is taken as male.
void MFuzzyInput::readSex()
{
    result_.male = 1;
    std::size_t at = text_.find(kMaleChar);
    if (at == npos)
        at = text_.find(kFemaleChar);
    if (at != npos) {
        const bool before = at == 0 || IsSeparator(text_[at - 1]);
        const bool after = at + 1 == text_.size() || IsSeparator(text_[at + 1]);
        if (before && after) {
            result_.male = text_[at] == kMaleChar;
            cut(at, 1);
            return;
        }
    }
    for (std::size_t entry = 0; entry < kSexMarkers.size(); ++entry) {
        for (std::u32string_view marker : kSexMarkers[entry]) {
            const std::size_t markerAt = marker.empty() ? npos : text_.find(marker);
            if (markerAt == npos)
                continue;
            result_.male = entry == 1;
            cut(markerAt, marker.size());
            return;
        }
    }
}

std::string MFuzzyInput::summary() const
{
    std::string out;
    if (!result_.name.empty())
        out += "姓名：" + result_.name + (result_.male ? "，男" : "，女") + "\r\n\r\n";

    const TDateTimeRec& d = result_.date;
    const std::pair<std::int16_t, const char*> parts[] = {
        {d.year, "年 "}, {d.month, "月 "}, {d.day, "日 "}, {d.hour, "时 "}, {d.minute, "分 "}};
    std::string date;
    for (const auto& [value, unit] : parts)
        if (value != NoValue)
            date += std::to_string(value) + unit;
    if (!date.empty())
        out += date + (result_.lunar ? "(农历)" : "(公历)") + "\r\n\r\n";

    if (!result_.placeName.empty())
        out += "地名：" + result_.placeName + "\r\n\r\n";
    return out;
}

} // namespace tovex
