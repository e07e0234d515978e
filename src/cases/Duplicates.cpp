#include "cases/Duplicates.h"

#include "cases/MRecordBase.h"
#include "platform/TextEncoding.h"
#include "platform/TextParse.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

namespace tovex {

namespace {

// Cases are equal under the chosen conditions exactly when their keys are
// equal, so one pass over a map of keys finds the same groups as comparing
// every pair.
std::string groupKey(const TRepeatData& c, bool byName, bool byDate)
{
    std::string key;
    if (byName) {
        key += c.name;
        key += '\0';
    }
    if (byDate) {
        char date[80];
        std::snprintf(date, sizeof date, "%d %d %d %d %d %d", c.lunar ? 1 : 0, c.lunar && c.leap ? 1 : 0,
                      c.date.year, c.date.month, c.date.day, c.date.hour);
        key += date;
    }
    return key;
}

// The length a remark counts with when the finder picks the case to keep:
// the default text of a new case (with either colon) and a blank remark are
// no comment at all, so that any real comment is kept over them.
std::size_t remarkWeight(const std::string& remark)
{
    const std::string_view text = trimBlanks(remark);
    if (text.empty() || text == kDefaultRemarkText || text == "输入自己的评语:")
        return 0;
    return gbkWidth(remark);
}

// The exchange sort of the finder: for each position a, swap with every later
// position b whose remark is shorter than the one now at a. Its order among
// remarks of equal length is its own, so it is kept as it is; an already
// ordered group (the common case: default remarks) is left at once.
void exchangeSortByRemark(std::vector<std::size_t>& members, const std::vector<TRepeatData>& cases)
{
    std::vector<std::size_t> width;
    for (std::size_t m : members)
        width.push_back(remarkWeight(cases[m].remark));
    if (std::is_sorted(width.begin(), width.end()))
        return;
    for (std::size_t a = 0; a + 1 < members.size(); ++a)
        for (std::size_t b = a + 1; b < members.size(); ++b)
            if (width[b] < width[a]) {
                std::swap(width[a], width[b]);
                std::swap(members[a], members[b]);
            }
}

} // namespace

RepeatScan LoadRepeatData(MRecordBase& store, const TaskControl* task)
{
    RepeatScan scan;
    if (!store.Connect(MRecordBase::BatchKind::Read)) {
        scan.error = store.LastError();
        return scan;
    }
    const bool read = store.ForEachCase([&](const TRecordData& r) {
        scan.cases.push_back({r.id, r.name, r.date, r.lunar != 0, r.leap != 0, r.remarkText, false});
        return true;
    }, MRecordBase::CaseColumns::Duplicates, task);
    if (!read)
        scan.error = store.LastError();
    if (!store.Disconnect() && read)
        scan.error = store.LastError();
    return scan;
}

std::vector<DuplicateLine> GroupDuplicates(std::vector<TRepeatData>& cases, bool byName, bool byDate)
{
    std::vector<std::vector<std::size_t>> groups;
    std::unordered_map<std::string, std::size_t> groupOfKey;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].grouped)
            continue;
        auto [it, added] = groupOfKey.try_emplace(groupKey(cases[i], byName, byDate), groups.size());
        if (added)
            groups.emplace_back();
        groups[it->second].push_back(i);
    }
    std::vector<DuplicateLine> lines;
    for (auto& members : groups) {
        if (members.size() < 2)
            continue;
        // The first case joins the end of the group of its later equals.
        std::rotate(members.begin(), members.begin() + 1, members.end());
        exchangeSortByRemark(members, cases);
        for (std::size_t k = 0; k < members.size(); ++k) {
            TRepeatData& c = cases[members[k]];
            lines.push_back({c.id, DuplicateLineText(c), k + 1 < members.size()});
            c.grouped = true;
        }
    }
    return lines;
}

std::string DuplicateLineText(const TRepeatData& c)
{
    char date[96];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d", c.date.year, c.date.month, c.date.day,
                  c.date.hour, c.date.minute);
    std::string calendar = c.lunar ? (c.leap ? "(农闰)" : "(农)") : "(公)";
    return c.name + " " + date + calendar + "(" + std::to_string(codePointCount(c.remark)) + "字评语)";
}

std::string DuplicatesSummary(std::size_t lines)
{
    if (lines == 0)
        return "没有重复的案例！";
    return "共有 " + std::to_string(lines) + "个重复的案例！";
}

int DeleteCheckedDuplicates(MRecordBase& store, const std::vector<DuplicateLine>& lines)
{
    int count = 0;
    if (!store.Connect())
        return 0;
    for (const auto& line : lines)
        if (line.checked && store.DeleteCase(line.id))
            ++count;
    if (!store.Disconnect())
        return 0;
    return count;
}

} // namespace tovex
