#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""Prints the text of each label in the message box captioned CAPTION of the process PID, one a line,
read through the accessibility bus (AT-SPI) as a screen reader would read the box. Exit 1 when the
process shows no such box.

Usage: at_box.py PID CAPTION
"""
import sys

import pyatspi

from at_title import apps_of

BOX_ROLES = {pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT}


def labels(node, depth=0):
    if node is None or depth > 12:
        return
    if node.getRole() == pyatspi.ROLE_LABEL and node.name:
        yield node.name
    for i in range(node.childCount):
        yield from labels(node.getChildAtIndex(i), depth + 1)


def main():
    pid, caption = int(sys.argv[1]), sys.argv[2]
    for app in apps_of(pid):
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is None or window.getRole() not in BOX_ROLES or window.name != caption:
                continue
            texts = list(labels(window))
            if texts:
                print("\n".join(texts))
                return 0
    return 1


sys.exit(main())
