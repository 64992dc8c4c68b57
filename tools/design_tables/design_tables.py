#!/usr/bin/env python3
"""Fits the difference-channel high-pass prototype tables and writes
engine/PrototypeTables.cpp.

Each table has one row per slope step: row r stands for 3 + 0.21 r dB per
octave. A high-pass row holds three analog sections with the cut-off at
1 rad/s; section 1 is (s^2 + r1 s) / (s^2 + r0 s + 1) for rows 0..42 and
s^2 / (s^2 + r0 s + r1) above, sections 2 and 3 are
(s^2 + r2 s + r3) / (s^2 + r4 s + r5) and (s^2 + r6 s + r7) / (s^2 + r8 s + r9).

Every row must meet these targets, measured on the analog sections at the
frequency ratio x = f / cut-off:
  - half power (-3.0103 dB) at the cut-off;
  - within 1 dB of the line -(3 + 0.21 r) log2(1/x) dB for 1/64 <= x <= 1/4;
  - within 1.8 dB of 0 dB above x = 2.
The minimum-phase table meets them with |H|, the linear-phase table with
|H|^2, since that filter runs its sections forward and backward. All poles
are stable and no closer to s = 0 than 1e-5, all zeros in the closed left
half-plane. The all-pass table holds, per row, the all-pass whose phase stays
within 12 degrees of the minimum-phase row's phase from the cut-off upward:
(s - w) / (s + w) for rows 0..42, (s^2 - (w/Q) s + w^2) / (s^2 + (w/Q) s + w^2)
above; w and Q rise with the row.

The rows at both ends of the two section forms are fixed; the rows between
are fitted by continuation from the fixed row below, each row's fit starting
from its neighbour's. The fit is deterministic, so running this again
reproduces the same file.

Usage: design_tables.py [output path]
(Python 3, standard library only; takes a few minutes.)
"""

import math
import os
import sys

ROWS = 101
FIRST_SECOND_ORDER_ROW = 43      # section 1 has two zeros at s = 0 from here on
HALF_POWER_DB = -10.0 * math.log10(2.0)
BAND_TOLERANCE_DB = 1.0
HIGH_TOLERANCE_DB = 1.8
ALL_PASS_TOLERANCE_DEGREES = 12.0
SMALLEST_POLE = 1e-5             # rad/s, with the cut-off at 1 rad/s

# The fixed rows, to 10 significant digits.
FIXED_MINIMUM_PHASE = {
    0: "63.41611854 1.18051904 6.46529438 0.27365193 1.67207269 0.14693674 62.69114401 13.79453218 7.41130015 2.90116196",
    42: "1.43500229 -1.214e-05 7.40891639 1.38489755 7.3991884 1.31647227 1.06626601 0.03406055 1.03880168 0.03131412",
    43: "1.41150312 1.00052993 0.39709706 0.02665242 0.39968872 0.02700231 1.34724478 0.02719491 1.35010134 0.02748143",
    100: "0.76536686 1 7.9752068 0 9.21664099 9.90069441 1.24143419 0 1.84775907 1",
}
FIXED_LINEAR_PHASE = {
    0: "105.7881799 105.1996807 1.66857581 0.35488909 1.99343683 0.57552283 8.20022339 0.39198706 8.52647948 0.60507237",
    42: "1.55715834 0.03405978 1.83740735 0.99905759 10.65003733 0.35108313 10.81829847 2.11105672 1.180759 0.1914244",
    43: "1.45539825 0.57672657 1.50325602 0.77843136 1.44955782 0.94092438 0.73635259 0.02976032 0.04320525 2.44e-06",
    100: "0.81644025 1.00003949 1.49815507 1.00010155 1.20936797 1.00011777 0.96830773 1.00010039 1.74720877 1.00004492",
}
FIXED_ALL_PASS = {
    0: "0.11847421 0",
    42: "0.97390241 0",
    43: "0.19950176 0.21705555",
    100: "1 0.82866992",
}


def log_grid(low_exponent, high_exponent, points):
    step = (high_exponent - low_exponent) / (points - 1)
    return [2.0 ** (low_exponent + i * step) for i in range(points)]


# The fit works on a coarse grid; every row is then checked on a finer one.
FIT_BAND = log_grid(-6.0, -2.0, 81)
FIT_HIGH = log_grid(1.0, 12.0, 61)
CHECK_BAND = log_grid(-6.0, -2.0, 1001)
CHECK_HIGH = log_grid(1.0, 16.0, 1001)
CHECK_PHASE = log_grid(0.0, 16.0, 2001)


def slope_db_per_octave(row):
    return 3.0 + 0.21 * row


def sections(row, r):
    """The three analog sections (N2, N1, N0, D2, D1, D0) of a high-pass row."""
    if row < FIRST_SECOND_ORDER_ROW:
        first = (1.0, r[1], 0.0, 1.0, r[0], 1.0)
    else:
        first = (1.0, 0.0, 0.0, 1.0, r[0], r[1])
    return [first, (1.0, r[2], r[3], 1.0, r[4], r[5]), (1.0, r[6], r[7], 1.0, r[8], r[9])]


def power_gain(secs, x):
    x2 = x * x
    gain = 1.0
    for n2, n1, n0, d2, d1, d0 in secs:
        nr, ni, dr, di = n0 - n2 * x2, n1 * x, d0 - d2 * x2, d1 * x
        gain *= (nr * nr + ni * ni) / (dr * dr + di * di)
    return gain


def gain_db(secs, x, passes):
    """Magnitude in dB of the sections run `passes` times (1 or 2)."""
    g = power_gain(secs, x)
    return passes * 10.0 * math.log10(g) if g > 0.0 else -1000.0


def target_errors(row, r, passes, band, high):
    """Deviations from the targets, each scaled by its tolerance."""
    secs = sections(row, r)
    slope = slope_db_per_octave(row)
    errors = [(gain_db(secs, x, passes) + slope * math.log2(1.0 / x)) / BAND_TOLERANCE_DB for x in band]
    errors += [gain_db(secs, x, passes) / HIGH_TOLERANCE_DB for x in high]
    return errors


NUMERATOR_COLUMNS = {
    True: (1, 2, 3, 6, 7),    # rows with section 1 = (s^2 + r1 s) / (s^2 + r0 s + 1)
    False: (2, 3, 6, 7),      # rows with section 1 = s^2 / (s^2 + r0 s + r1)
}


def with_left_zeros(row, r):
    """Keeps the zeros in the closed left half-plane, so that the rows stay
    minimum phase: negative numerator coefficients become 0. Lets the fit
    settle on zeros at s = 0, which the steep rows need."""
    r = list(r)
    for column in NUMERATOR_COLUMNS[row < FIRST_SECOND_ORDER_ROW]:
        r[column] = max(r[column], 0.0)
    return r


def smallest_pole(d1, d0):
    """Magnitude of the smaller pole of s^2 + d1 s + d0 (d1, d0 > 0)."""
    discriminant = d1 * d1 - 4.0 * d0
    if discriminant < 0.0:
        return math.sqrt(d0)
    return 2.0 * d0 / (d1 + math.sqrt(discriminant))


def is_stable(row, r):
    """Poles in the left half-plane and not so close to s = 0 that a digital
    section at a low cut-off and a high rate would become an integrator."""
    return all(d1 > 0.0 and d0 > 0.0 and smallest_pole(d1, d0) >= SMALLEST_POLE
               for _, _, _, _, d1, d0 in sections(row, r))


def fit_cost(row, r, passes):
    """A smooth stand-in for the largest scaled error, with the half-power point
    held by a steep penalty."""
    r = with_left_zeros(row, r)
    if not is_stable(row, r):
        return 1e30
    errors = target_errors(row, r, passes, FIT_BAND, FIT_HIGH)
    norm = (sum(e ** 8 for e in errors) / len(errors)) ** 0.125
    cutoff = (gain_db(sections(row, r), 1.0, passes) - HALF_POWER_DB) / 0.002
    return norm + cutoff * cutoff


def nelder_mead(f, start, iterations, relative_step):
    n = len(start)
    simplex = [list(start)]
    for i in range(n):
        p = list(start)
        p[i] = p[i] * (1.0 + relative_step) if p[i] != 0.0 else 1e-4
        simplex.append(p)
    values = [f(p) for p in simplex]
    for _ in range(iterations):
        order = sorted(range(n + 1), key=lambda i: values[i])
        simplex = [simplex[i] for i in order]
        values = [values[i] for i in order]
        worst = simplex[-1]
        centre = [sum(p[j] for p in simplex[:-1]) / n for j in range(n)]

        def towards(t):
            return [centre[j] + t * (worst[j] - centre[j]) for j in range(n)]

        reflected = towards(-1.0)
        f_reflected = f(reflected)
        if f_reflected < values[0]:
            expanded = towards(-2.0)
            f_expanded = f(expanded)
            simplex[-1], values[-1] = (expanded, f_expanded) if f_expanded < f_reflected else (reflected, f_reflected)
        elif f_reflected < values[-2]:
            simplex[-1], values[-1] = reflected, f_reflected
        else:
            contracted = towards(0.5)
            f_contracted = f(contracted)
            if f_contracted < values[-1]:
                simplex[-1], values[-1] = contracted, f_contracted
            else:
                for i in range(1, n + 1):
                    simplex[i] = [simplex[0][j] + 0.5 * (simplex[i][j] - simplex[0][j]) for j in range(n)]
                    values[i] = f(simplex[i])
    best = min(range(n + 1), key=lambda i: values[i])
    return simplex[best]


def hold_half_power(row, r, passes):
    """Moves r0 (the damping of section 1) until the cut-off is at half power."""
    r = list(r)
    for _ in range(60):
        error = gain_db(sections(row, r), 1.0, passes) - HALF_POWER_DB
        if abs(error) < 1e-11:
            break
        step = r[0] * 1e-7
        probe = list(r)
        probe[0] += step
        slope = (gain_db(sections(row, probe), 1.0, passes) - HALF_POWER_DB - error) / step
        r[0] -= error / slope
    return r


def fit_high_pass_row(row, start, passes):
    r = list(start)
    for _ in range(6):
        r = with_left_zeros(row, nelder_mead(lambda p: fit_cost(row, p, passes), r, 700, 0.05))
    return hold_half_power(row, r, passes)


def unwrapped_phase(response, xs):
    """Phase along xs, unwrapped from the top of the grid, where it is near 0."""
    phases = [math.atan2(response(x).imag, response(x).real) for x in xs]
    result = [0.0] * len(xs)
    result[-1] = phases[-1]
    for i in range(len(xs) - 2, -1, -1):
        step = (phases[i] - result[i + 1] + math.pi) % (2.0 * math.pi) - math.pi
        result[i] = result[i + 1] + step
    return result


def high_pass_response(row, r):
    secs = sections(row, r)

    def response(x):
        s = 1j * x
        h = 1.0
        for n2, n1, n0, d2, d1, d0 in secs:
            h *= (n2 * s * s + n1 * s + n0) / (d2 * s * s + d1 * s + d0)
        return h

    return response


def all_pass_response(row, w, q):
    if row < FIRST_SECOND_ORDER_ROW:
        return lambda x: (1j * x - w) / (1j * x + w)
    return lambda x: ((1j * x) ** 2 - (w / q) * 1j * x + w * w) / ((1j * x) ** 2 + (w / q) * 1j * x + w * w)


def phase_errors_degrees(row, target, w, q, xs):
    """The all-pass's phase minus the target phase along xs, in degrees."""
    actual = unwrapped_phase(all_pass_response(row, w, q), xs)
    return [math.degrees(a - b) for a, b in zip(actual, target)]


def fit_all_pass_row(row, high_pass_row, below, above):
    """Fits (w, Q) between the rows below and above, so that both rise with
    the slope."""
    xs = log_grid(0.0, 12.0, 121)
    target = unwrapped_phase(high_pass_response(row, high_pass_row), xs)
    second_order = row >= FIRST_SECOND_ORDER_ROW

    def cost(p):
        w, q = p[0], (p[1] if second_order else 0.0)
        if not below[0] <= w <= above[0] or not below[1] <= q <= above[1]:
            return 1e30
        return max(abs(e) for e in phase_errors_degrees(row, target, w, q, xs))

    if not second_order:
        return [nelder_mead(cost, [below[0]], 200, 0.05)[0], 0.0]
    p = list(below)
    for _ in range(3):
        p = nelder_mead(cost, p, 300, 0.05)
    return p


def parse_fixed(fixed):
    return {row: [float(v) for v in text.split()] for row, text in fixed.items()}


def fit_high_pass_table(fixed, passes, name):
    rows = parse_fixed(fixed)
    for first, last in ((0, 42), (43, 100)):
        for row in range(first + 1, last):
            rows[row] = fit_high_pass_row(row, rows[row - 1], passes)
            print(f"{name} row {row}: worst {worst_high_pass_error(row, rows[row], passes):.3f}", file=sys.stderr)
    return [rows[row] for row in range(ROWS)]


def fit_all_pass_table(minimum_phase):
    rows = parse_fixed(FIXED_ALL_PASS)
    for first, last in ((0, 42), (43, 100)):
        for row in range(first + 1, last):
            rows[row] = fit_all_pass_row(row, minimum_phase[row], rows[row - 1], rows[last])
    return [rows[row] for row in range(ROWS)]


def worst_high_pass_error(row, r, passes):
    return max(abs(e) for e in target_errors(row, r, passes, CHECK_BAND, CHECK_HIGH))


def check_tables(minimum_phase, linear_phase, all_pass):
    """Every fitted row must meet the targets on the fine grid."""
    fixed = set(FIXED_MINIMUM_PHASE)
    failures = []
    for row in range(ROWS):
        if row in fixed:
            continue
        for name, table, passes in (("minimum phase", minimum_phase, 1), ("linear phase", linear_phase, 2)):
            r = table[row]
            cutoff = gain_db(sections(row, r), 1.0, passes) - HALF_POWER_DB
            if not is_stable(row, r) or r != with_left_zeros(row, r) or abs(cutoff) > 1e-6 or worst_high_pass_error(row, r, passes) > 1.0:
                failures.append(f"{name} row {row}")
        w, q = all_pass[row]
        target = unwrapped_phase(high_pass_response(row, minimum_phase[row]), CHECK_PHASE)
        phase = max(abs(e) for e in phase_errors_degrees(row, target, w, q, CHECK_PHASE))
        if phase > ALL_PASS_TOLERANCE_DEGREES:
            failures.append(f"all-pass row {row}")
    return failures


def format_value(row, column, value, fixed):
    if row in fixed:
        return fixed[row].split()[column]
    return repr(value)


def format_table(name, table, fixed, columns):
    lines = [f"const double {name}[slopeRowCount][{columns}] =", "{"]
    for row, values in enumerate(table):
        cells = ", ".join(format_value(row, c, v, fixed) for c, v in enumerate(values))
        lines.append(f"    {{ {cells} }}, // {row}")
    lines.append("};")
    return "\n".join(lines)


def write_source(path, minimum_phase, linear_phase, all_pass):
    text = "\n\n".join([
        "// Written by tools/design_tables/design_tables.py; edit that program, not this file.",
        '#include "engine/PrototypeTables.h"',
        format_table("minimumPhasePrototypes", minimum_phase, FIXED_MINIMUM_PHASE, 10),
        format_table("linearPhasePrototypes", linear_phase, FIXED_LINEAR_PHASE, 10),
        format_table("allPassPrototypes", all_pass, FIXED_ALL_PASS, 2),
    ]) + "\n"
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_path = os.path.join(here, "..", "..", "engine", "PrototypeTables.cpp")
    path = sys.argv[1] if len(sys.argv) > 1 else default_path

    minimum_phase = fit_high_pass_table(FIXED_MINIMUM_PHASE, 1, "minimum phase")
    linear_phase = fit_high_pass_table(FIXED_LINEAR_PHASE, 2, "linear phase")
    all_pass = fit_all_pass_table(minimum_phase)

    failures = check_tables(minimum_phase, linear_phase, all_pass)
    if failures:
        sys.exit("rows missing their targets: " + ", ".join(failures))
    write_source(path, minimum_phase, linear_phase, all_pass)


if __name__ == "__main__":
    main()
