#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# start_app of xsession.sh, without an X session: each started program's output lands in the log named
# by its own PID, also when the program writes at once and many are started in a row, and start_app
# itself prints nothing. (The log was once renamed after the fork, which raced with the child opening
# it: "mv: cannot stat …/app-starting.log" and output in the wrong file.)
# Usage: test_start_app_logs.sh
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
unset DISPLAY # no session: nothing to take a screenshot of on failure
LW_TMP=$(mktemp -d "${TMPDIR:-/tmp}/ledgewin-start-app.XXXXXX")
trap 'rm -rf "$LW_TMP"' EXIT
mkdir -p "$LW_TMP/logs" "$LW_TMP/bin"
printf '#!/bin/sh\necho "pid $$ in $PWD"\n' >"$LW_TMP/bin/says-pid"
chmod +x "$LW_TMP/bin/says-pid"

runs=60
pids=()
for ((i = 0; i < runs; i++)); do
    start_app "$LW_TMP/bin/says-pid" 2>>"$LW_TMP/start_app.err"
    pids+=("$LW_APP_PID")
done
wait

wrong=0
for pid in "${pids[@]}"; do
    [[ $(cat "$LW_TMP/logs/app-$pid.log" 2>/dev/null) == "pid $pid in $LW_TMP/bin" ]] || wrong=$((wrong + 1))
done
check "each of $runs programs wrote into app-PID.log of its own PID, in its own folder ($wrong did not)" \
    test "$wrong" -eq 0
check "start_app printed nothing ($(head -c 300 "$LW_TMP/start_app.err"))" test ! -s "$LW_TMP/start_app.err"
check "no other log was made ($(find "$LW_TMP/logs" -type f | wc -l) files)" \
    test "$(find "$LW_TMP/logs" -type f | wc -l)" -eq "$runs"
finish
