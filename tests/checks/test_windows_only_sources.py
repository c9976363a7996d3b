#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""The choice of the files that only the Windows build compiles, over tiny checkouts with two compile
databases: what it prints, what it leaves out, and that it fails rather than print nothing."""

import json
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHOOSER = Path(__file__).resolve().parents[2] / ".ci" / "windows-only-sources.py"

# name: (Linux database's files, Windows database's files, exit status, files the patterns must match
# (relative to the checkout), files they must not match). A file is relative to its build tree's folder
# when it starts with "./", else to the checkout.
CASES = {
    "only what Windows alone compiles, of src, tests and bench": (
        ["src/app/Main.cpp", "tests/unit/app/test_a.cpp"],
        ["src/app/Main.cpp", "tests/unit/app/test_a.cpp", "src/platform/win32/WinText.cpp",
         "tests/unit/platform/test_win32_x.cpp", "bench/w.cpp", "tools/other.cpp",
         "build-windows/src/ledgewin_core_autogen/mocs_compilation.cpp"],
        0, ["src/platform/win32/WinText.cpp", "tests/unit/platform/test_win32_x.cpp", "bench/w.cpp"],
        ["src/app/Main.cpp", "tests/unit/app/test_a.cpp", "tools/other.cpp",
         "build-windows/src/ledgewin_core_autogen/mocs_compilation.cpp"]),
    "a name relative to the build folder is the same file": (
        ["./../src/x/Shared.cpp"], ["src/x/Shared.cpp", "./../src/x/Win32Only.cpp"],
        0, ["src/x/Win32Only.cpp"], ["src/x/Shared.cpp"]),
    "a name's dots and plus signs are matched as themselves": (
        [], ["src/a+b/W.cpp"], 0, ["src/a+b/W.cpp"], ["src/aab/W.cpp", "src/a+b/WXcpp", "src/a+b/W.cpp.orig"]),
    "nothing that Windows alone compiles is an error": (
        ["src/a/A.cpp"], ["src/a/A.cpp", "build-windows/gen.cpp"], 1, [], []),
}


def database(root, tree, files):
    folder = Path(root, tree)
    folder.mkdir()
    entries = []
    for name in files:
        path = name if name.startswith("./") else str(Path(root, name))
        entries.append({"directory": str(folder), "file": path, "command": "c++ -c " + path})
    (folder / "compile_commands.json").write_text(json.dumps(entries))
    return str(folder)


class WindowsOnlySources(unittest.TestCase):
    def test_checkouts(self):
        for name, (linux, windows, status, matched, unmatched) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="lw-winonly-") as root:
                run = subprocess.run(
                    [sys.executable, str(CHOOSER), "--root", root,
                     database(root, "build", linux), database(root, "build-windows", windows)],
                    capture_output=True, text=True)
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)
                patterns = run.stdout.split()
                if status:
                    self.assertEqual(patterns, [])
                    self.assertIn("compiles no file", run.stderr)
                real = Path(root).resolve()
                for relative in matched:
                    hits = [p for p in patterns if re.search(p, str(real / relative))]
                    self.assertEqual(len(hits), 1, f"{relative}: {patterns}")
                self.assertEqual(len(patterns), len(matched), patterns)
                for relative in unmatched:
                    self.assertFalse([p for p in patterns if re.search(p, str(real / relative))],
                                     f"{relative}: {patterns}")


if __name__ == "__main__":
    unittest.main()
