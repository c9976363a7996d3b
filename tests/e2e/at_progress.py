#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""Waits until a progress bar shows in the windows of the process PID, read through the accessibility
bus (AT-SPI) as a screen reader finds it, and prints "progress VALUE". Exit 1 when none shows within
TIMEOUT_S. Each look is an answer of the program's GUI thread, so a bar that is busy copying on that
thread shows none.

Usage: at_progress.py PID TIMEOUT_S
"""
import sys
import time

import pyatspi


def showing_progress_bar(node, depth=0):
    if node is None or depth > 12:
        return None
    state = node.getState()
    if not state.contains(pyatspi.STATE_SHOWING):
        return None
    if node.getRole() == pyatspi.ROLE_PROGRESS_BAR:
        return node
    for i in range(node.childCount):
        found = showing_progress_bar(node.getChildAtIndex(i), depth + 1)
        if found is not None:
            return found
    return None


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def main():
    pid = int(sys.argv[1])
    deadline = time.monotonic() + float(sys.argv[2])
    while time.monotonic() < deadline:
        app = application(pid)
        try:
            found = None
            for i in range(app.childCount if app is not None else 0):
                found = showing_progress_bar(app.getChildAtIndex(i))
                if found is not None:
                    break
            if found is not None:
                print(f"progress {found.queryValue().currentValue:.0f}")
                return 0
        except Exception:
            pass  # a window that went away while it was read
        time.sleep(0.02)  # poll interval, not a wait for anything
    return 1


sys.exit(main())
