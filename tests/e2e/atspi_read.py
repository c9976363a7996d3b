# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""Reads the program's accessibility tree over AT-SPI and prints what a screen reader would find, one
fact a line:
    application TOOLKIT N    for each registration of that name (a screen reader lists each), N windows
    window NAME
    <role> NAME              for each label, text box, list and tree found (role as AT-SPI names it)
    items NAME A|B...        the names of a list's items
    table NAME ROWS COLUMNS  for each tree or table: its size
    row NAME I CELL|CELL...  the cells of each row of that table
Usage: atspi_read.py PROGRAM_NAME. Exit 1 when no application of that name is registered."""
import sys

import pyatspi

ROLES = {"label", "text", "list", "tree", "table"}


def walk(accessible, depth=0):
    if accessible is None or depth > 12:
        return
    role = accessible.getRoleName()
    if role in ROLES:
        print(f"{role} {accessible.name}")
        if role == "list":
            names = [accessible.getChildAtIndex(i).name for i in range(accessible.childCount)]
            print(f"items {accessible.name} " + "|".join(names))
            return
        try:
            table = accessible.queryTable()
        except NotImplementedError:
            table = None
        if table is not None:
            print(f"table {accessible.name} {table.nRows} {table.nColumns}")
            for row in range(table.nRows):
                cells = [table.getAccessibleAt(row, column).name for column in range(table.nColumns)]
                print(f"row {accessible.name} {row} " + "|".join(cells))
        return
    for index in range(accessible.childCount):
        walk(accessible.getChildAtIndex(index), depth + 1)


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    found = False
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None or application.name != sys.argv[1]:
            continue
        found = True
        print(f"application {application.get_toolkit_name()} {application.childCount}")
        for window_index in range(application.childCount):
            window = application.getChildAtIndex(window_index)
            print(f"window {window.name}")
            walk(window)
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main())
