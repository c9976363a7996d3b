#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""Waits until the program's text box holds at least CHARS characters, asking it over the accessibility bus
as a screen reader would; the program's GUI thread answers each question, so the first answer that
counts enough comes once that thread has taken in the drop and is free again.

Usage: textwatch.py PID CHARS TIMEOUT_S
Prints "ready" once it found the text box, then "arrived REALTIME_US CHARS" (wall-clock microseconds,
comparable with bash's EPOCHREALTIME). Exit 1 on timeout, 2 when the text box is not found."""
import sys
import time

import pyatspi


def text_box(node, depth=0):
    if node is None or depth > 12:
        return None
    if node.getRoleName() == "text":
        return node
    for i in range(node.childCount):
        found = text_box(node.getChildAtIndex(i), depth + 1)
        if found is not None:
            return found
    return None


def main():
    pid, chars, timeout = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
    box = None
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                box = text_box(app)
                break
        except Exception:
            continue
    if box is None:
        print("textwatch: no text box", file=sys.stderr)
        return 2
    text = box.queryText()
    if text.characterCount >= chars:
        print("textwatch: the text box holds that much already", file=sys.stderr)
        return 2
    print("ready", flush=True)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        count = text.characterCount
        if count >= chars:
            print("arrived %d %d" % (time.time_ns() // 1000, count), flush=True)
            return 0
        time.sleep(0.002)
    return 1


sys.exit(main())
