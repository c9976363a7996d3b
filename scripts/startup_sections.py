#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""Writes a linker script fragment that puts the program's functions that ran, as counted in callgrind
output files, side by side ahead of the rest of its code: the code a start and a day at rest need then
lies in a few pages instead of being spread over all of them.

Usage: startup_sections.py EXECUTABLE CALLGRIND_FILE... > cmake/startup-functions.ld

callgrind names functions as demangled text; `nm` and `nm -C` give each symbol of the executable in
both spellings, line by line in the same order, so the names map back to symbols (and so to the
sections `-ffunction-sections` made of them).
"""
import os
import re
import subprocess
import sys

HEADER = """\
/* The program's functions that run at start, at rest and in the slides, ahead of the rest of its
   code. Written by scripts/order-startup-functions.sh from a callgrind profile: a name no longer in
   the program matches nothing, and a function missing here only lies among the others. */
SECTIONS
{
  .text.hot_at_start :
  {"""
FOOTER = """\
  }
}
INSERT BEFORE .text;"""

NAMED = re.compile(r"^(c?)(ob|fn)=\((\d+)\)(?: (.*))?$")


# callgrind (valgrind 3.19) names the program's own object "???" when the program's code lies in an
# output section of its own ahead of .text, as the optimized builds have it; the function names are
# right. Such names count as the program's: main() keeps only those the executable defines.
UNNAMED_OBJECT = "???"

# A start of the bar runs far more of its own functions than this; fewer means the profile did not
# name them, and the list written would put nearly nothing ahead.
MIN_SYMBOLS = 100


def functions_that_ran(path, executable):
    """Demangled names of the executable's functions that have cost of their own in one profile."""
    names = {"ob": {}, "fn": {}}
    ours = False
    ran = set()
    with open(path, encoding="utf-8", errors="replace") as profile:
        for line in profile:
            match = NAMED.match(line.rstrip("\n"))
            if not match:
                continue
            called, kind, number, name = match.groups()
            if name:
                names[kind][number] = name
            if called:
                continue
            if kind == "ob":
                name = names["ob"].get(number, "")
                ours = name == UNNAMED_OBJECT or os.path.basename(name) == executable
            elif ours:
                ran.add(names["fn"].get(number, ""))
    return ran


def symbols(executable, demangle):
    command = ["nm", "--defined-only"] + (["-C"] if demangle else []) + [executable]
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout.splitlines()


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    executable, profiles = argv[1], argv[2:]
    ran = set()
    for path in profiles:
        ran |= functions_that_ran(path, os.path.basename(executable))
    sections = set()
    for mangled, plain in zip(symbols(executable, False), symbols(executable, True)):
        mangled_fields, plain_fields = mangled.split(" ", 2), plain.split(" ", 2)
        if len(mangled_fields) < 3 or mangled_fields[1] not in "tTwW":
            continue
        if plain_fields[2] in ran:
            sections.add(mangled_fields[2])
    if len(sections) < MIN_SYMBOLS:
        print("error: only %d functions of %s ran in the profiles" % (len(sections), executable),
              file=sys.stderr)
        return 1
    print(HEADER)
    for name in sorted(sections):
        print("    *(.text.%s .text.startup.%s)" % (name, name))
    print(FOOTER)
    print("%d functions ran, %d symbols" % (len(ran), len(sections)), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
