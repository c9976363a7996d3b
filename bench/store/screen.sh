#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The store benchmarks where the user sees them: the running program in an X session (Xvfb + openbox +
# tint2), read back from the screen by the frame probe (bench/fileview/framewatch.cpp).
# - Listing: a folder of FILES files takes the place of the empty store folder (one rename); from the
#   rename to the first rows and to the last change of the file view on the screen (a lower bound of
#   the whole list: the scroll bar stops moving by whole pixels before a long list ends). Floor: the start-up floor (bench/startup/floor.cpp: a Qt list view of a string list,
#   listed again when a folder watch fires) with the same rename of its folder, runs interleaved.
# - A 10 MB text (many lines, and one line) dragged from a GTK 3 program onto the open bar: from the
#   release of the button to the last change of the text box on the screen. No floor paints a dropped
#   text: the target is absolute.
# Each capture must see the screen change after its event and stand still before its end, or the run
# fails.
#
# Usage: bench/store/screen.sh BUILD_DIR   (a build with -DLEDGEWIN_BENCH=ON -DLEDGEWIN_TESTS=ON; the
#        floor is built in BUILD_DIR/floor)
# Environment: RUNS (default 3), LW_BENCH_SIZES (the listings' file counts, default "10000 100000"),
#              LW_BENCH_ROWS_ONLY=1 (no table header)
set -u
# shellcheck source=../lib/bar_session.sh
source "$(dirname "$0")/../lib/bar_session.sh"
bench_tree build-bench "${1:?usage: bench/store/screen.sh BUILD_DIR}"
runs=${RUNS:-3}
figures=$root/bench/lib/benchfigures.py
floor=$build/floor/floor
bench_require "$program" "$LW_PROBE" "$framewatch" "$floor"

bench_session store/screen
mkdir -p "$work/floorapp"
cp "$floor" "$work/floorapp/floor"

# watch_frames WINDOW SECONDS [X Y W H]: the frame probe over the file view (or the rectangle) in the
# background (watch_pid); returns once it reads.
watch_frames() {
    local window=$1 seconds=$2
    shift 2
    "$framewatch" "$window" "$((seconds * 1000))" "$@" >"$work/frames.out" &
    watch_pid=$!
    wait_until 10 grep -q '^ready' "$work/frames.out" || die "the frame probe does not come up"
}

# captured AT SECONDS: checks the ended capture of SECONDS that began before AT: the screen changed after
# AT and stood still for its last second. Prints "FIRST_ROWS_MS LAST_CHANGE_MS" from AT.
captured() {
    local at=$1 seconds=$2 first last start
    first=$(frame_figure first_rows_us) last=$(frame_figure last_change_us) start=$(frame_figure start_us)
    ((last > at)) || die "nothing changed on the screen: $(cat "$work/frames.out")"
    ((last < start + (seconds - 1) * 1000000)) || die "the screen was still changing at the end of the capture"
    ((first > 0)) || first=$last
    echo "$(ms_between "$at" "$((first > at ? first : at))") $(ms_between "$at" "$last")"
}

# ---- listing -------------------------------------------------------------------------------------------
# list_once bar|floor FILES: the folder of FILES files replaces the program's empty store folder; adds the
# first rows and the last change to the lists.
declare -A first_ms whole_ms
list_once() {
    local who=$1 files=$2 window pid folder at f l
    if [[ $who == bar ]]; then
        start_fresh_bar
        window=$bar pid=$LW_APP_PID folder=$store
    else
        rm -rf "$work/floorapp/lwTemp"
        # The pointer rests on the floor's title, which keeps it open, as Keep Open keeps the bar.
        xdotool mousemove 400 648
        start_app "$work/floorapp/floor"
        window=$(find_window "$LW_APP_PID" "" 20) || die "the floor shows no window"
        wait_until 20 geometry_is "$window" "$open_geometry" || die "the floor does not open"
        pid=$LW_APP_PID folder=$work/floorapp/lwTemp
    fi
    xdotool mousemove 400 648 # on the title line: no row under the pointer
    watch_frames "$window" 20
    at=$(lw_now_us)
    mv -T "$work/full-$files" "$folder" || die "the folder cannot take the store's place"
    wait "$watch_pid" || die "the frame probe failed"
    read -r f l <<<"$(captured "$at" 20)"
    [[ -n ${l:-} ]] || exit 1
    kill -TERM "$pid"
    wait_until 10 lw_not_running "$pid" || kill -KILL "$pid"
    mv -T "$folder" "$work/full-$files" || die "the folder cannot be taken back"
    first_ms[$who,$files]+="$f " whole_ms[$who,$files]+="$l "
    echo "  listing $files files on the $who: first rows $f ms, last change on screen $l ms" >&2
}

read -ra sizes <<<"${LW_BENCH_SIZES:-10000 100000}"
for files in "${sizes[@]}"; do
    mkdir -p "$work/full-$files"
    (cd "$work/full-$files" && seq -f 'file%.0f.txt' 0 $((files - 1)) | xargs touch) || exit 2
done
echo "Load average at the start (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for ((r = 1; r <= runs; r++)); do
    for files in "${sizes[@]}"; do
        # Interleaved, the first of the pair taking turns: the machine's speed drifts within a run.
        if ((r % 2)); then
            list_once bar "$files"
            list_once floor "$files"
        else
            list_once floor "$files"
            list_once bar "$files"
        fi
    done
done

# ---- text drops ------------------------------------------------------------------------------------------
# The text box of the open bar, in the window: its text, caret and scroll bars.
text_box_rect=(3 17 113 75)
make_text() { # make_text one|lines FILE: 10 MB of text, one line or lines of 45 characters
    local phrase='The quick brown fox jumps over the lazy dog.'
    if [[ $1 == one ]]; then
        yes "$phrase" | tr '\n' ' ' | head -c 10000000 >"$2"
    else
        yes "$phrase" | head -c 10000000 >"$2"
    fi
}
declare -A drop_ms
text_drop() {
    local shape=$1 at l notes=$work/app/ledgewin.notes.txt
    start_fresh_bar # the text box starts as a new program's
    local SOURCE_PROGRAM=(/usr/bin/python3 "$root/tests/e2e/gtkpeer.py" source)
    start_source --text-file "$work/text-$shape.txt" || die "the GTK source does not come up"
    press_source
    drag_to 650 690 >&2 || die "the bar does not accept the text drag"
    watch_frames "$bar" 10 "${text_box_rect[@]}"
    at=$(lw_now_us)
    xdotool mouseup 1
    wait "$watch_pid" || die "the frame probe failed"
    read -r _ l <<<"$(captured "$at" 10)"
    [[ -n ${l:-} ]] || exit 1
    wait_until 10 lw_not_running "$SOURCE_PID"
    stop_bar
    # The notes the program kept as it ended hold the whole text, or the drop was not measured.
    (($(stat -c %s "$notes" 2>/dev/null || echo 0) >= $(stat -c %s "$work/text-$shape.txt"))) ||
        die "the text box did not keep the whole $shape text"
    drop_ms[$shape]+="$l "
    echo "  10 MB text drop ($shape): release to the last change on screen $l ms" >&2
}
make_text lines "$work/text-lines.txt"
make_text one "$work/text-one.txt"
for ((r = 1; r <= runs; r++)); do
    text_drop lines
    text_drop one
done
echo "Load average at the end (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg)" >&2

status=0
[[ ${LW_BENCH_ROWS_ONLY:-0} == 1 ]] || python3 "$figures" header
for files in "${sizes[@]}"; do
    python3 "$figures" row "listing $files files, on screen: first rows (ms)" "-" \
        "${first_ms[bar,$files]}" "${first_ms[floor,$files]}" || status=1
    # The view's scroll bar stops moving by whole pixels before a long list ends, so the bar's last
    # change is a lower bound of its whole list; the floor's one change is its whole list. No ratio.
    python3 "$figures" row "listing $files files, on screen: last change, a lower bound of the whole list (ms)" \
        "-" "${whole_ms[bar,$files]}" - || status=1
    echo "raw listing $files files, on screen, last change: Ledgewin ${whole_ms[bar,$files]}|" \
        "floor ${whole_ms[floor,$files]}" >&2
done
python3 "$figures" row "10 MB text drop, lines, on screen: release to last change (ms)" "<= 500" \
    "${drop_ms[lines]}" - || status=1
python3 "$figures" row "10 MB text drop, one line, on screen: release to last change (ms)" "<= 500" \
    "${drop_ms[one]}" - || status=1
exit "$status"
