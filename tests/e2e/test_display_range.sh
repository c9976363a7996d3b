#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The session's X server takes the first display of its range that nothing holds: one whose lock file
# or socket is there (a live server, or one that died and left them) is passed over, and the server
# that answers is the session's own (the display's lock names it). The program then runs on it.
# Usage: test_display_range.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"

# Three free displays in a row, high in the range, so that the test takes nobody's display.
first=""
for ((n = 197; n >= 90; n--)); do
    if lw_display_free "$n" && lw_display_free $((n + 1)) && lw_display_free $((n + 2)); then
        first=$n
        break
    fi
done
[[ -n $first ]] || {
    echo "FAIL: no three free displays in a row in 90-199"
    exit 1
}
lock=/tmp/.X$first-lock
socket=/tmp/.X11-unix/X$((first + 1))
planted=()
cleanup() {
    rm -f "${planted[@]}"
    stop_all
}
# A lock naming a live process (this shell), and a socket left without a lock.
printf '%10d\n' $$ >"$lock" && planted+=("$lock")
mkdir -p /tmp/.X11-unix && : >"$socket" && planted+=("$socket")
export LW_DISPLAYS=$first-$((first + 2))
begin_test "$@"
trap cleanup EXIT

check "the session passed over the held displays to :$((first + 2)) (DISPLAY=$DISPLAY)" \
    test "$DISPLAY" = ":$((first + 2))"
check "the planted lock is untouched" test "$(tr -d ' ' <"$lock")" = "$$"
server=$(tr -d ' ' <"/tmp/.X$((first + 2))-lock")
check "the display's lock names the session's Xvfb (pid $server)" \
    grep -qx Xvfb "/proc/$server/comm"

install_app "$1"
start_app "$app/ledgewin"
check "the program shows its window on the session's display" find_window "$LW_APP_PID" "" 20
finish
