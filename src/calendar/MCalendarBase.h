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

    // With the program's own correction tables.
    MCalendarBase();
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
    // number d and the next one, and makes it the current layout. Layouts
    // are kept in a bounded per-object cache, so converting neighbouring or
    // repeated days recomputes nothing.
    const TYearLayout& CalcYear(int d);
    // The layout of the last CalcYear (empty before the first).
    const TYearLayout& Layout() const { return cache_.current(); }

protected:
    // The days that CalcYear maps to the same layout as day d, first to last.
    void LayoutDays(int d, int& first, int& last);

private:
    std::string newMoonCorr_;
    std::string termCorr_;
    YearLayoutCache cache_;

    // The layout opened by the winter-solstice estimate W (days from J2000).
    void computeLayout(double W, TYearLayout& out) const;
    // Day of the term at the solstice estimate of year index n (cached).
    int solsticeOfYearIndex(double n);

    int calcTerm(double jd) const;
    int calcNewMoon(double jd) const;
};

} // namespace tovex
