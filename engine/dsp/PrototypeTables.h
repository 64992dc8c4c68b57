#pragma once

/** Analog prototypes of the difference-channel high-pass, one row per slope
    step: row r stands for 3 + 0.21 r dB per octave, cut-off at 1 rad/s.

    A high-pass row (r0 .. r9) gives three sections:
    - rows below firstSecondOrderRow: (s^2 + r1 s) / (s^2 + r0 s + 1), from
      there on s^2 / (s^2 + r0 s + r1);
    - (s^2 + r2 s + r3) / (s^2 + r4 s + r5) and (s^2 + r6 s + r7) / (s^2 + r8 s + r9).

    The minimum-phase rows reach the slope with |H|, the linear-phase rows with
    |H|^2 (that filter runs forward and backward). An all-pass row (w, Q)
    follows the minimum-phase row's phase from the cut-off upward:
    (s - w) / (s + w) below firstSecondOrderRow (Q is 0),
    (s^2 - (w/Q) s + w^2) / (s^2 + (w/Q) s + w^2) from there on.

    The tables are written by tools/design_tables/design_tables.py.
*/
constexpr int slopeRowCount = 101;
constexpr int firstSecondOrderRow = 43;

extern const double minimumPhasePrototypes[slopeRowCount][10];
extern const double linearPhasePrototypes[slopeRowCount][10];
extern const double allPassPrototypes[slopeRowCount][2];
