#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""The project's own files that only the Windows build compiles: in the Windows tree's
compile_commands.json, not in the Linux tree's, and under src/, tests/ or bench/ of the checkout (no
generated file of a build tree). Prints one anchored regular expression a file, as run-clang-tidy takes
its file arguments; fails when there is none, since run-clang-tidy without a file tidies the whole tree.

Usage: windows-only-sources.py [--root CHECKOUT] LINUX_BUILD WINDOWS_BUILD
"""

import argparse
import json
import os
import re
import sys


def compiled(tree):
    """The real paths of the files a build tree's compile_commands.json compiles."""
    with open(os.path.join(tree, "compile_commands.json"), encoding="utf-8") as f:
        return {os.path.realpath(os.path.join(e["directory"], e["file"])) for e in json.load(f)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=".")
    parser.add_argument("linux")
    parser.add_argument("windows")
    args = parser.parse_args()
    root = os.path.realpath(args.root)
    own = re.compile("^" + re.escape(root) + "/(src|tests|bench)/")
    found = [path for path in sorted(compiled(args.windows) - compiled(args.linux)) if own.match(path)]
    if not found:
        print(f"error: {args.windows} compiles no file of the project's own that {args.linux} leaves out",
              file=sys.stderr)
        return 1
    for path in found:
        print("^" + re.escape(path) + "$")
    return 0


if __name__ == "__main__":
    sys.exit(main())
