#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Runs every benchmark (start-up, instruction counts, drops, small-file drops, large drops, store, file view,
# the Windows listing under Wine)
# and prints one table:
# measure | Ledgewin | floor | ratio | target | met.
# Each bench/<name>/run.sh prints its rows on stdout (and its raw figures and load average on stderr);
# a runner missing from this checkout gives an "n/a" row. Exits non-zero when any runner failed, which
# includes a figure that cannot be true.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
figures=$root/bench/lib/benchfigures.py
rows=()
status=0
echo "Load average at the start (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for name in startup instructions drops smalldrops largedrops store fileview winlisting; do
    runner=$root/bench/$name/run.sh
    if [[ ! -x $runner ]]; then
        rows+=("| $name | n/a (bench/$name/run.sh is not in this checkout) | - | - | - | n/a |")
        continue
    fi
    echo "== $name" >&2
    out=$(LW_BENCH_ROWS_ONLY=1 "$runner")
    runner_status=$?
    while IFS= read -r line; do
        [[ $line == '| '* && $line != '| measure |'* ]] && rows+=("$line")
    done <<<"$out"
    if ((runner_status != 0)); then
        rows+=("| $name | FAILED (exit status $runner_status; see its output above) | - | - | - | FAILED |")
        status=1
    fi
done
echo "Load average at the end (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg)" >&2
echo
python3 "$figures" header
printf '%s\n' "${rows[@]}"
exit $status
