#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The store benchmarks: listing 10,000 and 100,000 files in the file view, and a 10 MB text drop on the
# text box, first in the process and offscreen (the rows say so), then on the running program in an X
# session, read from the screen (screen.sh). Builds them (Release, benchmarks and tests on), runs them and
# prints their raw figures and table rows
# "measure | Ledgewin | floor | ratio | target | met".
# Exit status: 0 when every figure was measured and met its target, 2 otherwise.
#
# Environment: RUNS (default 3), LW_BENCH_BUILD (the build tree, default build-bench; the benchmarks are
# switched on in it).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${RUNS:-3}
build=${LW_BENCH_BUILD:-$root/build-bench}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEDGEWIN_BENCH=ON \
    -DLEDGEWIN_TESTS=ON >/dev/null
cmake --build "$build" -j2 --target store_listing text_drop ledgewin lwxprobe ledgewin_framewatch >/dev/null
cmake -S "$root/bench/startup" -B "$build/floor" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/floor" -j2 --target floor >/dev/null

[[ ${LW_BENCH_ROWS_ONLY:-0} == 1 ]] || python3 "$root/bench/lib/benchfigures.py" header
status=0
"$build/bench/store/store_listing" 10000 "$runs" || status=2
"$build/bench/store/store_listing" 100000 "$runs" || status=2
"$build/bench/store/text_drop" "$runs" || status=2
# The same work where the user sees it.
RUNS=$runs LW_BENCH_ROWS_ONLY=1 "$root/bench/store/screen.sh" "$build" || status=2
exit "$status"
