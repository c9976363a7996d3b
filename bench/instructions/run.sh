#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Instruction counts of the start-up and the slides, the program (the project's build type, -O2) against
# the floor program (bench/startup/floor.cpp), each run RUNS times under callgrind in one private X
# session, interleaved. Unlike times, the counts hardly depend on the machine's load: they show what the
# program itself does, also when other users keep the machine busy. Counted over the whole process
# (every thread):
#   start-up: from exec to the bar mapped and docked at the bottom, open;
#   close and open slides (3 <-> 95 pixels, 92 steps each): from the touch, or the pointer leaving,
#   until one second after the bar reached its size (the last paint included), divided by the steps.
# Prints the load average and table rows (bench/lib/benchfigures.py); exits non-zero when a run fails
# or callgrind counted nothing.
#
# Environment: RUNS (default 3: runs of each, interleaved, so that the spread of the counts shows),
# LW_BENCH_PROGRAM (measure this executable instead of building the program),
# LW_BENCH_ROWS_ONLY=1 (print only the rows: for bench/run_all.sh), LW_CALLGRIND_KEEP (a folder to
# keep the callgrind files in, named <program>.<n>, for callgrind_annotate).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LW_BENCH_BUILD:-$root/build-bench-startup} # apart from the Release tree of bench/store
figures=$root/bench/lib/benchfigures.py
steps=92

command -v valgrind >/dev/null || {
    echo "| instructions | n/a (valgrind is not installed) | - | - | - | n/a |"
    exit 0
}
# shellcheck source=bench/lib/build_programs.sh
source "$root/bench/lib/build_programs.sh"
build_program_and_floor "$build"
floor=$floor_dir/floor

set +e +u # the session's helpers test conditions by status
# shellcheck source=tests/e2e/xsession.sh
source "$root/tests/e2e/xsession.sh"
LW_PROBE=$build/floor/lwxprobe
start_session >&2
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# Under callgrind a program runs some fifty times slower: every wait here allows for that.
bar_window() { wmctrl -l 2>/dev/null | awk -v t="$1" '$0 ~ t { print $1; exit }'; }
found_window() { window=$(bar_window "$1") && [[ -n $window ]]; }
control() { callgrind_control "$@" >/dev/null 2>&1; }

declare -A results # results[program,measure] = "v1 v2 ..."
measure() {
    local name=$1 exe=$2 title=$3 run=$4 value
    local dir=$LW_TMP/$name-$run out window=""
    mkdir -p "$dir"
    cp "$exe" "$dir/"
    out=$dir/callgrind.out # each dump is numbered: .1 start-up, .2 close, .3 open
    xdotool mousemove 500 700
    (cd "$dir" && exec valgrind --tool=callgrind --callgrind-out-file="$out" "./${exe##*/}" \
        >"$LW_TMP/logs/callgrind-$name.log" 2>&1) &
    local pid=$!
    LW_PIDS+=("$pid")
    if ! wait_until 300 found_window "$title" || ! wait_until 120 geometry_is "$window" "0 643 1024 95"; then
        echo "error: $name: no open bar under callgrind" >&2
        return 1
    fi
    control --dump=startup "$pid" || return 1
    value=$(python3 "$figures" instructions "$out.1" 1e6) || return 1
    results[$name,startup]+="$value "

    control --zero "$pid" || return 1
    xdotool mousemove 500 300
    wait_until 120 geometry_is "$window" "0 735 1024 3" || {
        echo "error: $name: the bar did not close" >&2
        return 1
    }
    sleep 1 # the counted period: the last step's paint included
    control --dump=close "$pid" || return 1
    value=$(python3 "$figures" instructions "$out.2" $((steps * 1000))) || return 1
    results[$name,close]+="$value "

    control --zero "$pid" || return 1
    "$LW_PROBE" slide "$window" 500 736 95 120000 >/dev/null || {
        echo "error: $name: the bar did not open" >&2
        return 1
    }
    sleep 1 # the counted period: the last step's paint included
    control --dump=open "$pid" || return 1
    value=$(python3 "$figures" instructions "$out.3" $((steps * 1000))) || return 1
    results[$name,open]+="$value "

    if [[ -n ${LW_CALLGRIND_KEEP:-} ]]; then
        mkdir -p "$LW_CALLGRIND_KEEP" && cp "$out".* "$LW_CALLGRIND_KEEP/"
        for f in "$out".*; do mv "$LW_CALLGRIND_KEEP/${f##*/}" "$LW_CALLGRIND_KEEP/$name.${f##*.}"; done
    fi
    "$LW_PROBE" close "$window"
    wait_until 60 lw_not_running "$pid" || kill -TERM "$pid"
    echo "  $name run $run: start-up, close, open so far: ${results[$name,startup]}M |" \
        "${results[$name,close]}k/step | ${results[$name,open]}k/step" >&2
}

runs=${RUNS:-3}
for ((run = 1; run <= runs; run++)); do
    measure ledgewin "$program" Ledgewin "$run" || exit 1
    measure floor "$floor" Floor "$run" || exit 1
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

{
    echo "Instructions (callgrind, $runs runs each, whole process), $(nproc) CPUs, Xvfb + openbox + tint2"
    for key in startup open close; do
        echo "raw $key: Ledgewin ${results[ledgewin,$key]} | floor ${results[floor,$key]}"
    done
    echo "Load average (1, 5, 15 min): $load_before at the start, $load_after at the end"
} >&2
status=0
row() { python3 "$figures" row "$1" "$2" "${results[ledgewin,$3]}" "${results[floor,$3]}" || status=1; }
[[ ${LW_BENCH_ROWS_ONLY:-0} == 1 ]] || python3 "$figures" header
# Counts of one build differ by up to 0.3 % between runs: the targets carry that, and more.
row "start-up to bar mapped (M instructions)" "<= 1.02x" startup
row "open slide, per step (k instructions)" "<= 1.02x" open
row "close slide, per step (k instructions)" "-" close
exit $status
