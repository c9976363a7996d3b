#!/usr/bin/env bash
# Start-up and rest benchmark: the Release program against a floor program (bench/startup/floor.cpp,
# the least a Qt program needs for the same window and widgets), both in one private X session.
#
# Per run and program: (a) exec to the bar mapped, (b) RSS and PSS 5 s after the start, (c) CPU time and
# voluntary context switches (all threads) over an idle period with the bar closed, (d) the close slide
# (first step to 3 pixels) and the open slide (pointer onto the strip to 95 pixels). Prints a Markdown
# table of medians and ranges with the ratios to the floor.
#
# Environment: RUNS (default 5), IDLE_S (default 30), LW_BENCH_PROGRAM (measure this executable instead
# of building the Release program; for trying the benchmark itself).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-5}
idle_s=${IDLE_S:-30}
build=$root/build-bench

"$root/scripts/install-packages.sh"
if [[ -n ${LW_BENCH_PROGRAM:-} ]]; then
    program=$LW_BENCH_PROGRAM
else
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDGEWIN_TESTS=OFF >/dev/null
    cmake --build "$build" -j2 --target ledgewin
    program=$build/ledgewin
fi
cmake -S "$root/bench/startup" -B "$build/floor" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/floor" -j2
floor=$build/floor/floor

set +e +u # the session's helpers test conditions by status
source "$root/tests/e2e/xsession.sh"
LW_PROBE=$build/floor/lwxprobe
start_session >&2
clock_tick=$(getconf CLK_TCK)

# voluntary_switches PID: voluntary context switches of all the process's threads: its wake-ups.
voluntary_switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { s += $2 } END { print s + 0 }'
}
# cpu_ticks PID: utime + stime of the whole process, in clock ticks.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    stat=${stat##*) }
    awk '{ print $12 + $13 }' <<<"$stat"
}
# run_ns PID: time on the CPU of all threads in ns (schedstat), finer than the ticks.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }
smaps_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/smaps_rollup"; }

declare -A results # results[program,measure] = "v1 v2 ..."
record() { results[$1,$2]+="$3 "; }

measure_once() {
    local name=$1 exe=$2 run=$3
    local dir=$LW_TMP/$name-$run
    mkdir -p "$dir"
    cp "$exe" "$dir/"
    # The pointer rests on the bar's place, so that it stays open until the close is measured.
    xdotool mousemove 500 700
    local out pid window startup_ms
    out=$(LWXPROBE_LOG=$LW_TMP/logs/app-$name-$run.log "$LW_PROBE" exec-mapped 20000 "$dir/${exe##*/}")
    read -r pid window startup_ms <<<"$out"
    LW_PIDS+=("$pid")
    if [[ $window == 0x00000000 ]]; then
        echo "error: $name run $run: no window within 20 s" >&2
        return 1
    fi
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

    local first finished steps
    out=$("$LW_PROBE" slide "$window" 500 300 3 10000) || {
        echo "error: $name run $run: the bar did not close, or closed by itself under the pointer" >&2
        return 1
    }
    read -r first finished steps <<<"$out"
    record "$name" close_steps "$steps"
    local close_ms
    close_ms=$(awk -v a="$first" -v b="$finished" 'BEGIN { printf "%.1f", b - a }')
    record "$name" close "$close_ms"

    local ticks0 ns0 switches0 ticks1 ns1 switches1
    ticks0=$(cpu_ticks "$pid") ns0=$(run_ns "$pid") switches0=$(voluntary_switches "$pid")
    sleep "$idle_s" # the idle period being measured
    ticks1=$(cpu_ticks "$pid") ns1=$(run_ns "$pid") switches1=$(voluntary_switches "$pid")
    record "$name" idle_cpu "$(((ticks1 - ticks0) * 1000 / clock_tick))"
    record "$name" idle_ns "$(awk -v a="$ns0" -v b="$ns1" 'BEGIN { printf "%.2f", (b - a) / 1e6 }')"
    record "$name" wakeups "$((switches1 - switches0))"

    out=$("$LW_PROBE" slide "$window" 500 736 95 10000) || {
        echo "error: $name run $run: the bar did not open" >&2
        return 1
    }
    read -r first finished steps <<<"$out"
    record "$name" open "$finished"
    record "$name" open_steps "$steps"
    record "$name" startup "$startup_ms"

    wmctrl -i -c "$window"
    wait_until 5 lw_not_running "$pid" || kill -TERM "$pid"
    echo "  $name run $run: start-up ${startup_ms} ms, open ${finished} ms, close ${close_ms} ms" >&2
}

for ((run = 1; run <= runs; run++)); do
    # Interleaved, so that a slow spell of the machine hits both alike.
    measure_once ledgewin "$program" "$run" || exit 1
    measure_once floor "$floor" "$run" || exit 1
done

# stats VALUES: "median min max"
stats() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%g %g %g", m, v[1], v[NR] }'; }

row() {
    local label=$1 key=$2 target=$3 kind=$4
    local pm pmin pmax fm fmin fmax ratio verdict
    read -r pm pmin pmax <<<"$(stats "${results[ledgewin,$key]}")"
    read -r fm fmin fmax <<<"$(stats "${results[floor,$key]}")"
    ratio=$(awk -v p="$pm" -v f="$fm" 'BEGIN { if (f > 0) printf "%.2fx", p / f; else print "-" }')
    case $kind in
    ratio) verdict=$(awk -v p="$pm" -v f="$fm" -v t="$target" 'BEGIN { print (f > 0 && p / f <= t) ? "met" : "MISSED" }')
        target="<= ${target}x" ;;
    below) verdict=$(awk -v p="$pm" -v t="$target" 'BEGIN { print (p < t) ? "met" : "MISSED" }')
        target="< $target" ;;
    atmost) verdict=$(awk -v p="$pm" -v t="$target" 'BEGIN { print (p <= t) ? "met" : "MISSED" }')
        target="<= $target" ;;
    *) verdict="" target="" ;;
    esac
    printf '| %s | %s (%s–%s) | %s (%s–%s) | %s | %s | %s |\n' "$label" "$pm" "$pmin" "$pmax" "$fm" "$fmin" \
        "$fmax" "$ratio" "$target" "$verdict"
}

echo
echo "Start-up benchmark: $runs runs each, idle period ${idle_s} s, $(nproc) CPUs, Xvfb + openbox + tint2"
echo
echo "| Measure | Ledgewin median (range) | Floor median (range) | Ratio | Target | |"
echo "|---|---|---|---|---|---|"
row "Exec to bar mapped (ms)" startup 1.15 ratio
row "RSS at 5 s (MiB)" rss 1.15 ratio
row "PSS at 5 s (MiB)" pss 1.15 ratio
row "CPU idle, closed, per ${idle_s} s (ms, utime+stime)" idle_cpu 10 below
row "CPU idle, closed, per ${idle_s} s (ms, schedstat)" idle_ns 10 below
row "Voluntary context switches idle, closed, per ${idle_s} s" wakeups 3 atmost
row "Open slide 3 -> 95 from the touch (ms)" open "" none
row "Close slide 95 -> 3, first to last step (ms)" close "" none
row "Heights the X server showed while opening (of 92)" open_steps "" none
row "Heights the X server showed while closing (of 92)" close_steps "" none
