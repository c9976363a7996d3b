#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""Tests of the benchmarks' arithmetic: counters, impossible values, table rows."""
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchfigures as bf  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "benchfigures.py")


class Summary(unittest.TestCase):
    def test_median_and_range(self):
        cases = [
            ([5.0], (5.0, 5.0, 5.0)),
            ([3.0, 1.0, 2.0], (2.0, 1.0, 3.0)),
            ([4.0, 1.0, 3.0, 2.0], (2.5, 1.0, 4.0)),  # even count: mean of the middle two
            ([7.0, 7.0, 1.0], (7.0, 1.0, 7.0)),
        ]
        for values, expected in cases:
            with self.subTest(values=values):
                self.assertEqual(bf.summary(values), expected)


class CallgrindInstructions(unittest.TestCase):
    def test_count_from_a_dump(self):
        cases = [
            ("summary line", "events: Ir\nsummary: 12033122\n\nfn=x\n0 5\n", 12033122),
            ("totals only", "events: Ir\ntotals: 7\n", 7),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                self.assertEqual(bf.callgrind_instructions(text), expected)

    def test_a_dump_that_counted_nothing_is_impossible(self):
        # Collection that never switched on gives "summary: 0"; a cut-off file has no count at all.
        for text in ("events: Ir\nsummary: 0\n", "# callgrind format\nversion: 1\n", "summary: many\n"):
            with self.subTest(text=text):
                with self.assertRaises(bf.ImpossibleFigure):
                    bf.callgrind_instructions(text)


class CounterDelta(unittest.TestCase):
    def test_delta_of_whole_process_counters(self):
        # (before, after) -> (wake-ups, CPU ms); samples are voluntary, involuntary, CPU ns.
        cases = [
            ("idle", (100, 5, 2_000_000), (100, 5, 2_000_000), (0, 0.0)),
            ("thirty ticks", (100, 5, 2_000_000), (130, 6, 5_500_000), (30, 3.5)),
            # A thread that ended between the samples left its switches in the process's total.
            ("a thread ended", (50, 1, 1_000_000), (79, 1, 9_000_000), (29, 8.0)),
            ("busy, never slept", (7, 0, 0), (7, 3, 1_000_000), (0, 1.0)),
        ]
        for name, before, after, expected in cases:
            with self.subTest(name):
                wakeups, cpu_ms = bf.counter_delta(before, after)
                self.assertEqual(wakeups, expected[0])
                self.assertAlmostEqual(cpu_ms, expected[1])

    def test_counters_going_down_are_impossible(self):
        # What summing the live threads' counters at two moments gives when a thread ends in between.
        cases = [
            ("voluntary", (55, 0, 1_000), (8, 0, 2_000)),
            ("involuntary", (5, 9, 1_000), (8, 2, 2_000)),
            ("cpu", (5, 0, 1_190_000), (9, 0, 0)),
            ("short sample", (5, 0), (9, 0, 0)),
        ]
        for name, before, after in cases:
            with self.subTest(name), self.assertRaises(bf.ImpossibleFigure):
                bf.counter_delta(before, after)


class Rows(unittest.TestCase):
    def test_rows_and_verdicts(self):
        cases = [
            ("absolute met", "<= 150", [140.0, 120.0, 160.0], [100.0], "| open | 140 (120–160) | 100 | 1.40x | <= 150 | met |"),
            ("absolute missed", "<= 150", [151.0], None, "| open | 151 | - | - | <= 150 | MISSED |"),
            ("ratio met at exactly 1", "<= 1.0x", [2.0, 4.0], [3.0], "| open | 3 (2–4) | 3 | 1.00x | <= 1.0x | met |"),
            ("ratio missed", "<= 1.0x", [3.3], [3.0], "| open | 3.30 | 3 | 1.10x | <= 1.0x | MISSED |"),
            ("strict bound", "< 1", [1.0], None, "| open | 1 | - | - | < 1 | MISSED |"),
            ("not scored", "-", [0.5], [0.25], "| open | 0.50 | 0.25 | 2.00x | - | - |"),
        ]
        for name, target, ledgewin, floor, expected in cases:
            with self.subTest(name):
                self.assertEqual(bf.row("open", target, ledgewin, floor), expected)

    def test_not_measured_is_never_scored(self):
        line = bf.row("wake-ups", "<= 31", bf.NotMeasured("probe not loaded"), [3.0])
        self.assertEqual(line, "| wake-ups | n/a (probe not loaded) | 3 | - | <= 31 | n/a |")
        # A ratio target without a floor figure cannot be scored either.
        line = bf.row("start-up", "<= 1.0x", [300.0], bf.NotMeasured("floor did not start"))
        self.assertTrue(line.endswith("| n/a (no floor figure) |"), line)

    def test_impossible_values_fail(self):
        for values in ([-1.19], [3.0, float("nan")], [float("inf")]):
            with self.subTest(values=values), self.assertRaises(bf.ImpossibleFigure):
                bf.row("idle CPU", "< 1", values, None)
        with self.assertRaises(bf.ImpossibleFigure):
            bf.row("idle CPU", "< 1", [1.0], [-5.0])

    def test_command_line_fails_on_an_impossible_value(self):
        ok = subprocess.run([sys.executable, SCRIPT, "row", "x", "<= 2", "1 2 3", "-"], capture_output=True, text=True)
        self.assertEqual((ok.returncode, ok.stdout.strip()), (0, "| x | 2 (1–3) | - | - | <= 2 | met |"))
        bad = subprocess.run([sys.executable, SCRIPT, "row", "x", "<= 2", "1 -5", "-"], capture_output=True, text=True)
        self.assertEqual(bad.returncode, 3)
        self.assertIn("FAILED", bad.stdout)
        na = subprocess.run([sys.executable, SCRIPT, "row", "x", "<= 2", "n/a: no tray", "-"], capture_output=True, text=True)
        self.assertEqual((na.returncode, na.stdout.strip()), (0, "| x | n/a (no tray) | - | - | <= 2 | n/a |"))
        down = subprocess.run([sys.executable, SCRIPT, "delta", "55 0 1000", "8 0 2000"], capture_output=True, text=True)
        self.assertEqual(down.returncode, 3)


if __name__ == "__main__":
    unittest.main()
