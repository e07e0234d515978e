/*
 * Implements the range checks of the chart settings and reads the settings from the "set" section
 * of an INI file. Every choice read from the file goes through ChartSettingsOverride::applyTo, so
 * a value outside its range ends up as 0. leftpos is taken as read, with no range check.
 */
#include "chart/ChartSettings.h"

#include "platform/IniFile.h"

namespace tovex {

namespace {

constexpr const char* kSection = "set";

// A value outside the setting's range becomes 0, the same as a missing key.
std::uint8_t Choice(int value, bool valid) { return valid ? static_cast<std::uint8_t>(value) : 0; }

} // namespace

bool IsValidIDate(int value) { return value >= 0 && value <= 2; }
bool IsValidZishi(int value) { return value >= 0 && value <= 3; }
bool IsValidYundate(int value) { return value >= 0 && value <= 3; }
bool IsValidFlowRule(int value) { return value == 0 || value == 1; }

void ChartSettingsOverride::applyTo(ChartSettings& s) const
{
    // Only the fields that hold a value are replaced. An out-of-range value still replaces: zishi
    // 5 sets 0 rather than leaving the earlier value.
    if (iDate)
        s.iDate = Choice(*iDate, IsValidIDate(*iDate));
    if (zishi)
        s.zishi = Choice(*zishi, IsValidZishi(*zishi));
    if (yundate)
        s.yundate = Choice(*yundate, IsValidYundate(*yundate));
    if (riGuaCalc)
        s.riGuaCalc = Choice(*riGuaCalc, IsValidFlowRule(*riGuaCalc));
    if (riGua)
        s.riGua = Choice(*riGua, IsValidFlowRule(*riGua));
    if (shiGua)
        s.shiGua = Choice(*shiGua, IsValidFlowRule(*shiGua));
}

ChartSettings ReadChartSettings(const std::filesystem::path& iniFile)
{
    const IniFile ini(iniFile);
    // A missing file, section or key reads as the default 0.
    auto read = [&](const char* key) { return ini.readInt(kSection, key, 0); };
    ChartSettings s;
    s.leftpos = read("leftpos");
    // Every choice is read; applying them as an override keeps the range rule in one place.
    const ChartSettingsOverride fromFile{read("iDate"), read("zishi"), read("yundate"),
                                         read("riGuaCalc"), read("riGua"), read("shiGua")};
    fromFile.applyTo(s);
    return s;
}

} // namespace tovex
