# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2154 # work, store and open_geometry: the runner's and xsession.sh's
# Sourced after tests/e2e/xsession.sh (bar_session.sh sources it): a fresh program for each round. Needs
# the runner's `work` (the program in $work/app), `store` (its store folder) and `die MESSAGE`.

# start_fresh_bar: a fresh program with an empty store, no settings and no notes, open and in Keep Open,
# so that the bar waits for the drag. Sets bar to its window.
start_fresh_bar() { start_fresh_bar_with ""; }

# start_fresh_bar_with SETTINGS [old]: the same, its settings file holding SETTINGS (none when empty);
# with "old" the store folder stays, emptied (a folder that held files before), else it is made anew.
start_fresh_bar_with() {
    if [[ ${2:-} == old ]]; then
        find "$store" -mindepth 1 -delete || die "the store cannot be emptied"
    else
        rm -rf "$store"
    fi
    rm -f "$work/app/ledgewin.ini" "$work/app/ledgewin.notes.txt"
    [[ -z $1 ]] || printf '%s\n' "$1" >"$work/app/ledgewin.ini"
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
