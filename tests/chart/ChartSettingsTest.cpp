/*
 * Checks ReadChartSettings: a missing file, section or key reads as zero, keys under [set] are
 * matched in any letter case, values outside a setting's choices fall back to zero, and a
 * ChartSettingsOverride replaces only the fields it sets.
 */
#include "chart/ChartSettings.h"

#include "SettingsFile.h"

#include <gtest/gtest.h>

namespace tovex {
namespace {

TEST(ChartSettings, MissingFileSectionOrKeysReadAsZero)
{
    SettingsFile f;
    EXPECT_EQ(ReadChartSettings(f.path()), ChartSettings{});
    // Keys that sit under any section other than [set] are ignored.
    f.write("[other]\niDate=1\nzishi=2\n");
    EXPECT_EQ(ReadChartSettings(f.path()), ChartSettings{});
}

TEST(ChartSettings, ReadsEveryKeyWithoutRegardToCase)
{
    SettingsFile f;
    // Both the section name and the key names appear in mixed case.
    f.write("[SET]\nidate=2\nLEFTPOS=24\nzishi=3\nyundate=1\nriGuaCalc=1\nrigua=1\nshiGua=1\n");
    const ChartSettings s = ReadChartSettings(f.path());
    EXPECT_EQ(s.iDate, 2);
    EXPECT_EQ(s.leftpos, 24);
    EXPECT_EQ(s.zishi, 3);
    EXPECT_EQ(s.yundate, 1);
    EXPECT_EQ(s.riGuaCalc, 1);
    EXPECT_EQ(s.riGua, 1);
    EXPECT_EQ(s.shiGua, 1);
}

// A hand-edited value that is no choice of its setting reads as the default
// rather than reaching the engine (a uint8 of 259 would otherwise read as 3).
TEST(ChartSettings, ValuesOutsideTheChoicesReadAsZero)
{
    SettingsFile f;
    // leftpos=40 is kept, while iDate=3, zishi=259, yundate=-1 and riGua=2 are each rejected.
    f.write("[set]\niDate=3\nzishi=259\nyundate=-1\nriGua=2\nleftpos=40\n");
    const ChartSettings s = ReadChartSettings(f.path());
    EXPECT_EQ(s.iDate, 0);
    EXPECT_EQ(s.zishi, 0);
    EXPECT_EQ(s.yundate, 0);
    EXPECT_EQ(s.riGua, 0);
    EXPECT_EQ(s.leftpos, 40);
}

TEST(ChartSettings, AnOverrideReplacesOnlyWhatItGives)
{
    SettingsFile f;
    f.write("[set]\niDate=1\nzishi=2\nyundate=3\n");
    ChartSettings s = ReadChartSettings(f.path());
    ChartSettingsOverride o;
    // Only zishi is set on the override, so iDate and yundate keep the values read from the file.
    o.zishi = 0;
    o.applyTo(s);
    EXPECT_EQ(s.iDate, 1);
    EXPECT_EQ(s.zishi, 0);
    EXPECT_EQ(s.yundate, 3);
}

} // namespace
} // namespace tovex
