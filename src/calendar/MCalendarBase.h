#pragma once
#include "calendar/YearLayout.h"

#include <string>

namespace tovex {

// Solar terms and new moons as civil days of the Chinese calendar (Beijing
// time, day numbers counted from 2000-01-01 = 0), under the regime in force:
//   new moons: modern astronomy before -722-12-03, mean motion (mean 朔) to
//     619-01-07, true new moons from the low-precision formulas with the
//     historical day corrections to 1959-12-31, modern astronomy after;
//   terms: modern before -221-11-02, mean motion (mean 气) to 1645-09-14,
//     corrected low precision to 1959-12-31, modern after.
// The object holds the two expanded correction strings, built once when it
// is constructed. The calendar object derives from it.
class MCalendarBase {
public:
    enum class EventKind { Term, NewMoon };
    // Where year layouts come from: the process-wide year table (computed by
    // this engine ahead of time) where it has the year, else the engine; or
    // always the engine. Both give identical layouts.
    enum class LayoutSource { Table, Engine };

    // With the program's own correction tables.
    MCalendarBase();
    explicit MCalendarBase(LayoutSource source);
    // With the given run-length coded correction strings.
    MCalendarBase(const std::string& newMoonCompressed, const std::string& termCompressed);

    // Day number of the solar term or new moon (by kind) that the estimate
    // points at. estimateDays: days from J2000 (Beijing time).
    int Calc(double estimateDays, EventKind kind) const;

    // Instant in Beijing civil days from J2000 of the solar term with
    // cumulative solar longitude W (radians, 2*pi = March equinox of 2000) by
    // modern theory: the fast estimate, refined with the accurate series when
    // it falls within 20 minutes of a midnight.
    static double TermHigh(double W);
    // The same for the new moon with cumulative elongation W (0 = the new moon
    // of 2000-01-06 UT), refined within 30 minutes of a midnight.
    static double NewMoonHigh(double W);
    // Low-precision formulas (minutes of error) used for the historical days.
    static double TermLow(double W);
    static double NewMoonLow(double W);

    // Expands a run-length coded correction string: each code letter stands
    // for its run of characters ('J' "00" ... 'A' sixty zeros), anything else
    // is copied.
    static std::string Expand(const std::string& compressed);

    const std::string& NewMoonCorr() const { return newMoonCorr_; }
    const std::string& TermCorr() const { return termCorr_; }

    // Lays out the lunar year between the winter solstice at or before day
    // number d and the next one, and makes it the current layout. Layouts of
    // the supported years come from the year table; others are computed and
    // kept in a per-object cache of 256 years, so converting neighbouring or
    // repeated days recomputes nothing.
    const TYearLayout& CalcYear(int d);
    // The layout of the last CalcYear (empty before the first).
    const TYearLayout& Layout() const { return layout_; }

    // The layout opened by the winter-solstice estimate W (days from J2000),
    // computed by the engine whatever the layout source.
    TYearLayout ComputeLayout(double W) const;
    // Year index of the winter-solstice estimate for day number d: the
    // estimate nearest to d give or take half a year.
    static double YearIndexOfDay(int d);
    // The winter-solstice estimate (days from J2000) of year index n:
    // 355 + 365.2422 n, n = 0 being the solstice of December 2000.
    static double SolsticeEstimate(double n);

protected:
    // The days that CalcYear maps to the same layout as day d, first to last.
    void LayoutDays(int d, int& first, int& last);

private:
    std::string newMoonCorr_;
    std::string termCorr_;
    LayoutSource source_ = LayoutSource::Table;
    YearLayoutCache cache_;
    // The current layout and the key it was made for (year index, before the
    // solstice of that index).
    TYearLayout layout_;
    std::int32_t layoutYearIndex_ = 0;
    bool layoutBeforeSolstice_ = false;
    bool layoutValid_ = false;

    // Day of the term at the solstice estimate of year index n.
    int solsticeOfYearIndex(double n);

    int calcTerm(double jd) const;
    int calcNewMoon(double jd) const;
};

} // namespace tovex
