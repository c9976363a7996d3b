#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The store folder lwTemp beside the program, in a real X session: a plain file of that name is reported
# in a message box (the text itself is checked by the unit tests) and start-up goes on once it is closed; a normal start creates the folder, and a file
# put into it by another program shows in the file view without user action, and so does a subfolder; the
# folder removed and made again, or replaced by another, is followed again.
# Usage: test_store_folder.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"

install_app "$1"
mkdir "$LW_TMP/shots"
store=$app/lwTemp

# The box and the bar share the caption "Ledgewin"; the box is the one the window manager knows as a
# dialog.
dialog_of_app() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$LW_APP_PID" --name '^Ledgewin$' 2>/dev/null); do
        if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
            LW_DIALOG=$w
            return 0
        fi
    done
    return 1
}
dialog_or_gone() { dialog_of_app || lw_not_running "$LW_APP_PID"; }

# ---- a plain file named lwTemp -----------------------------------------------------------------------
printf 'not a folder\n' >"$store"
start_app "$app/ledgewin"
if wait_until 15 dialog_or_gone && dialog_of_app; then
    box=$LW_DIALOG
    pass "a plain file named lwTemp: a message box captioned \"Ledgewin\" comes up (window $box)"
    read -r _ _ box_w box_h <<<"$(window_geometry "$box")"
    check "the box is not the bar (it is ${box_w}x${box_h})" test "$box_w" -lt 1024
    check "start-up waits for the box: the bar is not shown yet" test -z "$(wmctrl -lp | awk -v p="$LW_APP_PID" \
        '$3 == p && $0 ~ / Ledgewin$/' | grep -v "$(printf '0x%08x' "$box")")"
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return
    # The one-second tick already runs while the box waits (the edge bar is set up before the store
    # folder), so the bar may come up already closed to its strip: either is the bar at the bottom edge.
    bar_shown() {
        local w g
        for w in $(xdotool search --all --onlyvisible --pid "$LW_APP_PID" --name '^Ledgewin$' 2>/dev/null); do
            g=$(window_geometry "$w")
            [[ $g == "$open_geometry" || $g == "0 735 1024 3" ]] && LW_BAR=$w && return 0
        done
        return 1
    }
    if check_within 10 "after Return closes the box the program goes on: its bar is shown at the bottom" bar_shown; then
        xdotool mousemove 500 736
        check_within 3 "that bar opens on touch to $open_geometry" geometry_is "$LW_BAR" "$open_geometry"
    fi
    check "the box is gone" bash -c "! xdotool search --all --onlyvisible --pid $LW_APP_PID --name '^Ledgewin$' 2>/dev/null | grep -qx $((box))"
    check "the plain file is left as it was" test "$(cat "$store")" = "not a folder"
else
    wait_exit "$LW_APP_PID" 0 && fail "the program ended with status $LW_EXIT_STATUS instead of showing the box"
    fail "no message box within 15 s with a plain file named lwTemp"
fi
if is_running "$LW_APP_PID"; then
    kill -TERM "$LW_APP_PID"
    wait_exit "$LW_APP_PID" 10 || fail "the program does not end on SIGTERM"
fi
rm -f "$store"

# ---- a normal start ----------------------------------------------------------------------------------
start_app "$app/ledgewin"
bar=$(find_window "$LW_APP_PID" "" 15) || abort "the program shows no window within 15 s"
check_within 10 "a normal start shows the bar at $open_geometry" geometry_is "$bar" "$open_geometry"
check "a normal start creates the store folder lwTemp" test -d "$store"
check "no message box this time" bash -c "! xdotool search --all --onlyvisible --pid $LW_APP_PID --name '^Ledgewin$' | grep -vqx $((bar))"
xdotool mousemove 500 700 # the pointer rests on the bar, which stays open

# The file view lies right of the text box, below the title line; inside its frame the region checked is
# x 123..1016, y 23..82 of the bar, which stays inside the frame whether the desktop's font makes the
# title line a pixel or two higher or lower. In list style the items flow down from its top-left corner,
# one row about 14 pixels high.
view_region="894x60+123+$((643 + 23))"
white_fraction() {
    convert "$1" -crop "$view_region" +repage -fx 'r==1 && g==1 && b==1' -format '%[fx:mean]' info:
}
# items_height SHOT: the height of the box around everything drawn in the view (0 when it is empty).
items_height() {
    local box
    box=$(convert "$1" -crop "$view_region" +repage -bordercolor white -border 1 -trim -format '%w %h' info: 2>/dev/null)
    if [[ $box == "1 1" || -z $box ]]; then echo 0; else echo "${box#* }"; fi
}
shot_shows_items() {
    screenshot "$1" && [[ $(white_fraction "$1") != 1 ]]
}
shots=$LW_TMP/shots

screenshot "$shots/empty.png"
check "the view of the new, empty store folder is empty" test "$(white_fraction "$shots/empty.png")" = 1

printf 'shelf\n' >"$store/b file.txt"
check_within 5 "a file put into lwTemp from outside shows in the view" shot_shows_items "$shots/one.png"
one=$(items_height "$shots/one.png")
check "one row for one file (drawn height $one px)" test "$one" -gt 0 -a "$one" -le 20

mkdir "$store/a folder"
two_rows() { shot_shows_items "$shots/two.png" && (($(items_height "$shots/two.png") > 20)); }
check_within 5 "a subfolder made from outside adds a second row" two_rows ||
    echo "  drawn height: $(items_height "$shots/two.png") px"

rm "$store/b file.txt"
rmdir "$store/a folder"
empty_again() { screenshot "$shots/gone.png" && [[ $(white_fraction "$shots/gone.png") == 1 ]]; }
check_within 5 "a file and a folder removed from outside leave the view" empty_again

# The folder removed while the program runs and made again, then replaced by another folder: the view
# follows the folder that is there now.
printf 'shelf\n' >"$store/d file.txt"
check_within 10 "a file put in shows" shot_shows_items "$shots/before-removal.png"
rm -rf "$store"
check_within 10 "lwTemp removed: the view empties" empty_again
mkdir "$store"
printf 'shelf\n' >"$store/e file.txt"
check_within 10 "lwTemp made again: a file put in afterwards shows" shot_shows_items "$shots/made-again.png"
mkdir "$app/other"
printf 'shelf\n' >"$app/other/f file.txt"
printf 'shelf\n' >"$app/other/g file.txt"
mv "$store" "$app/old lwTemp"
mv "$app/other" "$store"
replaced_rows() { shot_shows_items "$shots/replaced.png" && (($(items_height "$shots/replaced.png") > 20)); }
check_within 10 "lwTemp replaced by a folder of two files: two rows show" replaced_rows ||
    echo "  drawn height: $(items_height "$shots/replaced.png") px"
printf 'shelf\n' >"$store/h file.txt"
three_rows() { shot_shows_items "$shots/three.png" && (($(items_height "$shots/three.png") > 34)); }
check_within 10 "a file put into the replacing folder shows as a third row" three_rows ||
    echo "  drawn height: $(items_height "$shots/three.png") px"

"$LW_PROBE" close "$bar"
wait_exit "$LW_APP_PID" 10 || fail "the program still runs 10 s after the close request"

finish
