# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154 # sets the block positions for the tests; reads their $bar and $app
# Drags from a web browser onto the bar, for the browsers' end-to-end tests: the test page (a link, a
# picture of the page's own folder, a picture from a web server of the test's own), finding its blocks
# on the screen, drags that reach the closed strip or meet the bar open, and the checks of what they
# drop. Source it after xsession.sh; begin_browser_test starts the session and the bar ($bar, $app). The
# browsers themselves start from browsers.sh, sourced here.

# shellcheck source=browsers.sh
source "$LW_E2E_DIR/browsers.sh"

# begin_browser_test COMMAND PROGRAM LWXPROBE [DRAGSOURCE]: the start of a browser's test: fails when
# the browser COMMAND is not installed, then the session (begin_test), the bar open with an empty
# store ($store) and the test page (make_test_page).
begin_browser_test() {
    command -v "$1" >/dev/null || {
        echo "FAIL: $1 is not installed (scripts/install-packages.sh)" >&2
        exit 1
    }
    shift
    begin_test "$@"
    install_app "$1"
    start_bar
    store=$app/lwTemp
    make_test_page
}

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

# drag_from_browser NAME WEB_KEPT: the link, the local picture and the web picture from the browser NAME
# (its page's blocks found), first through the closed strip, then onto the open bar; each drop is
# checked before the next drag starts. The web picture, which has no file, is stored in lwTemp as
# web-picture.png: the test's web_picture_kept FILE checks it, said as "the web picture is stored in
# lwTemp as web-picture.png, WEB_KEPT".
drag_from_browser() {
    find_page_blocks "$1"
    lw_drag_each drag_through_strip 1 "$@"
    # The stored pictures go, so that what the open bar's drops store is seen anew.
    rm -f "$store/picture.png" "$store/web-picture.png"
    lw_drag_each drag_onto_open_bar 2 "$@"
}

# lw_drag_each HOW N NAME WEB_KEPT: the three drops, made by HOW (drag_through_strip or
# drag_onto_open_bar) the N-th time.
lw_drag_each() {
    local link=http://example.org/ledgewin/dropped.html
    "$1" "$3" "$link_x" "$link_y" 300 651
    check_within 5 "the link's address is a line of the notes ($2)" notes_hold_times "$2" "$link" || show_notes
    "$1" "$3" "$picture_x" "$picture_y" 640 700
    check_within 5 "the picture is copied into lwTemp as picture.png" \
        same_content "$page/picture.png" "$store/picture.png" || show_store
    "$1" "$3" "$web_x" "$web_y" 640 700
    check_within 5 "the web picture is stored in lwTemp as web-picture.png, $4" \
        web_picture_kept "$store/web-picture.png" || show_store
    check_within 5 "the web picture's address is a line of the notes ($2)" \
        notes_hold_times "$2" "$origin/web-picture.png" || show_notes
}
