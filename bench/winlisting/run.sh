#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The Windows listing benchmark: the store folder's rows of a folder of FILES files (default 10,000), in
# the process and offscreen, under Wine, against one FindFirstFileExW search of the same folder. Builds it
# into build-windows (scripts/build-windows.sh, benchmarks on), runs it in a Wine prefix of its own and
# prints its raw figures and table rows "measure | Ledgewin | floor | ratio | target | met".
# Exit status: 0 when every figure was measured and met its target, 2 otherwise.
#
# Environment: RUNS (default 5), FILES (default 10000), LW_WIN_QT_TARBALL (see build-windows.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/build-windows
runs=${RUNS:-5}
files=${FILES:-10000}

"$root/scripts/install-packages.sh" wine wine64 >/dev/null
"$root/scripts/build-windows.sh" >/dev/null
cmake -S "$root" -B "$out" -DLEDGEWIN_BENCH=ON >/dev/null
cmake --build "$out" -j"$(nproc)" --target folder_listing >/dev/null
qtbin=$(dirname "$(compgen -G "$out/qt/*/bin/Qt6Core.dll" | head -n 1)")

WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/ledgewin-bench-wine.XXXXXX")
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all WINEPATH="Z:$qtbin"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
wineboot -i >/dev/null 2>&1

[[ ${LW_BENCH_ROWS_ONLY:-0} == 1 ]] || python3 "$root/bench/lib/benchfigures.py" header
wine "$out/bench/winlisting/folder_listing.exe" "$files" "$runs"
