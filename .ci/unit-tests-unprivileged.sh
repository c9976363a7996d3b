#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Runs the unit tests of a build tree once more as an ordinary user (lwtest, created when missing), so
# that the tests which need the system to refuse something (a read-only folder, a file that may not be
# written) run instead of skipping as they do for root. For CI, which runs as root.
# Usage: unit-tests-unprivileged.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
user=lwtest

if ((EUID != 0)); then
    echo "error: run as root (it starts the tests as the user $user)" >&2
    exit 2
fi
id -u "$user" >/dev/null 2>&1 || useradd --create-home --shell /usr/sbin/nologin "$user"

# The user must reach the sources and the build tree. On a CI machine the checkout may lie under a
# folder only root may enter (such as /root): let others pass through (not list) every folder above it.
for dir in "$root" "$build"; do
    while [[ $dir != / ]]; do
        runuser -u "$user" -- test -x "$dir" || chmod o+x "$dir"
        dir=$(dirname "$dir")
    done
done
runuser -u "$user" -- test -r "$build/CTestTestfile.cmake" || {
    echo "error: $user cannot read $build" >&2
    exit 1
}

# CTest writes its logs into the tree it runs, and runs each test in that tree's folder: the user gets a
# tree of its own that holds only the test lists (they name the programs by absolute path).
tree=$(mktemp -d /tmp/ledgewin-unprivileged-XXXXXX)
trap 'rm -rf "$tree"' EXIT
(cd "$build" && find . -name CTestTestfile.cmake -exec cp --parents {} "$tree" \;)
chown -R "$user:" "$tree"
cd "$tree"
runuser -u "$user" -- env HOME="$(getent passwd "$user" | cut -d: -f6)" \
    ctest --test-dir "$tree" -L unit --output-on-failure --no-tests=error
