#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Who has the keys, with Chromium's text field focused beside the bar (LW_DESKTOP picks the desktop, by
# default openbox and tint2): the bar opened under the pointer leaves the keys to Chromium; a click into
# the text box takes them, and what is typed then goes into the notes; a click that the bar handles only
# after the user has clicked Chromium again (the bar was stopped meanwhile) leaves them to Chromium.
# Chromium's window title repeats its field (the page sets it), so what reached Chromium is read there.
# Usage: [LW_DESKTOP=NAME] test_focus.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
# shellcheck source=browser_drags.sh
source "$(dirname "$0")/browser_drags.sh"
begin_test "$@"

# The bar lies along the bottom of the work area (the whole screen where the desktop reserves none).
read -r wa_x wa_y wa_w wa_h <<<"$(work_area || echo "0 0 1024 768")"
wa_bottom=$((wa_y + wa_h))
open_geometry="$wa_x $((wa_bottom - 95)) $wa_w 95"
closed_geometry="$wa_x $((wa_bottom - 3)) $wa_w 3"
box_x=$((wa_x + 40)) box_y=$((wa_bottom - 45))

install_app "$1"
start_bar
notes=$app/ledgewin.notes.txt
mkdir -p "$LW_TMP/page"
cp "$LW_E2E_DIR/webpage/keys.html" "$LW_TMP/page/"
start_chromium "file://$LW_TMP/page/keys.html"
field_x=300 field_y=200

chromium_title() { xprop -id "$chromium_window" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^=]*= "\(.*\)"$/\1/p'; }
chromium_holds() { [[ $(chromium_title) == "Keys:${1:+ $1}" ]]; }
notes_hold() { grep -qF "$1" "$notes" 2>/dev/null; }
bar_closed() { geometry_is "$bar" "$closed_geometry"; }
focus_in_chromium() { (($(xdotool getwindowfocus 2>/dev/null) == chromium_window)); }
show_keys() { echo "  Chromium's field: $(chromium_title); focus: $(xdotool getwindowfocus); notes: $(cat "$notes")"; }

check_within 30 "Chromium shows the page" chromium_holds ""
xdotool mousemove "$field_x" "$field_y" click 1
check_within 5 "a click into Chromium's field makes Chromium the active window" is_active "$chromium_window"
xdotool type --delay 20 "a"
check_within 5 "keys typed then reach Chromium's field" chromium_holds "a" || show_keys

# ---- the bar opened under the pointer: no keys ------------------------------------------------------
xdotool mousemove "$field_x" "$field_y"
check_within 5 "the bar closes with the pointer away" bar_closed
xdotool mousemove 500 $((wa_bottom - 2))
check_bar_at 5 "a touch of the strip opens the bar" "$open_geometry"
xdotool mousemove "$box_x" "$box_y"
xdotool type --delay 20 "b"
check_within 5 "with the bar opened under the pointer, keys still reach Chromium" chromium_holds "ab" || show_keys
check "the opened bar is not the active window" eval '! is_active "$bar"'

# ---- a click into the text box: the keys ------------------------------------------------------------
xdotool click 1
check_within 5 "a click into the text box makes the bar the active window" is_active "$bar"
xdotool type --delay 20 "clicked into the bar "
check_within 5 "keys typed after the click are in the notes" notes_hold "clicked into the bar" || show_keys

# ---- a click handled late: Chromium, clicked after it, keeps the keys --------------------------------
kill -STOP "$LW_APP_PID"
xdotool mousemove "$box_x" "$box_y" click 1
xdotool mousemove "$field_x" "$field_y" click 1
wait_until 5 is_active "$chromium_window"
active_while_stopped=$?
kill -CONT "$LW_APP_PID"
check "a click into Chromium while the bar is stopped makes Chromium active" test "$active_while_stopped" -eq 0
# The bar closes once it has handled the pointer's leaving, which came after the late press.
check_within 5 "the bar, going on, handles the late click and closes with the pointer away" bar_closed
check "the late click has not taken the focus from Chromium" focus_in_chromium || show_keys
xdotool type --delay 20 "d"
check_within 5 "keys typed then reach Chromium's field" chromium_holds "abd" || show_keys

finish
