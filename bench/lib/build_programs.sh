# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Sourced by the benchmark runners that start the program beside its floor: builds both with the same
# flags in the build tree $1 and sets `program` and `floor_dir`. The build type is the project's own
# default, RelWithDebInfo (-O2), unless LW_BENCH_BUILD_TYPE names another. LW_BENCH_PROGRAM names a
# program to take instead of building one (the installed package, say).
# shellcheck shell=bash
# shellcheck disable=SC2034 # program and floor_dir are for the runner that sources this
build_program_and_floor() {
    local root build
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    build=$1
    local type=${LW_BENCH_BUILD_TYPE:-RelWithDebInfo}
    if [[ -n ${LW_BENCH_PROGRAM:-} ]]; then
        program=$LW_BENCH_PROGRAM
    else
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DLEDGEWIN_TESTS=OFF >/dev/null
        cmake --build "$build" -j"${LW_BENCH_JOBS:-2}" --target ledgewin >&2
        program=$build/ledgewin
    fi
    floor_dir=$build/floor
    cmake -S "$root/bench/startup" -B "$floor_dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
    cmake --build "$floor_dir" -j"${LW_BENCH_JOBS:-2}" >&2
}
