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
begin_test "$@"

install_app "$1"
start_bar
store=$app/lwTemp
make_test_page

start_chromium "file://$page/page.html"
find_page_blocks Chromium

link=http://example.org/ledgewin/dropped.html
# drag_each HOW N: the three drops, made by HOW (drag_through_strip or drag_onto_open_bar) the N-th
# time, each checked before the next drag starts.
drag_each() {
    "$1" Chromium "$link_x" "$link_y" 300 651
    check_within 5 "the link's address is a line of the notes ($2)" notes_hold_times "$2" "$link" || show_notes
    "$1" Chromium "$picture_x" "$picture_y" 640 700
    check_within 5 "the picture is copied into lwTemp as picture.png" \
        same_content "$page/picture.png" "$store/picture.png" || show_store
    "$1" Chromium "$web_x" "$web_y" 640 700
    check_within 5 "the web picture is stored in lwTemp as web-picture.png, the bytes the server sent" \
        same_content "$web/web-picture.png" "$store/web-picture.png" || show_store
    check_within 5 "the web picture's address is a line of the notes ($2)" \
        notes_hold_times "$2" "$origin/web-picture.png" || show_notes
}

drag_each drag_through_strip 1
# The stored pictures go, so that what the open bar's drops store is seen anew.
rm -f "$store/picture.png" "$store/web-picture.png"
drag_each drag_onto_open_bar 2

finish
