#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Drags from Chromium onto the closed strip, then onto the open bar: a link and a picture from a local
# page, and a picture the page shows from a web server. The strip opens the bar under the drag, and the
# release over the opened bar, well above the 3 rows the strip had when the drag came in, drops there:
# the link's address becomes a line of the notes, the local picture's file is copied into lwTemp, and
# the web picture, which has no file, is stored under its address's file name with the bytes the server
# sent (Chromium's octet-stream form), its address a line of the notes. A drag that meets the bar open
# drops the same. Chromium takes the window under the pointer from the shapes it read when the drag
# entered, and reads them again only on a ShapeNotify.
# Usage: test_chromium_drops.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
# shellcheck source=browser_drags.sh
source "$(dirname "$0")/browser_drags.sh"
begin_browser_test chromium "$@"
start_chromium

web_picture_kept() { same_content "$web/web-picture.png" "$1"; }
drag_from_browser Chromium "the bytes the server sent"

finish
