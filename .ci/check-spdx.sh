#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Fails when a tracked source file (C++, CMake, shell, Python) has no SPDX licence line in its first
# five lines, so that every file says under which licence it is shipped.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=0
while IFS= read -r file; do
    if ! head -n 5 -- "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
        echo "no SPDX licence line: $file" >&2
        missing=1
    fi
done < <(git ls-files -- '*.cpp' '*.h' '*.cmake' '*CMakeLists.txt' '*.sh' '*.py' '.ci/run')
if [ "$missing" -ne 0 ]; then
    exit 1
fi
echo "SPDX: every source file carries its licence line"
