#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Cross-builds the program and its unit tests for Windows (scripts/build-windows.sh) and runs the tests
# under Wine, offscreen, in a Wine prefix made for this run alone. Prints each test program's result
# line and the failures it logged; fails when any test fails.
# Usage: test-windows.sh [CTEST ARG...]   (e.g. -R test_edge_bar)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-windows
"$root/scripts/install-packages.sh" wine wine64
"$root/scripts/build-windows.sh" all

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/ledgewin-wine.XXXXXX")
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
wineboot -i >/dev/null 2>&1

# Each test writes its log to <name>.txt in its build folder (tests/CMakeLists.txt); old logs go first.
find "$out/tests" -name 'test_*.txt' -delete
status=0
ctest --test-dir "$out" -L unit -j"$(nproc)" --no-tests=error "$@" >"$out/ctest-windows.log" 2>&1 || status=$?
grep -E '^ *[0-9]+/[0-9]+ Test' "$out/ctest-windows.log" | sed 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: //'
while IFS= read -r log; do
    if grep -q '^FAIL!' "$log"; then
        echo "--- $(basename "$log" .txt):"
        grep -E -A3 '^FAIL!' "$log" | grep -vE '^(--|PASS|QDEBUG|QWARN)'
    fi
done < <(find "$out/tests" -name 'test_*.txt' | sort)
grep -E 'tests passed' "$out/ctest-windows.log" || true
exit "$status"
