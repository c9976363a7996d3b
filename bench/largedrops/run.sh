#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Drops too large to handle in one piece, on the running program in an X session:
# - CR LF texts of 10, 30 and 100 MB (the line ends GTK programs send) dragged from a GTK 3 program onto
#   the open bar: from the release of the button until the text box holds the whole text, asked over
#   the accessibility bus (the GUI thread answers, so the answer comes once that thread has taken the
#   drop in), and the longest wait for the GUI thread's answer to a _NET_WM_PING meanwhile (dropwatch);
#   the same for the floor (textdrop_floor.cpp: a window of the bar's size and place that reads the
#   dropped text and keeps it, answering the same question), interleaved with the bar, same source;
# - a list of 100,000 files that do not exist, dragged from a Qt program: the longest wait for a ping
#   answer from the release until the copies have all ended and been told (6 s).
# The 100,000-file drop has no floor: its target is absolute.
#
# Usage: bench/largedrops/run.sh [BUILD_DIR]   (a build configured with -DLEDGEWIN_BENCH=ON
#        -DLEDGEWIN_TESTS=ON; without one the runner builds what it needs, Release, in build-bench-drops)
# Environment: LW_BENCH_ROUNDS (default 3), LW_BENCH_ROWS_ONLY=1 (print only the table rows),
#   LW_BENCH_SIZES (the text sizes in MB, default "10 30 100"), LW_BENCH_EVIDENCE=DIR (where a failing
#   run leaves the session's logs and a screenshot), LW_BENCH_PROGRAM (another build of the program).
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/bar_session.sh
source "$here/../lib/bar_session.sh"
bench_tree build-bench-drops "${1:-}" ledgewin lwxprobe ledgewin_dragsource ledgewin_dropwatch \
    ledgewin_textdrop_floor
figures=$root/bench/lib/benchfigures.py
floor=$build/bench/largedrops/ledgewin_textdrop_floor
bench_require "$program" "$LW_PROBE" "$dragsource" "$dropwatch" "$floor"
rounds=${LW_BENCH_ROUNDS:-3}
((rounds > 0)) || exit 2
say() { [[ ${LW_BENCH_ROWS_ONLY:-0} == 1 ]] && echo "$*" >&2 || echo "$*"; }

bench_session largedrops
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)" >&2

# A private session bus, which starts the accessibility bus when asked; the accessibility bridge on, so
# that the text box can be asked how much it holds.
# shellcheck source=../../tests/e2e/notifications.sh
source "$root/tests/e2e/notifications.sh"
start_session_bus || die "the session bus did not start"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The floor in the bar's place; sets floor_pid and floor_win.
start_floor() {
    # shellcheck disable=SC2086 # the geometry's four numbers are four arguments
    "$floor" $open_geometry >"$work/floor.out" 2>>"$LW_TMP/logs/floor.log" &
    floor_pid=$!
    LW_PIDS+=("$floor_pid")
    wait_until 20 says "$work/floor.out" ready || die "the floor does not come up"
    floor_win=$(find_window "$floor_pid" "" 20) || die "the floor shows no window"
    wait_until 20 geometry_is "$floor_win" "$open_geometry" ||
        die "the floor is not at $open_geometry: $(window_geometry "$floor_win")"
}
stop_floor() {
    kill -TERM "$floor_pid"
    wait_until 10 lw_not_running "$floor_pid" || kill -KILL "$floor_pid"
}

# text_drop PID WINDOW FILE CHARS: drags FILE's text from the GTK source onto the program PID (the bar's
# file view, the text box's neighbour, or the floor in the same place) and prints "MS LONGEST_PING_MS":
# from the release until its text box holds CHARS characters, and the longest wait for WINDOW's answer
# to a ping in the 15 s from the release.
text_drop() {
    local pid=$1 window=$2 file=$3 chars=$4
    local SOURCE_PROGRAM=(/usr/bin/python3 "$root/tests/e2e/gtkpeer.py" source)
    start_source --text-file "$file" || die "the GTK source does not come up"
    press_source
    drag_to 650 690 >&2 || die "the bar does not accept the text drag"
    /usr/bin/python3 "$here/textwatch.py" "$pid" "$chars" 120 >"$work/text.out" 2>&1 &
    local text_pid=$!
    # Pings for a fixed 15 s from the release, which covers the drop with time to spare.
    "$dropwatch" "$work" never-arrives "$window" 15000 >"$work/ping.out" &
    local ping_pid=$!
    wait_until 20 says "$work/text.out" ready || die "textwatch does not come up: $(cat "$work/text.out")"
    wait_until 10 says "$work/ping.out" ready || die "dropwatch does not come up"
    local released=${EPOCHREALTIME/./}
    xdotool mouseup 1
    wait "$text_pid" || die "the text never arrived in full: $(cat "$work/text.out")"
    local arrived
    read -r _ arrived _ < <(grep '^arrived' "$work/text.out")
    wait "$ping_pid"
    wait_until 10 lw_not_running "$SOURCE_PID"
    ((arrived > released)) || die "arrival before the release: no measure"
    echo "$(((arrived - released) / 1000)) $(ping_longest)"
}

# The longest ping wait dropwatch printed, or fails the runner when it answered none.
ping_longest() {
    local verdict longest pings
    read -r verdict longest pings < <(tail -n 1 "$work/ping.out")
    [[ $verdict == timeout || $verdict == arrived ]] || die "dropwatch printed no figure"
    ((pings > 0)) || die "the window answered no ping"
    echo "$longest"
}

# make_crlf_text MB FILE: MB megabytes of text whose lines end in CR LF; prints its characters once its
# CR LF pairs are one line end each, which is what the text box then holds more, with the line the
# drop appends.
make_crlf_text() {
    local mb=$1 file=$2
    local line='A line of text as a GTK editor hands it over, seventy-odd characters long.'
    yes "$line"$'\r' | head -c $((mb * 1000 * 1000)) >"$file"
    local bytes crs
    bytes=$(stat -c %s "$file")
    crs=$(tr -cd '\r' <"$file" | wc -c)
    echo $((bytes - crs))
}

# one_drop bar|floor MB ROUND: one drop on a fresh bar or floor; adds its figures to the lists.
declare -A drop_ms ping_ms floor_drop_ms floor_ping_ms
one_drop() {
    local who=$1 mb=$2 r=$3 d p
    if [[ $who == bar ]]; then
        start_fresh_bar
        read -r d p <<<"$(text_drop "$LW_APP_PID" "$bar" "$work/crlf-$mb.txt" "${chars[mb]}")" || exit 1
        stop_bar
        [[ -n ${p:-} ]] || die "no figure for the $mb MB drop on the bar"
        drop_ms[$mb]+="$d " ping_ms[$mb]+="$p "
    else
        start_floor
        # The floor keeps the text as it came, CR and all.
        read -r d p <<<"$(text_drop "$floor_pid" "$floor_win" "$work/crlf-$mb.txt" "${bytes[mb]}")" || exit 1
        stop_floor
        [[ -n ${p:-} ]] || die "no figure for the $mb MB drop on the floor"
        floor_drop_ms[$mb]+="$d " floor_ping_ms[$mb]+="$p "
    fi
    say "round $r: $mb MB CR LF text on the $who: release to text held $d ms, longest ping wait $p ms"
}

read -ra sizes <<<"${LW_BENCH_SIZES:-10 30 100}"
for mb in "${sizes[@]}"; do
    chars[mb]=$(make_crlf_text "$mb" "$work/crlf-$mb.txt")
    bytes[mb]=$(stat -c %s "$work/crlf-$mb.txt")
done
# Interleaved, the first of the pair taking turns: the machine's speed drifts within a run.
for ((r = 1; r <= rounds; r++)); do
    for mb in "${sizes[@]}"; do
        if ((r % 2)); then
            one_drop bar "$mb" "$r"
            one_drop floor "$mb" "$r"
        else
            one_drop floor "$mb" "$r"
            one_drop bar "$mb" "$r"
        fi
    done
done

# ---- 100,000 files -----------------------------------------------------------------------------------
list=$work/missing.list
for ((i = 0; i < 100000; i++)); do
    printf '%s/missing/file-%d.txt\n' "$work" "$i"
done >"$list"
many_ping=""
for ((r = 1; r <= rounds; r++)); do
    start_fresh_bar
    start_source --files-from "$list" || die "the drag source does not come up"
    press_source
    drag_to 650 690 >&2 || die "the bar does not accept the drag of 100,000 files"
    "$dropwatch" "$work" never-arrives "$bar" 6000 >"$work/ping.out" &
    ping_pid=$!
    wait_until 10 says "$work/ping.out" ready || die "dropwatch does not come up"
    xdotool mouseup 1
    wait "$ping_pid"
    p=$(ping_longest) || exit 1
    [[ -z $(find "$store" -mindepth 1 -print -quit) ]] || die "something came into the store"
    many_ping+="$p "
    say "round $r: 100,000 missing files: longest ping wait $p ms"
    wait_until 10 lw_not_running "$SOURCE_PID"
    stop_bar
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)" >&2

status=0
echo "| measure | Ledgewin | floor | ratio | target | met |"
echo "|---|---|---|---|---|---|"
for mb in "${sizes[@]}"; do
    python3 "$figures" row "$mb MB CR LF text drop: release to text in the box (ms)" "<= 500" \
        "${drop_ms[$mb]}" "${floor_drop_ms[$mb]}" || status=1
    python3 "$figures" row "$mb MB CR LF text drop: longest GUI stall (ms)" "<= 500" \
        "${ping_ms[$mb]}" "${floor_ping_ms[$mb]}" || status=1
done
python3 "$figures" row "100,000-file drop: longest GUI stall (ms)" "<= 50" "$many_ping" - || status=1
exit "$status"
