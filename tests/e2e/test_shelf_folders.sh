#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Folders on the shelf and Paste into an empty one, with pcmanfm: files and a folder copied in pcmanfm
# land in the empty store folder with Ctrl+V in the file view, and again from the Paste item of the menu
# a right-click on an empty part of the view opens; a folder dragged from pcmanfm onto the bar is copied
# as a tree, a screen reader finds it in the view by its name, and a double-click opens it in the
# desktop's file manager (here an application of the test's own, the default for folders, which records
# what it was given and where it was started).
# Usage: test_shelf_folders.sh PROGRAM LWXPROBE
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"
command -v xclip >/dev/null || abort "xclip is not installed"
command -v pcmanfm >/dev/null || abort "pcmanfm is not installed"
python=/usr/bin/python3 # Debian's own, which has the pyatspi module
[[ -x $python ]] || python=python3

# The folder opener: the default application for folders records its argument and working folder.
opened=$LW_TMP/opened
default_application inode/directory "#!/bin/sh
printf '%s\\n%s\\n' \"\$1\" \"\$(pwd)\" >'$opened.part' && mv '$opened.part' '$opened'"
start_session_bus

install_app "$1"
store=$app/lwTemp
mkdir "$store"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_bar
check "Keep Open chosen from the menu" choose_from_menu o
listed_items() { "$python" "$LW_E2E_DIR/atspi_read.py" ledgewin 2>/dev/null | sed -n 's/^items Files //p'; }
lists() { [[ "|$(listed_items)|" == *"|$1|"* ]]; }
same_content() { [[ -f $2 ]] && cmp -s "$1" "$2"; }

# ---- Copy in pcmanfm, Ctrl+V in the empty file view ------------------------------------------------------
src=$LW_TMP/source
mkdir -p "$src/album/inner"
printf 'a copied file\n' >"$src/copied.txt"
printf 'deep inside\n' >"$src/album/inner/deep.txt"
lw_background pcmanfm pcmanfm "$src"
fm_pid=${LW_PIDS[-1]}
fm=$(find_window "$fm_pid" "" 15) || abort "pcmanfm shows no window"
wait_until 10 is_viewable "$fm" || abort "pcmanfm's window is not shown"
read -r fx fy fw fh <<<"$(window_geometry "$fm")"
xdotool mousemove $((fx + fw - 40)) $((fy + fh - 60)) click 1
xdotool key ctrl+a ctrl+c
uri_list_offered() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx text/uri-list; }
check_within 5 "pcmanfm offers the copied file and folder as text/uri-list" uri_list_offered

open_bar || abort "the bar does not open"
xdotool mousemove 900 710 click 1 # an empty part of the file view: it takes the focus
xdotool key ctrl+v
check_within 15 "Ctrl+V pastes the copied file into the empty shelf" same_content "$src/copied.txt" "$store/copied.txt"
check_within 15 "Ctrl+V pastes the copied folder as its tree" \
    same_content "$src/album/inner/deep.txt" "$store/album/inner/deep.txt"
check_within 10 "the view lists the pasted folder" lists album

# ---- the command menu's Paste, from a right-click on an empty part of the view ----------------------------
open_bar
xdotool mousemove 900 710 click 1
remember_windows
xdotool click 3
if wait_until 3 menu_up; then
    menu_key p
    check_within 15 "the menu's Paste adds the file again under a free name" \
        same_content "$src/copied.txt" "$store/copied (2).txt"
else
    fail "a right-click on an empty part of the file view opens no menu"
fi

# ---- a folder dragged from pcmanfm onto the bar -------------------------------------------------------------
drag=$LW_TMP/drag
mkdir -p "$drag/a dropped folder"
printf 'dropped inside\n' >"$drag/a dropped folder/inside.txt"
kill "$fm_pid"
wait_exit "$fm_pid" 10 || abort "pcmanfm does not end"
lw_background pcmanfm-drag pcmanfm "$drag"
fm_pid=${LW_PIDS[-1]}
fm=$(find_window "$fm_pid" "" 15) || abort "pcmanfm shows no window for the folder to drag"
wait_until 10 is_viewable "$fm" || abort "pcmanfm's window is not shown"
read -r fx fy fw fh <<<"$(window_geometry "$fm")"
# The folder's only item: the icon view puts it at the top left of the view, right of the side pane.
item_x=$((fx + 210))
item_y=$((fy + 130))
xdotool mousemove "$item_x" "$item_y" mousedown 1
move_in_steps "$item_x" "$item_y" 650 690 30
xdotool mouseup 1
check_within 15 "the dragged folder is copied as its tree" \
    same_content "$drag/a dropped folder/inside.txt" "$store/a dropped folder/inside.txt"
check_within 10 "a screen reader finds the dropped folder in the view" lists "a dropped folder" ||
    echo "  listed: $(listed_items)"

# ---- the dropped folder opens in the file manager, started in the store folder -------------------------------------
open_bar
xdotool mousemove 900 710 click 1
rm -f "$opened"
# "a dropped folder", the first row: the list style shows the rows in name order from the top left.
xdotool mousemove "$FIRST_ITEM_X" "$FIRST_ITEM_Y" click --repeat 2 --delay 80 1
check_within 10 "a double-click opens the folder with the default application for folders" test -f "$opened"
if [[ -f $opened ]]; then
    check "it was given the folder ($(head -n 1 "$opened"))" test "$(head -n 1 "$opened")" = "$store/a dropped folder"
    check "it was started in the store folder ($(tail -n 1 "$opened"))" test "$(tail -n 1 "$opened")" = "$store"
fi

finish
