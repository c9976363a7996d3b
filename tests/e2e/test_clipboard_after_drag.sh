#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# After a drag out of the file view onto pcmanfm, the bar still takes the clipboard and the primary
# selection: the item menu's Copy, Ctrl+C in the text box and a keyboard selection in it each make the bar
# the owner, and what they offer can be read. (pcmanfm asks for the drag's data with a time of its own
# far ahead of the server's, which Qt's X11 code then uses for every later selection it takes.)
# Usage: test_clipboard_after_drag.sh PROGRAM LWXPROBE
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"
command -v xclip >/dev/null || abort "xclip is not installed"
command -v pcmanfm >/dev/null || abort "pcmanfm is not installed"

export HOME=$LW_TMP/home
mkdir -p "$HOME"
install_app "$1"
store=$app/lwTemp
mkdir "$store"
printf 'x' >"$store/a.txt"
start_bar

# owned_by_bar SELECTION: its owner is a window of the bar's X client (the same resource-id base; the
# server's usual mask gives each client 0x1fffff ids).
owned_by_bar() {
    local owner
    owner=$("$LW_PROBE" owner "$1") || return 1
    ((owner >> 21 == bar >> 21))
}
reads() { [[ $(xclip -o -selection "$1" -t "$2" 2>/dev/null | tr -d '\r') == "$3" ]]; }
# someone_else_owns SELECTION: xclip takes SELECTION, so that only a new take by the bar gives it back.
someone_else_owns() { printf 'other' | xclip -selection "$1" && wait_until 5 reads "$1" UTF8_STRING other; }

# ---- the drag out to pcmanfm ---------------------------------------------------------------------------
target=$LW_TMP/target
mkdir -p "$target"
lw_background pcmanfm pcmanfm "$target"
fm=$(find_window "${LW_PIDS[-1]}" "" 15) || abort "pcmanfm shows no window"
wait_until 10 is_viewable "$fm" || abort "pcmanfm's window is not shown"
read -r fx fy fw fh <<<"$(window_geometry "$fm")"
open_bar
xdotool mousemove 900 710 click 1 mousemove "$FIRST_ITEM_X" "$FIRST_ITEM_Y" mousedown 1
move_in_steps "$FIRST_ITEM_X" "$FIRST_ITEM_Y" $((fx + fw / 2)) $((fy + fh / 2)) 12
# pcmanfm asks for the data while the drag is over it; the drop waits for its answer.
wait_until 5 eval 'xprop -id "$fm" >/dev/null' # the window still answers
xdotool mousemove $((fx + fw / 2 + 4)) $((fy + fh / 2 + 4)) mouseup 1
check_within 10 "the drag out drops a.txt into pcmanfm's folder" test -f "$target/a.txt"

# ---- the clipboard and the primary selection after it ----------------------------------------------------
someone_else_owns clipboard
check "the item menu's Copy is chosen" item_menu c
check_within 5 "Copy makes the bar the clipboard's owner" owned_by_bar CLIPBOARD
check "the clipboard offers the file" reads clipboard text/uri-list "file://$store/a.txt"

someone_else_owns clipboard
someone_else_owns primary
open_bar
xdotool mousemove 40 700 click 1
wait_until 3 is_active "$bar" || fail "the bar takes the focus for the text box"
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 5 " copied words"
xdotool key --clearmodifiers shift+Home
check_within 5 "a keyboard selection in the text box makes the bar the primary selection's owner" \
    owned_by_bar PRIMARY
xdotool key --clearmodifiers ctrl+c
check_within 5 "Ctrl+C in the text box makes the bar the clipboard's owner" owned_by_bar CLIPBOARD
check "the clipboard holds the selected line" eval 'xclip -o -selection clipboard | grep -q "copied words$"'
finish
