// Solar-term and new-moon instants from an independent ephemeris library, for
// comparison with the program's calendar engine.
//
// Usage: node sun_moon_events.js FIRST_YEAR LAST_YEAR   (astronomical years)
// Prints one line per event, as a Beijing civil Julian day (UT + 8 h):
//   term YEAR INDEX JD   solar term INDEX (0 = 285 degrees ... 23 = 270 degrees)
//                        of YEAR, counted from 小寒 of January
//   newmoon K JD         the new moon K lunations after that of 2000-01-06
// The Sun is the full VSOP87D series with the FK5 correction, the 63-term
// IAU 1980 nutation and the aberration; the Moon is the ELP/MPP02 theory
// fitted to DE405 (a different lunar theory from the program's). Dynamical
// time is turned into civil time with the program's deltaT model, so that the
// comparison measures the ephemeris alone.
'use strict';
const { solar, planetposition, elp, nutation } = require('astronomia');
const data = require('astronomia/data').default;

const J2000 = 2451545;
const BEIJING = 8 / 24;
const TWO_PI = 2 * Math.PI;
const earth = new planetposition.Planet(data.vsop87Dearth);
const moon = new elp.Moon(data.elpMppDe);

// deltaT = TT - UT in seconds: tabulated cubic fits to 2015, then blended
// into the parabola -20 + 31 u^2 (u = (year - 1820)/100) by 2115.
const FITS = [
  [-4000, 108371.7, -13036.8, 392.0, 0], [-500, 17201.0, -627.82, 16.17, -0.3413],
  [-150, 12200.6, -346.41, 5.403, -0.1593], [150, 9113.8, -328.13, -1.647, 0.0377],
  [500, 5707.5, -391.41, 0.915, 0.3145], [900, 2203.4, -283.45, 13.034, -0.1778],
  [1300, 490.1, -57.35, 2.085, -0.0072], [1600, 120.0, -9.81, -1.532, 0.1403],
  [1700, 10.2, -0.91, 0.51, -0.037], [1800, 13.4, -0.72, 0.202, -0.0193],
  [1830, 7.8, -1.81, 0.416, -0.0247], [1860, 8.3, -0.13, -0.406, 0.0292],
  [1880, -5.4, 0.32, -0.183, 0.0173], [1900, -2.3, 2.06, 0.169, -0.0135],
  [1920, 21.2, 1.69, -0.304, 0.0167], [1940, 24.2, 1.22, -0.064, 0.0031],
  [1960, 33.2, 0.51, 0.231, -0.0109], [1980, 51.0, 1.29, -0.026, 0.0032],
  [2000, 63.87, 0.1, 0, 0], [2005, 64.7, 0.4, 0, 0], [2015, 69, 0, 0, 0],
];
function parabola(y) { const u = (y - 1820) / 100; return -20 + 31 * u * u; }
function deltaT(y) {
  if (y >= 2015) {
    if (y > 2115) return parabola(y);
    return parabola(y) - (parabola(2015) - 69) * (2115 - y) / 100;
  }
  let i = 0;
  for (let k = FITS.length - 2; k >= 0; --k) if (y >= FITS[k][0]) { i = k; break; }
  const [y0, a0, a1, a2, a3] = FITS[i];
  const t = 10 * (y - y0) / (FITS[i + 1][0] - y0);
  return a0 + a1 * t + a2 * t * t + a3 * t * t * t;
}
// Beijing civil Julian day of a dynamical (TT) Julian day.
function beijing(jde) {
  const x = jde - J2000;
  return x + J2000 + BEIJING - deltaT(2000 + x / 365.2425) / 86400;
}

const wrap = a => a - TWO_PI * Math.round(a / TWO_PI);
const sunLon = jde => solar.apparentVSOP87(earth, jde).lon;
// Apparent Moon minus apparent Sun; nutation cancels, the Moon's light time
// is 0.7 arcseconds.
const elongation = jde =>
  moon.position(jde).lon - 3.4e-6 - (sunLon(jde) - nutation.nutation(jde)[0]);

// Root of f(jde) = target (angles) by the secant method from a guess.
function solve(f, target, guess, ratePerDay) {
  let x0 = guess;
  let y0 = wrap(f(x0) - target);
  let x1 = x0 - y0 / ratePerDay;
  for (let i = 0; i < 30; ++i) {
    const y1 = wrap(f(x1) - target);
    if (y1 === y0) break;
    const x2 = x1 - y1 * (x1 - x0) / (y1 - y0);
    x0 = x1; y0 = y1; x1 = x2;
    if (Math.abs(x1 - x0) < 1e-8) return x1;
  }
  throw new Error('no convergence near JDE ' + guess);
}

const first = Number(process.argv[2]);
const last = Number(process.argv[3]);
if (!Number.isInteger(first) || !Number.isInteger(last) || first > last) {
  console.error('usage: node sun_moon_events.js FIRST_YEAR LAST_YEAR');
  process.exit(2);
}
const out = [];
const tropicalYear = 365.2422;
for (let year = first; year <= last; ++year) {
  for (let k = 0; k < 24; ++k) {
    // Mean instant: the March equinox of 2000 is near JDE 2451623.8.
    const guess = 2451623.8 + (year - 2000 + (15 * k - 75) / 360) * tropicalYear;
    const lon = ((285 + 15 * k) % 360) * Math.PI / 180;
    const jde = solve(sunLon, lon, guess, TWO_PI / tropicalYear);
    out.push('term ' + year + ' ' + k + ' ' + beijing(jde).toFixed(8));
  }
}
const synodicMonth = 29.530588853;
const firstK = Math.ceil((first - 2000) * 12.3685) - 2;
const lastK = Math.floor((last + 1 - 2000) * 12.3685) + 2;
const fromJd = 2451545 + (first - 2000) * 365.2425;
const toJd = 2451545 + (last + 1 - 2000) * 365.2425;
for (let k = firstK; k <= lastK; ++k) {
  const guess = 2451550.1 + k * synodicMonth;
  const jd = beijing(solve(elongation, 0, guess, TWO_PI / synodicMonth));
  if (jd >= fromJd && jd < toJd) out.push('newmoon ' + k + ' ' + jd.toFixed(8));
}
process.stdout.write(out.join('\n') + '\n');
