#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The command menu and the tray icon in a real X session: the menu over the bar, Keep Open and Auto
# Close, the About window (one window, brought to the front, hidden by a close), the menu from the tray
# icon, the icon's return after the panel restarts, Exit writing the placement, and a start on a
# desktop without any panel or tray.
# Usage: test_menu_tray.sh PROGRAM LWXPROBE [DRAGSOURCE]
# With LW_SCREENSHOTS set to a folder, the open menu and the About window are saved there.
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"

install_app "$1"
start_bar

keep_screenshot() {
    [[ -n ${LW_SCREENSHOTS:-} ]] || return 0
    mkdir -p "$LW_SCREENSHOTS"
    screenshot "$LW_SCREENSHOTS/$1" && echo "  screenshot: $LW_SCREENSHOTS/$1"
}

menu_gone() { ! is_viewable "$MENU"; }

# ensure_open: the pointer touches the strip when the bar is closed, and rests on the bar.
ensure_open() {
    xdotool mousemove 700 736
    wait_until 5 geometry_is "$bar" "$open_geometry" || return 1
    xdotool mousemove 700 700
}

# menu_over_title X: a right-click on the title line opens the menu; returns 1 when it does not.
menu_over_title() {
    ensure_open || return 1
    remember_windows
    xdotool mousemove "$1" 651 click 3
    wait_until 3 menu_up
}

# choose KEY DESCRIPTION: picks a menu item by its access key; the menu closes.
choose() {
    menu_key "$1"
    check_within 3 "$2: the menu closes" menu_gone
}

# ---- the menu over the bar -------------------------------------------------------------------------------

if check_within 3 "a right-click on the title line opens a popup window of the program" menu_over_title 300; then
    read -r mx my mw mh <<<"$(window_geometry "$MENU")"
    check "the menu's left edge is at the click (menu at $mx,$my ${mw}x$mh)" test "$mx" -eq 300
    check "the menu lies on the screen" test $((my + mh)) -le 768 -a "$my" -ge 0
    keep_screenshot menu.png
    choose o "Keep Open"
    # The one bounded wait that is the assertion itself: the bar must not close in a time in which it
    # would otherwise close twice over.
    xdotool mousemove 500 300
    bar_closes() { ! geometry_is "$bar" "$open_geometry"; }
    if wait_until 4 bar_closes; then
        fail "Keep Open: the bar closed $LW_WAITED_MS ms after the pointer left (at $(window_geometry "$bar"))"
    else
        pass "Keep Open: the bar stays open 4 s after the pointer left"
    fi
else
    fail "no menu: Keep Open not tried"
fi

if menu_over_title 600; then
    choose c "Auto Close"
    xdotool mousemove 500 300
    check_within 3 "Auto Close: the bar closes with the pointer away" geometry_is "$bar" "$closed_geometry"
else
    fail "the menu does not open a second time (Auto Close not tried)"
fi

# ---- the About window ----------------------------------------------------------------------------------------

# outer_size WINDOW: width and height with the window manager's frame.
outer_size() {
    local w h extents
    read -r _ _ w h <<<"$(window_geometry "$1")"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ',')
    read -r left right top bottom <<<"$extents"
    echo "$((w + left + right))x$((h + top + bottom))"
}

# stacked_above A B: A lies above B in the window manager's stacking order.
stacked_above() {
    local list a b i=0 ia=-1 ib=-1 id
    list=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ',')
    a=$(($1))
    b=$(($2))
    for id in $list; do
        ((id == a)) && ia=$i
        ((id == b)) && ib=$i
        i=$((i + 1))
    done
    ((ia > ib && ib >= 0))
}

about=""
if menu_over_title 400; then
    choose a "About"
    if about=$(find_window "$LW_APP_PID" '^About Ledgewin$' 5); then
        pass "About shows the window \"About Ledgewin\" ($about)"
        check_within 3 "the About window is viewable" is_viewable "$about"
        check_within 3 "its outer size is 394x325 (is $(outer_size "$about"))" eval '[[ $(outer_size "$about") == 394x325 ]]'
        keep_screenshot about.png
        # A note in the help text box (it has the keyboard focus), to be found after a close.
        xdotool key --clearmodifiers ctrl+End
        xdotool type --delay 5 "note to self"
    else
        fail "About shows no window \"About Ledgewin\""
    fi
else
    fail "no menu: About not tried"
fi

if [[ -n $about ]]; then
    # Another window over the About window, active.
    read -r ax ay aw ah <<<"$(window_geometry "$about")"
    "$DRAGSOURCE" --geometry "${aw}x${ah}+${ax}+${ay}" >"$LW_TMP/logs/other.out" 2>&1 &
    LW_PIDS+=("$!")
    other_pid=$!
    if other=$(find_window "$other_pid" "" 10); then
        wmctrl -i -a "$other"
        check_within 3 "another window covers the About window and is active" \
            eval 'is_active "$other" && stacked_above "$other" "$about"'
        if menu_over_title 400; then
            choose a "About again"
            check_within 3 "About again brings the same window ($about) to the front" \
                eval 'is_active "$about" && stacked_above "$about" "$other"'
            count=$(wmctrl -l | grep -c 'About Ledgewin$')
            check "there is one About window (found $count)" test "$count" -eq 1
        else
            fail "no menu: About again not tried"
        fi
        kill "$other_pid"
    else
        fail "the covering window did not appear"
    fi

    about_geometry=$(window_geometry "$about")
    wmctrl -i -c "$about"
    check_within 3 "a close request hides the About window (unmapped, not destroyed)" is_unmapped "$about"
    check "the program keeps running after the About window is closed" is_running "$LW_APP_PID"

    if menu_over_title 400; then
        choose a "About after the close"
        if again=$(find_window "$LW_APP_PID" '^About Ledgewin$' 5); then
            check "shown again as the same X window ($about)" eval '[[ $again == "$about" ]]'
            check_within 3 "shown again at the same place and size ($about_geometry)" geometry_is "$again" "$about_geometry"
            check_within 3 "shown again with outer size 394x325" eval '[[ $(outer_size "$again") == 394x325 ]]'
            check_within 3 "shown again, it is the active window" is_active "$again"
            printf '' | xclip -selection clipboard
            xdotool key --clearmodifiers ctrl+a ctrl+c
            note_kept() { [[ $(xclip -o -selection clipboard 2>/dev/null) == *"starving artist"*"note to self" ]]; }
            check_within 3 "the help text and the note typed before the close are still there" note_kept
            wmctrl -i -c "$again"
            check_within 3 "closed again" eval '! is_viewable "$again"'
        else
            fail "About after a close shows no window"
        fi
    else
        fail "no menu: About after the close not tried"
    fi
fi

# ---- the tray icon ---------------------------------------------------------------------------------------

# shellcheck source=trayicon.sh
source "$(dirname "$0")/trayicon.sh"

xdotool mousemove 500 300
wait_until 3 geometry_is "$bar" "$closed_geometry"
if check_within 5 "the tray icon is embedded in the panel" tray_icon; then
    echo "  icon $ICON at $(window_geometry "$ICON")"
    # The bar's first showing does not wait for the icon: its window is made once the loop runs. A
    # client numbers its windows in the order it makes them.
    check "the icon's window is made after the bar's ($ICON, bar $bar)" test $((ICON)) -gt $((bar))
    if check_within 1 "a right-button press on the tray icon opens the menu" tray_menu; then
        check "the menu stays up after the release" is_viewable "$MENU"
        check "the menu from the icon does not open the bar" geometry_is "$bar" "$closed_geometry"
        choose o "Keep Open from the tray menu"
        check_within 3 "Keep Open from the tray menu opens the bar" geometry_is "$bar" "$open_geometry"
    fi
fi

# The panel goes and comes back: the icon returns into it.
if stop_panel; then
    pass "the panel is stopped and the tray has no owner"
    start_panel
    pass "the panel is started again and owns the tray"
    if check_within 10 "the tray icon is embedded in the new panel" tray_icon; then
        # The first press right after the panel's restart is at times lost by the icon; a user presses
        # again, and so does the check (tray_menu waits 3 s for the menu each time).
        check_within 8 "a right-button press on the returned icon opens the menu" tray_menu &&
            choose Escape "Escape"
    fi
else
    fail "the panel (PID $LW_PANEL_PID) did not stop or left the tray owned"
fi

# ---- Exit -----------------------------------------------------------------------------------------------------

ini=$LW_TMP/app/ledgewin.ini
if menu_over_title 500; then
    # shellcheck disable=SC2034 # read by the eval of the placement check below
    read -r _ exit_top _ _ <<<"$(window_geometry "$bar")"
    menu_key x
    if wait_exit "$LW_APP_PID" 10; then
        check "Exit ends the program with status 0 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
        placement=$(awk '/^\[/ { s = $0; next } s == "[mainform]"' "$ini" 2>/dev/null | tr -d '\r' | tr '\n' ' ')
        check "ledgewin.ini holds the placement (mainform: $placement)" \
            eval '[[ " $placement" == *" Left=0 "* && " $placement" == *" Top=$exit_top "* && " $placement" == *" Saved=1 "* ]]'
    else
        fail "the program still runs 10 s after Exit"
    fi
else
    fail "no menu: Exit not tried"
fi

# ---- a desktop without any panel or tray ----------------------------------------------------------------

stop_all
LW_NO_PANEL=1 start_session
check "a session without panel: the work area is the whole screen ($(work_area))" test "$(work_area)" == "0 0 1024 768"
check "nobody owns the tray" lw_tray_unowned
install_app "$1"
start_app "$app/ledgewin"
log=$LW_TMP/logs/app-$LW_APP_PID.log
if bar=$(find_window "$LW_APP_PID" "" 15); then
    open_geometry="0 673 1024 95"
    check_bar_at 10 "without a tray the bar is mapped at $open_geometry" "$open_geometry"
    check_within 3 "the bar is viewable" is_viewable "$bar"
    remember_windows
    xdotool mousemove 300 681 click 3
    if check_within 3 "the menu opens over the bar without a tray" menu_up; then
        menu_key x
        if wait_exit "$LW_APP_PID" 10; then
            check "Exit ends the program with status 0 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
        else
            fail "the program still runs 10 s after Exit"
        fi
    fi
else
    fail "without a tray the program shows no window within 15 s"
fi
check "the program printed nothing (log: $(head -c 300 "$log" | tr '\n' ' '))" test ! -s "$log"

finish
