#pragma once

namespace tovex {

// Instants at which the Sun or the Moon reaches a cumulative angle.
// W: radians, a whole number of turns plus the target angle, counted so that
// the apparent solar longitude W = 0 is the March equinox of 1999 and 2*pi
// that of 2000, and the elongation W = 0 is the new moon of 2000-01-06.
// Results: Julian centuries of TT from J2000.

// Accurate: Newton steps with 10 and then all Earth terms (about a second
// of time from the series).
double SunLonToTime(double W);
// Fast estimate from one 8-term evaluation, within a few minutes.
double SunLonToTimeFast(double W);
// Accurate: Newton steps with (Moon, Sun) terms 3/3, 20/10, all/60.
double ElongationToTime(double W);
// Fast estimate from one 20-term lunar evaluation, within several minutes.
double ElongationToTimeFast(double W);

} // namespace tovex
