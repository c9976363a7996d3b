#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""The arithmetic of the benchmarks, apart from any measuring, so that it can be tested.

A figure is a list of raw values, one per run, or "n/a" with the reason it could not be measured. A figure
that could not be measured is printed as such and never scored. A value that cannot be true (negative
time, negative count, not a number) is an error: the benchmark that produced it fails.

Command line (used by the benchmark scripts):
  benchfigures.py header
  benchfigures.py row MEASURE TARGET LEDGEWIN FLOOR
      LEDGEWIN and FLOOR: the raw values separated by blanks, or "n/a: why" (FLOOR may be "-": none).
      TARGET: "<= 150" (the Ledgewin median at most that), "<= 1.0x" (at most that times the floor's
      median), "< 1" or "-" (not scored). Prints one table row; exit status 3 for an impossible value.
  benchfigures.py delta BEFORE AFTER
      two counter samples "voluntary involuntary cpu_ns" from the counter probe; prints
      "wakeups cpu_ms" between them, less what taking the first sample cost.
  benchfigures.py instructions FILE DIVISOR
      the instructions counted in one callgrind dump, divided by DIVISOR (steps, or 1e6 for millions);
      exit status 3 when the dump counted none (its collection never ran).
"""
import math
import re
import sys

HEADER = "| measure | Ledgewin | floor | ratio | target | met |\n|---|---|---|---|---|---|"



class ImpossibleFigure(ValueError):
    """A measured value that cannot be true: the measurement itself is broken."""


class NotMeasured:
    """A figure that could not be measured, with the reason."""

    def __init__(self, why):
        self.why = why

    def __str__(self):
        return f"n/a ({self.why})"


def parse_values(text):
    """Raw values from the command line: numbers separated by blanks, or "n/a: why"."""
    text = text.strip()
    if text.startswith("n/a"):
        return NotMeasured(text[3:].lstrip(": ").strip() or "not measured")
    if not text:
        return NotMeasured("no run gave a value")
    values = []
    for word in text.split():
        try:
            values.append(float(word))
        except ValueError:
            raise ImpossibleFigure(f"not a number: {word!r}") from None
    return values


def check_possible(measure, values):
    """Raises ImpossibleFigure for a negative or non-finite value."""
    for v in values:
        if not math.isfinite(v) or v < 0:
            raise ImpossibleFigure(f"{measure}: impossible value {v:g}")


def summary(values):
    """(median, lowest, highest) of a non-empty list."""
    ordered = sorted(values)
    n = len(ordered)
    mid = n // 2
    median = ordered[mid] if n % 2 else (ordered[mid - 1] + ordered[mid]) / 2
    return median, ordered[0], ordered[-1]


def counter_delta(before, after):
    """Wake-ups and CPU milliseconds between two samples of the process's own counters.

    Each sample is (voluntary switches, involuntary switches, CPU ns) of the whole process, ended
    threads included and the probe's own thread left out, so neither value can go down; if one does,
    the samples are not of one process."""
    if len(before) != 3 or len(after) != 3:
        raise ImpossibleFigure("a counter sample has three values")
    voluntary = after[0] - before[0]
    cpu_ns = after[2] - before[2]
    if voluntary < 0 or after[1] < before[1] or cpu_ns < 0:
        raise ImpossibleFigure(f"counters went down between samples: {before} -> {after}")
    return voluntary, cpu_ns / 1e6


def callgrind_instructions(text):
    """The instructions (Ir) a callgrind dump counted, from its "summary:" or "totals:" line."""
    for line in text.splitlines():
        key, _, value = line.partition(":")
        if key in ("summary", "totals"):
            try:
                count = int(value.split()[0])
            except (IndexError, ValueError):
                raise ImpossibleFigure(f"unreadable callgrind {key}: {value.strip()!r}") from None
            if count <= 0:
                raise ImpossibleFigure("callgrind counted no instructions")
            return count
    raise ImpossibleFigure("no instruction count in the callgrind output")


def fmt(v):
    if v == int(v) or abs(v) >= 100:
        return f"{v:.0f}"
    return f"{v:.2f}" if abs(v) < 10 else f"{v:.1f}"


def cell(figure):
    if isinstance(figure, NotMeasured):
        return str(figure)
    median, low, high = summary(figure)
    if len(figure) == 1:
        return fmt(median)
    return f"{fmt(median)} ({fmt(low)}–{fmt(high)})"


_TARGET = re.compile(r"^\s*(<=|<)\s*([0-9.]+)\s*(x?)\s*$")


def verdict(target, ledgewin, floor):
    """(ratio text, verdict text) for the medians against the target."""
    ratio = "-"
    if isinstance(ledgewin, NotMeasured):
        return ratio, "n/a"
    median = summary(ledgewin)[0]
    if floor is not None and not isinstance(floor, NotMeasured):
        floor_median = summary(floor)[0]
        if floor_median > 0:
            ratio = f"{median / floor_median:.2f}x"
    match = _TARGET.match(target)
    if not match:
        return ratio, "-"
    op, bound, relative = match.group(1), float(match.group(2)), match.group(3) == "x"
    if relative:
        if ratio == "-":
            return ratio, "n/a (no floor figure)"
        value = median / summary(floor)[0]
    else:
        value = median
    ok = value <= bound if op == "<=" else value < bound
    return ratio, "met" if ok else "MISSED"


def row(measure, target, ledgewin, floor):
    """One table row. `floor` is None when the measure has no floor."""
    for figure in (ledgewin, floor):
        if figure is not None and not isinstance(figure, NotMeasured):
            check_possible(measure, figure)
    ratio, met = verdict(target, ledgewin, floor)
    floor_cell = "-" if floor is None else cell(floor)
    target_cell = target.strip() if target.strip() else "-"
    return f"| {measure} | {cell(ledgewin)} | {floor_cell} | {ratio} | {target_cell} | {met} |"


def main(argv):
    if argv[1:2] == ["header"]:
        print(HEADER)
        return 0
    try:
        if len(argv) == 6 and argv[1] == "row":
            floor = None if argv[5].strip() == "-" else parse_values(argv[5])
            print(row(argv[2], argv[3], parse_values(argv[4]), floor))
            return 0
        if len(argv) == 4 and argv[1] == "delta":
            before = [float(v) for v in argv[2].split()]
            after = [float(v) for v in argv[3].split()]
            wakeups, cpu_ms = counter_delta(before, after)
            print(f"{wakeups:.0f} {cpu_ms:.3f}")
            return 0
        if len(argv) == 4 and argv[1] == "instructions":
            with open(argv[2], encoding="utf-8", errors="replace") as dump:
                count = callgrind_instructions(dump.read())
            print(f"{count / float(argv[3]):.3f}")
            return 0
    except ImpossibleFigure as error:
        print(f"| {argv[2] if argv[1] == 'row' else argv[1]} | IMPOSSIBLE: {error} | | | | FAILED |")
        print(f"benchfigures: {error}", file=sys.stderr)
        return 3
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
