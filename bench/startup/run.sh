#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Start-up, memory, idle and slide benchmark: the program (the project's build type, -O2) against the
# floor program (bench/startup/floor.cpp: the same window, widgets and tray icon with nothing of the
# program's own design), both in one private X session (Xvfb + openbox + tint2), runs interleaved.
#
# First START_PAIRS interleaved starts of each program that only time exec to the bar mapped: a start
# takes a fraction of a second, and a median of many stands still where the machine's speed swings
# within the run. Then per run and program: (a) exec to the bar mapped; (b) RSS and PSS 5 s after the
# start; (c) wake-ups and CPU time over an idle period with the bar open and the pointer resting on it,
# and whether the text box changes on the screen at rest (a blinking caret);
# (d) the close slide; (e) the same with the bar closed; (f) the open slide, from the touch to 95 pixels
# at the X server.
# Wake-ups and CPU come from the counter probe preloaded into both programs (whole process, ended
# threads included). Prints the raw figures, the load average, and table rows (bench/lib/benchfigures.py);
# exits non-zero when a run fails or a figure is impossible.
#
# Environment: RUNS (default 5: the median of five is steadier on a shared machine), IDLE_S (default 30),
# START_PAIRS (default 20),
# LW_BENCH_PROGRAM (measure this executable instead of building the program),
# LW_BENCH_ROWS_ONLY=1 (print only the rows: for bench/run_all.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${RUNS:-5}
idle_s=${IDLE_S:-30}
start_pairs=${START_PAIRS:-20}
build=${LW_BENCH_BUILD:-$root/build-bench-startup} # apart from the Release tree of bench/store
figures=$root/bench/lib/benchfigures.py

# shellcheck source=bench/lib/build_programs.sh
source "$root/bench/lib/build_programs.sh"
build_program_and_floor "$build"
floor=$floor_dir/floor
probe_lib=$build/floor/liblwcounters_probe.so

set +e +u # the session's helpers test conditions by status
# shellcheck source=tests/e2e/xsession.sh
source "$root/tests/e2e/xsession.sh"
LW_PROBE=$build/floor/lwxprobe
framewatch=$build/floor/framewatch
start_session >&2
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

smaps_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/smaps_rollup"; }
lines_at_least() { [[ -f $1 ]] && (($(wc -l <"$1") >= $2)); }

# counters_now PID FILE: asks the probe in PID for a sample and prints it ("voluntary involuntary ns").
counters_now() {
    local pid=$1 file=$2 have=0
    [[ -f $file ]] && have=$(wc -l <"$file")
    kill -s RTMIN+7 "$pid" || return 1
    wait_until 5 lines_at_least "$file" $((have + 1)) || return 1
    sed -n "$((have + 1))p" "$file"
}

# idle_period NAME KEY PID FILE: wake-ups and CPU over IDLE_S seconds of rest.
idle_period() {
    local name=$1 key=$2 pid=$3 file=$4 before after delta
    if before=$(counters_now "$pid" "$file"); then
        sleep "$idle_s" # the idle period being measured
        after=$(counters_now "$pid" "$file")
    fi
    if [[ -z ${after:-} ]]; then
        results[$name,${key}_wakeups]="n/a: the counter probe gave no sample"
        results[$name,${key}_cpu]="n/a: the counter probe gave no sample"
        return 0
    fi
    delta=$(python3 "$figures" delta "$before" "$after") || return 1
    record "$name" "${key}_wakeups" "${delta% *}"
    record "$name" "${key}_cpu" "${delta#* }"
}

# caret_at_rest NAME WINDOW: whether the text box changed on the screen over 2 s of rest (1: its caret
# blinks, 0: it does not), read back from the X server; the rectangle lies inside the text of both
# programs' text boxes, where the caret stands after the start.
caret_at_rest() {
    local out changed
    out=$("$framewatch" "$2" 2000 4 18 96 52) || {
        echo "error: $1: the text box cannot be read from the screen" >&2
        return 1
    }
    changed=$(awk '$1 == "frames" { for (i = 1; i < NF; i++) if ($i == "last_change_us") print $(i + 1) }' <<<"$out")
    [[ -n $changed ]] || return 1
    record "$1" caret "$((changed == -1 ? 0 : 1))"
}

declare -A results # results[program,measure] = "v1 v2 ..." or "n/a: why"
record() { [[ ${results[$1,$2]:-} == n/a* ]] || results[$1,$2]+="$3 "; }

# launch NAME TAG EXE: starts a copy of EXE in a folder of its own, with the counter probe, and waits
# for its bar to be mapped. Sets pid, window and startup_ms (exec to mapped), and dir.
launch() {
    local name=$1 tag=$2 exe=$3 out
    dir=$LW_TMP/$name-$tag
    mkdir -p "$dir"
    cp "$exe" "$dir/"
    # The pointer rests on the bar's place, so that it stays open until the close is measured.
    xdotool mousemove 500 700
    out=$(LD_PRELOAD=$probe_lib LW_COUNTERS_FILE=$dir/counters LWXPROBE_LOG=$LW_TMP/logs/app-$name-$tag.log \
        "$LW_PROBE" exec-mapped 20000 "$dir/${exe##*/}")
    read -r pid window startup_ms <<<"$out"
    LW_PIDS+=("$pid")
    if [[ $window == 0x00000000 ]]; then
        echo "error: $name $tag: no window within 20 s" >&2
        return 1
    fi
}

measure_once() {
    local name=$1 exe=$2 run=$3
    local dir pid window startup_ms out
    launch "$name" "run-$run" "$exe" || return 1
    local counters=$dir/counters
    local start_us
    start_us=$(($(lw_now_us) - ${startup_ms%.*} * 1000))
    wait_until 10 geometry_is "$window" "0 643 1024 95" || {
        echo "error: $name run $run: the bar never lay open at the bottom ($(window_geometry "$window"))" >&2
        return 1
    }
    # Memory is defined at 5 s after the start: this is the point of measurement, not a wait.
    local left_us=$((start_us + 5000000 - $(lw_now_us)))
    ((left_us > 0)) && sleep "$(awk -v u="$left_us" 'BEGIN { printf "%.3f", u / 1e6 }')"
    record "$name" rss "$(awk -v k="$(smaps_kb "$pid" Rss)" 'BEGIN { printf "%.1f", k / 1024 }')"
    record "$name" pss "$(awk -v k="$(smaps_kb "$pid" Pss)" 'BEGIN { printf "%.1f", k / 1024 }')"

    idle_period "$name" open "$pid" "$counters" || return 1
    caret_at_rest "$name" "$window" || return 1

    local first last steps
    out=$("$LW_PROBE" slide "$window" 500 300 3 10000) || {
        echo "error: $name run $run: the bar did not close, or closed by itself under the pointer" >&2
        return 1
    }
    read -r first last steps <<<"$out"
    record "$name" close_steps "$steps"
    record "$name" close "$(awk -v a="$first" -v b="$last" 'BEGIN { printf "%.1f", b - a }')"

    idle_period "$name" closed "$pid" "$counters" || return 1

    out=$("$LW_PROBE" slide "$window" 500 736 95 10000) || {
        echo "error: $name run $run: the bar did not open" >&2
        return 1
    }
    read -r first last steps <<<"$out"
    # From 3 to 95 pixels the window can take at most 92 heights: more is a broken count.
    ((steps >= 1 && steps <= 92)) || {
        echo "error: $name run $run: $steps heights while opening, not 1 to 92" >&2
        return 1
    }
    record "$name" open "$last"
    record "$name" open_steps "$steps"
    record "$name" startup "$startup_ms"

    "$LW_PROBE" close "$window"
    wait_until 5 lw_not_running "$pid" || kill -TERM "$pid"
    echo "  $name run $run: start-up ${startup_ms} ms, open ${last} ms" >&2
}

# start_only NAME EXE N: one start, timed from exec to the bar mapped; the program is closed again.
start_only() {
    local name=$1 exe=$2 n=$3
    local dir pid window startup_ms
    launch "$name" "start-$n" "$exe" || return 1
    record "$name" startup "$startup_ms"
    "$LW_PROBE" close "$window"
    wait_until 5 lw_not_running "$pid" || kill -TERM "$pid"
}

for ((n = 1; n <= start_pairs; n++)); do
    start_only ledgewin "$program" "$n" || exit 1
    start_only floor "$floor" "$n" || exit 1
done
echo "  $start_pairs interleaved starts each: done" >&2

for ((run = 1; run <= runs; run++)); do
    # Interleaved, so that a slow spell of the machine hits both alike.
    measure_once ledgewin "$program" "$run" || exit 1
    measure_once floor "$floor" "$run" || exit 1
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

status=0
row() { # row MEASURE TARGET KEY [nofloor]
    local floor_values=${results[floor,$3]:-n/a: no value}
    [[ ${4:-} == nofloor ]] && floor_values=-
    python3 "$figures" row "$1" "$2" "${results[ledgewin,$3]:-n/a: no value}" "$floor_values" || status=1
}

{
    echo "Start-up, idle and slide: $runs runs each (and $start_pairs more starts each), idle periods ${idle_s} s," \
        "$(nproc) CPUs, Xvfb + openbox + tint2"
    echo "Load average (1, 5, 15 min): $load_before at the start, $load_after at the end"
    for key in startup rss pss open close open_steps close_steps open_wakeups open_cpu caret closed_wakeups closed_cpu; do
        echo "raw $key: Ledgewin ${results[ledgewin,$key]:-} | floor ${results[floor,$key]:-}"
    done
} >&2
[[ ${LW_BENCH_ROWS_ONLY:-0} == 1 ]] || python3 "$figures" header
# The ratio targets carry the noise measured between whole runs of this benchmark on one build:
# start-up medians of 0.88x to 1.01x (the machine's speed swings within a run), RSS 30.0-30.2 MiB.
row "start-up: exec to bar mapped (ms)" "<= 1.10x" startup
row "RSS at 5 s (MiB)" "<= 1.01x" rss
row "PSS at 5 s (MiB)" "-" pss
row "open slide, touch to 95 px (ms)" "<= 150" open
row "open slide vs floor (ms)" "<= 1.10x" open
row "close slide, first to last step (ms)" "-" close
row "heights while opening, from X events (of 92)" "-" open_steps
row "wake-ups per ${idle_s} s, open, pointer resting" "<= $((idle_s + 1))" open_wakeups
row "CPU per ${idle_s} s, open, pointer resting (ms)" "-" open_cpu
row "text box changed on screen over 2 s at rest (caret blinking: 1)" "< 1" caret
# The idle rows compare like work only while both carets do the same.
if [[ ${results[ledgewin,caret]:-} != "${results[floor,caret]:-}" ]]; then
    echo "error: the carets at rest differ (Ledgewin ${results[ledgewin,caret]:-}, floor ${results[floor,caret]:-})" >&2
    status=1
fi
row "wake-ups per ${idle_s} s, closed" "<= 1" closed_wakeups
row "CPU per ${idle_s} s, closed (ms)" "< 1" closed_cpu
exit $status
