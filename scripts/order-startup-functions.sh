#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Writes cmake/startup-functions.ld: which of the program's functions run from its start through a rest
# with the pointer on the bar and a close and an open slide, counted by callgrind in a private X session
# (Xvfb + openbox + tint2). The optimized builds put those functions ahead of the rest of the code
# (cmake/ProgramSize.cmake), so that they share a few pages. Run it again after larger changes to what
# the bar does at start and at rest; a stale list costs memory, never correctness.
#
# Usage: scripts/order-startup-functions.sh [BUILD_DIR]   (default build-order: a Release build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-order}
command -v valgrind >/dev/null || {
    echo "error: valgrind is not installed (scripts/install-packages.sh)" >&2
    exit 1
}
# shellcheck source=bench/lib/build_programs.sh
source "$root/bench/lib/build_programs.sh"
build_program_and_floor "$build"

set +e +u # the session's helpers test conditions by status
# shellcheck source=tests/e2e/xsession.sh
source "$root/tests/e2e/xsession.sh"
LW_PROBE=$build/floor/lwxprobe
start_session >&2

dir=$LW_TMP/order
mkdir -p "$dir"
cp "$program" "$dir/"
out=$dir/callgrind.out
xdotool mousemove 500 700
(cd "$dir" && exec valgrind --tool=callgrind --callgrind-out-file="$out" ./ledgewin >"$LW_TMP/logs/order.log" 2>&1) &
pid=$!
LW_PIDS+=("$pid")
window=""
found_window() { window=$(wmctrl -l 2>/dev/null | awk '/Ledgewin/ { print $1; exit }') && [[ -n $window ]]; }
# Under callgrind the program runs some fifty times slower: every wait allows for that.
if ! wait_until 300 found_window || ! wait_until 120 geometry_is "$window" "0 643 1024 95"; then
    echo "error: no open bar under callgrind" >&2
    exit 1
fi
sleep 10 # the rest with the pointer on the bar: its ticks
xdotool mousemove 500 300
wait_until 120 geometry_is "$window" "0 735 1024 3" || {
    echo "error: the bar did not close" >&2
    exit 1
}
"$LW_PROBE" slide "$window" 500 736 95 120000 >/dev/null || {
    echo "error: the bar did not open" >&2
    exit 1
}
sleep 5 # the last paints of the slide, and the rest after it
callgrind_control --dump=order "$pid" >/dev/null 2>&1
"$LW_PROBE" close "$window"
wait_until 60 lw_not_running "$pid" || kill -TERM "$pid"
python3 "$root/scripts/startup_sections.py" "$program" "$out".* >"$root/cmake/startup-functions.ld"
echo "wrote $root/cmake/startup-functions.ld"
