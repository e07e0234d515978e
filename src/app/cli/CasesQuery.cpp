// tovex-cli cases list | show | search | duplicates.
#include "cli/CasesCli.h"
#include "cli/ChartJson.h"
#include "cli/CliText.h"

#include "calendar/DateText.h"
#include "calendar/MYiDateEx.h"
#include "cases/CaseSearch.h"
#include "cases/CaseTree.h"
#include "cases/Duplicates.h"
#include "input/Provinces.h"

#include <ostream>
#include <unordered_map>

namespace tovex::cli::cases {

namespace {

// Only spaces and tabs are stripped. A text of blanks alone yields an empty string, and "  1990\t"
// yields "1990".
std::string trimmed(const std::string& text)
{
    std::size_t b = text.find_first_not_of(" \t");
    std::size_t e = text.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

// A typed search year: not a number reads as -1000, which is out of range.
int typedYear(const std::string& text)
{
    int year = -1000;
    // Returning -1000 explicitly on failure means the result never depends on what parseInt left
    // in year.
    return parseInt(trimmed(text), year) ? year : -1000;
}

// The year condition as the search dialog reads it; false with its message.
bool readYears(Context& c, TSearchCriteria& criteria)
{
    // Either bound alone turns the year condition on. The missing bound then reads as "" and
    // becomes -1000, so --from 1990 without --to is refused with the range message: in effect both
    // bounds are required.
    auto from = c.args.value("--from");
    auto to = c.args.value("--to");
    criteria.yearOn = false;
    if (!from && !to)
        return true;
    int y1 = typedYear(from.value_or("")), y2 = typedYear(to.value_or(""));
    for (int y : {y1, y2})
        if (!IsSearchableYear(y)) {
            refuse(c, "年份必须在-850到2100年之间，并且没有公元0年\n注意：公元前用负数，比如公元前120年，就输入-120");
            return false;
        }
    // The order check comes after the range check, and equal bounds are allowed, so --from 1990
    // --to 1990 searches one year.
    if (y2 < y1) {
        refuse(c, "结束年必须大于或等于起始年");
        return false;
    }
    criteria.yearOn = true;
    // The bounds are stored in the calendar's internal numbering, converted only after both passed
    // the check in user numbering.
    criteria.yearFrom = static_cast<std::int16_t>(ToInternalYear(y1));
    criteria.yearTo = static_cast<std::int16_t>(ToInternalYear(y2));
    return true;
}

bool readProvince(Context& c, TSearchCriteria& criteria)
{
    // The default text means no province filter (-1). Otherwise a province matches by its name or
    // by its index in decimal, so "5" picks kProvinces[5] but "05" matches nothing.
    std::string text = trimmed(c.args.value("--province", "全部省份"));
    criteria.province = -1;
    if (text == "全部省份")
        return true;
    for (std::size_t i = 0; i < kProvinces.size(); ++i)
        if (text == kProvinces[i] || text == std::to_string(i)) {
            criteria.province = static_cast<std::int16_t>(i);
            return true;
        }
    refuse(c, "没有这个省份：" + text);
    return false;
}

// The condition search's settings from the options; false after a message.
bool readCriteria(Context& c, TSearchCriteria& criteria)
{
    if (!readProvince(c, criteria))
        return false;
    // An empty --sex leaves the sex condition off. "m" or "男" means male, "f" or "女" female, and
    // any other text is refused.
    std::string sex = c.args.value("--sex", "");
    criteria.sexOn = !sex.empty();
    criteria.male = sex == "m" || sex == "男";
    if (criteria.sexOn && !criteria.male && sex != "f" && sex != "女") {
        refuse(c, "性别只能是 m（男）或 f（女）");
        return false;
    }
    if (!readYears(c, criteria))
        return false;
    criteria.name = trimmed(c.args.value("--name", ""));
    // The whole-name and whole-class flags only matter when the matching text is non-empty; an
    // empty name or class gives mode 0 whatever flags are set.
    criteria.nameMode = criteria.name.empty() ? 0 : c.args.has("--whole-name") ? 2 : 1;
    criteria.className = trimmed(c.args.value("--class", ""));
    criteria.classMode = criteria.className.empty() ? 0 : c.args.has("--whole-class") ? 2 : 1;
    criteria.comment = trimmed(c.args.value("--comment", ""));
    criteria.commentOn = !criteria.comment.empty();
    return true;
}

// The keywords of the words after "search": runs of spaces separate them.
std::vector<std::string> keywordsOf(const std::vector<std::string>& words)
{
    std::vector<std::string> keywords;
    // Index 0 is skipped. Each remaining word may split into several keywords, and they are kept
    // in order.
    for (std::size_t i = 1; i < words.size(); ++i)
        for (std::string& keyword : SearchKeywords(words[i]))
            keywords.push_back(std::move(keyword));
    return keywords;
}

// A scan that could not read every case is an error, never a shorter list.
int printFound(Context& c, const CaseIdScan& scan, const char* noneMessage)
{
    if (!scan.complete())
        return refuse(c, scan.error);
    const std::vector<int>& ids = scan.ids;
    // Cases that LoadCases did not return are skipped in the output, which otherwise follows the
    // order of the scan's ids.
    std::unordered_map<int, TRecordData> found;
    if (!c.store.LoadCases(ids, found))
        return refuse(c, c.store.LastError());
    // JSON output succeeds even with no ids, giving count 0 and an empty array. Only the text
    // output refuses with noneMessage and exits 1.
    if (c.json) {
        Json list = Json::array();
        for (int id : ids)
            if (auto it = found.find(id); it != found.end())
                list.push(caseJson(it->second));
        Json root = Json::object();
        root.set("count", static_cast<int>(ids.size()));
        root.set("cases", std::move(list));
        c.io.out << root.dump() << "\n";
        return 0;
    }
    if (ids.empty())
        return refuse(c, noneMessage);
    for (int id : ids)
        if (auto it = found.find(id); it != found.end())
            c.io.out << id << "  " << visibleText(FoundCaseLine(it->second)) << "\n";
    c.io.out << ids.size() << "个案例\n";
    return 0;
}

} // namespace

Json caseJson(const TRecordData& r)
{
    Json extra = Json::array();
    for (int v : r.placeExtra)
        extra.push(v);
    // The key order is id, then the request fields, then class, place extras and the two remark
    // fields.
    Json j = Json::object();
    j.set("id", r.id);
    j = requestJson(r, std::move(j));
    j.set("className", r.className);
    j.set("placeExtra", std::move(extra));
    j.set("remarkFile", r.remarkFile);
    j.set("remarkText", r.remarkText);
    return j;
}

int list(Context& c)
{
    int sort = kSortNone;
    // A value intValue cannot read, or one outside kSortNone..kSortSurnameZa, is a usage error
    // (exit 2).
    if (!c.args.intValue("--sort", sort) || sort < kSortNone || sort > kSortSurnameZa) {
        c.io.err << "tovex-cli cases list: --sort takes 0 (none), 1 (newest first), 2 (oldest first), "
                    "3 (surname a-z) or 4 (surname z-a)\n";
        return 2;
    }
    // --all lists the ids stored, never the whole range up to LastId.
    std::vector<int> ids;
    // The stored-id read happens only with --all. Without it, the ids come from StartupIds of the
    // last id.
    if (c.args.has("--all") && !c.store.ReadCaseIds(ids))
        return refuse(c, c.store.LastError());
    const int lastId = c.store.LastId();
    if (!c.args.has("--all"))
        ids = StartupIds(lastId);
    MYiDateEx calendar;
    // The calendar object outlives the call, which uses it to turn lunar birth dates into solar
    // ones while building and sorting the items.
    TreeItems t = BuildTreeItems(c.store, ids, sort, CalendarLunarToSolar(calendar));
    if (!t.readError.empty())
        return refuse(c, t.readError);
    if (c.json) {
        Json items = Json::array();
        for (const auto& item : t.items) {
            Json j = Json::object();
            j.set("id", item.id);
            j.set("caption", item.caption);
            j.set("className", item.className);
            j.set("male", item.male);
            items.push(std::move(j));
        }
        Json root = Json::object();
        root.set("lastId", lastId);
        root.set("count", static_cast<int>(t.items.size()));
        root.set("cases", std::move(items));
        c.io.out << root.dump() << "\n";
        return 0;
    }
    for (const auto& item : t.items)
        c.io.out << item.id << "  " << visibleText(item.caption) << "  " << visibleText(item.className) << "\n";
    c.io.out << CaseCountCaption(static_cast<int>(t.items.size())) << "\n";
    // The hint goes to the error stream so that the listed lines on the output stream stay
    // unmixed. It appears only without --all and when the last id is above 1000.
    if (!c.args.has("--all") && lastId > 1000)
        c.io.err << "案例总数大致：" << lastId << "个，加上 --all 显示全部。\n";
    return 0;
}

int show(Context& c)
{
    int id = 0;
    // Exactly one positional word after the action, and it must parse as an integer. Anything else
    // is a usage error.
    if (c.args.positional().size() != 2 || !parseInt(c.args.positional()[1], id)) {
        c.io.err << "tovex-cli cases show: give one case id, e.g. tovex-cli cases show 12\n";
        return 2;
    }
    TRecordData r;
    if (!c.store.LoadCase(id, r))
        return refuse(c, c.store.LastError().empty() ? "没有这个案例：" + std::to_string(id) : c.store.LastError());
    std::string comment;
    // The comment file is used when the store gives a path for it and the file can be read.
    // Otherwise the plain remark text kept in the record stands in, and the text view marks the
    // file as absent.
    auto path = c.store.CommentPath(r.remarkFile);
    bool hasFile = path && ReadCommentText(*path, comment);
    if (!hasFile)
        comment = r.remarkText;
    if (c.json) {
        Json j = caseJson(r);
        j.set("comment", comment);
        j.set("caption", CaseCaption(r));
        c.io.out << j.dump() << "\n";
        return 0;
    }
    const char* calendar = r.lunar ? (r.leap ? "农历闰月" : "农历") : "公历";
    char coords[96];
    // snprintf cuts the text to the 96-byte buffer rather than overflowing it.
    std::snprintf(coords, sizeof coords, "经度 %.6f，纬度 %.6f", static_cast<double>(r.longitude),
                  static_cast<double>(r.latitude));
    c.io.out << "编号：" << r.id << "\n姓名：" << visibleText(r.name) << "\n性别：" << (r.male ? "男" : "女")
             << "\n类别：" << visibleText(r.className) << "\n出生：" << FormatMoment(r.date) << " " << calendar
             << "\n出生地：" << visibleText(r.placeName) << "（" << coords << "）"
             << "\n评语文件：" << visibleText(r.remarkFile) << ".rtf" << (hasFile ? "" : "（不存在）")
             << "\n评语：\n" << visibleText(comment, true) << "\n";
    return 0;
}

int search(Context& c)
{
    std::vector<std::string> keywords = keywordsOf(c.args.positional());
    // Each of these options counts as a condition just by being present, even with an empty value.
    bool conditions = c.args.has("--name") || c.args.has("--class") || c.args.has("--comment") || c.args.has("--sex")
                      || c.args.has("--from") || c.args.has("--to") || c.args.has("--province");
    if (!keywords.empty() && conditions) {
        c.io.err << "tovex-cli cases search: give either conditions (--name …) or keywords, not both\n";
        return 2;
    }
    // Keyword search runs even on an empty store. The condition path first validates its options,
    // whose messages were already printed by refuse, and only then refuses a store whose last id
    // is 0.
    if (!keywords.empty())
        return printFound(c, c.store.FuzzySearch(keywords), "没有符合的案例！");
    TSearchCriteria criteria;
    if (!readCriteria(c, criteria))
        return 1;
    if (c.store.LastId() == 0)
        return refuse(c, "没有记录，无从查找。");
    return printFound(c, c.store.Search(criteria), "没有找到符合条件的命例。");
}

int duplicates(Context& c)
{
    // Both criteria are on by default. --date-only drops the name, --name-only drops the date, and
    // giving both flags leaves none, which is refused.
    bool byName = !c.args.has("--date-only");
    bool byDate = !c.args.has("--name-only");
    if (!byName && !byDate)
        return refuse(c, "重复条件至少必须选择一个！");
    RepeatScan scan = LoadRepeatData(c.store);
    if (!scan.error.empty())
        return refuse(c, scan.error);
    std::vector<TRepeatData>& cases = scan.cases;
    std::vector<DuplicateLine> lines = GroupDuplicates(cases, byName, byDate);
    int deleted = 0;
    // Deletion removes the lines GroupDuplicates marked as checked, only after confirmation. The
    // printed list still shows every line, deleted ones included.
    if (c.args.has("--delete")) {
        if (lines.empty())
            return refuse(c, "列表是空的，没有可以删除的案例！");
        if (!confirm(c, "确定要删除勾选的重复案例吗？"))
            return 1;
        deleted = DeleteCheckedDuplicates(c.store, lines);
    }
    if (c.json) {
        Json items = Json::array();
        for (const auto& line : lines) {
            Json j = Json::object();
            j.set("id", line.id);
            j.set("text", line.text);
            j.set("checked", line.checked);
            items.push(std::move(j));
        }
        Json root = Json::object();
        root.set("lines", std::move(items));
        root.set("deleted", deleted);
        c.io.out << root.dump() << "\n";
        return 0;
    }
    for (const auto& line : lines)
        c.io.out << (line.checked ? "[x] " : "[ ] ") << line.id << "  " << visibleText(line.text) << "\n";
    c.io.out << DuplicatesSummary(lines.size()) << "\n";
    if (c.args.has("--delete"))
        c.io.out << "已经删除：" << deleted << "个案例！\n";
    return 0;
}

} // namespace tovex::cli::cases
