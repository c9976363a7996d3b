#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Runs shellcheck (settings in .shellcheckrc) on every shell script of the project: the *.sh files and the
# files without an extension whose first line starts a shell.
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --git-dir >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files)
else
    mapfile -t files < <(find . -path ./build\* -prune -o -type f -print | sed 's|^\./||')
fi

scripts=()
for file in "${files[@]}"; do
    [[ -f $file ]] || continue
    case ${file##*/} in
    *.sh) scripts+=("$file") ;;
    *.*) ;;
    *) head -n 1 "$file" | grep -Eq '^#!.*\b(ba|da)?sh\b' && scripts+=("$file") ;;
    esac
done
((${#scripts[@]} > 0)) || {
    echo "error: no shell scripts found" >&2
    exit 1
}
echo "shellcheck: ${#scripts[@]} scripts"
shellcheck "${scripts[@]}"
