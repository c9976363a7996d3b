#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Drags of an archive's entry from Engrampa, which offers no data and no file of its own: it writes the
# entry itself where the bar tells it to (XDND direct save). One entry goes through the closed strip,
# another onto the open bar; each is in lwTemp afterwards with the archived bytes, the notes gain the
# empty line of a file drop.
# Usage: test_archive_drops.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
for tool in engrampa zip; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is not installed (scripts/install-packages.sh)" >&2
        exit 1
    }
done
begin_test "$@"

install_app "$1"
start_bar
store=$app/lwTemp

entries=$LW_TMP/entries
mkdir -p "$entries"
head -c 3000 /dev/urandom >"$entries/first-entry.bin"
printf 'the second entry\n' >"$entries/second entry.txt"
(cd "$entries" && zip -q ../first.zip first-entry.bin && zip -q ../second.zip "second entry.txt") ||
    abort "zip could not make the test's archives"

closed() {
    xdotool mousemove 700 300
    geometry_is "$bar" "$closed_geometry"
}
same_content() { cmp -s "$1" "$2"; }
# The notes file holds the lines joined by line breaks: an empty last line is a line break at its end.
notes_end_in_empty_line() { [[ $(tail -c 1 "$app/ledgewin.notes.txt" 2>/dev/null | od -An -c | tr -d ' ') == '\n' ]]; }

# open_archive ZIP: Engrampa shows ZIP; sets ENTRY_X, ENTRY_Y to the middle of its first entry's name.
open_archive() {
    lw_background "engrampa-$(basename "$1")" engrampa "$1"
    ARCHIVER_PID=${LW_PIDS[-1]}
    local window
    window=$(find_window "$ARCHIVER_PID" "" 30) || abort "Engrampa shows no window within 30 s"
    wait_until 10 is_viewable "$window" || abort "Engrampa's window is not shown"
    local x y w h
    read -r x y w h <<<"$(window_geometry "$window")"
    # The first row of its file list, below the menu bar, the two tool bars and the list's header.
    ENTRY_X=$((x + 76))
    ENTRY_Y=$((y + 148))
}

# drag_entry X1 Y1 through-strip|onto-open-bar: the entry dragged to X1,Y1 over the bar, released there.
drag_entry() {
    if [[ $3 == through-strip ]]; then
        check_within 5 "the bar is closed before the drag" closed || return 1
    else
        open_bar || return 1
    fi
    xdotool mousemove "$ENTRY_X" "$ENTRY_Y" mousedown 1
    move_in_steps "$ENTRY_X" "$ENTRY_Y" "$ENTRY_X" $((ENTRY_Y + 30)) 6 # past GTK's drag threshold
    if [[ $3 == through-strip ]]; then
        move_in_steps "$ENTRY_X" $((ENTRY_Y + 30)) 520 736 12
        check_bar_at 5 "a drag from Engrampa that reaches the strip opens the bar" "$open_geometry"
        move_in_steps 520 736 "$1" "$2" 8
    else
        move_in_steps "$ENTRY_X" $((ENTRY_Y + 30)) "$1" "$2" 12
        check "the bar is open when the drag reaches it" geometry_is "$bar" "$open_geometry"
    fi
    local i
    for ((i = 0; i < 5; i++)); do xdotool mousemove $(($1 + i % 2)) "$2"; done
    xdotool mouseup 1
}

open_archive "$LW_TMP/first.zip"
drag_entry 300 680 through-strip
check_within 10 "the entry dragged through the strip is in lwTemp with the archived bytes" \
    same_content "$entries/first-entry.bin" "$store/first-entry.bin" ||
    echo "  lwTemp holds: $(find "$store" -mindepth 1 -printf '%f ')"
check_within 5 "the drop is a line of the notes: an empty one, as for a file" notes_end_in_empty_line ||
    printf '  notes: %q\n' "$(cat "$app/ledgewin.notes.txt" 2>/dev/null)"
kill "$ARCHIVER_PID"

open_archive "$LW_TMP/second.zip"
drag_entry 640 700 onto-open-bar
check_within 10 "the entry dropped on the open bar is in lwTemp with the archived bytes" \
    same_content "$entries/second entry.txt" "$store/second entry.txt" ||
    echo "  lwTemp holds: $(find "$store" -mindepth 1 -printf '%f ')"

finish
