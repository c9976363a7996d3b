#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Caja, MATE's file manager, pastes what the bar's Copy offered: it reads only its own copied-files
# list. A stored file is copied from the item menu, and Ctrl+V in a Caja folder window makes a copy of
# it there with the same content; the stored file stays.
# Usage: test_caja_paste.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
command -v caja >/dev/null || {
    echo "FAIL: caja is not installed (scripts/install-packages.sh)" >&2
    exit 1
}
begin_test "$@"
# Caja keeps its settings in dconf and talks to its other windows over the session bus.
export HOME=$LW_TMP/home
mkdir -p "$HOME"
start_session_bus

install_app "$1"
store=$app/lwTemp
mkdir -p "$store"
name="shelf item.txt"
printf 'kept on the shelf\n' >"$store/$name"
start_bar

check "Keep Open chosen from the menu" choose_from_menu o

offers_mate_list() {
    [[ $(xclip -o -selection clipboard -t x-special/mate-copied-files 2>/dev/null) == "copy"$'\n'"file://"* ]]
}
printf '' | xclip -selection clipboard
check "a right-click over the stored file opens its menu; Copy chosen" item_menu c
check_within 3 "Copy offers MATE's copied-files list, marked as a copy" offers_mate_list

pasted=$LW_TMP/pasted
mkdir -p "$pasted"
lw_background caja caja --no-desktop --browser "$pasted"
caja_pid=${LW_PIDS[-1]}
same_content() { [[ -f $2 ]] && cmp -s "$1" "$2"; }
if caja_win=$(find_window "$caja_pid" "" 30) && wait_until 10 is_viewable "$caja_win"; then
    read -r cx cy cw ch <<<"$(window_geometry "$caja_win")"
    # A click on an empty part of the folder view gives it the focus.
    xdotool mousemove $((cx + cw - 40)) $((cy + ch - 60)) click 1
    wait_until 5 is_active "$caja_win"
    xdotool key ctrl+v
    check_within 15 "Caja pastes the stored file with its content" same_content "$store/$name" "$pasted/$name" ||
        echo "  the folder holds: $(find "$pasted" -mindepth 1 -printf '%f ')"
    check "the stored file stays in lwTemp" test -f "$store/$name"
else
    fail "Caja shows a folder window"
fi

finish
