#!/usr/bin/env python3
"""Generates src/calendar/CorrectionStrings.cpp, the day corrections of the
historical Chinese calendar against the low-precision new-moon and term
formulas of MCalendarBase.

Reads month_starts.csv and solar_terms.csv of the calendar-history data set
(../shared/data/calendar-history, see its README): the civil day on which each
lunar month began (AD 619 onward) and the day of each solar term (1645
onward), as the calendars were issued.

For every new moon whose estimate lies in the corrected regime (Julian day
1947154 = 619-01-07 up to 1960-01-01) and every solar term from 2322140.76
(1645-09-14) up to 1960-01-01, the low-precision day is computed exactly as
MCalendarBase does (NewMoonLow, TermLow, the same double arithmetic) and
compared with the issued day: '1' when the issued day is one later, '2' when
it is one earlier, '0' when they agree. A difference of two days or more, or
an event without an issued day, cannot be expressed; it is left at '0' and
listed on standard error.

The character of an event sits at the index its estimate gives in
MCalendarBase::Calc: floor((J - 1947154) / 29.5306) for new moons and
floor((J - 2322140.76) / 365.2422 * 24) for terms, J being the Julian day of
the estimate. The calendar's estimates lie within two days of the event, far
inside the window of an index, so the event's own day gives the same index.

Both strings are written run-length coded (the codes MCalendarBase::Expand
reads), chosen by a shortest-encoding search, in chunks of 100 characters.

Usage: python3 tools/gen_corrections.py [--data DIR] [--out FILE]
"""
import argparse
import csv
import math
import os
import sys

PI = 3.14159265
J2000 = 2451545.0
BEIJING = 8.0 / 24
MODERN_FROM = 2436935.0          # 1960-01-01
NEW_MOON_FROM = 1947168.0 - 14   # end of the mean new-moon table minus the estimate pad
TERM_FROM = 2322147.76 - 7       # end of the mean term table minus the estimate pad


def new_moon_low(W):
    v = 7771.37714500204
    t = (W + 1.08472) / v
    t = (t
         - (-0.0000331 * t * t + 0.10976 * math.cos(0.785 + 8328.6914 * t) + 0.02224 * math.cos(0.187 + 7214.0629 * t)
            - 0.03342 * math.cos(4.669 + 628.3076 * t)) / v
         + (32 * (t + 1.8) * (t + 1.8) - 20) / 86400 / 36525)
    return 36525 * t + BEIJING


def term_low(W):
    v = 628.3319653318
    t = (W - 4.895062166) / v
    t -= (53 * t * t + 334116 * math.cos(4.67 + 628.307585 * t) + 2061 * math.cos(2.678 + 628.3076 * t) * t) / v / 1e7
    L = (48950621.66 + 6283319653.318 * t + 53 * t * t + 334166 * math.cos(4.669257 + 628.307585 * t)
         + 3489 * math.cos(4.6261 + 1256.61517 * t) + 2060.6 * math.cos(2.67823 + 628.307585 * t) * t - 994
         - 834 * math.sin(2.1824 - 33.75705 * t))
    t = t - (L / 1e7 - W) / 628.332 + (32 * (t + 1.8) * (t + 1.8) - 20) / 86400 / 36525
    return 36525 * t + BEIJING


def jd_of_low(days):
    """Julian day (an integer) of the civil day of an instant in days from J2000."""
    return int(math.floor(days + 0.5)) + int(J2000)


def read_column(path, keep):
    with open(path, encoding='utf-8', newline='') as f:
        return [keep(row) for row in csv.DictReader(f)]


def corrections(events, issued_near, start_jd, period):
    """events: (k, low Julian day) in time order; issued_near(k, jd) gives the
    issued day or None. Returns the correction string, one character for every
    index an estimate before 1960-01-01 can reach, and the events it could
    not express."""
    last_index = math.floor((MODERN_FROM - start_jd) / period)
    chars = {}
    unresolved = []
    for k, jd in events:
        index = math.floor((jd - start_jd) / period)
        if index < 0 or index > last_index:
            continue
        # The calendar's estimates lie within three days of the event: they
        # must read the same index.
        if math.floor((jd - 3 - start_jd) / period) != index or math.floor((jd + 3 - start_jd) / period) != index:
            raise SystemExit(f'event k={k} on JD {jd} lies too near the edge of its index {index}')
        issued = issued_near(k, jd)
        diff = None if issued is None else issued - jd
        if diff in (0, 1, -1):
            chars[index] = '0' if diff == 0 else ('1' if diff == 1 else '2')
        else:
            chars[index] = '0'
            unresolved.append((k, jd, issued))
    missing = [i for i in range(last_index + 1) if i not in chars]
    if missing:
        raise SystemExit(f'indices without an event: {missing[:10]}')
    return ''.join(chars[i] for i in range(last_index + 1)), unresolved


# Codes of MCalendarBase::Expand: runs of zeros, and zeros closed by a '1' or '2'.
CODES = {'J': '00', 'I': '000', 'H': '0000', 'G': '00000',
         't': '02', 's': '002', 'r': '0002', 'q': '00002', 'p': '000002', 'o': '0000002',
         'n': '00000002', 'm': '000000002', 'l': '0000000002',
         'k': '01', 'j': '0101', 'i': '001', 'h': '001001', 'g': '0001', 'f': '00001', 'e': '000001',
         'd': '0000001', 'c': '00000001', 'b': '000000001', 'a': '0000000001',
         'A': '0' * 60, 'B': '0' * 50, 'C': '0' * 40, 'D': '0' * 30, 'E': '0' * 20, 'F': '0' * 10}


def encode(text):
    """Shortest sequence of codes and plain digits that expands to text."""
    n = len(text)
    best = [0] + [None] * n
    back = [None] * (n + 1)
    for i in range(n):
        if best[i] is None:
            continue
        options = [(text[i], text[i])] + [(c, run) for c, run in CODES.items() if text.startswith(run, i)]
        for code, run in options:
            j = i + len(run)
            if best[j] is None or best[i] + 1 < best[j]:
                best[j] = best[i] + 1
                back[j] = (i, code)
    out = []
    j = n
    while j > 0:
        i, code = back[j]
        out.append(code)
        j = i
    return ''.join(reversed(out))


def expand(code):
    return ''.join(CODES.get(c, c) for c in code)


def cpp_literal(name, code, comment):
    chunks = [code[i:i + 100] for i in range(0, len(code), 100)] or ['']
    lines = [f'// {comment}', f'const char* const {name} =']
    lines += [f'    "{c}"' for c in chunks]
    lines[-1] += ';'
    return '\n'.join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--data', default=os.path.join(here, '..', '..', 'shared', 'data', 'calendar-history'))
    parser.add_argument('--out', default=os.path.join(here, '..', 'src', 'calendar', 'CorrectionStrings.cpp'))
    args = parser.parse_args()

    month_starts = sorted(read_column(os.path.join(args.data, 'month_starts.csv'), lambda r: int(r['jdn'])))
    terms = {}
    for jdn, term in read_column(os.path.join(args.data, 'solar_terms.csv'), lambda r: (int(r['jdn']), int(r['term']))):
        terms.setdefault(term, []).append(jdn)

    def nearest(days, jd):
        import bisect
        i = bisect.bisect_left(days, jd)
        near = [d for d in days[max(0, i - 1):i + 1] if abs(d - jd) <= 10]
        return min(near, key=lambda d: abs(d - jd)) if near else None

    # New moons: lunation k counts from the new moon of 2000-01-06.
    k0 = math.floor((NEW_MOON_FROM - 30 - 2451551) / 29.5306)
    k1 = math.floor((MODERN_FROM + 30 - 2451551) / 29.5306)
    moons = [(k, jd_of_low(new_moon_low(2 * PI * k))) for k in range(k0, k1 + 1)]
    moon_corr, moon_bad = corrections(moons, lambda k, jd: nearest(month_starts, jd), NEW_MOON_FROM, 29.5306)

    # Terms: term k is at k * 15 degrees from the March equinox of 1999 (春分, index 5).
    for days in terms.values():
        days.sort()
    k0 = math.floor((TERM_FROM - 30 - 2451259) / 365.2422 * 24)
    k1 = math.floor((MODERN_FROM + 30 - 2451259) / 365.2422 * 24)
    events = [(k, jd_of_low(term_low(k * PI / 12))) for k in range(k0, k1 + 1)]
    term_corr, term_bad = corrections(events, lambda k, jd: nearest(terms[(k + 5) % 24], jd),
                                      TERM_FROM, 365.2422 / 24)

    for what, bad in (('new moon', moon_bad), ('term', term_bad)):
        for k, jd, issued in bad:
            print(f'{what} k={k} low JD {jd}: issued {issued} cannot be expressed', file=sys.stderr)

    moon_code, term_code = encode(moon_corr), encode(term_corr)
    assert expand(moon_code) == moon_corr and expand(term_code) == term_corr
    counts = {s: (x.count('1'), x.count('2')) for s, x in (('moon', moon_corr), ('term', term_corr))}
    print(f'new moons: {len(moon_corr)} characters, {counts["moon"][0]} one day later, {counts["moon"][1]} one day '
          f'earlier, {len(moon_code)} coded; terms: {len(term_corr)} characters, {counts["term"][0]} later, '
          f'{counts["term"][1]} earlier, {len(term_code)} coded; {len(moon_bad) + len(term_bad)} not expressible',
          file=sys.stderr)

    text = '\n'.join([
        '// Generated by tools/gen_corrections.py from the calendar-history data set; do not edit.',
        '#include "calendar/CorrectionStrings.h"',
        '',
        'namespace tovex {',
        '',
        cpp_literal('kNewMoonCorrCompressed', moon_code,
                    f'{len(moon_corr)} new moons from 619-01-07: {counts["moon"][0]} issued a day later, '
                    f'{counts["moon"][1]} a day earlier.'),
        '',
        cpp_literal('kTermCorrCompressed', term_code,
                    f'{len(term_corr)} solar terms from 1645-09-14: {counts["term"][0]} issued a day later, '
                    f'{counts["term"][1]} a day earlier.'),
        '',
        '} // namespace tovex',
        '',
    ])
    with open(args.out, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
