#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The file view of the running program with a large store folder, read from the screen: a folder of
# LW_BENCH_FILES files (default 100,000) takes the place of the empty store folder (one rename, as a
# restored backup would), and a frame probe reads the view back from the X server as fast as it
# answers. Figures per round: the first rows on screen and the last change on screen (the whole list:
# the scroll bar stops growing), both from the rename; how often the rows blanked after they were first
# shown (target 0); then one file added, renamed and removed, each with the GUI thread's CPU time it
# cost (the main thread's run time from /proc, less the same span at rest; target <= 50 ms) and its
# time to the screen, and blanks meanwhile. Every view style in turn.
#
# Usage: bench/fileview/run.sh [BUILD_DIR]   (a build configured with -DLEDGEWIN_BENCH=ON and tests on;
#        without one the runner builds what it needs, Release, in build-bench-view)
# Environment: LW_BENCH_FILES (default 100000), LW_BENCH_ROUNDS (default 3), LW_BENCH_STYLES (the view
#              styles' letters, default "l s i r"), LW_BENCH_PROGRAM (another build of the program)
# Exit status: 0 when every figure was measured and met its target, 2 otherwise.
set -u
# shellcheck source=../lib/bar_session.sh
source "$(dirname "$0")/../lib/bar_session.sh"
bench_tree build-bench-view "${1:-}" ledgewin lwxprobe ledgewin_framewatch
bench_require "$program" "$LW_PROBE" "$framewatch"
files=${LW_BENCH_FILES:-100000}
rounds=${LW_BENCH_ROUNDS:-3}
figures=$root/bench/lib/benchfigures.py

bench_session fileview
die_status=2
mkdir -p "$work/full"
(cd "$work/full" && seq -f 'file%.0f.txt' 0 $((files - 1)) | xargs touch) || exit 2

gui_ns() { read -r ns _ <"/proc/$LW_APP_PID/task/$LW_APP_PID/schedstat" && echo "$ns"; }

# watch_frames SECONDS: the frame probe over the view for that long, in the background; its output goes
# to $work/frames.out. Returns once it has read its first frame. The first call finds the view (empty
# then) and sets view to its rectangle in the bar, which the later calls pass on.
view=""
watch_frames() {
    # shellcheck disable=SC2086 # view is four numbers or nothing
    "$framewatch" "$bar" "$(($1 * 1000))" $view >"$work/frames.out" &
    watch_pid=$!
    wait_until 10 grep -q '^ready' "$work/frames.out" || die "the frame probe does not come up"
    view=$(sed -n 's/^ready //p' "$work/frames.out")
}

# change OP NAME [NEW]: one change of the store folder; prints "GUI_MS SCREEN_MS BLANKS".
change() {
    local op=$1 name=$2 new=${3:-} idle0 idle1 t0 t1 at seen
    pause 0.5
    idle0=$(gui_ns)
    pause 1
    idle1=$(gui_ns)
    watch_frames 2
    t0=$(gui_ns)
    at=$(lw_now_us)
    case $op in
    add) : >"$store/$name" ;;
    rename) mv "$store/$name" "$store/$new" ;;
    remove) rm "$store/$name" ;;
    esac
    wait "$watch_pid"
    t1=$(gui_ns)
    seen=$(frame_figure last_change_us)
    ((seen > at)) || die "$op $name: nothing changed on screen"
    # The capture's 2 s less what 1 s at rest cost the GUI thread, twice.
    awk -v busy=$((t1 - t0)) -v rest=$((idle1 - idle0)) 'BEGIN { printf "%.1f ", (busy - 2 * rest) / 1e6 }'
    echo "$(ms_between "$at" "$seen") $(frame_figure blanks)"
}

status=0
[[ ${LW_BENCH_ROWS_ONLY:-0} == 1 ]] || python3 "$figures" header
table=""
row() {
    local line
    line=$(python3 "$figures" row "$1" "$2" "$3" -) || status=2
    echo "$line"
    table+=$line$'\n'
}

# measure_style LETTER NAME: the rounds in one view style (the stored letter), then its table rows.
measure_style() {
    local letter=$1 name=$2 r f l blank_frames frames longest ag as ab rg rs rb dg ds db
    local first=() whole=() blanks=() add_gui=() rename_gui=() remove_gui=() screen=()
    echo "== $name: round | first rows ms | whole list ms | blanks (frames, longest ms) | frames read | add, rename, remove: GUI ms (screen ms, blanks)" >&2
    for ((r = 1; r <= rounds; r++)); do
        start_fresh_bar_with "$(printf '[settings]\nviewstyle=%s' "$letter")"
        view=""
        watch_frames 20
        at=$(lw_now_us)
        mv -T "$work/full" "$store" || die "the folder cannot take the store's place"
        wait "$watch_pid"
        f=$(frame_figure first_rows_us) l=$(frame_figure last_change_us) blank_frames=$(frame_figure blank_frames)
        frames=$(frame_figure frames) longest=$(ms_between 0 "$(frame_figure longest_blank_us)")
        ((f > at)) || die "no rows on screen"
        (($(frame_figure start_us) + 18000000 > l)) || die "the list still changed at the end of the capture"
        first+=("$(ms_between "$at" "$f")") whole+=("$(ms_between "$at" "$l")")
        local listing_blanks
        listing_blanks=$(frame_figure blanks)
        read -r ag as ab < <(change add a-new.txt) || exit 2
        read -r rg rs rb < <(change rename a-new.txt a-renamed.txt) || exit 2
        read -r dg ds db < <(change remove a-renamed.txt) || exit 2
        blanks+=("$((listing_blanks + ab + rb + db))")
        add_gui+=("$ag") rename_gui+=("$rg") remove_gui+=("$dg") screen+=("$as" "$rs" "$ds")
        echo "$r | ${first[-1]} | ${whole[-1]} | $listing_blanks ($blank_frames, $longest) | $frames | $ag ($as, $ab), $rg ($rs, $rb), $dg ($ds, $db)" >&2
        stop_bar
        mv -T "$store" "$work/full" || die "the folder cannot be taken back"
    done
    row "file view ($name), $files files: first rows on screen (ms)" "-" "${first[*]}"
    row "file view ($name), $files files: whole list on screen (ms)" "-" "${whole[*]}"
    row "file view ($name), $files files: blanks of rows once shown" "< 1" "${blanks[*]}"
    row "file view ($name), $files files: one file added, GUI time (ms)" "<= 50" "${add_gui[*]}"
    row "file view ($name), $files files: one file renamed, GUI time (ms)" "<= 50" "${rename_gui[*]}"
    row "file view ($name), $files files: one file removed, GUI time (ms)" "<= 50" "${remove_gui[*]}"
    row "file view ($name), $files files: one change to the screen (ms)" "-" "${screen[*]}"
}

for style in ${LW_BENCH_STYLES:-l s i r}; do
    case $style in
    l) measure_style l list ;;
    s) measure_style s "small icons" ;;
    i) measure_style i "large icons" ;;
    r) measure_style r report ;;
    *) die "unknown view style $style" ;;
    esac
done
echo "$files files, $rounds rounds, load average: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
grep -q MISSED <<<"$table" && status=2
exit "$status"
