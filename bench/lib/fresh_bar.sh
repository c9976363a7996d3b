# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2154 # work, store and open_geometry: the runner's and xsession.sh's
# Sourced by the drop runners after tests/e2e/xsession.sh: a fresh program for each round. Needs the
# runner's `work` (the program in $work/app), `store` (its store folder) and `die MESSAGE`.

# start_fresh_bar: a fresh program with an empty store, open and in Keep Open, so that the bar waits for
# the drag. Sets bar to its window.
start_fresh_bar() {
    rm -rf "$store" "$work/app/ledgewin.ini"
    start_app "$work/app/ledgewin"
    bar=$(find_window "$LW_APP_PID" "" 20) || die "the program shows no window"
    wait_until 20 geometry_is "$bar" "$open_geometry" || die "the bar does not open"
    choose_from_menu o || die "Keep Open could not be chosen from the menu"
    wait_until 10 test -d "$store" || die "no store folder"
}

stop_bar() {
    kill -TERM "$LW_APP_PID"
    wait_until 10 lw_not_running "$LW_APP_PID" || kill -KILL "$LW_APP_PID"
}
