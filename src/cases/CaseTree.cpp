#include "cases/CaseTree.h"

#include "calendar/DateText.h"
#include "calendar/JulianDay.h"
#include "calendar/MYiDateEx.h"
#include "cases/MRecordBase.h"
#include "input/ImCode.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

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

// Orders two items by the sort order; equal items keep the order of the id list.
bool precedes(const TCusTreeItem& a, const TCusTreeItem& b, int sort)
{
    switch (sort) {
    case kSortTimeNewest:
        return a.timeKey != b.timeKey ? a.timeKey > b.timeKey : a.surnameKey < b.surnameKey;
    case kSortTimeOldest:
        return a.timeKey != b.timeKey ? a.timeKey < b.timeKey : a.surnameKey < b.surnameKey;
    case kSortSurnameAz:
        return a.surnameKey != b.surnameKey ? a.surnameKey < b.surnameKey : a.timeKey > b.timeKey;
    case kSortSurnameZa:
        return a.surnameKey != b.surnameKey ? a.surnameKey > b.surnameKey : a.timeKey > b.timeKey;
    default:
        return false;
    }
}

std::vector<int> idsDown(int lastId, int atMost)
{
    std::vector<int> ids;
    for (int id = lastId; id >= 1 && static_cast<int>(ids.size()) < atMost; --id)
        ids.push_back(id);
    return ids;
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
    std::string initial = ImCode::ToPinyin(std::string_view(name).substr(0, pos), 0);
    if (initial.empty())
        return SurnamePlace(first);
    char letter = initial[0];
    if (first >= 0x80 && letter >= 'a' && letter <= 'z')
        letter = static_cast<char>(letter - 'a' + 'A');
    return static_cast<signed char>(letter) * 1000 + SurnamePlace(first);
}

std::string CaseCaption(const TRecordData& r)
{
    char date[64];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d", ToUserYear(r.date.year), r.date.month, r.date.day,
                  r.date.hour, r.date.minute);
    return padToGbkWidth(r.name, 8, " ") + (r.lunar ? "  农" : "  公") + (r.lunar && r.leap ? "闰" : "") + date;
}

TreeItems BuildTreeItems(MRecordBase& store, const std::vector<int>& ids, int sort,
                         const LunarToSolarFn& lunarToSolar, const std::atomic<bool>* stop)
{
    TreeItems result;
    std::vector<std::string> classes;
    store.ReadClassList(classes);
    std::unordered_map<std::string, int> counts;
    for (const auto& c : classes)
        counts.emplace(c, 0);

    // The cases are read in slices, so that a stop request is seen within
    // one slice's reading time even on a store of 100,000 cases.
    std::unordered_map<int, TRecordData> cases;
    store.Connect();
    for (std::size_t from = 0; from < ids.size(); from += kLoadSlice) {
        if (stop && stop->load())
            break;
        const std::size_t to = std::min(ids.size(), from + kLoadSlice);
        std::unordered_map<int, TRecordData> slice;
        store.LoadCases(std::vector<int>(ids.begin() + static_cast<std::ptrdiff_t>(from),
                                         ids.begin() + static_cast<std::ptrdiff_t>(to)),
                        slice, MRecordBase::CaseColumns::Tree);
        cases.merge(slice);
    }
    store.Disconnect();
    for (int id : ids) {
        if (stop && stop->load())
            break;
        auto found = cases.find(id);
        if (found == cases.end())
            continue;
        const TRecordData& r = found->second;
        TCusTreeItem item;
        if (sort != kSortNone) {
            bool exists;
            item.timeKey = moment(r, lunarToSolar, exists);
            if (!exists)
                continue;
            item.surnameKey = SurnameKey(r.name);
        }
        item.id = id;
        item.caption = CaseCaption(r);
        item.male = r.male != 0;
        item.className = r.className;
        if (auto c = counts.find(r.className); c != counts.end())
            ++c->second;
        result.items.push_back(std::move(item));
    }
    std::stable_sort(result.items.begin(), result.items.end(),
                     [sort](const TCusTreeItem& a, const TCusTreeItem& b) { return precedes(a, b, sort); });
    for (const auto& c : classes)
        if (counts[c] > 0 && std::find(result.classesInUse.begin(), result.classesInUse.end(), c)
                                 == result.classesInUse.end())
            result.classesInUse.push_back(c);
    return result;
}

std::vector<int> StartupIds(int lastId)
{
    return idsDown(lastId, kStartupCount);
}

std::vector<int> AllIds(int lastId)
{
    return idsDown(lastId, lastId);
}

std::string StartupNotice(int lastId)
{
    if (lastId <= kStartupCount)
        return {};
    return "\r\n\r\n案例总数大致：" + std::to_string(lastId)
           + "个，可以在树表上按鼠标右键，点击“条件查找”，然后再点“全部案例”！";
}

std::string CaseCountCaption(int count)
{
    return "【 " + std::to_string(count) + " 条案例】";
}

} // namespace tovex
