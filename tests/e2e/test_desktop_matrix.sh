#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The user's core path on one real desktop (LW_DESKTOP, see desktops.sh): the bar docks at the bottom of
# the work area, closes to its strip and opens on a touch, typing reaches the notes, it asks task bars
# and pagers to leave it out and takes part in the window manager's sync protocol, the tray icon gives the command menu (an XEmbed tray by a right press on the icon, a
# status-notifier host through the menu exported over D-Bus), and what the screen shows of the bar is
# the bar's own picture after a resize, a re-dock and a close and open there, and back at the bottom.
# Usage: LW_DESKTOP=NAME test_desktop_matrix.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
[[ -n ${LW_DESKTOP:-} ]] || {
    echo "FAIL: set LW_DESKTOP" >&2
    exit 2
}
begin_test "$@"
pass "$LW_DESKTOP: tray $LW_TRAY, composited $LW_COMPOSITED"

# read_work_area: where the bar belongs, along the bottom of the work area (the whole screen where
# nothing reserves a strut or the window manager sets no work area). Read again before each step that
# depends on it: some panels grow once their applets are in (mate-panel's top panel by 3 rows).
read_work_area() {
    read -r wa_x wa_y wa_w wa_h <<<"$(work_area || echo "0 0 1024 768")"
    wa_bottom=$((wa_y + wa_h))
    open_geometry="$wa_x $((wa_bottom - 95)) $wa_w 95"
    closed_geometry="$wa_x $((wa_bottom - 3)) $wa_w 3"
}
read_work_area

# The screen before the program runs: the bar covers what is there, and the panels show its icon. Taken
# once the panels have drawn everything they start with (two screenshots alike, a quarter second apart):
# a launcher icon drawn later would count as new and pull the place of the bar's icon off it.
screen_still() {
    screenshot "$LW_TMP/before.png" || return 1
    sleep 0.25
    screenshot "$LW_TMP/before-again.png" || return 1
    [[ $(compare -metric AE "$LW_TMP/before.png" "$LW_TMP/before-again.png" null: 2>&1) == 0 ]]
}
wait_until 15 screen_still || echo "  the screen did not settle within 15 s before the program ran" >&2
install_app "$1"
start_bar

# ---- no task-bar entry, closing and opening -------------------------------------------------------------

state=$(net_wm_state "$bar")
check "_NET_WM_STATE has SKIP_TASKBAR and SKIP_PAGER (is: $state)" \
    eval 'grep -qw _NET_WM_STATE_SKIP_TASKBAR <<<"$state" && grep -qw _NET_WM_STATE_SKIP_PAGER <<<"$state"'

check "the bar takes part in the window manager's sync protocol" \
    eval 'xprop -id "$bar" WM_PROTOCOLS | grep -qw _NET_WM_SYNC_REQUEST &&
        xprop -id "$bar" _NET_WM_SYNC_REQUEST_COUNTER | grep -q "= [0-9]"'

xdotool mousemove 500 300
check_bar_at 3 "the bar closes to its strip $closed_geometry with the pointer away" "$closed_geometry"
xdotool mousemove 500 $((wa_bottom - 2))
check_bar_at 3 "touching the strip opens the bar to $open_geometry" "$open_geometry"

# ---- typing reaches the notes ---------------------------------------------------------------------------

xdotool mousemove $((wa_x + 40)) $((wa_bottom - 45)) click 1
check_within 3 "a click on the bar makes it the active window" is_active "$bar"
typed="typed on $LW_DESKTOP"
xdotool key --clearmodifiers ctrl+End Return
xdotool type --delay 5 "$typed"
xdotool key --clearmodifiers ctrl+a ctrl+c
check_within 3 "the typed line is in the notes" clipboard_is $'Your text box\n'"$typed" ||
    printf '  clipboard: %q\n' "$(xclip -o -selection clipboard 2>/dev/null)"

# ---- the tray icon's menu ---------------------------------------------------------------------------------

# shellcheck source=trayicon.sh
source "$(dirname "$0")/trayicon.sh"

# sni_item: the bus name and object of the program's status-notifier item among those the watcher
# lists (watchers list a service name, or a unique name with the object's path). Sets ITEM, ITEM_PATH.
sni_item() {
    local entry name path pid
    for entry in $(gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher         -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems         2>/dev/null | grep -oE "'[^']+'" | tr -d "'"); do
        name=${entry%%/*} path=/StatusNotifierItem
        [[ $entry == */* ]] && path=/${entry#*/}
        pid=$(gdbus call --session -d org.freedesktop.DBus -o / -m org.freedesktop.DBus.GetConnectionUnixProcessID \
            "$name" 2>/dev/null | grep -oE '[0-9]+' | tail -n 1)
        [[ $pid == "$LW_APP_PID" ]] || continue
        ITEM=$name ITEM_PATH=$path
        return 0
    done
    return 1
}

# menu_layout: the exported menu as the host reads it (GetLayout of the item's Menu object), one string.
menu_layout() {
    gdbus call --session -d "$ITEM" -o "$MENU_PATH" -m com.canonical.dbusmenu.GetLayout 0 -- -1 '[]' 2>/dev/null
}

# menu_item_id LABEL: the id of the exported item with that label.
menu_item_id() {
    menu_layout | grep -oE "\(([0-9]+), \{[^}]*'label': <'$1'>" | sed 's/^(\([0-9]*\),.*/\1/' | head -n 1
}

# menu_item_checked LABEL: the exported item with that label is a check mark, and checked.
menu_item_checked() {
    local item
    item=$(menu_layout | grep -oE "\{[^}]*'label': <'$1'>[^}]*\}")
    [[ $item == *"'toggle-type': <'checkmark'>"* && $item == *"'toggle-state': <1>"* ]]
}

# panel_strips FILE: the pixels above and below the work area (where the panels are) as "x y r g b".
panel_strips() {
    local screen_h
    screen_h=$(lw_screen_size)
    screen_h=${screen_h#*x}
    {
        ((wa_y > 0)) && convert "$1" -crop "${wa_w}x${wa_y}+0+0" -depth 8 txt:- | sed 's/^/0 /'
        ((wa_bottom < screen_h)) &&
            convert "$1" -crop "${wa_w}x$((screen_h - wa_bottom))+0+$wa_bottom" -depth 8 txt:- | sed "s/^/$wa_bottom /"
    } | awk '$2 != "#" { split($2, p, "[,:]"); split($3, c, "[(,)]"); print p[1], p[2] + $1, c[2], c[3], c[4] }'
}

# panel_icon: the program's icon as the desktop's status-notifier host draws it in a panel: the pixels
# of its folder's yellow that the panels did not have before the program ran. Sets IX, IY to their
# middle.
panel_icon() {
    screenshot "$LW_TMP/panels-after.png" || return 1
    read -r IX IY < <(awk '
        function yellow() { return $3 >= 230 && $4 >= 185 && $4 <= 235 && $5 <= 120 }
        NR == FNR { if (yellow()) before[$1 " " $2] = 1; next }
        yellow() && !(($1 " " $2) in before) { n++; x += $1; y += $2 }
        END { if (n < 20) exit 1; printf "%d %d\n", x / n, y / n }' \
        <(panel_strips "$LW_TMP/before.png") <(panel_strips "$LW_TMP/panels-after.png")) || return 1
}

# root_windows: the viewable children of the root (a host's menu is one of its own).
root_windows() { xwininfo -root -children | awk '/^ +0x/ { print $1 }' | while read -r w; do is_viewable "$w" && echo "$w"; done; }
host_menu_up() { [[ $(root_windows | wc -l) -gt $ROOT_WINDOWS_BEFORE ]]; }

case $LW_TRAY in
xembed)
    mouse_away_closed() { xdotool mousemove 500 300 && geometry_is "$bar" "$closed_geometry"; }
    wait_until 3 mouse_away_closed
    if check_within 10 "the tray icon is embedded in the panel" tray_icon; then
        if check_within 8 "a right-button press on the icon opens the menu" tray_menu; then
            menu_key o
            check_within 3 "Keep Open from the tray menu opens the bar" geometry_is "$bar" "$open_geometry"
            # Auto Close, from the menu over the bar's title line, ends Keep Open.
            xdotool mousemove 300 $((wa_bottom - 87))
            remember_windows
            xdotool click 3
            wait_until 3 menu_up && menu_key c
        fi
    fi
    ;;
sni)
    if check_within 10 "the tray icon is registered with the desktop's status-notifier watcher" sni_item; then
        MENU_PATH=$(gdbus call --session -d "$ITEM" -o "$ITEM_PATH" -m org.freedesktop.DBus.Properties.Get \
            org.kde.StatusNotifierItem Menu 2>/dev/null | sed -n "s/.*objectpath '\([^']*\)'.*/\1/p")
        check "the icon exports a menu (Menu is '$MENU_PATH')" eval '[[ -n $MENU_PATH && $MENU_PATH != /NO_DBUSMENU ]]'
        layout=$(menu_layout)
        for label in "Keep _Open" "Auto _Close" "_About" "View style" "E_xit"; do
            check "the exported menu has the item '$label'" grep -qF "'label': <'$label'>" <<<"$layout"
        done
        check "Auto Close is exported as a checked check mark" menu_item_checked "Auto _Close"
        check "Keep Open is exported unchecked" eval '! menu_item_checked "Keep _Open"'
        # The user's way: a right-click on the icon in the panel, the host's menu, Keep Open by its key.
        xdotool mousemove 500 300
        wait_until 3 geometry_is "$bar" "$closed_geometry"
        if check_within 10 "the panel shows the icon" panel_icon; then
            ROOT_WINDOWS_BEFORE=$(root_windows | wc -l)
            xdotool mousemove "$IX" "$IY" click 3
            if check_within 3 "a right-click on the icon at $IX,$IY opens the host's menu" host_menu_up; then
                xdotool key o
                check_within 3 "Keep Open picked in the host's menu opens the bar" geometry_is "$bar" "$open_geometry"
            fi
        fi
        check_within 3 "the exported Keep Open now carries its check mark" menu_item_checked "Keep _Open"
        auto_close=$(menu_item_id "Auto _Close")
        gdbus call --session -d "$ITEM" -o "$MENU_PATH" -m com.canonical.dbusmenu.Event \
            "${auto_close:-0}" clicked '<0>' 0 >/dev/null 2>&1
        check_within 3 "Auto Close picked, Keep Open is exported unchecked" eval '! menu_item_checked "Keep _Open"'
    fi
    ;;
*) pass "$LW_DESKTOP has no notification area: no tray menu to check" ;;
esac

if [[ $LW_TRAY != none ]]; then
    xdotool mousemove 500 300
    check_bar_at 3 "Auto Close: the bar closes with the pointer away" "$closed_geometry"
fi

# ---- the picture after a resize, a re-dock and a close and open ------------------------------------------

# picture_matches "x y w h": the screen shows the bar over its rectangle: at least 95 % of the pixels
# there differ from what the screen showed before the program ran (a stale or clipped picture lets the
# desktop below show through), and where a compositor draws the screen, it matches the bar window's own
# picture in all but 2 % of the pixels (a text cursor may blink).
picture_matches() {
    local x y w h
    read -r x y w h <<<"$1"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$LW_TMP/screen.png" 2>/dev/null || return 1
    convert "$LW_TMP/before.png" -crop "${w}x${h}+${x}+${y}" +repage "$LW_TMP/under.png" || return 1
    LW_DIFFERING=$(compare -metric AE -fuzz 8% "$LW_TMP/screen.png" "$LW_TMP/under.png" null: 2>&1 |
        awk '{ printf "%d", $1 }')
    LW_PICTURE="$((w * h - LW_DIFFERING)) of $((w * h)) pixels as before the program ran"
    ((LW_DIFFERING * 20 >= w * h * 19)) || return 1
    ((LW_COMPOSITED == 1)) || return 0
    import -window "$bar" "$LW_TMP/window.png" 2>/dev/null || return 1
    LW_DIFFERING=$(compare -metric AE -fuzz 8% "$LW_TMP/screen.png" "$LW_TMP/window.png" null: 2>&1 |
        awk '{ printf "%d", $1 }')
    LW_PICTURE="$LW_DIFFERING of $((w * h)) pixels differ from the window's own picture"
    ((LW_DIFFERING * 50 < w * h))
}

# check_picture STEP "x y w h": picture_matches within 3 s; when not, says by how much and keeps the two
# pictures and the program's windows then with the logs (a window of its own over the bar, a stale frame).
check_picture() {
    check_within 3 "$1: the screen shows the bar's picture over $2" picture_matches "$2" && return 0
    echo "  $LW_PICTURE"
    cp "$LW_TMP/screen.png" "$LW_TMP/logs/picture-$1-screen.png" 2>/dev/null
    cp "$LW_TMP/window.png" "$LW_TMP/logs/picture-$1-window.png" 2>/dev/null
    local w
    for w in $(app_windows); do
        printf '  window %s at %s, %s\n' "$w" "$(window_geometry "$w")" "$(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null)"
    done
    return 1
}

ensure_open() {
    xdotool mousemove 500 $((wa_bottom - 2))
    wait_until 3 geometry_is "$bar" "$open_geometry"
}
ensure_open
top=$((wa_bottom - 95))
check_picture "open" "$open_geometry"

# A drag of the top edge 50 rows up makes the bar 145 rows thick.
xdotool mousemove 500 $((top + 4)) mousedown 1
move_in_steps 500 $((top + 4)) 500 $((top - 46)) 5
xdotool mouseup 1
thick="$wa_x $((wa_bottom - 145)) $wa_w 145"
check_bar_at 3 "resize: the bar is 145 rows thick at $thick" "$thick" && check_picture "resize" "$thick"

# A drag from the left end of the bar to the left edge re-docks the bar there, 145 columns wide.
read_work_area
grip=$((wa_bottom - 95))
xdotool mousemove $((wa_x + 4)) "$grip" mousedown 1
move_in_steps $((wa_x + 4)) "$grip" $((wa_x + 2)) $((wa_y + wa_h / 2)) 6
xdotool mouseup 1
left="$wa_x $wa_y 145 $wa_h"
if check_bar_at 3 "re-dock: the bar lies along the left edge at $left" "$left"; then
    check_picture "re-dock" "$left"
    xdotool mousemove 600 300
    check_bar_at 3 "re-dock: the bar closes to the left strip" "$wa_x $wa_y 3 $wa_h"
    xdotool mousemove $((wa_x + 1)) 300
    check_bar_at 3 "re-dock: touching the left strip opens it again" "$left" &&
        check_picture "closed and opened on the left" "$left"
    # Back to the bottom by the top end of the bar: as thick as before the re-dock.
    read_work_area
    screen_h=$(lw_screen_size)
    xdotool mousemove $((wa_x + 50)) $((wa_y + 4)) mousedown 1
    move_in_steps $((wa_x + 50)) $((wa_y + 4)) 300 $((${screen_h#*x} - 2)) 6
    xdotool mouseup 1
    thick="$wa_x $((wa_bottom - 145)) $wa_w 145"
    check_bar_at 3 "re-dock: back at the bottom, 145 rows thick at $thick" "$thick" &&
        check_picture "back at the bottom" "$thick"
fi

"$LW_PROBE" close "$bar"
if wait_exit "$LW_APP_PID" 10; then
    check "the close request ends the program with status 0 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
else
    fail "the program still runs 10 s after the close request"
fi

finish
