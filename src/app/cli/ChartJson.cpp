/*
 * Turns the results of a computed MTovexPan chart into JSON objects for the command line.
 * chartJson builds one object from the request as entered, the pan's settings, its clock and chart
 * moments, lunar numbers, pillars with their names and sound elements, the moments of the
 * surrounding jie, the trigram and era numbers, both natal hexagrams, the derived trigrams, and
 * the luck periods and flow years. Each nested part comes from its own helper. Years go out
 * through ToUserYear, and Julian days are turned into moments through the pan's own calendar.
 * requestJson is also used by the case commands to put case fields in the same shape.
 */
#include "cli/ChartJson.h"
#include "cli/CalendarText.h"

#include "calendar/DateText.h"
#include "chart/Hexagrams.h"
#include "chart/LuckPeriods.h"
#include "chart/StemBranch.h"
#include "chart/Trigrams.h"

namespace tovex::cli {

namespace {

// b.era indexes this table, so it must be 0, 1 or 2.
constexpr const char* kEraNames[] = {"上元", "中元", "下元"};

// Each element is widened or narrowed to int, so arrays of int16_t and other integer types all
// come out as JSON numbers.
Json intArray(const auto& values)
{
    Json a = Json::array();
    for (auto v : values)
        a.push(static_cast<int>(v));
    return a;
}

std::string momentOfJd(const MTovexPan& pan, double jd)
{
    TDateTimeRec r;
    // The conversion uses the calendar of the pan that computed the Julian day, so the moment
    // follows that pan's calendar.
    pan.Calendar().FromJulianDay(jd, r);
    return FormatMoment(r);
}

Json settingsJson(const ChartSettings& s)
{
    Json j = Json::object();
    j.set("iDate", int(s.iDate));
    j.set("leftpos", int(s.leftpos));
    j.set("zishi", int(s.zishi));
    j.set("yundate", int(s.yundate));
    j.set("riGuaCalc", int(s.riGuaCalc));
    j.set("riGua", int(s.riGua));
    j.set("shiGua", int(s.shiGua));
    return j;
}

Json derivedJson(const DerivedTrigrams& d)
{
    Json j = Json::object();
    // Each trigram slot is an index into kNineNames, and the name is written instead of the
    // number.
    j.set("tianYuanQi", std::string(kNineNames[d.tianYuanQi]));
    j.set("tianYuanFan", std::string(kNineNames[d.tianYuanFan]));
    j.set("diYuanQi", std::string(kNineNames[d.diYuanQi]));
    j.set("diYuanFan", std::string(kNineNames[d.diYuanFan]));
    j.set("huaGong", std::string(kNineNames[d.huaGong]));
    j.set("huaGongFan", std::string(kNineNames[d.huaGongFan]));
    return j;
}

Json luckStartJson(const LuckStart& s)
{
    // Only year, month and day are set. The remaining fields of the record keep their default
    // values, and FormatDate is given just the date.
    TDateTimeRec date;
    date.year = s.year;
    date.month = s.month;
    date.day = s.day;
    Json j = Json::object();
    j.set("age", int(s.age));
    j.set("referenceYear", ToUserYear(s.referenceYear));
    j.set("date", FormatDate(date));
    j.set("lunarDate", s.lunarDate != 0);
    return j;
}

Json periodJson(const LuckPeriodRecord& p)
{
    Json j = Json::object();
    j.set("number", int(p.number));
    j.set("firstAge", int(p.firstAge));
    j.set("lastAge", int(p.lastAge));
    j.set("year", ToUserYear(p.year));
    j.set("hexagram", int(p.hexagram));
    j.set("palace", int(p.palace));
    j.set("line", int(p.line));
    j.set("yang", p.yang != 0);
    return j;
}

Json yearJson(const FlowYearRecord& y)
{
    Json j = Json::object();
    j.set("age", int(y.age));
    j.set("year", ToUserYear(y.year));
    j.set("pillar", int(y.pillar));
    j.set("hexagram", int(y.hexagram));
    j.set("palace", int(y.palace));
    j.set("line", int(y.line));
    j.set("yang", y.yang != 0);
    j.set("luckPillar", int(y.luckPillar));
    return j;
}

} // namespace

Json requestJson(const ChartRequest& r, Json j)
{
    j.set("name", r.name);
    j.set("male", r.male != 0);
    j.set("date", FormatMoment(r.date));
    j.set("lunar", r.lunar != 0);
    // The leap flag is written true only for a lunar date, so a stray leap value on a solar date
    // comes out false.
    j.set("leap", r.lunar != 0 && r.leap != 0);
    j.set("province", int(r.province));
    j.set("city", int(r.city));
    j.set("longitude", static_cast<double>(r.longitude));
    j.set("latitude", static_cast<double>(r.latitude));
    j.set("placeName", r.placeName);
    return j;
}

Json natalHexagramJson(const NatalHexagram& h, const std::array<std::int16_t, 6>& firstAges)
{
    Json j = Json::object();
    j.set("lines", std::string(h.lineString()));
    j.set("index", int(h.index));
    j.set("name", std::string(kHexagramFullNames[h.index]));
    j.set("palace", PalaceOfHexagram(h.index));
    j.set("palaceName", std::string(kTrigramNames[PalaceOfHexagram(h.index)]));
    j.set("generation", GenerationOfHexagram(h.index));
    j.set("governingLine", int(h.governingLine));
    j.set("zhengDui", int(h.zhengDui));
    j.set("fanDui", int(h.fanDui));
    j.set("firstAges", intArray(firstAges));
    return j;
}

Json chartJson(const MTovexPan& pan, const ChartRequest& asEntered)
{
    const NatalBlock& b = pan.NatalBlock();
    // The request part uses the date exactly as typed. The lunar block below uses
    // pan.Request().leap, the flag as the engine computed it, so the two may differ.
    Json request = requestJson(asEntered);
    request.set("settings", settingsJson(pan.Settings()));

    Json names = Json::array();
    Json sounds = Json::array();
    for (int p : b.pillars) {
        names.push(PillarName(p));
        sounds.push(std::string(kSoundElementNames[SoundElementIndex(p)]));
    }
    Json jie = Json::object();
    jie.set("before", momentOfJd(pan, b.jieBeforeJd));
    jie.set("after", momentOfJd(pan, b.jieAfterJd));

    Json periods = Json::array();
    // Periods are numbered from 1 up to kPeriodCount, and element 0 of b.periods is never written.
    for (int n = 1; n <= kPeriodCount; ++n)
        periods.push(periodJson(b.periods[n]));
    Json years = Json::array();
    for (const FlowYearRecord& y : b.years)
        if (y.age != 0)
            years.push(yearJson(y));

    Json j = Json::object();
    j.set("request", std::move(request));
    j.set("clockMoment", FormatMoment(pan.ClockMoment()));
    j.set("chartMoment", FormatMoment(pan.ChartMoment()));
    j.set("lunar", lunarNumbersJson(pan.LunarDate(), pan.Request().leap != 0, pan.LunarMonthDays()));
    j.set("pillars", intArray(b.pillars));
    j.set("pillarNames", std::move(names));
    j.set("soundElements", std::move(sounds));
    j.set("jie", std::move(jie));
    j.set("heavenSum", int(b.heavenSum));
    j.set("earthSum", int(b.earthSum));
    j.set("heavenNumber", int(b.heavenNumber));
    j.set("earthNumber", int(b.earthNumber));
    j.set("heavenSlot", int(b.heavenSlot));
    j.set("earthSlot", int(b.earthSlot));
    j.set("heavenTrigram", std::string(kNineNames[b.heavenSlot]));
    j.set("earthTrigram", std::string(kNineNames[b.earthSlot]));
    j.set("era", int(b.era));
    j.set("eraName", kEraNames[b.era]);
    j.set("period", int(b.period));
    j.set("periodName", std::string(kNineNames[b.period]));
    j.set("ganzhiYear", ToUserYear(b.ganzhiYear));
    j.set("former", natalHexagramJson(b.former, b.formerFirstAges));
    j.set("later", natalHexagramJson(b.later, b.laterFirstAges));
    j.set("derivedTrigrams", derivedJson(pan.DerivedTrigramsOfBirth()));
    j.set("luckForward", pan.LuckForward());
    j.set("luckStart", luckStartJson(b.luckStart));
    j.set("luckPillars", intArray(pan.LuckPillars()));
    j.set("periods", std::move(periods));
    j.set("years", std::move(years));
    j.set("totalYears", TotalYears(b));
    j.set("verseNumbers", intArray(b.verseNumbers));
    return j;
}

} // namespace tovex::cli
