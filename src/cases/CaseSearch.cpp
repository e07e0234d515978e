/*
 * Implements the condition search and the keyword search over the case store, with the text
 * helpers they share. Search and FuzzySearch hold a StoreUse for the whole call, refresh the
 * comment index when comment text can matter, open a read batch, walk every case with ForEachCase
 * collecting matching ids, then disconnect. A failing step puts lastError_ into the result's
 * error, and any ids gathered before it stay in the result. MatchesCriteria checks the switched-on
 * conditions, and MatchesKeywords greedily spreads keywords over FuzzyFields plus a ninth comment
 * field.
 */
#include "cases/CaseSearch.h"

#include "calendar/GanZhi.h"
#include "cases/CaseTree.h"
#include "cases/MRecordBase.h"
#include "platform/ScriptMatch.h"

#include <algorithm>

namespace tovex {

namespace {

// Folds only the bytes A–Z, so multibyte characters must match byte for byte; "ABC" equals "abc",
// and a size mismatch fails before any byte is compared.
bool equalIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// mode 1: text contains wanted; mode 2: text equals it; 0: no condition.
bool textCondition(int mode, const std::string& text, const std::string& wanted)
{
    // Mode 1 is a case-sensitive substring test, so an empty wanted text matches every text; any
    // mode other than 1 or 2 imposes nothing.
    if (mode == 1)
        return text.find(wanted) != std::string::npos;
    if (mode == 2)
        return equalIgnoringAsciiCase(text, wanted);
    return true;
}

std::string numbered(int value, const char* unit)
{
    return std::to_string(value) + unit;
}

} // namespace

std::string IncompleteListMessage(const std::string& why)
{
    return "没能读出全部案例，列表不完整，因此不显示。\n" + why;
}

bool IsSearchableYear(int typedYear)
{
    // Typed years skip 0, so 0 is refused along with anything outside the range: -850 and 2100
    // pass, 0 and 2101 fail.
    return typedYear >= -850 && typedYear <= 2100 && typedYear != 0;
}

bool MatchesCriteria(const TRecordData& r, const TSearchCriteria& c, const std::string& commentText)
{
    // The year bounds are inclusive and compare the stored astronomical year; a province of -1
    // accepts every case.
    return textCondition(c.nameMode, r.name, c.name) && textCondition(c.classMode, r.className, c.className)
           && (!c.sexOn || (r.male != 0) == c.male)
           && (!c.yearOn || (c.yearFrom <= r.date.year && r.date.year <= c.yearTo))
           && (c.province == -1 || r.province == c.province)
           && (!c.commentOn || commentText.find(c.comment) != std::string::npos);
}

std::string HourBranch(int hour)
{
    // An hour outside 0..23 gives an empty branch, so FuzzyFields then holds a bare "时".
    if (hour < 0 || hour > 23)
        return {};
    return std::string(kBranchChars[BranchOfHour(hour)]);
}

std::array<std::string, 8> FuzzyFields(const TRecordData& r)
{
    return {r.name,
            r.male ? "男" : "女",
            r.placeName,
            r.className,
            numbered(r.date.year, "年"),
            numbered(r.date.month, "月"),
            numbered(r.date.day, "日"),
            HourBranch(r.date.hour) + "时"};
}

std::vector<std::string> SearchKeywords(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Skipping to the first non-space absorbs runs of spaces: "  张  1980年 " yields "张" and
        // "1980年", and a trailing run ends the loop through npos.
        std::size_t start = text.find_first_not_of(' ', pos);
        if (start == std::string::npos)
            break;
        std::size_t end = text.find(' ', start);
        words.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        pos = end == std::string::npos ? text.size() : end;
    }
    return words;
}

std::string FoundCaseLine(const TRecordData& r)
{
    return CaseCaption(r) + (r.male ? "  男  " : "  女  ") + r.className;
}

bool MatchesKeywords(const std::vector<std::string>& keywords, std::size_t fieldCount,
                     const std::function<std::string(std::size_t)>& field)
{
    // Keywords and cases match in either script: 張 finds 张三 and 张 finds 張三.
    std::vector<ScriptKeyword> remaining;
    for (const auto& k : keywords)
        remaining.emplace_back(k);
    for (std::size_t i = 0; i < fieldCount && !remaining.empty(); ++i) {
        // A field accounts for one keyword at most: more keywords than fields
        // left can no longer all be found.
        if (remaining.size() > fieldCount - i)
            return false;
        const ScriptField text(field(i));
        auto hit = std::find_if(remaining.begin(), remaining.end(),
                                [&](const ScriptKeyword& k) { return text.contains(k); });
        // Only the first keyword found in this field is removed; there is no backtracking, so a
        // field that holds two keywords still accounts for just one.
        if (hit != remaining.end())
            remaining.erase(hit);
    }
    return remaining.empty();
}

bool MRecordBase::RefreshCommentIndex(const TaskControl* task, const ProgressFn& progress)
{
    const bool done = commentIndex_.refresh(
        commentDir_, dbPath_.parent_path() / "Tovex_comments.idx", [&](std::size_t looked, std::size_t total) {
            // Returning false stops the refresh, which then reports not done, and the cancellation
            // text becomes the error.
            if (Cancelled(task))
                return false;
            if (progress)
                progress("正在读取评语：" + std::to_string(looked * 100 / total) + "％");
            return true;
        });
    if (!done)
        lastError_ = kCancelledText;
    return done;
}

const std::string& MRecordBase::IndexedCommentText(const TRecordData& record) const
{
    // A function-local static keeps the returned reference valid when the case has no comment file
    // name or the index has no text for it.
    static const std::string none;
    auto name = CommentFileName(record.remarkFile);
    if (!name)
        return none;
    const std::string* text = commentIndex_.text(*name);
    return text ? *text : none;
}

CaseIdScan MRecordBase::Search(const TSearchCriteria& criteria, const TaskControl* task, const ProgressFn& progress)
{
    const StoreUse use(use_);
    CaseIdScan found;
    std::vector<int>& ids = found.ids;
    if (criteria.commentOn && !RefreshCommentIndex(task, progress)) {
        found.error = lastError_;
        return found;
    }
    if (!Connect(BatchKind::Read)) {
        found.error = lastError_;
        return found;
    }
    // The comment file is read only for a case that meets every other condition.
    TSearchCriteria others = criteria;
    // The first check runs with the comment condition off and empty text, so the comment index is
    // consulted only for cases that already meet every other condition.
    others.commentOn = false;
    const bool read = ForEachCase([&](const TRecordData& r) {
        if (MatchesCriteria(r, others, {})
            && (!criteria.commentOn || MatchesCriteria(r, criteria, IndexedCommentText(r))))
            ids.push_back(r.id);
        return true;
    }, CaseColumns::Search, task);
    if (!read)
        found.error = lastError_;
    if (!Disconnect() && read) // a read batch changes nothing: only its error matters
        found.error = lastError_;
    return found;
}

CaseIdScan MRecordBase::FuzzySearch(const std::vector<std::string>& keywords, const TaskControl* task,
                                    const ProgressFn& progress)
{
    const StoreUse use(use_);
    CaseIdScan found;
    std::vector<int>& ids = found.ids;
    // The index is always refreshed here because every case's comment text can serve as its ninth
    // field.
    if (!RefreshCommentIndex(task, progress)) {
        found.error = lastError_;
        return found;
    }
    if (!Connect(BatchKind::Read)) {
        found.error = lastError_;
        return found;
    }
    const bool read = ForEachCase([&](const TRecordData& r) {
        const auto fields = FuzzyFields(r);
        // Nine fields: index 8 is the comment text, fetched only when MatchesKeywords gets that
        // far with keywords still unaccounted for.
        if (MatchesKeywords(keywords, fields.size() + 1, [&](std::size_t i) {
                return i < fields.size() ? fields[i] : IndexedCommentText(r);
            }))
            ids.push_back(r.id);
        return true;
    }, CaseColumns::Search, task);
    if (!read)
        found.error = lastError_;
    if (!Disconnect() && read)
        found.error = lastError_;
    return found;
}

} // namespace tovex
