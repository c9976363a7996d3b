# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2034 # sets the paths, work and store for the runner that sources this
# Sourced by the benchmark runners that drive the running program in a private X session: the build
# tree with its probes, the session with a work folder, and fresh bars (fresh_bar.sh). In this order:
#   bench_tree TREE DIR TARGET...  the build tree: DIR (the runner's first argument, may be empty) when
#                                  given, else TREE in the checkout, configured Release with benchmarks and
#                                  tests on and TARGET... built in it. Sets root, build, program
#                                  (LW_BENCH_PROGRAM or the tree's), LW_PROBE, dragsource, dropwatch and
#                                  framewatch. Exits 2 when the build fails.
#   bench_require FILE...          exits 2 naming the first FILE that is not an executable.
#   bench_session NAME [PARENT]    the X session (xsession.sh, and dragging.sh with the Qt drag source)
#                                  and an empty folder work in PARENT (default TMPDIR, else /tmp), with the
#                                  program copied to $work/app (store: its store folder); the session and
#                                  the folder go when the runner exits. NAME prefixes die's messages.
# Also: die MESSAGE (exits with die_status, default 1; with LW_BENCH_EVIDENCE=DIR it first leaves the
# session's logs, the probes' $work/*.out and a screenshot there), pause SECONDS, says FILE PREFIX,
# ms_between US0 US1 and frame_figure NAME.

bench_tree() {
    local tree=$1 dir=$2
    shift 2
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    if [[ -n $dir ]]; then
        build=$(cd "$dir" && pwd) || exit 2
    else
        build=$root/$tree
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDGEWIN_BENCH=ON \
            -DLEDGEWIN_TESTS=ON >/dev/null || exit 2
        cmake --build "$build" -j2 --target "$@" >&2 || exit 2
    fi
    program=${LW_BENCH_PROGRAM:-$build/ledgewin}
    LW_PROBE=$build/tests/e2e/lwxprobe
    dragsource=$build/ledgewin_dragsource
    dropwatch=$build/bench/drops/ledgewin_dropwatch
    framewatch=$build/bench/fileview/ledgewin_framewatch
}

bench_require() {
    local f
    for f in "$@"; do
        [[ -x $f ]] || {
            echo "missing $f (build with -DLEDGEWIN_BENCH=ON -DLEDGEWIN_TESTS=ON)" >&2
            exit 2
        }
    done
}

bench_session() {
    bench_name=$1
    # shellcheck source=../../tests/e2e/xsession.sh
    source "$root/tests/e2e/xsession.sh"
    start_session >/dev/null
    DRAGSOURCE=$dragsource
    # shellcheck source=../../tests/e2e/dragging.sh
    source "$root/tests/e2e/dragging.sh"
    work=$(mktemp -d "${2:-${TMPDIR:-/tmp}}/ledgewin-bench-${bench_name//\//-}.XXXXXX") || exit 2
    trap 'stop_all; rm -rf "$work"' EXIT
    mkdir -p "$work/app"
    cp "$program" "$work/app/ledgewin" || exit 2
    store=$work/app/lwTemp
}

die() {
    echo "bench/$bench_name: $*" >&2
    if [[ -n ${LW_BENCH_EVIDENCE:-} ]]; then
        mkdir -p "$LW_BENCH_EVIDENCE"
        cp -r "$LW_TMP/logs" "$work"/*.out "$LW_BENCH_EVIDENCE/" 2>/dev/null
        screenshot "$LW_BENCH_EVIDENCE/screen.png"
    fi
    exit "${die_status:-1}"
}

# A builtin pause for polling loops (no process start per poll).
exec {pause_fd}<> <(:)
pause() { read -r -t "$1" -u "$pause_fd" || true; }

# says FILE PREFIX: a line of FILE starts with PREFIX (a probe's "ready", "arrived", ...).
says() { grep -q "^$2" "$1" 2>/dev/null; }
# ms_between US0 US1: the time from US0 to US1 (microseconds) in ms, to a tenth.
ms_between() { echo "$((($2 - $1) / 1000)).$(((($2 - $1) % 1000) / 100))"; }
# frame_figure NAME: the number after NAME on the frame probe's last line, in $work/frames.out.
frame_figure() { awk -v name="$1" '$1 == "frames" { for (i = 1; i < NF; i++) if ($i == name) print $(i + 1) }' "$work/frames.out"; }

# shellcheck source=fresh_bar.sh
source "$(dirname "${BASH_SOURCE[0]}")/fresh_bar.sh"
