#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""Tests of reading a callgrind profile for the functions of one executable that ran."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import startup_sections as ss  # noqa: E402

# callgrind names an object or function in full once, then by its number alone; calls name the callee
# (cfn, cob) without giving it cost of its own.
PROFILE = """\
events: Ir
ob=(1) /tmp/run/ledgewin
fl=(1) ???
fn=(1) EdgeForm::show()
0 40
cob=(2) /usr/lib/libQt6Core.so.6
cfn=(2) QObject::event(QEvent*)
calls=1 0
0 900
cfn=(3) Panel::paint() const
calls=1 0
0 70
ob=(2)
fn=(2)
0 900
ob=(1)
fn=(3)
0 70
ob=(3) /tmp/other/ledgewin-helper
fn=(4) helperOnly()
0 5
"""


def functions_in(text):
    with tempfile.NamedTemporaryFile("w", suffix=".out", delete=False) as profile:
        profile.write(text)
    try:
        return ss.functions_that_ran(profile.name, "ledgewin")
    finally:
        os.unlink(profile.name)


class FunctionsThatRan(unittest.TestCase):
    def test_names_of_the_executables_functions(self):
        cases = [
            ("object named by its path", PROFILE),
            # The optimized program's own code: callgrind gives the functions' names, not the object's.
            ("object left unnamed", PROFILE.replace("ob=(1) /tmp/run/ledgewin", "ob=(1) ???")),
        ]
        for name, text in cases:
            with self.subTest(name):
                ran = functions_in(text)
                # Its own functions, also when named by number only; not the library's, not another
                # program's.
                self.assertIn("EdgeForm::show()", ran)
                self.assertIn("Panel::paint() const", ran)
                self.assertNotIn("QObject::event(QEvent*)", ran)
                self.assertNotIn("helperOnly()", ran)


if __name__ == "__main__":
    unittest.main()
