# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154 # sets the block positions and chromium_window; reads $bar and $app
# Drags from a web browser onto the bar, for the browsers' end-to-end tests: the test page (a link, a
# picture of the page's own folder, a picture from a web server of the test's own), finding its blocks
# on the screen, drags that reach the closed strip or meet the bar open, and Chromium started on a page.
# Source it after xsession.sh, once the bar runs ($bar, $app).

# make_test_page: the page in $page/page.html, its picture in $page, the web picture served from $web
# at $origin.
make_test_page() {
    page=$LW_TMP/page
    web=$LW_TMP/web
    mkdir -p "$page" "$web"
    convert -size 120x90 xc:'#2a7fd4' "$page/picture.png"
    convert -size 120x90 xc:'#7fd42a' "$web/web-picture.png"
    # A web server on the loopback interface, on a port the system picks.
    lw_background http python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$web"
    wait_until 10 lw_http_started || abort "the test's web server did not start"
    origin=http://127.0.0.1:$(lw_http_port)
    sed "s|WEB_ORIGIN|$origin|" "$LW_E2E_DIR/webpage/page.html" >"$page/page.html"
}
lw_http_port() { sed -n 's/^Serving HTTP on 127.0.0.1 port \([0-9]*\).*/\1/p' "$LW_TMP/logs/http.log"; }
lw_http_started() { [[ -n $(lw_http_port) ]]; }

# start_chromium ADDRESS: Chromium showing ADDRESS in a window of its own at 50,50 (600x400), above the bar
# and clear of it; sets chromium_window. The test ends when Chromium is missing or shows no window within
# 60 s. A fresh profile, nothing fetched from the network, no first-run pages; no sandbox only as root
# (it refuses to start then).
start_chromium() {
    command -v chromium >/dev/null || abort "chromium is not installed (scripts/install-packages.sh)"
    # shellcheck disable=SC2054 # the commas are inside one flag's value
    local flags=(--user-data-dir="$LW_TMP/chromium" --no-first-run --no-default-browser-check
        --disable-background-networking --disable-component-update --disable-sync --disable-default-apps
        --disable-features=Translate,MediaRouter,OptimizationHints --password-store=basic
        --window-position=50,50 --window-size=600,400 --app="$1")
    ((EUID == 0)) && flags+=(--no-sandbox)
    lw_background chromium chromium "${flags[@]}"
    chromium_window=$(find_window "${LW_PIDS[-1]}" "" 60) || abort "Chromium shows no window within 60 s"
}

# block_centre R G B: the middle of the block of about that colour on the screen (browsers turn a
# picture's colours a little, by their colour management); sets BX, BY.
block_centre() {
    local shot=$LW_TMP/browser.png
    screenshot "$shot" || return 1
    read -r BX BY < <(convert "$shot" -depth 8 txt:- | awk -v r="$1" -v g="$2" -v b="$3" '
        function near(a, b) { return a - b <= 12 && b - a <= 12 }
        NR > 1 {
            split($1, p, "[,:]"); split($2, c, "[(,)]")
            if (near(c[2], r) && near(c[3], g) && near(c[4], b)) { n++; x += p[1]; y += p[2] }
        }
        END { if (n < 1000) exit 1; printf "%d %d\n", x / n, y / n }') || return 1
}

# find_page_blocks NAME: waits for the browser NAME to show the page; sets link_x/y, picture_x/y, web_x/y.
find_page_blocks() {
    check_within 30 "$1 shows the page's link" block_centre 212 42 127
    link_x=$BX link_y=$BY
    check_within 10 "$1 shows the page's picture" block_centre 42 127 212
    picture_x=$BX picture_y=$BY
    check_within 10 "$1 shows the web picture" block_centre 127 212 42
    web_x=$BX web_y=$BY
}

lw_bar_closed() {
    xdotool mousemove 700 300
    geometry_is "$bar" "$closed_geometry"
}

# drag_through_strip NAME X Y X1 Y1: a drag from X,Y in the browser NAME reaches the closed strip, the
# bar opens under it, and the release is at X1,Y1 over the opened bar.
drag_through_strip() {
    check_within 5 "the bar is closed before the drag" lw_bar_closed || return 1
    xdotool mousemove "$2" "$3" mousedown 1
    move_in_steps "$2" "$3" "$2" $(($3 + 30)) 6 # past the drag threshold
    move_in_steps "$2" $(($3 + 30)) 520 736 12
    check_bar_at 5 "a drag from $1 that reaches the strip opens the bar" "$open_geometry"
    move_in_steps 520 736 "$4" "$5" 8
    lw_release_at "$4" "$5"
}

# drag_onto_open_bar NAME X Y X1 Y1: a drag from X,Y in the browser NAME that meets the bar open,
# released at X1,Y1 over it.
drag_onto_open_bar() {
    open_bar || return 1
    xdotool mousemove "$2" "$3" mousedown 1
    move_in_steps "$2" "$3" "$2" $(($3 + 30)) 6
    move_in_steps "$2" $(($3 + 30)) "$4" "$5" 12
    check "the bar is open when the drag from $1 reaches it" geometry_is "$bar" "$open_geometry"
    lw_release_at "$4" "$5"
}

# A few moves on the spot first: the source sends a position only on motion and only once the target
# answered the last one.
lw_release_at() {
    local i
    for ((i = 0; i < 5; i++)); do xdotool mousemove $(($1 + i % 2)) "$2"; done
    xdotool mouseup 1
}

# The notes file, which the bar saves a second after a change: read from outside, so that no key goes
# to whichever window has the focus (Ctrl+A sent to the browser would select its page, and the next
# drag from it would carry that text, not the picture).
# notes_hold_times N TEXT: N lines of the notes hold TEXT.
notes_hold_times() { [[ $(grep -cF "$2" "$app/ledgewin.notes.txt" 2>/dev/null) == "$1" ]]; }
show_notes() { printf '  notes: %q\n' "$(cat "$app/ledgewin.notes.txt" 2>/dev/null)"; }
show_store() { echo "  lwTemp holds: $(find "$app/lwTemp" -mindepth 1 -printf '%f ')"; }
same_content() { cmp -s "$1" "$2"; }
