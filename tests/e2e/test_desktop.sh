#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The bar as part of the desktop, in a real X session with two monitors side by side (RandR monitors
# LEFT, the primary one, and RIGHT, each 1024x768, on a 2048x768 screen) and a tint2 panel only on LEFT:
# the bar stays through a workspace switch and "show desktop" and still takes typing; no window of the
# program is on the window manager's task list, the About window neither on its first showing nor on a
# later one; the open bar does not cover the panel; a re-dock to RIGHT's outer edge moves it there, the
# seam between the monitors docks nothing; the chosen monitor is written to the settings file, read at
# the next start, and when that monitor is gone the bar goes back to LEFT.
# Usage: test_desktop.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
export LW_SCREEN_SIZE=2048x768 LW_MONITORS="LEFT:1024x768+0+0 RIGHT:1024x768+1024+0" LW_PANEL_MONITOR=1
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"

install_app "$1"
ini=$app/ledgewin.ini

# The panel lies along the bottom of LEFT only: 30 rows from y 738.
left_open="0 643 1024 95"
right_bottom_open="1024 673 1024 95"
right_edge_open="1953 0 95 768"
monitors=$(xrandr --listmonitors | tail -n +2 | tr -s ' ' | tr '\n' ';')
pass "monitors: $monitors"

root_value() { xprop -root "$1" 2>/dev/null | sed -n 's/^[^=]*= *//p'; }
root_value_is() { [[ $(root_value "$1") == "$2" ]]; }

# start_bar_anywhere: starts the program and finds its bar, wherever it docks; sets bar.
start_bar_anywhere() {
    start_app "$app/ledgewin"
    bar=$(find_window "$LW_APP_PID" "" 15) || abort "the program shows no window within 15 s"
}

# type_into_bar X Y: a click on the text box at X,Y (screen), then a typed line, read back through the
# clipboard. The text box keeps what was typed before, so only the last line is compared. In the moment
# right after openbox hid the windows for "show desktop" it may still move the focus away again, as
# the user would see if they clicked within it: then a second click counts, as the user's would.
type_into_bar() {
    local typed="typed $RANDOM"
    xdotool mousemove "$1" "$2" click 1
    if ! wait_until 2 is_active "$bar"; then
        echo "  the first click left the focus on $(active_window); a second click"
        xdotool click 1
        wait_until 5 is_active "$bar" || {
            echo "  active window: $(active_window), bar: $bar"
            return 1
        }
    fi
    xdotool key --clearmodifiers ctrl+End Return
    xdotool type --delay 5 "$typed"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    last_line_is() { [[ $(xclip -o -selection clipboard 2>/dev/null | tail -n 1) == "$typed" ]]; }
    wait_until 3 last_line_is || {
        printf '  clipboard ends: %q\n' "$(xclip -o -selection clipboard 2>/dev/null | tail -n 1)"
        return 1
    }
}

# drag X0 Y0 X1 Y1: a left-button drag in six motion steps.
drag() {
    local i
    xdotool mousemove "$1" "$2" mousedown 1
    for ((i = 1; i <= 6; i++)); do
        xdotool mousemove $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6))
    done
    xdotool mouseup 1
}

# The program's windows the window manager manages (_NET_CLIENT_LIST with the program's _NET_WM_PID),
# each "0x... yes|no" by whether its _NET_WM_STATE has SKIP_TASKBAR.
task_list_of_program() {
    local w
    for w in $(xprop -root _NET_CLIENT_LIST | sed 's/^[^#]*# *//; s/,/ /g'); do
        [[ $(xprop -id "$w" _NET_WM_PID 2>/dev/null | sed -n 's/^[^=]*= *//p') == "$LW_APP_PID" ]] || continue
        if net_wm_state "$w" | grep -qw _NET_WM_STATE_SKIP_TASKBAR; then echo "$w yes"; else echo "$w no"; fi
    done
}
# no_task_entry WINDOW: WINDOW is on the client list, and no window of the program lacks SKIP_TASKBAR.
no_task_entry() {
    TASKS=$(task_list_of_program)
    grep -q "^$(printf '0x%x' "$1") " <<<"$TASKS" && ! grep -q ' no$' <<<"$TASKS"
}

# ---- the bar on the primary monitor, clear of its panel -----------------------------------------------
xdotool mousemove 40 700 # on the text box, so that the bar stays open
start_bar_anywhere
check_bar_at 10 "the bar opens along the bottom of LEFT, above its panel: $left_open" "$left_open"
type_line=$(xprop -id "$bar" _NET_WM_WINDOW_TYPE)
check "the bar is a dock ($type_line)" grep -qw _NET_WM_WINDOW_TYPE_DOCK <<<"$type_line"
desktop_line=$(xprop -id "$bar" _NET_WM_DESKTOP)
check "the bar is on every desktop ($desktop_line)" grep -qw 4294967295 <<<"$desktop_line"
check "typing into the text box works" type_into_bar 40 700
panel=$(xdotool search --onlyvisible --class tint2 2>/dev/null | head -n 1)
check "the panel is where the bar is not: $(window_geometry "$panel")" geometry_is "$panel" "0 738 1024 30"

# ---- a workspace switch --------------------------------------------------------------------------------
wmctrl -n 2
wait_until 10 root_value_is _NET_NUMBER_OF_DESKTOPS 2 || fail "openbox did not make a second desktop"
# An ordinary window for comparison: xmessage sets no _NET_WM_PID, so it is found by its title.
xmessage -title lw-ordinary -geometry +300+200 "an ordinary window" &
LW_PIDS+=("$!")
ordinary_mapped() { ordinary=$(xdotool search --onlyvisible --name '^lw-ordinary$' 2>/dev/null | head -n 1) && [[ -n $ordinary ]]; }
wait_until 10 ordinary_mapped || abort "xmessage shows no window"
wmctrl -s 1
check_within 5 "workspace 2 is current" root_value_is _NET_CURRENT_DESKTOP 1
check_within 5 "the ordinary window of workspace 1 is hidden" eval '! is_viewable "$ordinary"'
check "on workspace 2 the bar is still viewable" is_viewable "$bar"
check "... and still at $left_open" geometry_is "$bar" "$left_open"
check "typing into the bar on workspace 2 works" type_into_bar 40 700
wmctrl -s 0
wait_until 5 root_value_is _NET_CURRENT_DESKTOP 0 || fail "back to workspace 1 failed"
wait_until 5 is_viewable "$ordinary" || fail "the ordinary window did not come back"

# ---- show desktop --------------------------------------------------------------------------------------
wmctrl -k on
check_within 5 "the window manager shows the desktop" root_value_is _NET_SHOWING_DESKTOP 1
check_within 5 "show desktop hides the ordinary window" eval '! is_viewable "$ordinary"'
check "while the desktop is shown the bar is still viewable" is_viewable "$bar"
check "typing into the bar while the desktop is shown works" type_into_bar 40 700
wmctrl -k off

# ---- no task-bar entry, About included, on every showing -----------------------------------------------
check "the bar is on the client list without a task-bar entry" no_task_entry "$bar" || echo "  windows (skips the task bar?): $(tr '\n' ';' <<<"$TASKS")"
# has_icon_sizes WINDOW "W...": the window's _NET_WM_ICON holds square icons of exactly these widths.
has_icon_sizes() {
    [[ $(xprop -id "$1" -notype 32c _NET_WM_ICON 2>/dev/null | python3 -c '
import sys
text = sys.stdin.read().partition("=")[2]
values = [int(v) for v in text.replace(",", " ").split()]
sizes = []
while len(values) >= 2 and values[0] == values[1] and len(values) >= 2 + values[0] * values[1]:
    sizes.append(values[0])
    values = values[2 + values[0] * values[1]:]
print(" ".join(map(str, sorted(sizes))) if not values else "garbled")') == "$2" ]]
}
# open_about: a right-click on the title line opens the command menu, then the About item by its access
# key (choose_from_menu would wait for the new About window to go, as for a menu). On failure
# WHY_NO_ABOUT says which step failed and what the desktop showed then.
open_about() {
    remember_windows
    xdotool mousemove 400 651 click 3
    if ! wait_until 3 menu_up; then
        WHY_NO_ABOUT="no menu after the right-click; the bar at $(window_geometry "$bar")"
        return 1
    fi
    menu_key a
    about=$(find_window "$LW_APP_PID" '^About Ledgewin$' 5) && return
    WHY_NO_ABOUT="the menu $MENU was up, 5 s after its key: focus $(xdotool getwindowfocus 2>/dev/null);"
    WHY_NO_ABOUT+=" managed: $(wmctrl -lp | tr -s ' ' | tr '\n' ';')"
    return 1
}
for showing in first second third; do
    if open_about; then
        check_within 5 "About, $showing showing: viewable" is_viewable "$about"
        [[ $showing == first ]] && check "About shows the program's icon (_NET_WM_ICON of 16, 32 and 48 px)" \
            has_icon_sizes "$about" "16 32 48"
        check_within 3 "About, $showing showing: no window of the program has a task-bar entry" \
            no_task_entry "$about" || echo "  windows (skips the task bar?): $(tr '\n' ';' <<<"$TASKS")"
        wmctrl -i -c "$about"
        wait_until 5 is_unmapped "$about" || fail "About, $showing showing: the close did not hide it"
    else
        fail "About, $showing showing: no About window ($WHY_NO_ABOUT)"
    fi
done

# ---- monitors: the seam is no dock edge, RIGHT's outer edge is --------------------------------------------
# A press 3 pixels from the bar's right end, dragged onto the seam from the left, then from the right.
# The bounded wait is the assertion itself: a re-dock moves the bar at once on the release, so a bar
# that has not moved 1.5 s after it has stayed.
moved_from() { ! geometry_is "$bar" "$1"; }
for side in "left 1022" "right 1027"; do
    drag 1021 690 "${side#* }" 300
    xdotool mousemove 500 700 # back on the bar, which would otherwise close
    if wait_until 1.5 moved_from "$left_open"; then
        fail "a re-dock released on the seam (${side% *} side) moved the bar to $(window_geometry "$bar")"
    else
        pass "a re-dock released on the seam (${side% *} side) leaves the bar at $left_open"
    fi
done
# A press 3 pixels from the bar's left end, dragged to 2 pixels from RIGHT's right edge.
drag 3 690 2045 300
check_bar_at 5 "a re-dock to RIGHT's outer edge moves the bar there: $right_edge_open" "$right_edge_open"
"$LW_PROBE" close "$bar"
wait_exit "$LW_APP_PID" 10 || abort "the program still runs 10 s after the close message"
check "the close writes the chosen monitor: Monitor=RIGHT" grep -qx 'Monitor=RIGHT' "$ini" ||
    sed 's/^/  /' "$ini"

# ---- the next start: on RIGHT; RIGHT gone: back on LEFT ------------------------------------------------
xdotool mousemove 1500 700 # where the bar will be, so that it stays open
start_bar_anywhere
check_bar_at 10 "the next start opens the bar along the bottom of RIGHT: $right_bottom_open" "$right_bottom_open"
xrandr --delmonitor RIGHT >/dev/null
xdotool mousemove 500 700
check_bar_at 10 "RIGHT removed: the bar goes to the bottom of LEFT, above its panel: $left_open" "$left_open"
"$LW_PROBE" close "$bar"
wait_exit "$LW_APP_PID" 10 || abort "the program still runs 10 s after the close message"
check "the chosen monitor stays in the file for when it returns" grep -qx 'Monitor=RIGHT' "$ini"
start_bar_anywhere
check_bar_at 10 "a start while RIGHT is gone puts the bar on LEFT: $left_open" "$left_open"

finish
