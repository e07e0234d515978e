#pragma once

namespace tovex {

// Time scales of the calendar engine. Beijing civil time = UT + 8 h and
// TT = UT + deltaT. The ephemeris works in Julian centuries of TT from J2000.

// deltaT = TT - UT in seconds for a (fractional) year. Tabulated cubic fits up
// to 2015, blended into the parabola -20 + 31*((year - 1820)/100)^2 up to 2115,
// the pure parabola beyond.
double DeltaT(double year);
// deltaT in days for a count of days from J2000 (years of 365.2425 days).
double DeltaTDays(double daysFromJ2000);

// Angle in radians reduced into [0, 2*pi).
double NormAngle(double rad);
// Angle in radians reduced into (-pi, pi].
double NormAngleSigned(double rad);

// Beijing civil Julian day of an ephemeris instant given in Julian centuries
// of TT from J2000. deltaT is taken once, at the TT instant, without iteration.
double TTCenturiesToBeijingJd(double tCenturies);
// Julian centuries of TT from J2000 for a Beijing civil Julian day.
double BeijingJdToTTCenturies(double jdBeijing);

} // namespace tovex
