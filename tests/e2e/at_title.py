#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""Prints the accessible name of the first label in the windows of the process PID, read through the
accessibility bus (AT-SPI), as a screen reader would hear the bar's title line. Exit 1 when there is none.

Usage: at_title.py PID
"""
import sys

import pyatspi


def first_label(node, depth=0):
    if node is None or depth > 12:
        return None
    if node.getRole() == pyatspi.ROLE_LABEL:
        return node
    for i in range(node.childCount):
        found = first_label(node.getChildAtIndex(i), depth + 1)
        if found is not None:
            return found
    return None


def apps_of(pid):
    """The applications on the accessibility bus that the process PID registered."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        try:
            if app.get_process_id() == pid:
                yield app
        except Exception:
            continue


def main():
    for app in apps_of(int(sys.argv[1])):
        label = first_label(app)
        if label is not None:
            print(label.name)
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
