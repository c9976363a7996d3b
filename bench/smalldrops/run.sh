#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# One drop of many small files on the running program against cp(1) of the same files on the same disk.
#
# Each round starts the program afresh with an empty store, drags the files (LW_BENCH_FILES of
# LW_BENCH_KIB each, random data) from the drag source onto the open bar and times from the release of
# the button to
#   - every file complete under its name in the store folder (dropwatch counts them: small files are
#     copied side by side and may end in any order), and
#   - the last change of the file view on the screen (framewatch reads the view back from the X server;
#     the list has stopped growing there).
# cp copies the same files into an empty folder on the same disk, timed from its start to its end. Both
# sides copy into a new folder, and into a folder that held the files before, emptied (a store in use;
# such a folder has grown its blocks and index already and takes the files again faster). The
# program does not flush each copy to the disk (no fsync), so plain cp is the floor that does the same
# work. Both sides read a warm source and start after a sync; they take turns going first.
#
# Usage: bench/smalldrops/run.sh [BUILD_DIR]   (a build configured with -DLEDGEWIN_BENCH=ON and
#        -DLEDGEWIN_TESTS=ON; without one the runner builds what it needs, Release, in build-bench-drops)
# Environment: LW_BENCH_DIR (folder on the disk to test, default /tmp), LW_BENCH_FILES (default 1000),
#              LW_BENCH_KIB (default 4), LW_BENCH_ROUNDS (default 5), LW_BENCH_PROGRAM (another build)
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
if [[ -n ${1:-} ]]; then
    build=$(cd "$1" && pwd)
else
    build=$root/build-bench-drops
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDGEWIN_BENCH=ON \
        -DLEDGEWIN_TESTS=ON >/dev/null || exit 2
    cmake --build "$build" -j2 --target ledgewin lwxprobe ledgewin_dragsource ledgewin_dropwatch \
        ledgewin_framewatch >&2 || exit 2
fi
program=${LW_BENCH_PROGRAM:-$build/ledgewin}
LW_PROBE=$build/tests/e2e/lwxprobe
dragsource=$build/ledgewin_dragsource
dropwatch=$build/bench/drops/ledgewin_dropwatch
framewatch=$build/bench/fileview/ledgewin_framewatch
for f in "$program" "$LW_PROBE" "$dragsource" "$dropwatch" "$framewatch"; do
    [[ -x $f ]] || {
        echo "missing $f (build with -DLEDGEWIN_BENCH=ON -DLEDGEWIN_TESTS=ON)" >&2
        exit 2
    }
done
files=${LW_BENCH_FILES:-1000}
kib=${LW_BENCH_KIB:-4}
rounds=${LW_BENCH_ROUNDS:-5}
figures=$root/bench/lib/benchfigures.py

# shellcheck source=../../tests/e2e/xsession.sh
source "$root/tests/e2e/xsession.sh"
start_session >/dev/null
DRAGSOURCE=$dragsource
# shellcheck source=../../tests/e2e/dragging.sh
source "$root/tests/e2e/dragging.sh"
work=$(mktemp -d "${LW_BENCH_DIR:-/tmp}/ledgewin-bench-smalldrops.XXXXXX")
trap 'stop_all; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/src" "$work/cp"
cp "$program" "$work/app/ledgewin"
store=$work/app/lwTemp
for ((i = 0; i < files; i++)); do
    printf -v name 'file%05d.bin' "$i"
    echo "$work/src/$name"
done >"$work/list"
head -c $((files * kib * 1024)) /dev/urandom | split -a 5 -d -b $((kib * 1024)) --additional-suffix=.bin - "$work/src/file" ||
    exit 2
last=$(tail -n 1 "$work/list")
last=${last##*/}
[[ -f $work/src/$last ]] || exit 2

die() {
    echo "bench/smalldrops: $*" >&2
    exit 1
}

# shellcheck source=../lib/fresh_bar.sh
source "$root/bench/lib/fresh_bar.sh"

says() { grep -q "^$2" "$1" 2>/dev/null; }
ms_between() { echo "$((($2 - $1) / 1000)).$(((($2 - $1) % 1000) / 100))"; }

# cpu_ns: the CPU time of every thread of the program so far (ns); no thread of it ends during a drop.
cpu_ns() {
    local total=0 ns
    for task in /proc/"$LW_APP_PID"/task/*/schedstat; do
        read -r ns _ <"$task" && total=$((total + ns))
    done
    echo "$total"
}

# drop: drags every file onto the file view; prints "ARRIVAL_MS SCREEN_MS CPU_MS": from the release to
# the last file and to the view's last change, and the program's CPU time from the release to the end of
# the frame capture.
drop() {
    "$framewatch" "$bar" 5000 >"$work/frames.out" &
    local frames_pid=$!
    wait_until 10 says "$work/frames.out" ready || die "the frame probe does not come up"
    start_source --files-from "$work/list" || die "the drag source does not come up"
    press_source
    drag_to 650 690 >&2 || die "the bar does not accept the drag"
    "$dropwatch" "$store" "$last" "$bar" 120000 $((kib * 1024)) "$files" >"$work/watch.out" &
    local watch_pid=$!
    wait_until 10 says "$work/watch.out" ready || die "dropwatch does not come up"
    local released=${EPOCHREALTIME/./} cpu0
    cpu0=$(cpu_ns)
    xdotool mouseup 1
    wait "$watch_pid" || die "the last file did not arrive: $(cat "$work/watch.out")"
    wait "$frames_pid" || die "the frame probe failed"
    local cpu1
    cpu1=$(cpu_ns)
    local arrived seen count
    arrived=$(awk '$1 == "arrived" { print $2 }' "$work/watch.out")
    seen=$(awk '$1 == "frames" { for (i = 1; i < NF; i++) if ($i == "last_change_us") print $(i + 1) }' "$work/frames.out")
    count=$(find "$store" -maxdepth 1 -type f | wc -l)
    ((count == files)) || die "$count files in the store, not $files"
    cmp -s "$work/src/$last" "$store/$last" || die "$last differs from its source"
    ((arrived > released)) || die "arrival before the release: no measure"
    ((seen > released)) || die "the view never changed on the screen after the release"
    ((seen < released + 4000000)) || die "the view was still changing at the end of the capture"
    wait_until 10 lw_not_running "$SOURCE_PID"
    echo "$(ms_between "$released" "$arrived") $(ms_between "$released" "$seen") $(ms_between 0 $(((cpu1 - cpu0) / 1000)))"
}

# cp_ms new|old: prints "WALL_MS CPU_MS" of cp into a new folder, or into the folder of its last round,
# emptied.
cp_ms() {
    local t0 t1 cpu
    if [[ $1 == old ]]; then
        find "$work/cp" -mindepth 1 -delete || die "cp's folder cannot be emptied"
    else
        rm -rf "$work/cp"
        mkdir "$work/cp" || die "no folder for cp"
    fi
    t0=${EPOCHREALTIME/./}
    cpu=$( { TIMEFORMAT='%U %S'; time cp "$work"/src/*.bin "$work/cp/"; } 2>&1) || die "cp failed: $cpu"
    t1=${EPOCHREALTIME/./}
    (($(find "$work/cp" -type f | wc -l) == files)) || die "cp did not copy every file"
    echo "$(ms_between "$t0" "$t1") $(awk '{ printf "%.1f", ($1 + $2) * 1000 }' <<<"$cpu")"
}

warm() { cat "$work"/src/*.bin >/dev/null; sync; }

arrivals=() screens=() cpus=() cps=() cp_cpus=() old_arrivals=() old_cps=()
echo "Load average at the start (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg)" >&2
echo "round | folder | drop to last file ms | drop to last change on screen ms | program CPU ms | cp ms | cp CPU ms" >&2
for ((r = 1; r <= rounds; r++)); do
    for folder in new old; do
        start_fresh_bar_with "" "$folder"
        if ((r % 2)); then
            warm; read -r c cc <<<"$(cp_ms "$folder")"
            warm; read -r a s u <<<"$(drop)"
        else
            warm; read -r a s u <<<"$(drop)"
            warm; read -r c cc <<<"$(cp_ms "$folder")"
        fi
        [[ -n ${a:-} && -n ${s:-} && -n ${u:-} && -n ${cc:-} ]] || die "no drop figure"
        stop_bar
        if [[ $folder == new ]]; then
            arrivals+=("$a") screens+=("$s") cpus+=("$u") cps+=("$c") cp_cpus+=("$cc")
        else
            old_arrivals+=("$a") old_cps+=("$c")
        fi
        echo "$r | $folder | $a | $s | $u | $c | $cc" >&2
    done
done
echo "Load average at the end (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg)" >&2
echo "$files files of $kib KiB in $(df -T "$work" | awk 'NR == 2 { print $2 " (" $7 ")" }'), $rounds rounds, $(nproc) CPUs" >&2

status=0
[[ ${LW_BENCH_ROWS_ONLY:-0} == 1 ]] || python3 "$figures" header
# Time against cp's: at least 0.9x cp's speed is at most 1/0.9 = 1.11x its time.
python3 "$figures" row "$files x $kib KiB drop, new folder: release to the last file complete (ms)" "<= 1.11x" \
    "${arrivals[*]}" "${cps[*]}" || status=1
python3 "$figures" row "$files x $kib KiB drop, folder used before: release to the last file complete (ms)" \
    "<= 1.11x" "${old_arrivals[*]}" "${old_cps[*]}" || status=1
python3 "$figures" row "$files x $kib KiB drop, new folder: release to the last change on screen (ms)" "-" \
    "${screens[*]}" "${cps[*]}" || status=1
# The CPU time of all the program's threads (copies, listing, view) against cp's; the machine's load
# moves it less than the wall-clock figures.
python3 "$figures" row "$files x $kib KiB drop, new folder: CPU time, all threads (ms)" "-" "${cpus[*]}" "${cp_cpus[*]}" ||
    status=1
exit $status
