// tovex-cli cases add: a new case from chart options, checked and cleaned as
// the desktop program does when it computes a chart and saves it.
#include "cli/CasesCli.h"

#include "calendar/DateText.h"
#include "calendar/MYiDateEx.h"
#include "cases/CaseTree.h"
#include "cases/SanitizeText.h"
#include "input/Provinces.h"
#include "platform/RichDoc.h"
#include "platform/RichDocFile.h"
#include "platform/TextEncoding.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <system_error>

namespace tovex::cli::cases {

namespace {

constexpr const char* kNameCleanedMessage =
    "姓名中包含：\"、*、<、>、?、\\、/、|、'、：等字符。已经处理为合适的文本！";
constexpr const char* kUnknownClassMessage =
    "请输入已经存在的类别名！如果要增加一个新的类别，请到案例列表上按鼠标右键-增加类别！";

// "YYYY-MM-DD" with the year as users type it; the parts as they are.
bool splitDate(const std::string& text, int& year, int& month, int& day)
{
    int used = 0;
    return std::sscanf(text.c_str(), "%d-%d-%d%n", &year, &month, &day, &used) == 3
           && used == static_cast<int>(text.size());
}

bool splitTime(const std::string& text, int& hour, int& minute)
{
    int used = 0;
    return std::sscanf(text.c_str(), "%d:%d%n", &hour, &minute, &used) == 2 && used == static_cast<int>(text.size())
           && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

// The birth moment of the options into the record; 0, or the exit code after a message.
int readMoment(Context& c, TRecordData& r)
{
    auto date = c.args.value("--date");
    int year, month, day, hour = 0, minute = 0;
    if (!date || !splitDate(*date, year, month, day) || !splitTime(c.args.value("--time", ""), hour, minute)) {
        c.io.err << "tovex-cli cases add: give --date YYYY-MM-DD and --time HH:MM\n";
        return 2;
    }
    if (!IsSupportedUserYear(year))
        return refuse(c, kYearRangeMessage);
    r.lunar = c.args.has("--lunar") ? 1 : 0;
    r.leap = r.lunar && c.args.has("--leap") ? 1 : 0;
    if (r.lunar) {
        // A lunar date the calendar does not have gives no chart, so it cannot be saved.
        if (month < 1 || month > 13 || day < 1 || day > 30)
            return refuse(c, MYiDateEx::kNoSuchLunarDateMessage);
        r.date = {static_cast<std::int16_t>(ToInternalYear(year)), static_cast<std::int16_t>(month),
                  static_cast<std::int16_t>(day), 0, 0};
        TDateTimeRec solar;
        std::string message;
        if (!MYiDateEx().LunarToSolar(r.date, solar, r.leap != 0, message))
            return refuse(c, message);
    } else {
        std::string error;
        if (!ParseDate(*date, r.date, error))
            return refuse(c, kNoSuchDateMessage);
    }
    r.date.hour = static_cast<std::int16_t>(hour);
    r.date.minute = static_cast<std::int16_t>(minute);
    return 0;
}

// Sex, name, place, class and comment of the options; 0, or the exit code after a message.
int readPerson(Context& c, TRecordData& r)
{
    std::string sex = c.args.value("--sex", "");
    if (sex != "m" && sex != "f" && sex != "男" && sex != "女") {
        c.io.err << "tovex-cli cases add: give --sex m or --sex f\n";
        return 2;
    }
    r.male = sex == "m" || sex == "男";
    r.name = c.args.value("--name", "某人");
    if (SanitizeText(r.name, kNameMaxChars))
        c.io.err << kNameCleanedMessage << "\n";
    double lon = 120, lat = 30;
    if (!c.args.doubleValue("--lon", lon) || !c.args.doubleValue("--lat", lat)) {
        c.io.err << "tovex-cli cases add: " << c.args.error() << "\n";
        return 2;
    }
    r.longitude = static_cast<float>(lon);
    r.latitude = static_cast<float>(lat);
    r.province = kCustomProvince;
    r.city = 0;
    r.placeName = cutToCodePoints(c.args.value("--place", "未知地"), kPlaceMaxChars);
    r.className = c.args.value("--class", kDefaultClassName);
    std::vector<std::string> classes;
    c.store.ReadClassList(classes);
    if (std::find(classes.begin(), classes.end(), r.className) == classes.end())
        return refuse(c, kUnknownClassMessage);
    return 0;
}

} // namespace

int add(Context& c)
{
    TRecordData r;
    if (int rc = readMoment(c, r))
        return rc;
    if (int rc = readPerson(c, r))
        return rc;
    const std::string comment = c.args.value("--comment", kDefaultRemarkText);
    const std::filesystem::path file = c.store.NewCommentFile(r);
    std::string error;
    std::error_code ec;
    std::filesystem::create_directories(c.store.CommentDir(), ec);
    if (!saveRtf(file, RichDoc::fromPlainText(comment, CharFormat{}), error))
        return refuse(c, error);
    r.remarkText = comment;
    std::erase(r.remarkText, '\'');
    if (c.store.InsertCase(r) == -1) {
        std::filesystem::remove(file, ec);
        return refuse(c, c.store.LastError());
    }
    if (c.json)
        c.io.out << caseJson(r).dump() << "\n";
    else
        c.io.out << r.id << "  " << CaseCaption(r) << "  " << r.className << "\n";
    return 0;
}

} // namespace tovex::cli::cases
