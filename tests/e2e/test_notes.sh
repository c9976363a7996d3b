#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The notes file in a real X session: a 2 MB notes file is shown, typed into at its top, saved on Exit
# and shown whole at the next start; a pipe in its place neither holds up the start nor is written, and
# the title line says so; a file of Latin-1 bytes is shown byte for byte, its bytes are kept in a backup
# that the title line names, and the first save writes the notes as UTF-8. The title line is read
# through the accessibility bus, as a screen reader reads it.
# Usage: test_notes.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"

install_app "$1"
notes=$app/ledgewin.notes.txt

# The title line is read over the accessibility bus, on a session bus of the test's own.
start_session_bus
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

title_line() { /usr/bin/python3 "$LW_E2E_DIR/at_title.py" "$LW_APP_PID" 2>/dev/null; }
title_is() { [[ $(title_line) == "$1" ]]; }

# type_at_top TEXT: a click in the text box, the cursor to the very start, TEXT typed there.
type_at_top() {
    xdotool mousemove 500 736
    wait_until 5 geometry_is "$bar" "$open_geometry" || return 1
    xdotool mousemove 40 700 click 1
    wait_until 3 is_active "$bar" || return 1
    xdotool key --clearmodifiers ctrl+Home
    xdotool type --delay 5 "$1"
}

# box_to FILE: the text box's whole text, through the clipboard, into FILE (emptied first, so that an
# old copy cannot pass for the new one).
box_to() {
    xdotool mousemove 500 736
    wait_until 5 geometry_is "$bar" "$open_geometry" || return 1
    xdotool mousemove 40 700 click 1
    wait_until 3 is_active "$bar" || return 1
    printf '' | xclip -selection clipboard
    xdotool key --clearmodifiers ctrl+a ctrl+c
    BOX_FILE=$1
    wait_until 10 lw_clipboard_to_box_file
}
lw_clipboard_to_box_file() { xclip -o -selection clipboard >"$BOX_FILE" 2>/dev/null && test -s "$BOX_FILE"; }

# exit_bar WHAT: Exit from the command menu; the program must end with status 0.
exit_bar() {
    xdotool mousemove 500 736
    wait_until 5 geometry_is "$bar" "$open_geometry" || return 1
    open_command_menu || abort "$1: no command menu"
    menu_key x
    if wait_exit "$LW_APP_PID" 10; then
        check "$1: Exit ends the program with status 0 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
    else
        abort "$1: the program still runs 10 s after Exit"
    fi
}

no_temporaries() { test -z "$(find "$app" -maxdepth 1 -name 'ledgewin.notes.txt.tmp.*')"; }

# ---- a 2 MB notes file: edited, saved, read back ------------------------------------------------------------
awk 'BEGIN { for (i = 1; i <= 40000; i++) printf "line %d: Grüße, €, and the notes of the day\n", i }' >"$notes"
cp "$notes" "$LW_TMP/notes-before"
check "the notes file holds over 2 MB ($(stat -c %s "$notes") bytes)" test "$(stat -c %s "$notes")" -gt 2000000
start_bar
check_within 20 "the title line is the program's own with a 2 MB notes file" title_is "Ledgewin Vs. 1.0" ||
    echo "  title line: $(title_line)"
type_at_top "typed at the top " || abort "2 MB: typing into the text box failed"
exit_bar "2 MB"
{ printf 'typed at the top '; cat "$LW_TMP/notes-before"; } >"$LW_TMP/notes-expected"
check "the notes file holds the typed text and all 2 MB after it" cmp -s "$notes" "$LW_TMP/notes-expected"
check "no temporary notes file is left" no_temporaries
start_bar
box_to "$LW_TMP/box.txt" || fail "2 MB: the text box could not be copied"
check "the next start shows the whole notes file ($(stat -c %s "$LW_TMP/box.txt") bytes copied)" \
    cmp -s "$LW_TMP/box.txt" "$LW_TMP/notes-expected"
exit_bar "2 MB, unchanged"
check "a run without typing leaves the notes file as it was" cmp -s "$notes" "$LW_TMP/notes-expected"

# ---- a pipe in the notes file's place ------------------------------------------------------------------------
rm -f "$notes"
mkfifo "$notes"
start_bar
told="Notes not loaded: cannot read $notes (it is a pipe); what you type is not kept"
check_within 20 "with a pipe as notes file the bar starts and the title line tells it" title_is "$told" ||
    echo "  title line: $(title_line)"
type_at_top "lost words" || fail "pipe: typing into the text box failed"
exit_bar "pipe"
check "the pipe is left as it was" test -p "$notes"
check "nothing was written beside it" no_temporaries

# ---- Latin-1 bytes -------------------------------------------------------------------------------------------
rm -f "$notes"
printf 'caf\xe9 na\xefve\n' >"$notes"
cp "$notes" "$LW_TMP/latin1"
start_bar
told="Notes shown as Latin-1: $notes is not UTF-8; its bytes are kept in $notes.orig, and the notes are saved as UTF-8"
check_within 20 "a notes file of Latin-1 bytes: the title line names the backup" title_is "$told" ||
    echo "  title line: $(title_line)"
check "the backup holds the file's bytes" cmp -s "$notes.orig" "$LW_TMP/latin1"
check "before any typing the notes file is as it was" cmp -s "$notes" "$LW_TMP/latin1"
box_to "$LW_TMP/box.txt" || fail "Latin-1: the text box could not be copied"
check "the box shows every byte as its Latin-1 character" cmp -s "$LW_TMP/box.txt" <(printf 'café naïve\n')
type_at_top "x " || fail "Latin-1: typing into the text box failed"
exit_bar "Latin-1"
check "the save writes the notes as UTF-8" cmp -s "$notes" <(printf 'x café naïve\n')
check "the backup still holds the old bytes" cmp -s "$notes.orig" "$LW_TMP/latin1"

finish
