# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The program's icon in an XEmbed tray, found and pressed as a user presses it. Sourced after
# xsession.sh by the tests that use it; needs LW_APP_PID (start_app) and bar (the bar's window).

# tray_icon: a viewable window of the program, other than the bar, that a panel has embedded (its
# parent is not the root) and given a size. Sets ICON (0x...).
tray_icon() {
    local root id hex parent
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    for id in $(app_windows); do
        # shellcheck disable=SC2154 # bar is the test's
        ((id != bar)) || continue
        hex=$(printf '0x%x' "$id")
        parent=$(xwininfo -children -id "$hex" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        { [[ -n $parent ]] && ((parent != root)); } || continue
        [[ $(window_geometry "$hex") == *" "[1-9]*" "[1-9]* ]] || continue
        is_viewable "$hex" || continue # reparented by the panel but not yet mapped by it
        ICON=$hex
        return 0
    done
    return 1
}

# tray_menu: a right-button press on the icon; the menu must be up while the button is still held.
# Sets MENU (menu_up).
tray_menu() {
    local ix iy iw ih
    read -r ix iy iw ih <<<"$(window_geometry "$ICON")"
    echo "  pressing the icon at $ix $iy $iw $ih" >&2
    remember_windows
    xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) mousedown 3
    wait_until 3 menu_up
    local up=$?
    xdotool mouseup 3
    return "$up"
}
