#pragma once

namespace tovex {

// Corrections from geometric to apparent places and the mean angular speeds
// used by the inverse solutions. t: Julian centuries of TT from J2000.

// Mean obliquity of the ecliptic, radians.
double Obliquity(double t);
// Nutation in longitude from the ten largest terms, radians.
double NutationLon(double t);
// Annual aberration of the Sun in longitude, radians (about -20.5 arcsec).
double SunAberration(double t);
// Aberration of the Moon in longitude, radians: a constant -3.4e-6.
double MoonAberration();

// Apparent geocentric longitude of the Sun, radians, not reduced
// (nTerms as for EarthSeries).
double SunApparentLon(double t, int nTerms);
// Apparent longitude of the Moon minus that of the Sun, radians, not reduced.
// Nutation cancels and is left out. nMoon, nSun: term counts as for
// MoonSeries and EarthSeries (negative = all).
double MoonSunElongation(double t, int nMoon, int nSun);

// Angular speed of the Sun's longitude, radians per Julian century.
double EarthRate(double t);
// Angular speed of the Moon's longitude, radians per Julian century.
double MoonRate(double t);

} // namespace tovex
