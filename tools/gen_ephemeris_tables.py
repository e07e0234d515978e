#!/usr/bin/env python3
"""Writes the coefficient tables of the calendar ephemeris.

Usage: tools/gen_ephemeris_tables.py [SHARED_DIR] [OUT_DIR]
  SHARED_DIR  the shared data folder beside the project (default ../shared)
  OUT_DIR     where the tables go (default src/calendar/generated)

Reads the published series in SHARED_DIR/data/ephemeris and writes:

EarthLonTable.cpp -- the Earth's heliocentric longitude series L0 ... L5 of
    VSOP87 version D (ecliptic and equinox of date), the leading terms by
    decreasing amplitude (186, 114, 60, 8, 4, 4). Each term is (A, B, C) for
    A*cos(B + C*tau), tau in Julian millennia of TT from J2000; A in integer
    units of 1e-10 rad, B in rad, C in rad per millennium, both as printed in
    the data file.

MoonTable.cpp -- the Moon's geocentric longitude, latitude (arcseconds) and
    distance (km) from the lunar theory ELP 2000-82B, as series in powers
    t^0 ... t^3 of Julian centuries of TT. Each term is six numbers
    (A, phi0, w1, w2, w3, w4) for
        A*cos(phi0 + w1*t + w2*t^2*1e-4 + w3*t^3*1e-8 + w4*t^4*1e-8),
    rad and rad per century, A > 0. Sines become cosines by a quarter turn.
    The main-problem terms (files ELP1-3) take the full quartic Delaunay
    arguments of the theory and the amplitude corrections of its fit to the
    DE200/LE200 ephemeris; all other files take the linear arguments, as the
    theory prescribes. Files ELP7-9, 13-15, 19-21, 25-27 give the t^1 series,
    ELP34-36 the t^2 series (only 28 longitude terms exist there); the theory
    has no t^3 terms. Each series keeps its largest terms up to the counts
    below. The mean longitude W1 and the precession are not in the table: the
    program adds them in closed form, with the secular terms of a later fit to
    the DE405 ephemeris.
    The argument polynomials are those of the 1982 theory. Their quadratic
    coefficients differ from those of the later fit by up to 5e-6 rad per
    century^2 (1.570e-4 against 1.523e-4 rad for the Moon's mean anomaly),
    which moves the longitude by about one arcsecond three centuries from
    J2000 and by the square of the time beyond: new moons agree with an
    ephemeris of that later fit within 20 s over 1600-2300, within about a
    minute around AD 1000 and three minutes around AD 1. Amplitudes agree with
    it to 0.001 arcsec for the largest terms.

NutationTable.cpp -- the ten largest terms of the nutation in longitude
    (IAU 1980 series, rounded): (phi0, w1, w2, Apsi, Aeps), the term being
    Apsi*sin(phi0 + w1*t + w2*t^2) in 0.01 arcsecond.

Every written file starts with a line naming this generator.
"""

import math
import os
import sys

ARCSEC_PER_RAD = 648000 / math.pi
GENERATOR = "tools/gen_ephemeris_tables.py"

EARTH_COUNTS = [186, 114, 60, 8, 4, 4]
# Terms per power t^0..t^3 for longitude, latitude and distance.
MOON_COUNTS = [[442, 149, 34, 2], [206, 45, 12, 0], [221, 52, 12, 0]]

NUTATION = [
    (2.1824, -33.75705, 0.000036, -1720, 920),
    (3.5069, 1256.66393, 0.000011, -132, 57),
    (1.3375, 16799.4182, -0.000051, -23, 10),
    (4.3649, -67.5141, 0.000072, 21, -9),
    (0.04, -628.302, 0, -14, 0),
    (2.36, 8328.691, 0, 7, 0),
    (3.46, 1884.966, 0, -5, 2),
    (5.44, 16833.175, 0, -4, 2),
    (3.69, 25128.11, 0, -3, 0),
    (3.55, 628.362, 0, 2, 0),
]


# ---------------------------------------------------------------- VSOP87D

def read_vsop_longitude(path):
    """Series L0..L5 as lists of (A rad, B text, C text), in file order."""
    series = {}
    current = None
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n")
            if "VSOP87 VERSION" in line:
                coordinate = int(line[41])
                power = int(line[59])
                current = (coordinate, power)
                series[current] = []
                continue
            if current is None or current[0] != 1:
                continue
            a = float(line[79:97])
            b = line[97:111].strip()
            c = line[111:131].strip()
            series[current].append((a, b, c))
    return [series[(1, p)] for p in range(6)]


def earth_tables(shared):
    path = os.path.join(shared, "data/ephemeris/vsop87/VSOP87D.ear")
    result = []
    for power, terms in enumerate(read_vsop_longitude(path)):
        # Largest first; the file's own order is only roughly by amplitude.
        ranked = sorted(terms, key=lambda term: -term[0])
        kept = ranked[: EARTH_COUNTS[power]]
        result.append([(round(a * 1e10), b, c) for a, b, c in kept])
    return result


# ---------------------------------------------------------------- ELP 2000-82B

def dms(deg, minutes, seconds):
    return (deg * 3600 + minutes * 60 + seconds)


# Argument polynomials of the theory in arcseconds, powers t^0..t^4.
W1 = [dms(218, 18, 59.95571), 1732559343.73604, -5.8883, 0.006604, -0.00003169]
W2 = [dms(83, 21, 11.67475), 14643420.2632, -38.2776, -0.045047, 0.00021301]
W3 = [dms(125, 2, 40.39816), -6967919.3622, 6.3622, 0.007625, -0.00003586]
EARTH_T = [dms(100, 27, 59.22059), 129597742.2758, -0.0202, 0.000009, 0.00000015]
PERIHELION = [dms(102, 56, 14.42753), 1161.2283, 0.5327, -0.000138, 0.0]
PRECESSION = 5029.0966  # arcsec per century, for the argument zeta


def combine(*pairs):
    out = [0.0] * 5
    for factor, poly in pairs:
        for i in range(5):
            out[i] += factor * poly[i]
    return out


D = combine((1, W1), (-1, EARTH_T))
D[0] += 180 * 3600
L_SUN = combine((1, EARTH_T), (-1, PERIHELION))
L_MOON = combine((1, W1), (-1, W2))
F = combine((1, W1), (-1, W3))
DELAUNAY = [D, L_SUN, L_MOON, F]  # D, l', l, F
ZETA = [W1[0], W1[1] + PRECESSION, 0, 0, 0]

PLANETS = [  # mean longitudes, linear only
    [dms(252, 15, 3.25986), 538101628.68898],
    [dms(181, 58, 47.28305), 210664136.43355],
    [EARTH_T[0], EARTH_T[1]],
    [dms(355, 25, 59.78866), 68905077.59284],
    [dms(34, 21, 5.34212), 10925660.42861],
    [dms(50, 4, 38.89694), 4399609.65932],
    [dms(314, 3, 18.01841), 1542481.19393],
    [dms(304, 20, 55.19575), 786550.32074],
]


def linear(poly):
    return [poly[0], poly[1], 0, 0, 0]


# Corrections of the main-problem amplitudes for the fit to DE200/LE200.
AM = 0.074801329518
ALPHA = 0.002571881335
DTASM = 2 * ALPHA / (3 * AM)
NU = 1732559343.73604
DELNU = 0.55604 / NU
DELNP = -0.06424 / NU
DELG = -0.08066 / ARCSEC_PER_RAD
DELE = 0.01789 / ARCSEC_PER_RAD
DELEP = -0.12879 / ARCSEC_PER_RAD
DISTANCE_SCALE = 384747.9806448954 / 384747.9806743165


def field(line, start, end):
    return line[start - 1:end]


def read_lines(path):
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")
    return [ln for ln in lines[1:] if ln.strip()]


def main_problem(path, coordinate):
    """Terms (amplitude, argument polynomial in arcsec, is_cosine)."""
    terms = []
    for ln in read_lines(path):
        mult = [int(field(ln, 1 + 3 * k, 3 + 3 * k)) for k in range(4)]
        a = float(field(ln, 15, 27))
        b = [float(field(ln, 30 + 12 * k, 39 + 12 * k)) for k in range(6)]
        if coordinate == 2:
            a -= 2 * a * DELNU / 3
        tgv = b[0] + DTASM * b[4]
        a = a + tgv * (DELNP - AM * DELNU) + b[1] * DELG + b[2] * DELE + b[3] * DELEP
        arg = combine(*[(m, p) for m, p in zip(mult, DELAUNAY)])
        if coordinate != 2 and all(m == 0 for m in mult):
            continue  # sin(0)
        terms.append((a, arg, coordinate == 2))
    return terms


def figure_tidal(path):
    """ELP4-9 and ELP22-36: zeta, D, l', l, F multipliers, phase, amplitude."""
    terms = []
    args = [ZETA] + [linear(p) for p in DELAUNAY]
    for ln in read_lines(path):
        mult = [int(field(ln, 1 + 3 * k, 3 + 3 * k)) for k in range(5)]
        phase = float(field(ln, 17, 25)) * 3600
        a = float(field(ln, 27, 35))
        arg = combine(*[(m, p) for m, p in zip(mult, args)])
        arg[0] += phase
        terms.append((a, arg, False))
    return terms


def planetary(path, table):
    """ELP10-21: eleven multipliers, phase, amplitude."""
    if table == 1:
        args = [p + [0, 0, 0] for p in PLANETS] + [linear(DELAUNAY[0]), linear(DELAUNAY[2]), linear(DELAUNAY[3])]
    else:
        args = [p + [0, 0, 0] for p in PLANETS[:7]] + [linear(p) for p in DELAUNAY]
    terms = []
    for ln in read_lines(path):
        mult = [int(field(ln, 1 + 3 * k, 3 + 3 * k)) for k in range(11)]
        phase = float(field(ln, 35, 43)) * 3600
        a = float(field(ln, 45, 53))
        arg = combine(*[(m, p) for m, p in zip(mult, args)])
        arg[0] += phase
        terms.append((a, arg, False))
    return terms


def read_elp(folder, number):
    path = os.path.join(folder, "ELP%d" % number)
    if number <= 3:
        return main_problem(path, number - 1)
    if 10 <= number <= 15:
        return planetary(path, 1)
    if 16 <= number <= 21:
        return planetary(path, 2)
    return figure_tidal(path)


def six_numbers(a, arg, is_cosine):
    """A*sin(arg) or A*cos(arg), arg in arcsec, as (A, phi0, w1 .. w4)."""
    phi0 = arg[0] / ARCSEC_PER_RAD
    if not is_cosine:
        phi0 -= math.pi / 2
    if a < 0:
        a = -a
        phi0 += math.pi
    phi0 %= 2 * math.pi
    return (a, phi0, arg[1] / ARCSEC_PER_RAD, arg[2] / ARCSEC_PER_RAD * 1e4,
            arg[3] / ARCSEC_PER_RAD * 1e8, arg[4] / ARCSEC_PER_RAD * 1e8)


def moon_tables(shared):
    folder = os.path.join(shared, "data/ephemeris/elp2000-82b")
    tables = []
    for coordinate in range(3):
        files = [
            [1, 4, 10, 16, 22, 28, 31],
            [7, 13, 19, 25],
            [34],
            [],
        ]
        powers = []
        for power, numbers in enumerate(files):
            terms = []
            for n in numbers:
                terms += read_elp(folder, n + coordinate)
            rows = [six_numbers(*t) for t in terms]
            if coordinate == 2:
                rows = [(r[0] * DISTANCE_SCALE,) + r[1:] for r in rows]
            rows.sort(key=lambda r: -r[0])
            powers.append(rows[: MOON_COUNTS[coordinate][power]])
        tables.append(powers)
    return tables


# ---------------------------------------------------------------- output

HEADER_LINE = "// Generated by %s from the published series in data/ephemeris; do not edit.\n" % GENERATOR


def number(x):
    if isinstance(x, int):
        return str(x)
    if isinstance(x, str):
        return x
    text = repr(float(x))
    return text if ("." in text or "e" in text) else text + ".0"


def write_rows(out, name, rows):
    if not rows:
        return
    out.write("const double %s[] = {\n" % name)
    for row in rows:
        out.write("    " + ", ".join(number(v) for v in row) + ",\n")
    out.write("};\n")


def write_earth(path, tables):
    with open(path, "w", encoding="utf-8") as out:
        out.write(HEADER_LINE)
        out.write("// VSOP87D Earth longitude L0..L5 (P. Bretagnon, G. Francou 1988; CDS VI/81),\n")
        out.write("// leading terms by amplitude: A [1e-10 rad], B [rad], C [rad/millennium].\n")
        out.write('#include "calendar/generated/EphemerisTables.h"\n\nnamespace tovex::tables {\n\nnamespace {\n')
        for power, rows in enumerate(tables):
            write_rows(out, "kL%d" % power, rows)
        out.write("} // namespace\n\nconst Series kEarthLon[6] = {\n")
        for power, rows in enumerate(tables):
            out.write("    {kL%d, %d},\n" % (power, 3 * len(rows)))
        out.write("};\n\n} // namespace tovex::tables\n")


def write_moon(path, tables):
    names = ["Lon", "Lat", "Dist"]
    with open(path, "w", encoding="utf-8") as out:
        out.write(HEADER_LINE)
        out.write("// Lunar theory ELP 2000-82B (M. Chapront-Touze, J. Chapront 1983, 1988; CDS VI/79),\n")
        out.write("// largest terms per power of t: A [arcsec or km], phi0 [rad], w1 [rad/century],\n")
        out.write("// w2 [1e-4 rad/century^2], w3, w4 [1e-8 rad/century^3, ^4].\n")
        out.write('#include "calendar/generated/EphemerisTables.h"\n\nnamespace tovex::tables {\n\nnamespace {\n')
        for c, powers in enumerate(tables):
            for p, rows in enumerate(powers):
                write_rows(out, "kMoon%s%d" % (names[c], p), rows)
        out.write("} // namespace\n\nconst Series kMoon[3][4] = {\n")
        for c, powers in enumerate(tables):
            cells = []
            for p, rows in enumerate(powers):
                cells.append("{kMoon%s%d, %d}" % (names[c], p, 6 * len(rows)) if rows else "{nullptr, 0}")
            out.write("    {" + ", ".join(cells) + "},\n")
        out.write("};\n\n} // namespace tovex::tables\n")


def write_nutation(path):
    with open(path, "w", encoding="utf-8") as out:
        out.write("// Generated by %s; do not edit.\n" % GENERATOR)
        out.write("// Leading terms of the nutation in longitude (IAU 1980, rounded):\n")
        out.write("// phi0 [rad], w1 [rad/century], w2 [rad/century^2], Apsi, Aeps [0.01 arcsec].\n")
        out.write('#include "calendar/generated/EphemerisTables.h"\n\nnamespace tovex::tables {\n\n')
        out.write("const double kNutation[10][5] = {\n")
        for row in NUTATION:
            out.write("    {" + ", ".join(number(float(v)) for v in row) + "},\n")
        out.write("};\n\n} // namespace tovex::tables\n")


def write_header(path):
    with open(path, "w", encoding="utf-8") as out:
        out.write("// Generated by %s; do not edit.\n" % GENERATOR)
        out.write("""// Coefficient tables of the calendar ephemeris. Series are flat arrays of
// reals, three per Earth term and six per Moon term; counts are in reals.
#pragma once

namespace tovex::tables {

struct Series {
    const double* reals; // nullptr when empty
    int count;           // number of reals
};

// VSOP87D Earth longitude L0 ... L5: (A [1e-10 rad], B [rad], C [rad/millennium]).
extern const Series kEarthLon[6];
// Moon [coordinate 0 longitude, 1 latitude, 2 distance][power of t 0 ... 3]:
// (A [arcsec or km], phi0 [rad], w1 [rad/century], w2 [1e-4 rad/century^2],
// w3 [1e-8 rad/century^3], w4 [1e-8 rad/century^4]).
extern const Series kMoon[3][4];
// Nutation in longitude: (phi0 [rad], w1 [rad/century], w2 [rad/century^2],
// Apsi, Aeps [0.01 arcsec]).
extern const double kNutation[10][5];

} // namespace tovex::tables
""")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    shared = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "../../shared")
    out_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "../src/calendar/generated")
    write_earth(os.path.join(out_dir, "EarthLonTable.cpp"), earth_tables(shared))
    write_moon(os.path.join(out_dir, "MoonTable.cpp"), moon_tables(shared))
    write_nutation(os.path.join(out_dir, "NutationTable.cpp"))
    write_header(os.path.join(out_dir, "EphemerisTables.h"))


if __name__ == "__main__":
    main()
