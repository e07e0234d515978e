#pragma once
#include "calendar/DateTime.h"
#include "calendar/MYiDateEx.h"
#include "chart/ChartBlocks.h"
#include "charts/MLiuYaoSearchExt.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tovex {

struct CanvasImage;
class ReportWriter;

// A flow hexagram with its moving line (0 = bottom) and palace.
struct FlowHexagram {
    int hexagram = 0;
    int line = 0;
    int palace = 0;
};

// One cell of the flow grid.
struct TFlowCell {
    std::uint8_t level = 0; // 1 luck, 2 year, 3 month, 4 day, 5 hour
    std::string label;      // first line of the cell's text
    std::int16_t ganzhi = 0; // pillar of the cell: year, month, day or hour pillar
    double start = 0;       // Julian day (Beijing time) at which the cell begins
    double end = 0;         // Julian day at which it ends (exclusive)
    std::int32_t year = 0;  // pillar year (luck and year cells), astronomical
    std::int16_t years = 0; // number of years (luck cells)
    std::int16_t firstAge = 0, lastAge = 0; // nominal ages covered (luck cells)
    std::int16_t age = 0;   // nominal age (year cells)
    TDateTimeRec date;      // civil start (month, day and hour cells)
    TDateTimeRec lunar;     // lunar date of that start (month and day cells)
    std::int16_t leap = 0;  // 1 when that lunar month is leap
};

// One row of the grid. A row of more than twelve cells is paged: ten cells
// per page, the outer columns being page buttons.
struct TFlowLevel {
    static constexpr int kCapacity = 35;

    std::uint8_t paged = 0;
    std::int16_t count = 0;
    std::int16_t perPage = 0;
    std::array<TFlowCell, kCapacity> cells{};
};

// Where a row was painted last, and what it shows.
struct TLevelView {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int16_t selected = 0;     // selected cell index
    std::int16_t firstVisible = 0; // first cell of the visible page
};

// The flow chart grid: five rows (luck periods, years, solar months, days,
// double hours) built from a natal result; selecting a cell rebuilds the
// rows below it, and the selected hour fixes the chosen moment. It also
// writes the flow report of a flow calculation. One instance serves the
// whole program; everything runs on the window thread.
class MXianLiuPan {
public:
    static constexpr int kLevels = 5;
    static constexpr int kColumns = 12;
    static constexpr int kPageSize = 10;

    static constexpr const char* kOutsideLuckMessage = "流年时间必须在大限范围内！";
    static constexpr const char* kNoCellMessage = "流年时间越界！";
    static constexpr const char* kEmptyCellMessage = "空白格子没有时间可以选择！";

    MXianLiuPan();

    // Where the flow report goes (not owned).
    void SetReportEdit(ReportWriter* report) { report_ = report; }
    // The local clock that SelectNow reads (the system's by default).
    void SetClock(std::function<TDateTimeRec()> clock) { clock_ = std::move(clock); }

    // Takes a natal result: builds the luck row and selects the present moment.
    void LoadNatal(const NatalBlock& natal);
    // Takes the result of a flow calculation, for the report.
    void LoadFlow(const FlowBlock& flow) { flow_ = flow; }

    // The pillars of a moment as the grid counts them (明日明时): the year
    // pillar of the moment, the month pillar 59 seconds later (a cell that
    // starts in the very minute of a jie already belongs to the new month),
    // the day pillar of the next day from 23:00 and its hour pillar.
    struct Pillars {
        int year = 0, month = 0, day = 0, hour = 0;
        int pillarYear = 0; // the pillar year of the month pillar
    };
    Pillars CellPillars(const TDateTimeRec& moment) const;

    // Row 1: the twelve luck periods. Clears every view.
    void BuildLuckLevel();
    // Rebuilds every row below row `level` (0-based) from the selected cells,
    // each new row selecting its first cell on its first page.
    void BuildLevels(int level);

    // Selects the cells that hold a moment, row by row. False (and nothing
    // changed) with Message() set when the moment lies outside the luck
    // periods or a row has no cell for it.
    bool SelectMoment(const TDateTimeRec& moment);
    // Selects the present moment, or two minutes after the birth when the
    // present lies outside the luck periods.
    bool SelectNow();

    // Lays the grid out on an image, rows from y = top; remembers where each
    // row went for HitTest. A row is three text heights high, or minRowHeight
    // when that is more (rows that fill a taller image).
    void Draw(CanvasImage& image, int top, int minRowHeight = 0);
    // The least size of an image on which every cell's text fits at the
    // image's font: twelve columns as wide as the widest text a cell can show,
    // five rows of three text heights below y = top.
    static int MinimumWidth(const CanvasImage& image);
    static int MinimumHeight(const CanvasImage& image, int top);
    // A click at (x, y) on the last layout: −1 outside every row, 0 a cell was
    // selected (ChosenMoment is the middle of the selected hour), 1 refused
    // with Message() set.
    int HitTest(int x, int y);

    // Julian day of the chosen moment.
    double ChosenMoment() const { return chosen_; }
    const std::string& Message() const { return message_; }

    // The five flow hexagrams of the loaded flow block: the luck period and
    // the year record of its age, and its month, day and hour. False when
    // the natal block has no record of that age.
    bool FlowHexagrams(std::array<FlowHexagram, 5>& out) const;
    // The flow report of the loaded flow block, and its six-line charts.
    void WriteReport();
    void WriteLineCharts(const std::string& text, const std::array<int, 5>& hexagrams,
                         const std::array<int, 5>& lines);

    const TFlowLevel& Level(int row) const { return levels_[row]; }
    const TLevelView& View(int row) const { return views_[row]; }
    const NatalBlock& Natal() const { return natal_; }
    const FlowBlock& Flow() const { return flow_; }

private:
    // Rebuilds one row from the selected cell of the row above.
    void BuildLevel(int row);
    void BuildYears(const TFlowCell& luck, TFlowLevel& row);
    void BuildMonths(const TFlowCell& year, TFlowLevel& row);
    void BuildDays(const TFlowCell& month, TFlowLevel& row);
    void BuildHours(const TFlowCell& day, TFlowLevel& row);
    void FinishLevel(int row, int count);
    // The month pillar of CellPillars and the pillar year it belongs to.
    struct MonthPillar {
        int pillar = 0;
        int pillarYear = 0;
    };
    MonthPillar MonthPillarOf(const TDateTimeRec& moment) const;
    // The day pillar of CellPillars.
    int DayPillarOf(const TDateTimeRec& moment) const;
    double SpringOf(int year) const;
    double TermJd(int year, int month) const;
    void LunarOf(const TDateTimeRec& date, TFlowCell& cell);
    const TFlowCell& Selected(int row) const { return levels_[row].cells[views_[row].selected]; }
    // End of the last luck period.
    double LuckEnd() const;
    bool Refuse(const char* message);
    // Draws one row's cells and frame.
    void DrawLevel(CanvasImage& image, int row, int top, int height);
    void DrawCellText(CanvasImage& image, const TFlowCell& cell, int left, int top, int width, int height) const;

    ReportWriter* report_ = nullptr;
    MLiuYaoSearchExt sixLine_;
    MYiDateEx cal_;
    NatalBlock natal_{};
    FlowBlock flow_{};
    std::array<TFlowLevel, kLevels> levels_{};
    std::array<TLevelView, kLevels> views_{};
    double chosen_ = 0;
    std::string message_;
    std::function<TDateTimeRec()> clock_;
    // The month pillar holds between two jie terms; the days of a month ask
    // for it thirty times.
    struct MonthCache {
        double from = 0, to = 0; // Julian days
        MonthPillar value;
    };
    mutable MonthCache monthCache_;
};

} // namespace tovex
