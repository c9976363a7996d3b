#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Drags from Firefox ESR onto the closed strip, then onto the open bar: a link and a picture from a local
# page, and a picture the page shows from a web server. The link's address becomes a line of the notes;
# the local picture is its own file, copied into lwTemp; the web picture, which has no file, is stored
# under its address's file name from the picture Firefox offers (image/png: Firefox encodes the picture
# anew, so it is compared by its size and colour, not its bytes), its address a line of the notes.
# Usage: test_firefox_drops.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
# shellcheck source=browser_drags.sh
source "$(dirname "$0")/browser_drags.sh"
begin_browser_test firefox-esr "$@"
start_firefox

# The web picture is a 120x90 PNG of its colour.
web_picture_kept() {
    [[ $(identify -format '%m %wx%h' "$1" 2>/dev/null) == "PNG 120x90" ]] &&
        [[ $(convert "$1" -format '%[hex:p{60,45}]' info: 2>/dev/null) == 7FD42A* ]]
}
drag_from_browser Firefox "the picture Firefox offered"

finish
