#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""The docs check over tiny trees: which pass, which fail and what it names."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).resolve().parents[2] / ".ci" / "check-docs.py"

GOOD_ARCHITECTURE = "# Arch\n\n## The bar (`src/edgebar`)\n\nSee [the list](decisions/README.md).\n"
BASE = {
    "src/edgebar/EdgeBar.h": "",
    "docs/ARCHITECTURE.md": GOOD_ARCHITECTURE,
    "docs/decisions/README.md": "- [one](2027-01-02-one.md)\n",
    "docs/decisions/2027-01-02-one.md": "# One\nBack to [the design](../ARCHITECTURE.md#the-bar).\n",
    "README.md": "[Design](docs/ARCHITECTURE.md), [bench](bench/), <https://example.org>, [web](https://x.y/z)\n",
    "bench/run.sh": "",
}

# name: (files changed from BASE (None removes one), expected exit status, words the output holds)
CASES = {
    "a tree that keeps every rule": ({}, 0, []),
    "a line of 121 characters": (
        {"docs/ARCHITECTURE.md": GOOD_ARCHITECTURE + "x" * 121 + "\n"}, 1,
        ["docs/ARCHITECTURE.md:6: line of 121 characters"]),
    "120 characters of two-byte letters are 120, not 240": (
        {"docs/ARCHITECTURE.md": GOOD_ARCHITECTURE + "é" * 120 + "\n"}, 0, []),
    "a link from a decision to a file that is gone": (
        {"docs/decisions/2027-01-02-one.md": "[gone](../../cmake/Gone.cmake)\n"}, 1,
        ["docs/decisions/2027-01-02-one.md: link to ../../cmake/Gone.cmake"]),
    "a link from README.md to a folder that is gone": (
        {"bench/run.sh": None}, 1, ["README.md: link to bench/"]),
    "a reference-style link to nothing": (
        {"docs/decisions/README.md": "See [one][1].\n\n[1]: missing.md\n"}, 1, ["link to missing.md"]),
    "an image that is missing": (
        {"README.md": "![The bar](docs/bar.png)\n"}, 1, ["README.md: link to docs/bar.png"]),
    "brackets in code are no link": (
        {"docs/decisions/README.md": "`a[i](j)`\n\n```\nx = [y](z)\n```\n"}, 0, []),
    "a src folder without a section": (
        {"src/drops/DropSite.h": ""}, 1, ["no section names src/drops"]),
    "a folder named in prose only has no section": (
        {"src/drops/DropSite.h": "", "docs/ARCHITECTURE.md": GOOD_ARCHITECTURE + "Drops live in src/drops.\n"}, 1,
        ["no section names src/drops"]),
    "a section whose name only starts like the folder": (
        {"src/drops/DropSite.h": "", "docs/ARCHITECTURE.md": GOOD_ARCHITECTURE + "## `src/dropsite`\n"}, 1,
        ["no section names src/drops"]),
}


class DocsCheck(unittest.TestCase):
    def test_trees(self):
        for name, (changes, status, words) in CASES.items():
            with self.subTest(name), tempfile.TemporaryDirectory(prefix="lw-docs-") as root:
                files = {**BASE, **changes}
                for relative, text in files.items():
                    if text is None:
                        continue
                    path = Path(root, relative)
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text(text, encoding="utf-8")
                run = subprocess.run([sys.executable, str(CHECKER), root], capture_output=True, text=True)
                output = run.stdout + run.stderr
                self.assertEqual(run.returncode, status, output)
                for word in words:
                    self.assertIn(word, output)

    def test_missing_architecture_is_an_error(self):
        with tempfile.TemporaryDirectory(prefix="lw-docs-") as root:
            run = subprocess.run([sys.executable, str(CHECKER), root], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stderr)
            self.assertIn("ARCHITECTURE.md is missing", run.stderr)


if __name__ == "__main__":
    unittest.main()
