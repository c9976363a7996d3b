#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Touches of the closed strip that give the program no new pointer position, in a real X session: the
# pointer coming back to the very pixel where it left the bar, the pointer arriving while the program
# is stopped (as when it is busy) and going on, and a pointer that rests where the strip comes to lie
# after the panel went away. Each must open the bar.
# Usage: test_touches.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"

install_app "$1"
start_bar

close_bar() {
    xdotool mousemove 500 300
    check_within 10 "$1: the bar closes with the pointer away" geometry_is "$bar" "$2"
}

# ---- (a) back to the same pixel ------------------------------------------------------------------------
close_bar "first" "$closed_geometry"
xdotool mousemove 500 736
check_within 5 "the pointer on the strip opens the bar" geometry_is "$bar" "$open_geometry"
close_bar "same pixel" "$closed_geometry"
xdotool mousemove 500 736
check_bar_at 5 "the pointer back on the pixel where it left the bar opens it" "$open_geometry"

# ---- (b) while the program cannot answer ---------------------------------------------------------------
close_bar "stopped program" "$closed_geometry"
kill -STOP "$LW_APP_PID"
xdotool mousemove 300 736
kill -CONT "$LW_APP_PID"
check_bar_at 5 "a touch while the program was stopped opens the bar once it runs again" "$open_geometry"

# ---- (c) the work area changed under a resting pointer -------------------------------------------------
close_bar "panel" "$closed_geometry"
# The pointer rests on the panel, on the row where the strip lies once the panel is gone.
xdotool mousemove 700 766
if stop_panel; then
    pass "the panel is stopped (work area $(work_area))"
    check_bar_at 10 "the strip docked under the resting pointer opens the bar" "0 673 1024 95"
    start_panel
    pass "the panel is started again (work area $(work_area))"
    xdotool mousemove 500 300
    check_bar_at 10 "with the panel back the bar closes above it again" "$closed_geometry"
else
    fail "the panel could not be stopped"
fi

"$LW_PROBE" close "$bar"
wait_exit "$LW_APP_PID" 10 || fail "the program still runs 10 s after the close request"
finish
