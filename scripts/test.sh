#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds in build/ and runs every test: the unit tests (offscreen) and the
# end-to-end tests (each in a private X session of its own).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-packages.sh"
cmake -S "$root" -B "$root/build" -G Ninja
cmake --build "$root/build" -j2
ctest --test-dir "$root/build" --output-on-failure --no-tests=error
