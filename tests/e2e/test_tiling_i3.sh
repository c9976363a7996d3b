#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The bar under the tiling window manager i3 with its own bar (i3bar) docked at the bottom and an xterm
# tiled over the rest of the workspace: the bar floats above the tiled window, lies on the edge of the
# space i3bar leaves, closes to its strip and opens on a touch without the xterm or i3bar moving by one
# pixel, re-docks to each of the four screen edges, follows i3bar hiding and coming back, and shows on
# every workspace; it takes the focus on a click, not at its start.
# Screen 1024x768.
# Usage: test_tiling_i3.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
for tool in i3 i3-msg xterm; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is not installed (scripts/test.sh installs the test packages)"
        exit 1
    }
done
(($# >= 2)) || {
    echo "usage: $0 PROGRAM LWXPROBE [DRAGSOURCE]" >&2
    exit 2
}
LW_PROBE=$2
LW_NO_DESKTOP=1 start_session

lw_background i3 i3 -c "$LW_E2E_DIR/i3-config"
wait_until 30 lw_wm_ready || abort "i3 did not take over the screen"

i3bar_window() { xdotool search --onlyvisible --class '^i3bar$' 2>/dev/null | head -n 1; }
i3bar_shown() { [[ -n $(i3bar_window) ]]; }
check_within 15 "i3 is running on $DISPLAY and shows i3bar" i3bar_shown || finish
i3bar=$(i3bar_window)
i3bar_at=$(window_geometry "$i3bar")
read -r _ i3bar_top _ _ <<<"$i3bar_at"
pass "i3bar lies at $i3bar_at"

# The tiled window whose geometry must not change.
lw_background xterm xterm -geometry 80x24
term=$(find_window "${LW_PIDS[-1]}" "" 15) || abort "xterm shows no window"
# i3 tiles it over the whole workspace once it is managed; its size then stays.
term_tiled() { [[ $(window_geometry "$term") == *" 1018 "* ]]; }
wait_until 10 term_tiled
term_at=$(window_geometry "$term")
pass "xterm tiled at $term_at"

# The work area ends where i3bar begins.
open_geometry="0 $((i3bar_top - 95)) 1024 95"
closed_geometry="0 $((i3bar_top - 3)) 1024 3"
install_app "$1"
start_app "$app/ledgewin"
# Found by its process and title: i3 lists no dock in _NET_CLIENT_LIST, and the bar must be found
# whatever i3 takes it for.
bar_window() {
    local id
    id=$(xdotool search --onlyvisible --pid "$LW_APP_PID" --name '^Ledgewin$' 2>/dev/null | head -n 1)
    [[ -n $id ]] && bar=$(printf '0x%x' "$id")
}
wait_until 15 bar_window || abort "the program shows no window within 15 s"
check_bar_at 10 "the bar opens at $open_geometry, on the edge of the space i3bar leaves" "$open_geometry"

# i3's own view of the bar: a floating window on the workspace, not a dock in i3bar's area. Prints the
# window's floating state and the type of the workspace or dock area that holds it.
i3_container_of() {
    i3-msg -t get_tree | python3 -c '
import json, sys
want = int(sys.argv[1], 0)
def walk(node, holder):
    if node.get("type") in ("workspace", "dockarea"):
        holder = node.get("type")
    if node.get("window") == want:
        print(node.get("floating"), holder)
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child, holder)
walk(json.load(sys.stdin), None)' "$1"
}
container=$(i3_container_of "$bar")
check "i3 floats the bar on the workspace (floating, held by: $container)" \
    eval '[[ $container == auto_on\ workspace ]]'

# The bar takes no focus at its start (a new floating window would, from the tiled xterm); a click in its
# text box takes it, and what is typed reaches the notes, which the program saves beside itself.
focus_is() { (($(xdotool getwindowfocus 2>/dev/null) == $1)); }
check "at the bar's start the focus stays with the xterm" focus_is "$term"
typed="typed under i3 $RANDOM"
xdotool mousemove 40 $((i3bar_top - 40)) click 1
check_within 5 "a click in the text box gives the bar the focus" focus_is "$bar"
xdotool type --delay 5 "$typed"
notes_hold_typed() { grep -qF "$typed" "$app/ledgewin.notes.txt" 2>/dev/null; }
check_within 5 "the typed line reaches the notes" notes_hold_typed

# unmoved: for wait_until, the bar reaches "x y w h" while every sample of the xterm and i3bar taken on
# the way shows them where they were; a moved one is recorded in $moved.
moved=""
unmoved_until() {
    local t b
    t=$(window_geometry "$term")
    b=$(window_geometry "$i3bar")
    [[ $t == "$term_at" ]] || moved+=" xterm:$t"
    [[ $b == "$i3bar_at" ]] || moved+=" i3bar:$b"
    geometry_is "$bar" "$1"
}
slide_moves_nothing() {
    moved=""
    check_within 10 "$1" unmoved_until "$2"
    check "$1: neither the xterm nor i3bar moved on the way" eval '[[ -z $moved ]]' || echo "  moved:$moved"
}

xdotool mousemove 500 300
slide_moves_nothing "the bar closes to $closed_geometry with the pointer away" "$closed_geometry"
xdotool mousemove 500 $((i3bar_top - 2))
slide_moves_nothing "a touch on the strip opens the bar to $open_geometry" "$open_geometry"

# redock "X0 Y0" "X1 Y1" "x y w h": a press at X0,Y0 on one end of the bar, dragged to X1,Y1 near a screen
# edge; the bar then lies at x y w h, and nothing tiled moved.
redock() {
    local x0 y0 x1 y1
    read -r x0 y0 <<<"$1"
    read -r x1 y1 <<<"$2"
    xdotool mousemove "$x0" "$y0"
    xdotool mousedown 1
    move_in_steps "$x0" "$y0" "$x1" "$y1" 6
    xdotool mouseup 1
    slide_moves_nothing "re-dock from $1 to $2: the bar lies at $3" "$3"
}
bottom=$((i3bar_top - 95))
redock "4 $((bottom + 50))" "2 300" "0 0 95 $i3bar_top"
redock "50 4" "1021 300" "929 0 95 $i3bar_top"
redock "975 4" "500 1" "0 0 1024 95"
xdotool mousemove 500 400
slide_moves_nothing "docked at the top, the bar closes to 0 0 1024 3" "0 0 1024 3"
xdotool mousemove 500 1
slide_moves_nothing "a touch on the top strip opens it" "0 0 1024 95"
redock "4 50" "500 766" "$open_geometry"

# i3bar going and coming changes the space the bar docks to: i3 publishes no work area and keeps its
# bar off the client list, so only the windows coming and going on the screen tell.
xdotool mousemove 500 300
i3-msg -q bar mode invisible
check_bar_at 10 "with i3bar hidden the bar lies on the screen's bottom edge: 0 765 1024 3" "0 765 1024 3"
i3-msg -q bar mode dock
check_bar_at 10 "with i3bar back the bar lies above it again: $closed_geometry" "$closed_geometry"

# A floating sticky window is shown on every workspace.
i3-msg -q workspace 2
check_within 5 "on workspace 2 the bar is still shown" is_viewable "$bar"
check "on workspace 2 the xterm of workspace 1 is not" eval '! is_viewable "$term"'
i3-msg -q workspace 1

finish
