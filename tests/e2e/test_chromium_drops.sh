#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Drags from Chromium onto the closed strip, then onto the open bar: a link and a picture from a local
# page, and a picture the page shows from a web server. The strip opens the bar under the drag, and the
# release over the opened bar, well above the 3 rows the strip had when the drag came in, drops there:
# the link's address becomes a line of the notes, the local picture's file is copied into lwTemp, and
# the web picture, which has no file, is stored under its address's file name with the bytes the server
# sent, its address a line of the notes. A drag that meets the bar open drops the same. Chromium takes the window under the pointer from the shapes it read when the
# drag entered, and reads them again only on a ShapeNotify.
# Usage: test_chromium_drops.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
command -v chromium >/dev/null || {
    echo "FAIL: chromium is not installed (scripts/install-packages.sh)" >&2
    exit 1
}
begin_test "$@"

install_app "$1"
start_bar
store=$app/lwTemp

page=$LW_TMP/page
web=$LW_TMP/web
mkdir -p "$page" "$web"
convert -size 120x90 xc:'#2a7fd4' "$page/picture.png"
convert -size 120x90 xc:'#7fd42a' "$web/web-picture.png"
# A web server on the loopback interface, on a port the system picks.
lw_background http python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$web"
http_port() { sed -n 's/^Serving HTTP on 127.0.0.1 port \([0-9]*\).*/\1/p' "$LW_TMP/logs/http.log"; }
http_started() { [[ -n $(http_port) ]]; }
wait_until 10 http_started || abort "the test's web server did not start"
origin=http://127.0.0.1:$(http_port)
sed "s|WEB_ORIGIN|$origin|" "$LW_E2E_DIR/chromium/page.html" >"$page/page.html"

# A fresh profile, nothing fetched from the network, no first-run pages; no sandbox only as root (it
# refuses to start then).
# shellcheck disable=SC2054 # the commas are inside one flag's value
chromium_flags=(--user-data-dir="$LW_TMP/chromium" --no-first-run --no-default-browser-check
    --disable-background-networking --disable-component-update --disable-sync --disable-default-apps
    --disable-features=Translate,MediaRouter,OptimizationHints --password-store=basic
    --window-position=50,50 --window-size=600,400 --app="file://$page/page.html")
((EUID == 0)) && chromium_flags+=(--no-sandbox)
lw_background chromium chromium "${chromium_flags[@]}"
chromium_pid=${LW_PIDS[-1]}
find_window "$chromium_pid" "" 60 >/dev/null || abort "Chromium shows no window within 60 s"

# block_centre R G B: the middle of the block of about that colour on the screen (Chromium turns a
# picture's colours a little, by its colour management); sets BX, BY.
block_centre() {
    local shot=$LW_TMP/chromium.png
    screenshot "$shot" || return 1
    read -r BX BY < <(convert "$shot" -depth 8 txt:- | awk -v r="$1" -v g="$2" -v b="$3" '
        function near(a, b) { return a - b <= 12 && b - a <= 12 }
        NR > 1 {
            split($1, p, "[,:]"); split($2, c, "[(,)]")
            if (near(c[2], r) && near(c[3], g) && near(c[4], b)) { n++; x += p[1]; y += p[2] }
        }
        END { if (n < 1000) exit 1; printf "%d %d\n", x / n, y / n }') || return 1
}
check_within 30 "Chromium shows the page's link" block_centre 212 42 127
link_x=$BX link_y=$BY
check_within 5 "Chromium shows the page's picture" block_centre 42 127 212
picture_x=$BX picture_y=$BY
check_within 5 "Chromium shows the web picture" block_centre 127 212 42
web_x=$BX web_y=$BY

closed() {
    xdotool mousemove 700 300
    geometry_is "$bar" "$closed_geometry"
}

# drag_through_strip X Y X1 Y1: a drag from X,Y reaches the closed strip, the bar opens under it, and
# the release is at X1,Y1 over the opened bar.
drag_through_strip() {
    check_within 5 "the bar is closed before the drag" closed || return 1
    xdotool mousemove "$1" "$2" mousedown 1
    move_in_steps "$1" "$2" "$1" $(($2 + 30)) 6 # past Chromium's drag threshold
    move_in_steps "$1" $(($2 + 30)) 520 736 12
    check_bar_at 5 "a drag from Chromium that reaches the strip opens the bar" "$open_geometry"
    move_in_steps 520 736 "$3" "$4" 8
    local i
    for ((i = 0; i < 5; i++)); do xdotool mousemove $(($3 + i % 2)) "$4"; done
    xdotool mouseup 1
}

# The notes file, which the bar saves a second after a change: read from outside, so that no key goes
# to whichever window has the focus (Ctrl+A sent to Chromium would select its page, and the next drag
# from it would carry that text, not the picture).
notes_hold() { grep -qF "$1" "$app/ledgewin.notes.txt" 2>/dev/null; }
# notes_hold_times N TEXT: N lines of the notes hold TEXT.
notes_hold_times() { [[ $(grep -cF "$2" "$app/ledgewin.notes.txt" 2>/dev/null) == "$1" ]]; }

drag_through_strip "$link_x" "$link_y" 300 651
check_within 5 "the link dropped through the strip is a line of the notes" \
    notes_hold "http://example.org/ledgewin/dropped.html" ||
    printf '  notes: %q\n' "$(cat "$app/ledgewin.notes.txt" 2>/dev/null)"

drag_through_strip "$picture_x" "$picture_y" 640 700
same_content() { cmp -s "$1" "$2"; }
check_within 5 "the picture dropped through the strip is copied into lwTemp as picture.png" \
    same_content "$page/picture.png" "$store/picture.png" || echo "  lwTemp holds: $(find "$store" -mindepth 1 -printf '%f ')"

drag_through_strip "$web_x" "$web_y" 640 700
check_within 5 "the web picture is stored in lwTemp as web-picture.png, the bytes the server sent" \
    same_content "$web/web-picture.png" "$store/web-picture.png" || echo "  lwTemp holds: $(find "$store" -mindepth 1 -printf '%f ')"
check_within 5 "the web picture's address is a line of the notes" \
    notes_hold "$origin/web-picture.png" ||
    printf '  notes: %q\n' "$(xclip -o -selection clipboard 2>/dev/null)"

# drag_onto_open_bar X Y X1 Y1: a drag from X,Y that meets the bar open, released at X1,Y1 over it.
drag_onto_open_bar() {
    open_bar || return 1
    xdotool mousemove "$1" "$2" mousedown 1
    move_in_steps "$1" "$2" "$1" $(($2 + 30)) 6
    move_in_steps "$1" $(($2 + 30)) "$3" "$4" 12
    check "the bar is open when the drag from Chromium reaches it" geometry_is "$bar" "$open_geometry"
    local i
    for ((i = 0; i < 5; i++)); do xdotool mousemove $(($3 + i % 2)) "$4"; done
    xdotool mouseup 1
}

drag_onto_open_bar "$link_x" "$link_y" 300 651
check_within 5 "the link dropped on the open bar is a second line of the notes" \
    notes_hold_times 2 "http://example.org/ledgewin/dropped.html" ||
    printf '  notes: %q\n' "$(cat "$app/ledgewin.notes.txt" 2>/dev/null)"

# The stored pictures go, so that what the open bar's drops store is seen anew.
rm -f "$store/picture.png" "$store/web-picture.png"
drag_onto_open_bar "$picture_x" "$picture_y" 640 700
check_within 5 "the picture dropped on the open bar is copied into lwTemp as picture.png" \
    same_content "$page/picture.png" "$store/picture.png" || echo "  lwTemp holds: $(find "$store" -mindepth 1 -printf '%f ')"
drag_onto_open_bar "$web_x" "$web_y" 640 700
check_within 5 "the web picture dropped on the open bar is stored as web-picture.png, the bytes sent" \
    same_content "$web/web-picture.png" "$store/web-picture.png" || echo "  lwTemp holds: $(find "$store" -mindepth 1 -printf '%f ')"
check_within 5 "the web picture's address is a second line of the notes" \
    notes_hold_times 2 "$origin/web-picture.png" ||
    printf '  notes: %q\n' "$(cat "$app/ledgewin.notes.txt" 2>/dev/null)"

finish
