#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# clang-tidy (the project's .clang-tidy) over the files that only the Windows build compiles: the win32
# bodies of src/platform and the Windows-only tests. The Linux step tidies everything else; these are
# the files in the Windows tree's compile_commands.json that the Linux tree's lacks
# (.ci/windows-only-sources.py). clang parses them for the MinGW target, with the C++ headers of Debian's
# MinGW g++ (clang finds the MinGW C headers itself, but not GCC's C++ library under its -posix folder).
# Any finding fails the run.
# Usage: .ci/check-tidy-windows.sh [LINUX_BUILD] [WINDOWS_BUILD]   (defaults: build, build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
linux=${1:-build}
windows=${2:-build-windows}
for tree in "$linux" "$windows"; do
    [[ -f $tree/compile_commands.json ]] || {
        echo "error: no $tree/compile_commands.json (configure $tree first)" >&2
        exit 1
    }
done

# One anchored pattern a file (run-clang-tidy takes its file arguments as regular expressions).
patterns=$(.ci/windows-only-sources.py "$linux" "$windows") || exit 1
mapfile -t files <<<"$patterns"

args=(-extra-arg=--target=x86_64-w64-mingw32)
while read -r dir; do
    args+=(-extra-arg=-isystem"$dir")
done < <(x86_64-w64-mingw32-g++-posix -E -x c++ -v - </dev/null 2>&1 |
    sed -n '/^#include <...> search starts here:/,/^End of search list/p' | sed -n 's|^ \(.*/include/c++.*\)$|\1|p')
((${#args[@]} > 1)) || {
    echo "error: the MinGW g++ names no C++ header folder" >&2
    exit 1
}

echo "clang-tidy, Windows only: ${#files[@]} files"
log=$windows/clang-tidy.log
run-clang-tidy -p "$windows" -quiet -j"$(nproc)" "${args[@]}" "${files[@]}" >"$log" 2>&1 || {
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(error|warning|note):'
    echo "clang-tidy: the findings above fail the run (all its output: $log)" >&2
    exit 1
}
