#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# A file whose name is not valid UTF-8 (caf\xE9.txt, Latin-1's é) dropped from a GTK 3 program lands in
# the store folder under its own bytes and is listed; Copy offers it with those bytes percent-encoded; a
# double-click opens it in the default application the desktop associates with it (a .desktop entry of
# the test's own that records the path it was given); Move to Trash puts it into the desktop's trash under
# its own bytes; pcmanfm pastes what Copy offered, and a GTK drop target gets a drag out of the view,
# under those bytes.
# Usage: test_byte_names.sh PROGRAM LWXPROBE DRAGSOURCE
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"
command -v xclip >/dev/null || abort "xclip is not installed"
command -v xdg-open >/dev/null || abort "xdg-open is not installed"

# The program's home, trash and default applications lie in the session's folder.
opened=$LW_TMP/opened.txt
default_application text/plain "#!/bin/sh
printf '%s' \"\$1\" >'$opened.part' && mv '$opened.part' '$opened'"
mkdir -p "$LW_TMP/src"
trash=$XDG_DATA_HOME/Trash

name=$(printf 'caf\351.txt')
src=$LW_TMP/src/$name
printf 'plain text, odd name\n' >"$src"

install_app "$1"
store=$app/lwTemp
start_bar
wait_until 10 test -d "$store" || abort "no store folder"

# shellcheck source=dragging.sh
source "$LW_E2E_DIR/dragging.sh"
check "Keep Open chosen from the menu" choose_from_menu o

# ---- the GTK drop ------------------------------------------------------------------------------------------
SOURCE_PROGRAM=(/usr/bin/python3 "$LW_E2E_DIR/gtkpeer.py" source)
start_source --files "$src" || abort "the GTK drag source did not come up: $(cat "$LW_TMP/logs/source-1.log")"
open_bar
press_source
if drop_at 640 690 && [[ $(grep '^action ' "$SOURCE_OUT") == "action copy" ]]; then
    pass "the GTK source's drop of caf\\xE9.txt is taken with the copy effect"
else
    fail "the GTK source's drop of caf\\xE9.txt is taken with the copy effect"
fi
same_content() { [[ -f $2 ]] && cmp -s "$1" "$2"; }
check_within 5 "the file is in lwTemp under its own bytes, with its content" same_content "$src" "$store/$name"
entries=$(find "$store" -mindepth 1 -printf '%f\n')
check "nothing else is in lwTemp ($(printf '%s' "$entries" | od -c | head -n 2 | tr -s ' '))" \
    test "$entries" == "$name"

# ---- listed, and offered by its bytes ----------------------------------------------------------------------
clipboard_is() { [[ $(xclip -o -selection clipboard -t "$1" 2>/dev/null | tr -d '\r') == "$2" ]]; }
printf '' | xclip -selection clipboard
check "a right-click over the listed file opens a menu; Copy chosen" item_menu c
check_within 3 "Copy offers text/uri-list with the byte percent-encoded" \
    clipboard_is text/uri-list "file://$store/caf%E9.txt"
check "the text form shows the byte as U+FFFD" clipboard_is UTF8_STRING "$store/$(printf 'caf\357\277\275.txt')"

# pcmanfm, a real GTK file manager, pastes what Copy offered.
pasted=$LW_TMP/pasted
mkdir -p "$pasted"
lw_background pcmanfm pcmanfm "$pasted"
fm_pid=${LW_PIDS[-1]}
if fm=$(find_window "$fm_pid" "" 15) && wait_until 10 is_viewable "$fm"; then
    read -r fx fy fw fh <<<"$(window_geometry "$fm")"
    xdotool mousemove $((fx + fw - 40)) $((fy + fh - 40)) click 1 key ctrl+v
    check_within 15 "pcmanfm pastes it under its own bytes, with its content" same_content "$src" "$pasted/$name"
else
    fail "pcmanfm shows a window"
fi
kill -TERM "$fm_pid" 2>/dev/null
wait_until 5 lw_not_running "$fm_pid"

# ---- dragged out to a GTK drop target -----------------------------------------------------------------------
target_out=$LW_TMP/logs/target.out
/usr/bin/python3 "$LW_E2E_DIR/gtkpeer.py" target --geometry 240x140+380+300 >"$target_out" \
    2>"$LW_TMP/logs/target.log" &
LW_PIDS+=("$!")
target_pid=$!
target_says() { grep -q "^$1" "$target_out" 2>/dev/null; }
if wait_until 10 target_says ready && target_win=$(find_window "$target_pid" "" 10) &&
    wait_until 10 is_viewable "$target_win"; then
    open_bar
    xdotool mousemove 900 710 click 1 mousemove "$FIRST_ITEM_X" "$FIRST_ITEM_Y"
    read -r tx ty tw th <<<"$(window_geometry "$target_win")"
    xdotool mousedown 1
    move_in_steps "$FIRST_ITEM_X" "$FIRST_ITEM_Y" $((tx + tw / 2)) $((ty + th / 2)) 12
    check_within 5 "a drag of the file out of the view reaches the GTK target" target_says offered
    xdotool mouseup 1
    check_within 5 "the GTK target takes the drop" target_says dropped
    check "the target got the file under its own bytes ($(grep '^received' "$target_out"))" \
        cmp -s <(printf 'file %s\n' "$store/$name") <(grep -a '^file ' "$target_out")
else
    fail "the GTK drop target did not come up: $(cat "$LW_TMP/logs/target.log")"
fi
kill -TERM "$target_pid" 2>/dev/null
wait_until 5 lw_not_running "$target_pid"

# ---- opened through the desktop ----------------------------------------------------------------------------
open_bar
xdotool mousemove "$FIRST_ITEM_X" "$FIRST_ITEM_Y" click --repeat 2 1
check_within 10 "a double-click opens it in the default application" test -f "$opened"
check "the application was given the file's own bytes ($(od -c "$opened" 2>/dev/null | head -n 3 | tr -s ' '))" \
    cmp -s <(printf '%s' "$store/$name") "$opened"

# ---- moved to the trash ------------------------------------------------------------------------------------
check "Move to Trash chosen from the item menu" item_menu t
check_within 5 "the file leaves lwTemp" eval '[[ ! -e $store/$name ]]'
check_within 5 "the trash holds it under its own bytes" same_content "$src" "$trash/files/$name"
check "the trash knows where it came from, the byte percent-encoded" \
    grep -qxF "Path=$store/caf%E9.txt" "$trash/info/$name.trashinfo"
finish
