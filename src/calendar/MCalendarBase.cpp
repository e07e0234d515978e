#include "calendar/MCalendarBase.h"

#include "calendar/CorrectionStrings.h"
#include "calendar/DateTime.h"
#include "calendar/InverseSolutions.h"
#include "calendar/JulianDay.h"
#include "calendar/MeanMotionFits.h"
#include "calendar/TimeScale.h"

#include <cmath>
#include <string_view>

namespace tovex {

namespace {

constexpr double kModernFromJd = 2436935; // 1960-01-01
constexpr double kTermPad = 7;            // days the estimate may lie early
constexpr double kNewMoonPad = 14;

// Seconds into the civil day of an instant in days from J2000.
double secondsOfDay(double days)
{
    double x = days + 0.5;
    return (x - std::floor(x)) * 86400;
}

// Day correction at index of a correction string: +1, -1 or 0.
int correction(const std::string& corr, double index)
{
    if (!(index >= 0) || index >= static_cast<double>(corr.size()))
        return 0;
    char c = corr[static_cast<std::size_t>(index)];
    return c == '1' ? 1 : c == '2' ? -1 : 0;
}

// Day of the mean event at or after the estimate's row of a mean-motion fit.
int meanDay(const MeanMotionFit& fit, double jdPadded)
{
    int i = 0;
    while (i + 1 < fit.count && fit.rows[i + 1].epochJd <= jdPadded)
        ++i;
    const MeanMotionRow& r = fit.rows[i];
    double d = std::floor(r.epochJd + r.periodDays * std::floor((jdPadded - r.epochJd) / r.periodDays) + 0.5);
    if (d == 1683460) // the historical calendar kept this new moon a day later
        d = 1683461;
    return DayNumber(d - kJ2000);
}

// Civil instant (Beijing days from J2000) of an ephemeris event: the fast
// estimate, or the accurate one when the estimate lies within windowSeconds of
// a midnight and a small error could change the day. deltaT of the accurate
// instant is taken at the estimate.
double civilInstant(double W, double (*fast)(double), double (*accurate)(double), double windowSeconds)
{
    double t = kDaysPerCentury * fast(W);
    t = t - DeltaTDays(t) + kBeijingOffsetDays;
    double s = secondsOfDay(t);
    if (s < windowSeconds || s > 86400 - windowSeconds)
        return kDaysPerCentury * accurate(W) - DeltaTDays(t) + kBeijingOffsetDays;
    return t;
}

std::string_view runOf(char code)
{
    switch (code) {
    case 'J': return "00";
    case 'I': return "000";
    case 'H': return "0000";
    case 'G': return "00000";
    case 't': return "02";
    case 's': return "002";
    case 'r': return "0002";
    case 'q': return "00002";
    case 'p': return "000002";
    case 'o': return "0000002";
    case 'n': return "00000002";
    case 'm': return "000000002";
    case 'l': return "0000000002";
    case 'k': return "01";
    case 'j': return "0101";
    case 'i': return "001";
    case 'h': return "001001";
    case 'g': return "0001";
    case 'f': return "00001";
    case 'e': return "000001";
    case 'd': return "0000001";
    case 'c': return "00000001";
    case 'b': return "000000001";
    case 'a': return "0000000001";
    default: return {};
    }
}

int zeroRun(char code)
{
    switch (code) {
    case 'A': return 60;
    case 'B': return 50;
    case 'C': return 40;
    case 'D': return 30;
    case 'E': return 20;
    case 'F': return 10;
    default: return 0;
    }
}

} // namespace

MCalendarBase::MCalendarBase() : MCalendarBase(kNewMoonCorrCompressed, kTermCorrCompressed) {}

MCalendarBase::MCalendarBase(LayoutSource source) : MCalendarBase()
{
    source_ = source;
}

MCalendarBase::MCalendarBase(const std::string& newMoonCompressed, const std::string& termCompressed)
    : newMoonCorr_(Expand(newMoonCompressed)), termCorr_(Expand(termCompressed))
{
}

std::string MCalendarBase::Expand(const std::string& compressed)
{
    std::string out;
    out.reserve(compressed.size() * 8);
    for (char c : compressed) {
        if (int zeros = zeroRun(c)) {
            out.append(static_cast<std::size_t>(zeros), '0');
        } else if (std::string_view run = runOf(c); !run.empty()) {
            out += run;
        } else {
            out += c;
        }
    }
    return out;
}

double MCalendarBase::TermHigh(double W)
{
    return civilInstant(W, SunLonToTimeFast, SunLonToTime, 1200);
}

double MCalendarBase::NewMoonHigh(double W)
{
    return civilInstant(W, ElongationToTimeFast, ElongationToTime, 1800);
}

double MCalendarBase::NewMoonLow(double W)
{
    const double v = 7771.37714500204;
    double t = (W + 1.08472) / v;
    t = t
        - (-0.0000331 * t * t + 0.10976 * std::cos(0.785 + 8328.6914 * t) + 0.02224 * std::cos(0.187 + 7214.0629 * t)
           - 0.03342 * std::cos(4.669 + 628.3076 * t))
              / v
        + (32 * (t + 1.8) * (t + 1.8) - 20) / 86400 / 36525; // deltaT, days
    return 36525 * t + kBeijingOffsetDays;
}

double MCalendarBase::TermLow(double W)
{
    const double v = 628.3319653318;
    double t = (W - 4.895062166) / v;
    t -= (53 * t * t + 334116 * std::cos(4.67 + 628.307585 * t) + 2061 * std::cos(2.678 + 628.3076 * t) * t) / v / 1e7;
    double L = 48950621.66 + 6283319653.318 * t + 53 * t * t + 334166 * std::cos(4.669257 + 628.307585 * t)
               + 3489 * std::cos(4.6261 + 1256.61517 * t) + 2060.6 * std::cos(2.67823 + 628.307585 * t) * t - 994
               - 834 * std::sin(2.1824 - 33.75705 * t);
    t = t - (L / 1e7 - W) / 628.332 + (32 * (t + 1.8) * (t + 1.8) - 20) / 86400 / 36525; // deltaT, days
    return 36525 * t + kBeijingOffsetDays;
}

int MCalendarBase::Calc(double estimateDays, EventKind kind) const
{
    double jd = estimateDays + kJ2000;
    return kind == EventKind::Term ? calcTerm(jd) : calcNewMoon(jd);
}

int MCalendarBase::calcTerm(double jd) const
{
    const MeanMotionFit& fit = kTermFit;
    double meanFrom = fit.rows[0].epochJd - kTermPad;
    double correctedFrom = fit.endJd - kTermPad;
    // Index of the term counted from the winter solstice of 1999 (k * 15 degrees
    // from the March equinox of 1999).
    double k = std::floor((jd + kTermPad - 2451259) / 365.2422 * 24);
    if (jd < meanFrom || jd >= kModernFromJd)
        return DayNumber(TermHigh(k * kPi / 12));
    if (jd < correctedFrom)
        return meanDay(fit, jd + kTermPad);
    int day = DayNumber(TermLow(k * kPi / 12));
    return day + correction(termCorr_, std::floor((jd - correctedFrom) / 365.2422 * 24));
}

int MCalendarBase::calcNewMoon(double jd) const
{
    const MeanMotionFit& fit = kNewMoonFit;
    double meanFrom = fit.rows[0].epochJd - kNewMoonPad;
    double correctedFrom = fit.endJd - kNewMoonPad;
    // Lunations counted from the new moon of 2000-01-06.
    double k = std::floor((jd + kNewMoonPad - 2451551) / 29.5306);
    if (jd < meanFrom || jd >= kModernFromJd)
        return DayNumber(NewMoonHigh(kTwoPi * k));
    if (jd < correctedFrom)
        return meanDay(fit, jd + kNewMoonPad);
    int day = DayNumber(NewMoonLow(kTwoPi * k));
    return day + correction(newMoonCorr_, std::floor((jd - correctedFrom) / 29.5306));
}

} // namespace tovex
