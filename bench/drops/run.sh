#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Drops of a large file on the running program against cp(1) of the same file on the same disk.
#
# Each round starts the program afresh (so every large drop is the first after start), drags a file from
# a drag source onto the open bar and times from the release of the button to the complete file under
# its name in the store folder (dropwatch sees the rename, or the link of the complete file); meanwhile
# dropwatch pings the bar's window and keeps the longest wait for the GUI thread's answer. Then a 1-byte drop gives the fixed cost of a drop,
# and a file of the same size that is mostly hole (a disk image) is dropped too.
# cp copies the same file to the same disk. Both sides read a warm source, start after a sync, and take
# turns going first. Every figure is printed, then the medians and a table row per measure.
#
# Usage: bench/drops/run.sh [BUILD_DIR]   (a build configured with -DLEDGEWIN_BENCH=ON; without one the
#        runner builds what it needs, Release, in build-bench-drops)
# Environment: LW_BENCH_DIR (folder on the disk to test, default /tmp), LW_BENCH_MIB (default 1024),
#              LW_BENCH_ROUNDS (default 5), LW_BENCH_PROGRAM (another build of the program to time)
set -u
# shellcheck source=../lib/bar_session.sh
source "$(dirname "$0")/../lib/bar_session.sh"
# Its own tree: the drag source and the X probe come with the tests, which the start-up tree leaves out.
bench_tree build-bench-drops "${1:-}" ledgewin lwxprobe ledgewin_dragsource ledgewin_dropwatch
bench_require "$program" "$LW_PROBE" "$dragsource" "$dropwatch"
mib=${LW_BENCH_MIB:-1024}
rounds=${LW_BENCH_ROUNDS:-5}

bench_session drops "${LW_BENCH_DIR:-/tmp}"
mkdir -p "$work/src" "$work/cp"
big=$work/src/large.bin
tiny=$work/src/tiny.bin
sparse=$work/src/sparse.img
head -c "$((mib * 1024 * 1024))" /dev/urandom >"$big" || exit 2
printf 'x' >"$tiny"
# A file of the same size that is mostly hole, as a fresh disk image is: a little data at both ends.
truncate -s "${mib}M" "$sparse"
head -c 1M /dev/urandom | dd of="$sparse" conv=notrunc status=none
head -c 1M /dev/urandom | dd of="$sparse" bs=1M seek=$((mib - 1)) conv=notrunc status=none

# drop FILE: drags FILE onto the file view and prints "MS LONGEST_PING_MS PINGS" from the release to the
# file's arrival under its name.
drop() {
    local file=$1 name
    name=$(basename "$file")
    start_source --files "$file" || die "the drag source does not come up"
    press_source
    drag_to 650 690 >&2 || die "the bar does not accept the drag"
    [[ ! -e $store/$name ]] || die "$name is in the store before its drop: $(ls -la "$store")"
    "$dropwatch" "$store" "$name" "$bar" 120000 "$(stat -c %s "$file")" >"$work/watch.out" &
    local watch_pid=$!
    wait_until 10 says "$work/watch.out" ready || die "dropwatch does not come up"
    local released=${EPOCHREALTIME/./}
    xdotool mouseup 1
    wait "$watch_pid" || die "the dropped file did not arrive: $(cat "$work/watch.out")"
    local arrived ping pings
    read -r _ arrived ping pings < <(grep '^arrived' "$work/watch.out")
    wait_until 10 lw_not_running "$SOURCE_PID"
    ((arrived > released)) || die "arrival before the release ($arrived <= $released): no measure"
    ((pings > 0)) || die "the window answered no ping: the GUI could not be measured"
    echo "$(ms_between "$released" "$arrived") $ping $pings"
}

# idle_ping: the longest wait for the GUI's answer over one second with nothing to do: the floor that
# the machine's load alone gives.
idle_ping() {
    local verdict ping pings
    read -r verdict ping pings < <("$dropwatch" "$store" never-arrives "$bar" 1000 | tail -n 1)
    if [[ $verdict != timeout ]] || ((pings == 0)); then
        die "the idle window answered no ping"
    fi
    echo "$ping"
}

# cp_ms FILE: cp of FILE to the same disk, in ms.
cp_ms() {
    local t0 t1
    t0=${EPOCHREALTIME/./}
    cp "$1" "$work/cp/copy.bin" || die "cp failed"
    t1=${EPOCHREALTIME/./}
    rm -f "$work/cp/copy.bin"
    ms_between "$t0" "$t1"
}

warm() { cat "$1" >/dev/null; sync; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

drops=() cps=() pings=() idles=() fixed=() cp_tiny=() sparse_drops=() sparse_cps=() seconds=()
echo "round | large drop ms | cp ms | longest GUI answer ms (pings) | same, idle | second large drop ms | 1-byte drop ms | 1-byte cp ms | sparse drop ms | sparse cp ms"
for ((r = 1; r <= rounds; r++)); do
    start_fresh_bar
    i=$(idle_ping)
    if ((r % 2)); then
        warm "$big"; c=$(cp_ms "$big")
        warm "$big"; read -r d p n <<<"$(drop "$big")" || exit 1
    else
        warm "$big"; read -r d p n <<<"$(drop "$big")" || exit 1
        warm "$big"; c=$(cp_ms "$big")
    fi
    [[ -n ${d:-} ]] || die "no drop figure"
    rm -f "$store/large.bin"
    # The same drop again on the same run: a cost that only the first drop pays shows as a difference.
    warm "$big"; read -r d2 _ _ <<<"$(drop "$big")" || exit 1
    [[ -n ${d2:-} ]] || die "no second drop figure"
    rm -f "$store/large.bin"
    warm "$tiny"; read -r f _ _ <<<"$(drop "$tiny")" || exit 1
    [[ -n ${f:-} ]] || die "no 1-byte drop figure"
    warm "$tiny"; ct=$(cp_ms "$tiny")
    warm "$sparse"; read -r sd _ _ <<<"$(drop "$sparse")" || exit 1
    [[ -n ${sd:-} ]] || die "no sparse drop figure"
    warm "$sparse"; sc=$(cp_ms "$sparse")
    stop_bar
    drops+=("$d") cps+=("$c") pings+=("$p") idles+=("$i") fixed+=("$f") cp_tiny+=("$ct")
    sparse_drops+=("$sd") sparse_cps+=("$sc") seconds+=("$d2")
    echo "$r | $d | $c | $p ($n) | $i | $d2 | $f | $ct | $sd | $sc"
done

md=$(printf '%s\n' "${drops[@]}" | median)
mc=$(printf '%s\n' "${cps[@]}" | median)
mf=$(printf '%s\n' "${fixed[@]}" | median)
mct=$(printf '%s\n' "${cp_tiny[@]}" | median)
mp=$(printf '%s\n' "${pings[@]}" | sort -g | tail -n 1)
mi=$(printf '%s\n' "${idles[@]}" | sort -g | tail -n 1)
ms2=$(printf '%s\n' "${seconds[@]}" | median)
msd=$(printf '%s\n' "${sparse_drops[@]}" | median)
msc=$(printf '%s\n' "${sparse_cps[@]}" | median)
echo
echo "$mib MiB file in $(df -T "$work" | awk 'NR == 2 { print $2 " (" $7 ")" }'), $rounds rounds, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "| measure | Ledgewin | floor(cp) | ratio | target | met |"
echo "|---|---|---|---|---|---|"
awk -v d="$md" -v c="$mc" -v mib="$mib" 'BEGIN {
    r = c / d
    printf "| %d MiB drop, first after start (median of release to arrival) | %.0f ms | %.0f ms | %.2fx of cp | >= 0.95x | %s |\n", mib, d, c, r, (r >= 0.95) ? "yes" : "no" }'
awk -v d="$ms2" -v c="$mc" -v mib="$mib" 'BEGIN {
    r = c / d
    printf "| %d MiB drop, second on the same run (median) | %.0f ms | %.0f ms | %.2fx of cp | | |\n", mib, d, c, r }'
awk -v d="$msd" -v c="$msc" -v mib="$mib" 'BEGIN {
    r = c / d
    printf "| %d MiB sparse file drop (2 MiB of data, median) | %.0f ms | %.0f ms | %.2fx of cp | >= 0.95x | %s |\n", mib, d, c, r, (r >= 0.95) ? "yes" : "no" }'
awk -v f="$mf" -v c="$mct" 'BEGIN {
    printf "| fixed cost of a drop (1 byte, median) | %.1f ms | %.1f ms | | <= 50 ms | %s |\n", f, c, (f <= 50) ? "yes" : "no" }'
awk -v p="$mp" -v i="$mi" 'BEGIN {
    printf "| longest GUI answer during a large copy (worst round; floor: idle bar, 1 s) | %.1f ms | %.1f ms | | <= 50 ms | %s |\n", p, i, (p <= 50) ? "yes" : "no" }'
