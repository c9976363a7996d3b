#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Builds the settings-file fuzz target with clang in a build folder of its own and runs it for the
# given number of seconds (default 60). Findings are written to that folder's ini_fuzz_findings/.
#   tests/fuzz/run_ini_fuzz.sh [SECONDS]
set -eu
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${LEDGEWIN_FUZZ_BUILD_DIR:-$root/build-fuzz}

CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DLEDGEWIN_FUZZ=ON -DLEDGEWIN_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target ini_fuzz

corpus=$build/ini_fuzz_corpus
findings=$build/ini_fuzz_findings
mkdir -p "$corpus" "$findings"
# The corpus grows across runs; the seeds only start it.
"$build/tests/fuzz/ini_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "$root/tests/fuzz/ini_seeds"
