#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

namespace tovex {

// Chart settings, section "set" of dat/set.ini. Read afresh at the start of
// every natal and flow calculation; a missing file, section or key reads as 0.
struct ChartSettings {
    // Time for the day and hour pillars: 0 北京时间 (as entered),
    // 1 真太阳时 (true solar time), 2 地方时 (local mean time).
    std::uint8_t iDate = 0;
    // Left margin of every line of the report (文本左边距离), in points.
    std::int32_t leftpos = 0;
    // Zi-hour mode for births at 23 h: 0 明日明时, 1 明日今时, 2 今日明时, 3 今日今时.
    std::uint8_t zishi = 0;
    // Start of luck: 0 公历精算, 1 农历精算, 2 公历简算, 3 农历简算.
    std::uint8_t yundate = 0;
    // Day-hexagram count: 0 to the minute, 1 whole days.
    std::uint8_t riGuaCalc = 0;
    // Day-hexagram rule: 0 六日一变, 1 五日一变.
    std::uint8_t riGua = 0;
    // Hour-hexagram rule: 0 按阴阳时区分, 1 同流年流月法.
    std::uint8_t shiGua = 0;

    bool operator==(const ChartSettings&) const = default;
};

// Values that replace what the settings file says (a command-line option,
// for instance); an empty one leaves the file's value.
struct ChartSettingsOverride {
    std::optional<int> iDate;
    std::optional<int> zishi;
    std::optional<int> yundate;
    std::optional<int> riGuaCalc;
    std::optional<int> riGua;
    std::optional<int> shiGua;

    void applyTo(ChartSettings& settings) const;
};

// Reads the settings from an INI file. A choice outside its range (a
// hand-edited file) reads as 0, like a missing key, so that every later step
// sees one of the values it knows.
ChartSettings ReadChartSettings(const std::filesystem::path& iniFile);

// Whether a value is one of the choices of a setting (iDate 0..2, zishi and
// yundate 0..3, the flow rules 0..1).
bool IsValidIDate(int value);
bool IsValidZishi(int value);
bool IsValidYundate(int value);
bool IsValidFlowRule(int value);

} // namespace tovex
