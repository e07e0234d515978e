#pragma once
#include "calendar/DateTime.h"
#include "calendar/MYiDateEx.h"
#include "chart/ChartBlocks.h"
#include "chart/ChartRequest.h"
#include "chart/ChartSettings.h"
#include "chart/NatalHexagrams.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tovex {

class ReportWriter;
class TextCorpus;
class VerseBook;

// The chart engine. One instance lives for the whole run; the main window
// attaches its report pane once and calls Calculate for every natal chart.
//
// Calculate reads the settings (dat/set.ini of the data folder, section
// "set"), checks and converts the birth moment, derives the four pillars, the
// natal hexagrams, the line periods and years of age and the verse numbers,
// and writes the natal report. A false result carries the reason in
// Message(); the caller treats it as "no chart": the natal block and the
// report of the previous chart stay, but the request and the dates may
// already be overwritten.
//
// Moments: the clock moment is the Gregorian birth moment as entered (Beijing
// time); the chart moment is the clock moment moved to true solar or local
// mean time when the settings ask for it. The year and month pillars follow
// the clock moment, the day and hour pillars the chart moment.
class MTovexPan {
public:
    MTovexPan();

    // The report target; not owned. Without one the report is not written.
    void SetReportEdit(ReportWriter* report) { report_ = report; }

    // The classical texts and verses the report quotes; the program corpus
    // (shipped texts with the user's dat/corpus.txt) unless set.
    void SetCorpus(const TextCorpus* corpus) { corpus_ = corpus; }

    // Reads the settings from this file instead of dat/set.ini of the data folder.
    void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }
    // Values that replace those of the settings file at every calculation.
    void SetSettingsOverride(const ChartSettingsOverride& o) { override_ = o; }

    // The settings the next calculation will read.
    ChartSettings CurrentSettings() const;

    // Computes and writes a natal chart. True when done; false with Message() set.
    bool Calculate(const ChartRequest& request);

    // The pillars and the month, day and hour hexagrams of a moment at or after
    // the birth of the last natal chart (Beijing time, Gregorian). True with
    // FlowBlock() filled; false with Message() set. Reads the settings first.
    bool CalculateFlow(const TDateTimeRec& moment);

    // Copies the year, month, day and hour pillar numbers.
    void GetPillars(std::int16_t (&out)[4]) const;
    // Copies the clock moment and returns its Julian day.
    double GetBirthMoment(TDateTimeRec& out) const;
    // "1岁" … "N岁" for every age of the two hexagrams; the window's list of
    // flow years shows them with the first selected.
    std::vector<std::string> FillAgeList() const;

    const struct NatalBlock& NatalBlock() const { return natal_; }
    const struct FlowBlock& FlowBlock() const { return flow_; }
    // True only after a successful flow calculation; every natal one clears it.
    bool FlowCalculated() const { return flowCalculated_ != 0; }
    // Julian day of the last flow moment.
    double FlowJulianDay() const { return flowJd_; }

    // Empty after success, otherwise the reason of the last failure.
    const std::string& Message() const { return message_; }

    // Inputs and intermediate results of the last calculation.
    const ChartRequest& Request() const { return in_.request; }
    const ChartSettings& Settings() const { return in_.settings; }
    const TDateTimeRec& ClockMoment() const { return in_.clockMoment; }
    const TDateTimeRec& ChartMoment() const { return in_.chartMoment; }
    double ClockJulianDay() const { return in_.clockJd; }
    // Lunar date of the chart moment (of the next day for a 23 h birth
    // counted as the next day); its leap flag is Request().leap.
    const TDateTimeRec& LunarDate() const { return in_.lunarDate; }
    int LunarMonthDays() const { return in_.lunarMonthDays; }
    // The twelve ten-year luck pillars.
    std::array<int, 12> LuckPillars() const;
    // Whether the luck pillars run forward (a man of a yang year, a woman of a yin year).
    bool LuckForward() const;

    // Season of the clock moment by the qi terms of its year: [春分, 夏至) spring,
    // [夏至, 秋分) summer, [秋分, 冬至) autumn, else winter.
    Season BirthSeason() const;
    // 天元气 … 化工反 of the chart, which the report prints beside the numbers.
    tovex::DerivedTrigrams DerivedTrigramsOfBirth() const;

    // The calendar object the engine computes with.
    MYiDateEx& Calendar() { return cal_; }
    const MYiDateEx& Calendar() const { return cal_; }

    // The verses of the person's verse book for two verse numbers, a number
    // without a verse shown in the 数空 form.
    std::string LookUpVerses(int shun, int ni) const;

private:
    // The steps of Calculate, in their order.
    void LoadSettings();
    bool PrepareDates();
    void ComputePillars();
    void ComputeNatalHexagrams();
    void ComputeLuckPeriods();
    void ComputeVerseNumbers(int dayPillar, int hourPillar);
    void WriteNatalReport();
    void ScrollToTop();
    // The steps of CalculateFlow after the checks of the moment.
    bool PrepareFlowDate();
    void ComputeFlowPillars();
    void ComputeFlowHexagrams();
    // Parts of the report.
    void WriteHexagramSection();
    void WriteVerseSection();
    void WriteLuckSection();
    void ComputeLuckStart();
    const TextCorpus& Corpus() const;
    VerseBook PersonsVerseBook() const;
    void WriteHexagramChart(const char* title, const NatalHexagram& h, const std::array<std::int16_t, 6>& firstAges);
    void WritePeriodGrid();
    void WriteAnnotation(const char* title, const NatalHexagram& h);
    // "◇初九：statement　象 part" of a line text.
    std::string LineQuote(int hexagram, int position, bool yang) const;
    // Font sizes of the report: the pane's, and two points less.
    double NormalSize() const;
    double SmallSize() const;
    bool BornSummerToWinter() const;
    bool Fail(std::string message);

    ReportWriter* report_ = nullptr;
    const TextCorpus* corpus_ = nullptr;
    std::filesystem::path settingsFile_;
    ChartSettingsOverride override_;

    // The request, the settings and the dates of the chart: kept together so
    // that a refused request leaves those of the previous chart in place.
    struct Inputs {
        ChartRequest request;
        TDateTimeRec chartMoment; // Gregorian, after the time-mode adjustment
        TDateTimeRec lunarDate;   // of the chart moment
        TDateTimeRec clockMoment; // Gregorian, as entered
        double clockJd = 0;
        ChartSettings settings;
        std::int16_t lunarMonthDays = 0; // 29 or 30
    };
    Inputs in_;
    struct NatalBlock natal_;
    struct FlowBlock flow_;
    double flowJd_ = 0;
    std::uint8_t flowCalculated_ = 0;
    std::string message_;
    MYiDateEx cal_;
};

} // namespace tovex
