#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# One registration with the accessibility bus per start, on a desktop built on GTK (LW_DESKTOP: xfce,
# mate or cinnamon, with XDG_CURRENT_DESKTOP as that desktop's session sets it), where Qt loads its
# GTK 3 platform theme and with it GTK: the registry's desktop holds exactly one application named
# "ledgewin", and it is the bar, with its title line, text box and file view. A document opened from
# the file view starts in a default application of the test's own that records its environment: the
# switch that keeps GTK's bridge out of the bar does not reach the programs the bar starts.
# Usage: LW_DESKTOP=NAME test_accessibility_registration.sh PROGRAM LWXPROBE
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
case ${LW_DESKTOP:-} in
xfce) export XDG_CURRENT_DESKTOP=XFCE ;;
mate) export XDG_CURRENT_DESKTOP=MATE ;;
cinnamon) ;; # desktops.sh sets X-Cinnamon, as a Cinnamon session does
*)
    echo "FAIL: set LW_DESKTOP to xfce, mate or cinnamon" >&2
    exit 2
    ;;
esac
begin_test "$@"
# desktops.sh starts the panels with GTK's bridge off; a user's session has no such switch, so neither
# the bar nor what it starts gets it from here.
unset NO_AT_BRIDGE

# shellcheck disable=SC2016 # the recorder's own $1
default_application text/plain '#!/bin/sh
env >"$1.part" && mv "$1.part" "$1.env"'

install_app "$1"
store=$app/lwTemp
mkdir "$store"
printf 'some notes\n' >"$store/notes.txt"

read -r wa_x wa_y wa_w wa_h <<<"$(work_area || echo "0 0 1024 768")"
wa_bottom=$((wa_y + wa_h))
open_geometry="$wa_x $((wa_bottom - 95)) $wa_w 95"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_bar
check "Qt loaded its GTK 3 platform theme into the bar" grep -q '/libqgtk3\.so' "/proc/$LW_APP_PID/maps"

# ---- the registrations --------------------------------------------------------------------------------
registrations=$LW_TMP/registrations.txt
# Debian's own Python, which has the pyatspi module (a python3 earlier in PATH may not).
read_registrations() {
    /usr/bin/python3 "$LW_E2E_DIR/atspi_read.py" ledgewin >"$registrations" 2>>"$LW_TMP/logs/atspi.log"
}
# The bar's own tree is readable (Qt registers once its application object is made; a second bridge in
# the process would have registered before it).
bar_tree_read() { read_registrations && grep -qxF "list Files" "$registrations"; }
check_within 20 "the bar's file view is on the accessibility bus" bar_tree_read
check "the registry's desktop has exactly one application named ledgewin" \
    eval '(($(grep -c "^application " "$registrations") == 1))'
check "it is the bar's window" grep -qxF "window Ledgewin" "$registrations"
check "with its title line" grep -qxF "label Ledgewin Vs. 1.0" "$registrations"
check "with its text box" grep -qxF "text Text box" "$registrations"
((LW_FAILS == 0)) || { echo "  registrations:"; sed 's/^/    /' "$registrations"; }

# ---- a program the bar starts ---------------------------------------------------------------------------
# The pointer rests on the bar, which keeps it open (it may have closed to its strip by now), and the
# window under it is the bar's: a window manager may show the bar a moment after its geometry is set.
item_x=$((wa_x + 140)) item_y=$((wa_bottom - 65))
pointer_on_bar() { [[ $(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p') == "$((bar))" ]]; }
bar_open_under_pointer() {
    xdotool mousemove "$item_x" "$item_y"
    if ! geometry_is "$bar" "$open_geometry"; then
        xdotool mousemove "$item_x" $((wa_bottom - 1))
        wait_until 5 geometry_is "$bar" "$open_geometry" || return 1
        xdotool mousemove "$item_x" "$item_y"
    fi
    wait_until 5 pointer_on_bar
}
check "the bar is open under the pointer" bar_open_under_pointer
xdotool click --repeat 2 --delay 80 1
environment=$store/notes.txt.env
check_within 10 "a double-click opens the document in the recording application" test -s "$environment"
check "the application got the session's environment" grep -q "^DISPLAY=$DISPLAY\$" "$environment"
check "GTK's bridge switch did not reach it" eval '[[ -s $environment ]] && ! grep -q "^NO_AT_BRIDGE=" "$environment"'
finish
