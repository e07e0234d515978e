#pragma once

namespace tovex {

// Mean-motion fits of the historical calendars that placed new moons and solar
// terms by mean motion: rows of (epoch as a Julian day, period in days), the
// table ending at endJd.
struct MeanMotionRow {
    double epochJd;
    double periodDays;
};
struct MeanMotionFit {
    const MeanMotionRow* rows;
    int count;
    double endJd;
};

// New moons (mean 朔), from 1457698.23 to 1947168.0.
extern const MeanMotionFit kNewMoonFit;
// Solar terms (mean 气, one row per 15-degree step), from 1640650.48 to 2322147.76.
extern const MeanMotionFit kTermFit;

} // namespace tovex
