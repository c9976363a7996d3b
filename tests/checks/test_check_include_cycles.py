#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""The include-cycle check over tiny source trees: which trees pass, which fail and what it says."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).resolve().parents[2] / ".ci" / "check-include-cycles.py"

# name: (files of the tree under src/, allow-list text or None, expected exit status, words the output holds)
CASES = {
    "no cycle, Qt and missing headers ignored": (
        {"a/A.h": '#include <QString>\n#include "b/B.h"\n', "a/A.cpp": '#include "a/A.h"\n#include "gone.h"\n',
         "b/B.h": "", "b/B.cpp": '#include "B.h"\n'},
        None, 0, ["no new cycle"]),
    "two units through their .cpp files": (
        {"a/A.h": "", "a/A.cpp": '#include "a/A.h"\n#include "a/B.h"\n',
         "a/B.h": "", "a/B.cpp": '#include "a/B.h"\n#include "a/A.h"\n'},
        None, 1, ["FAIL: include cycle of units", "a/A -> a/B -> a/A", "a/B.cpp includes a/A.h"]),
    "three units, one include relative to its folder": (
        {"s/D.h": "", "s/D.cpp": '#include "s/C.h"\n', "s/C.h": '#include "S.h"\n',
         "s/S.h": "", "s/S.cpp": '#include "s/D.h"\n'},
        None, 1, ["FAIL: include cycle of units", "s/C s/D s/S"]),
    "two folders without a cycle of units": (
        {"x/A.cpp": '#include "y/B.h"\n', "y/B.h": "", "y/B.cpp": '#include "x/C.h"\n', "x/C.h": ""},
        None, 1, ["FAIL: include cycle of folders", "x -> y -> x", "y/B.cpp includes x/C.h"]),
    "known cycle in the allow list": (
        {"a/A.cpp": '#include "a/B.h"\n', "a/A.h": "", "a/B.cpp": '#include "a/A.h"\n', "a/B.h": ""},
        "# known\na/B a/A  # the two units\n", 0, ["known cycle of units", "no new cycle"]),
    "known cycle that grew by a unit": (
        {"a/A.cpp": '#include "a/B.h"\n', "a/A.h": "", "a/B.cpp": '#include "a/C.h"\n', "a/B.h": "",
         "a/C.cpp": '#include "a/A.h"\n', "a/C.h": ""},
        "a/A a/B\n", 1, ["FAIL: include cycle of units", "a/A a/B a/C", "names a cycle that no longer exists"]),
    "allow-list line whose cycle is gone": (
        {"a/A.cpp": '#include "a/B.h"\n', "a/A.h": "", "a/B.h": ""},
        "a/A a/B\n", 1, ["allow.txt:1 names a cycle that no longer exists"]),
}


class IncludeCycleCheck(unittest.TestCase):
    def test_trees(self):
        for name, (files, allow, status, words) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="lw-cycles-") as root:
                for relative, text in files.items():
                    path = Path(root, "src", relative)
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text(text)
                command = [sys.executable, str(CHECKER), "--root", root]
                if allow is not None:
                    Path(root, "allow.txt").write_text(allow)
                    command += ["--allow", "allow.txt"]
                run = subprocess.run(command + ["src"], cwd=root, capture_output=True, text=True)
                output = run.stdout + run.stderr
                self.assertEqual(run.returncode, status, output)
                for word in words:
                    self.assertIn(word, output)

    def test_missing_source_folder_is_an_error(self):
        with tempfile.TemporaryDirectory(prefix="lw-cycles-") as root:
            run = subprocess.run([sys.executable, str(CHECKER), "--root", root, "src"], capture_output=True, text=True)
            self.assertEqual(run.returncode, 2, run.stderr)


if __name__ == "__main__":
    unittest.main()
