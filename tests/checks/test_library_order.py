#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""The program names first the libraries where the dynamic linker's symbol searches end most often
(cmake/LibraryOrder.cmake): Qt Core, the C library, the C++ library, Qt Gui, in this order."""

import subprocess
import sys
import unittest

EXPECTED_FIRST = ["libQt6Core.so.6", "libc.so.6", "libstdc++.so.6", "libQt6Gui.so.6"]


def needed(program):
    """The program's DT_NEEDED entries in their order."""
    out = subprocess.run(["readelf", "--dynamic", "--wide", program], check=True, capture_output=True,
                         text=True).stdout
    return [line.split("[", 1)[1].rstrip("]") for line in map(str.strip, out.splitlines())
            if "(NEEDED)" in line]


class LibraryOrder(unittest.TestCase):
    def test_most_searched_libraries_first(self):
        names = needed(PROGRAM)
        self.assertEqual(names[:len(EXPECTED_FIRST)], EXPECTED_FIRST, f"the program's libraries: {names}")


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
