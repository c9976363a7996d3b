#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The settings file beside the program, in a real X session: not created by a run that only reads; the
# placement written on the window manager's close request; a hand-written file read (report style) and
# kept byte for byte but for the program's own keys; the closed bar's position; nothing written on
# SIGTERM; an unwritable file reported in the "Error" box on Exit, after which the program still ends; a
# folder in the file's place: the default error box on a view-style command, the "Error" box on Exit.
# Usage: test_settings.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"

install_app "$1"
mkdir "$LW_TMP/shots"
ini=$app/ledgewin.ini
# An immutable file would outlive the session's folder: take the flag off whatever way the test ends.
trap 'chattr -i "$ini" 2>/dev/null; stop_all' EXIT


# open_and_hold: the pointer rests on the bar, which is open (touching the strip opens it if it closed).
open_and_hold() {
    xdotool mousemove 500 736
    wait_until 5 geometry_is "$bar" "$open_geometry" || abort "the bar does not open: $(window_geometry "$bar")"
    xdotool mousemove 500 700
}

# close_by_window_manager: the close message a window manager sends, then the end of the process.
close_by_window_manager() {
    "$LW_PROBE" close "$bar"
    if wait_exit "$LW_APP_PID" 10; then
        check "$1: the close request ends the program with status 0 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
    else
        abort "$1: the program still runs 10 s after the close request"
    fi
}

# file_is FILE BYTES: FILE holds exactly BYTES (shown escaped when not).
file_is() {
    if cmp -s "$1" <(printf '%s' "$2"); then
        return 0
    fi
    if [[ -e $1 ]]; then
        printf '  file holds: %q\n' "$(cat "$1"; printf x)"
    else
        printf '  no file %s\n' "$1"
    fi
    printf '  expected:   %q\n' "$2"x
    return 1
}

no_temporaries() {
    local left
    left=$(find "$app" -maxdepth 1 -name 'ledgewin.ini.tmp.*' | head -n 3)
    [[ -z $left ]] || {
        echo "  left behind: $left"
        return 1
    }
}

# white_fraction SHOT WxH+X+Y: the share (0..1) of pure white pixels in the region.
white_fraction() {
    convert "$1" -crop "$2" +repage -fx 'r==1 && g==1 && b==1' -format '%[fx:mean]' info:
}
# The file view starts 19 pixels below the top of the bar, right of the text box and the splitter (x 121
# on). In report style its header row lies there, drawn on the button face; in the other styles the empty
# list's white background does. The band checked is y 23..30 of the bar, x 130..999.
header_band() { echo "870x8+130+$((643 + 23))"; }
fraction_at_least() { awk -v f="$1" -v min="$2" 'BEGIN { exit !(f >= min) }'; }

# ---- first run: nothing is written until the close ---------------------------------------------------
start_bar
pass "bar $bar open at $open_geometry"
check "a fresh start creates no settings file" test ! -e "$ini"
open_and_hold
shot=$LW_TMP/shots/list.png
screenshot "$shot"
list_white=$(white_fraction "$shot" "$(header_band)")
check "without a stored style the empty file view is a white list where the report header would be (white share $list_white)" \
    fraction_at_least "$list_white" 0.95
xdotool mousemove 500 300
check_within 3 "the bar closes to its strip with the pointer away" geometry_is "$bar" "$closed_geometry"
check "opening and closing the bar writes no settings file either" test ! -e "$ini"
open_and_hold
close_by_window_manager "first run"
check "the close wrote exactly the placement of the open bar" \
    file_is "$ini" $'[mainform]\nMaximized=0\nLeft=0\nTop=643\nSaved=1\n'

# ---- a hand-written file ------------------------------------------------------------------------------
handwritten=$'; written by hand, with CRLF line ends\r\n[Other]\r\nsome key = some value\r\n\r\n[settings]\r\nviewstyle=r\r\n'
printf '%s' "$handwritten" >"$ini"
start_bar
open_and_hold
shot=$LW_TMP/shots/report.png
screenshot "$shot"
report_white=$(white_fraction "$shot" "$(header_band)")
check "viewstyle=r from the hand-written file: the report header's button face is there (white share $report_white)" \
    fraction_at_least "$(awk -v f="$report_white" 'BEGIN { print 1 - f }')" 0.8
close_by_window_manager "hand-written file"
expected_handwritten=$handwritten$'[mainform]\r\nMaximized=0\r\nLeft=0\r\nTop=643\r\nSaved=1\r\n'
check "the hand-written lines are kept byte for byte and the placement appended in their line ends" \
    file_is "$ini" "$expected_handwritten"

# ---- closing while the bar is closed to its strip ------------------------------------------------------
start_bar
xdotool mousemove 500 300
wait_until 3 geometry_is "$bar" "$closed_geometry" || fail "the bar does not close: $(window_geometry "$bar")"
close_by_window_manager "closed bar"
expected_closed=${expected_handwritten/Top=643/Top=735}
check "closing with the bar closed stores Top=735 in place, nothing else changes" file_is "$ini" "$expected_closed"

# ---- SIGTERM: the end without the close steps ----------------------------------------------------------
start_bar
kill -TERM "$LW_APP_PID"
if wait_exit "$LW_APP_PID" 10; then
    pass "SIGTERM ends the program (status $LW_EXIT_STATUS)"
else
    fail "the program still runs 10 s after SIGTERM"
fi
check "SIGTERM writes nothing: the file is unchanged" file_is "$ini" "$expected_closed"

# ---- an unwritable settings file -----------------------------------------------------------------------
if chattr +i "$ini" 2>/dev/null && lsattr -d "$ini" 2>/dev/null | awk '{ exit !($1 ~ /i/) }'; then
    start_bar
    open_and_hold
    # Exit from the command menu: a right click on the title line, then the item's access key.
    xdotool mousemove 500 650 click 3
    menu_shown() {
        local w
        for w in $(xdotool search --onlyvisible --pid "$LW_APP_PID" 2>/dev/null); do
            ((w == bar)) && continue
            [[ $(window_geometry "$w") == *" 24 24" ]] || return 0 # not the tray icon
        done
        return 1
    }
    check_within 3 "a right click on the bar opens the command menu" menu_shown
    menu_key x
    error_box() { error_box_id=$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n 1) && [[ -n $error_box_id ]]; }
    if check_within 5 "Exit with a write-protected settings file shows the box captioned \"Error\"" error_box; then
        check "the program waits in the box" is_running "$LW_APP_PID"
        xdotool windowactivate --sync "$error_box_id" 2>/dev/null
        xdotool key Return
    fi
    if wait_exit "$LW_APP_PID" 10; then
        check "after the box is closed the program ends with status 0 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
    else
        fail "the program still runs 10 s after the box was closed"
    fi
    check "the write-protected file is unchanged" file_is "$ini" "$expected_closed"
    check "no temporary file is left beside it" no_temporaries
    chattr -i "$ini"
else
    echo "SKIP: write-protected settings file: chattr +i does not work on this file system ($(df -T "$app" | awk 'NR == 2 { print $2 }'))"
fi

# ---- a folder in the settings file's place ----------------------------------------------------------------
# Nothing can be saved: the view-style command shows the default error box (the message and a full stop,
# captioned "Ledgewin"), Exit the "Error" box (the message as it is), each read through the accessibility
# bus as a screen reader reads it; the folder is left as it was and the program still ends with 0.
rm -f "$ini"
mkdir "$ini"
printf 'kept\n' >"$ini/inside"
start_session_bus
# box_says CAPTION TEXT: the program shows a box of that caption whose labels include TEXT as a line.
box_says() { /usr/bin/python3 "$LW_E2E_DIR/at_box.py" "$LW_APP_PID" "$1" 2>/dev/null | grep -qxF -- "$2"; }
# close_box CAPTION: Return in the box of that caption (the dialog the window manager knows), once it has
# the focus.
close_box() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$LW_APP_PID" --name "^$1\$" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG || continue
        xdotool windowactivate --sync "$w" 2>/dev/null
        xdotool key Return
        return 0
    done
    return 1
}
QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_bar
open_and_hold
# new_windows: how many viewable windows of the program were not there at remember_windows (menus).
new_windows() { comm -13 <(echo "$WINDOWS_BEFORE") <(app_windows) | grep -c .; }
# The view style submenu: Up from no item reaches Exit, once more the submenu, Right opens it; R is Report.
open_command_menu || abort "folder settings file: no command menu"
menu_key Up
xdotool key Up Right
wait_until 3 eval '(($(new_windows) >= 2))' || fail "the view style submenu did not open"
xdotool key r
expected="Unable to write to $ini."
if check_within 20 "Report with a folder as settings file: the \"Ledgewin\" box says \"$expected\"" \
    box_says Ledgewin "$expected"; then
    check "the program goes on behind the box" is_running "$LW_APP_PID"
    close_box Ledgewin || fail "no dialog captioned Ledgewin to close"
else
    echo "  box labels: $(/usr/bin/python3 "$LW_E2E_DIR/at_box.py" "$LW_APP_PID" Ledgewin 2>&1 | tr '\n' '|')"
fi
open_and_hold
open_command_menu || abort "folder settings file: no command menu for Exit"
menu_key x
if check_within 20 "Exit with a folder as settings file: the \"Error\" box says \"Unable to write to $ini\"" \
    box_says Error "Unable to write to $ini"; then
    close_box Error || fail "no dialog captioned Error to close"
else
    echo "  box labels: $(/usr/bin/python3 "$LW_E2E_DIR/at_box.py" "$LW_APP_PID" Error 2>&1 | tr '\n' '|')"
fi
if wait_exit "$LW_APP_PID" 10; then
    check "after the box the program ends with status 0 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
else
    fail "the program still runs 10 s after the Error box was closed"
fi
check "the folder is left as it was" test "$(find "$ini" | sort | tr '\n' ' ')" == "$ini $ini/inside "
check "nothing was written beside it" no_temporaries

finish
