#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The bar in a real X session: where it appears, its window-manager state, auto-close to the strip,
# opening on touch, typing into the text box, and a clean end on the window manager's close request.
# Usage: test_edge_bar.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"

install_app "$1"
start_app "$app/ledgewin"

if ! bar=$(find_window "$LW_APP_PID" "" 15); then
    wait_exit "$LW_APP_PID" 0 && abort "the program ended with status $LW_EXIT_STATUS and showed no window"
    abort "the program shows no window within 15 s"
fi
pass "bar window $bar"

check_bar_at 10 "bar open along the bottom of the work area: $open_geometry" "$open_geometry"

state=$(net_wm_state "$bar")
check "_NET_WM_STATE has ABOVE (is: $state)" grep -qw _NET_WM_STATE_ABOVE <<<"$state"
check "_NET_WM_STATE has SKIP_TASKBAR (is: $state)" grep -qw _NET_WM_STATE_SKIP_TASKBAR <<<"$state"

# Auto-close: with the pointer away the next tick that finds no activity closes the bar, at the latest
# two ticks after the last activity, plus the slide.
xdotool mousemove 500 300
check_bar_at 2.5 "bar closes to the strip $closed_geometry with the pointer away" "$closed_geometry"

xdotool mousemove 500 736
check_bar_at 3 "touching the strip opens the bar to $open_geometry" "$open_geometry"

# Typing: the text box sits at x 4..117 from y 19 of the bar. What was typed is read back through the
# clipboard, which the program's own text box fills on ctrl+c.
read -r bar_x bar_y _ _ <<<"$(window_geometry "$bar")"
xdotool mousemove $((bar_x + 40)) $((bar_y + 50)) click 1
check_within 3 "a click on the bar makes it the active window" is_active "$bar"
typed="typed by xdotool 42"
xdotool key --clearmodifiers ctrl+End Return
xdotool type --delay 5 "$typed"
xdotool key --clearmodifiers ctrl+a ctrl+c
expected=$'Your text box\n'"$typed"
check_within 3 "the text box holds its first line and the typed line" clipboard_is "$expected" ||
    printf '  clipboard: %q\n' "$(xclip -o -selection clipboard 2>/dev/null)"
check "the bar is still open while the pointer rests on it" geometry_is "$bar" "$open_geometry"

# The close message (WM_DELETE_WINDOW, as a window manager sends it) ends the program normally. Window
# managers do not close a dock themselves, so the test sends it.
"$LW_PROBE" close "$bar"
if wait_exit "$LW_APP_PID" 10; then
    check "the close request ends the program with status 0 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
else
    fail "the program still runs 10 s after the close request"
fi

finish
