# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A private session bus for a test or benchmark, and on it a real notification service (dunst) with a
# monitor that records every notification sent. Source it after xsession.sh, once the session runs.

# start_session_bus: a session bus of the session's own, in DBUS_SESSION_BUS_ADDRESS (exported); it
# also starts the accessibility bus when a program asks for it. Returns 1 when it does not come up.
start_session_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$LW_TMP/bus" >"$LW_TMP/logs/dbus.log" 2>&1 &
    LW_PIDS+=("$!")
    wait_until 10 test -s "$LW_TMP/bus" || return 1
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$LW_TMP/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# start_notifications: start_session_bus, dunst on it and a dbus-monitor of every Notify call, whose
# output is the file named by $notifications; checks that dunst owns the service (finishes the test
# when it does not).
start_notifications() {
    local tool
    for tool in dbus-daemon dbus-monitor dunst; do
        command -v "$tool" >/dev/null || abort "$tool is not installed"
    done
    start_session_bus || abort "the session bus did not start"
    lw_background monitor dbus-monitor --session \
        "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"
    notifications=$LW_TMP/logs/monitor.log
    lw_background dunst dunst
    check_within 10 "dunst owns org.freedesktop.Notifications on the private bus" lw_notifications_up || finish
}

lw_notifications_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true'
}

# notification_count: the Notify calls recorded so far.
notification_count() { grep -c 'member=Notify' "$notifications"; }
