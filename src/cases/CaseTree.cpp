#include "cases/CaseTree.h"

#include "calendar/DateText.h"
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"
#include "cases/MRecordBase.h"
#include "input/ImCode.h"
#include "input/NameInitials.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace tovex {

namespace {

constexpr int kStartupCount = 1000;
constexpr std::size_t kLoadSlice = 2000;

double moment(const TRecordData& r, const LunarToSolarFn& lunarToSolar, bool& exists)
{
    TDateTimeRec solar = r.date;
    exists = true;
    if (r.lunar) {
        exists = lunarToSolar && lunarToSolar(r.date, r.leap != 0, solar);
        solar.hour = r.date.hour;
        solar.minute = r.date.minute;
    }
    return exists ? RecToJulianDay(solar) : 0;
}

// Appends a number as "%0*d" writes it: zeros after the sign up to the width.
void appendZeroPadded(std::string& out, int value, int width)
{
    char digits[16];
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const int length = static_cast<int>(end - digits) + (value < 0 ? 1 : 0);
    if (value < 0)
        out += '-';
    if (length < width)
        out.append(static_cast<std::size_t>(width - length), '0');
    out.append(digits, end);
}

// The sort key of a line and where it stands: lines without a birth moment
// last, then ordered by major, then minor, then place, so that equal lines
// keep their order. Sorting these small keys and then moving the lines once
// is much faster than sorting the lines.
struct SortKey {
    bool last;
    double major;
    double minor;
    std::size_t place;
    bool operator<(const SortKey& other) const
    {
        return std::tie(last, major, minor, place) < std::tie(other.last, other.major, other.minor, other.place);
    }
};

SortKey sortKeyOf(const TCusTreeItem& line, std::size_t place, int sort)
{
    const double surname = line.surnameKey;
    const bool last = line.lunarDateMissing;
    switch (sort) {
    case kSortTimeNewest:
        return {last, -line.timeKey, surname, place};
    case kSortTimeOldest:
        return {last, line.timeKey, surname, place};
    case kSortSurnameAz:
        return {last, surname, -line.timeKey, place};
    case kSortSurnameZa:
        return {last, -surname, -line.timeKey, place};
    default:
        return {false, 0, 0, place};
    }
}

// Orders the lines by the sort order; equal lines keep their order.
std::vector<TCusTreeItem> sortedLines(std::vector<TCusTreeItem> lines, int sort)
{
    if (sort == kSortNone)
        return lines;
    std::vector<SortKey> keys(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        keys[i] = sortKeyOf(lines[i], i, sort);
    std::sort(keys.begin(), keys.end());
    std::vector<TCusTreeItem> sorted;
    sorted.reserve(lines.size());
    for (const SortKey& key : keys)
        sorted.push_back(std::move(lines[key.place]));
    return sorted;
}

// The tree line of a case.
TCusTreeItem treeLine(const TRecordData& r, int sort, const LunarToSolarFn& lunarToSolar)
{
    TCusTreeItem line;
    if (sort != kSortNone) {
        bool exists;
        line.timeKey = moment(r, lunarToSolar, exists);
        line.lunarDateMissing = !exists;
        line.surnameKey = SurnameKey(r.name);
    }
    line.id = r.id;
    line.caption = CaseCaption(r);
    line.male = r.male != 0;
    line.className = r.className;
    return line;
}

// An id of a list with its place in the list.
struct IdPlace {
    int id;
    std::size_t place;
    bool operator<(const IdPlace& other) const { return id < other.id; }
};

// The places of an id list, ordered by id (an id listed twice has two).
std::vector<IdPlace> placesById(const std::vector<int>& ids)
{
    std::vector<IdPlace> places(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        places[i] = {ids[i], i};
    std::sort(places.begin(), places.end());
    return places;
}

// The ids of the places once each, in ascending order.
std::vector<int> distinctIds(const std::vector<IdPlace>& places)
{
    std::vector<int> ids;
    ids.reserve(places.size());
    for (const IdPlace& p : places)
        if (ids.empty() || ids.back() != p.id)
            ids.push_back(p.id);
    return ids;
}

// Puts a case's line at every place of its id.
void placeLine(TCusTreeItem line, const std::vector<IdPlace>& places, std::vector<TCusTreeItem>& lines)
{
    auto [first, last] = std::equal_range(places.begin(), places.end(), IdPlace{line.id, 0});
    if (first == last)
        return;
    for (auto it = first; std::next(it) != last; ++it)
        lines[it->place] = line;
    lines[std::prev(last)->place] = std::move(line);
}

// The classes of the class list that have cases among the lines, in list order.
std::vector<std::string> classesInUse(MRecordBase& store, const std::vector<TCusTreeItem>& lines)
{
    std::vector<std::string> classes;
    // Without a class list every class counts as missing from it: the cases
    // are all still listed, under classes in order of appearance.
    if (!store.ReadClassList(classes))
        classes.clear();
    std::unordered_set<std::string_view> used;
    for (const auto& line : lines)
        used.insert(line.className);
    std::vector<std::string> inUse;
    for (const auto& c : classes)
        if (used.count(c) && std::find(inUse.begin(), inUse.end(), c) == inUse.end())
            inUse.push_back(c);
    return inUse;
}

} // namespace

LunarToSolarFn CalendarLunarToSolar(MYiDateEx& calendar)
{
    return [&calendar](const TDateTimeRec& lunar, bool leap, TDateTimeRec& solar) {
        std::string message;
        return calendar.LunarToSolar(lunar, solar, leap, message);
    };
}

int SurnamePlace(char32_t c)
{
    // Built once: character -> place of its first occurrence.
    static const std::unordered_map<char32_t, int> places = [] {
        std::unordered_map<char32_t, int> map;
        int place = 1;
        for (char32_t s : CodePoints(kSurnameOrder))
            map.try_emplace(s, place++);
        return map;
    }();
    auto it = places.find(c);
    return it == places.end() ? 0 : it->second;
}

int SurnameKey(const std::string& name)
{
    if (name.empty())
        return 0;
    std::size_t pos = 0;
    char32_t first = nextCodePoint(name, pos);
    // A surname with a reading of its own sorts by that reading: 曾 under Z.
    std::size_t surnameBytes = 0;
    const std::string_view surname = SurnameSyllables(name, surnameBytes);
    std::string initial = surname.empty() ? ImCode::ToPinyin(std::string_view(name).substr(0, pos), 0)
                                          : std::string(surname.substr(0, 1));
    if (initial.empty())
        return SurnamePlace(first);
    char letter = initial[0];
    if (first >= 0x80 && letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    return static_cast<signed char>(letter) * 1000 + SurnamePlace(first);
}

std::string CaseCaption(const TRecordData& r)
{
    // Written piece by piece rather than with a format call: the whole list
    // of a large store makes a caption for every case.
    std::string caption = padToGbkWidth(r.name, 8, " ");
    caption += r.lunar ? "  农" : "  公";
    if (r.lunar && r.leap)
        caption += "闰";
    appendZeroPadded(caption, ToUserYear(r.date.year), 4);
    caption += '-';
    appendZeroPadded(caption, r.date.month, 2);
    caption += '-';
    appendZeroPadded(caption, r.date.day, 2);
    caption += ' ';
    appendZeroPadded(caption, r.date.hour, 2);
    caption += ':';
    appendZeroPadded(caption, r.date.minute, 2);
    return caption;
}

TreeItems BuildTreeItems(MRecordBase& store, const std::vector<int>& ids, int sort,
                         const LunarToSolarFn& lunarToSolar, const std::atomic<bool>* stop)
{
    // One place per id of the list; a place whose case was not read keeps id 0.
    std::vector<TCusTreeItem> lines(ids.size());
    const std::vector<IdPlace> places = placesById(ids);
    TreeItems result;
    if (!store.Connect(MRecordBase::BatchKind::Read)) {
        result.readError = store.LastError();
        return result;
    }
    // The cases are read in slices, so that a stop request is seen within
    // one slice's reading time even on a store of 100,000 cases. The slices
    // follow the ids' order, not the list's: a sorted list of every case
    // then still reads each slice as one run of neighbouring rows.
    const std::vector<int> ascending = distinctIds(places);
    bool read = true;
    for (std::size_t from = 0; read && from < ascending.size() && !(stop && stop->load()); from += kLoadSlice) {
        const std::size_t to = std::min(ascending.size(), from + kLoadSlice);
        read = store.VisitCases(
            std::vector<int>(ascending.begin() + static_cast<std::ptrdiff_t>(from),
                             ascending.begin() + static_cast<std::ptrdiff_t>(to)),
            [&](const TRecordData& r) { placeLine(treeLine(r, sort, lunarToSolar), places, lines); },
            MRecordBase::CaseColumns::Tree);
    }
    if (!read)
        result.readError = store.LastError();
    if (!store.Disconnect() && read) // a read batch changes nothing: only its error matters
        result.readError = store.LastError();
    std::erase_if(lines, [](const TCusTreeItem& line) { return line.id == 0; });
    result.classesInUse = classesInUse(store, lines);
    result.items = sortedLines(std::move(lines), sort);
    return result;
}

std::vector<int> StartupIds(int lastId)
{
    std::vector<int> ids;
    for (int id = lastId; id >= 1 && static_cast<int>(ids.size()) < kStartupCount; --id)
        ids.push_back(id);
    return ids;
}

std::string StartupNotice(int lastId)
{
    if (lastId <= kStartupCount)
        return {};
    return "案例总数大致：" + std::to_string(lastId)
           + "个，树表只列出最新的" + std::to_string(kStartupCount) + "个；在树表上按鼠标右键，点击“显示全部命例”可以列出全部案例。";
}

std::string CaseCountCaption(int count)
{
    return "【 " + std::to_string(count) + " 条案例】";
}

} // namespace tovex
