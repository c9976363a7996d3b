#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The bar in a Wayland session through XWayland, one compositor per run (LW_COMPOSITOR), headless at
# 1024x768 with no panel, and the program started as a user's session starts it (WAYLAND_DISPLAY and
# DISPLAY set, no toolkit platform chosen):
#   mutter, kwin_wayland  their X window managers know docks: the bar docks at the bottom of the screen,
#           closes to its strip with the pointer away and opens on a touch; it prints nothing
#   weston, sway  they place X windows themselves: the bar says once on stderr that it cannot dock and
#           stays open at its full thickness instead of closing to a line wherever the window landed
# sway refuses to run as root: then it, the program and the X clients of the test run as "nobody".
# Usage: test_xwayland.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
(($# >= 2)) || {
    echo "usage: $0 PROGRAM LWXPROBE [DRAGSOURCE]" >&2
    exit 2
}
compositor=${LW_COMPOSITOR:?set LW_COMPOSITOR to mutter, kwin_wayland, weston or sway}
command -v "$compositor" >/dev/null || {
    echo "FAIL: $compositor is not installed (scripts/test.sh installs the test packages)"
    exit 1
}

LW_TMP=$(mktemp -d "${TMPDIR:-/tmp}/ledgewin-e2e.XXXXXX")
chmod 755 "$LW_TMP"
mkdir -p "$LW_TMP/logs" "$LW_TMP/config"
mkdir -m 700 "$LW_TMP/run"
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER QT_QPA_PLATFORM \
    QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_STYLE_OVERRIDE
export XDG_RUNTIME_DIR=$LW_TMP/run XDG_CONFIG_HOME=$LW_TMP/config

# as_user COMMAND [ARG...]: runs COMMAND as the session's user (nobody under sway run by root).
user_prefix=()
as_user() { "${user_prefix[@]}" "$@"; }
socket=lw-wayland-$$
log=$LW_TMP/logs/$compositor.log
log_says() { grep -q "$1" "$log" 2>/dev/null; }

session_bus() {
    lw_background dbus dbus-daemon --session --nofork --address="unix:path=$LW_TMP/bus"
    wait_until 10 test -S "$LW_TMP/bus" || lw_session_failed "the session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$LW_TMP/bus
}

case $compositor in
mutter)
    session_bus
    lw_background mutter mutter --wayland --headless --virtual-monitor 1024x768 --wayland-display="$socket"
    wait_until 30 log_says 'Using public X11 display' || lw_session_failed "mutter started no XWayland"
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)
    auth=("$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.*)
    export XAUTHORITY=${auth[0]}
    ;;
kwin_wayland)
    session_bus
    # Workaround: Debian gives kwin_wayland a file capability, and where the system refuses to raise
    # capabilities (containers) its exec fails; a copy without it runs. KWin loads its own Qt platform
    # only into a program of that name, so the copy keeps the name.
    mkdir "$LW_TMP/bin"
    cp "$(command -v kwin_wayland)" "$LW_TMP/bin/kwin_wayland"
    # KWin hands its XWayland display to the programs it is told to start.
    lw_background kwin_wayland "$LW_TMP/bin/kwin_wayland" --virtual --width 1024 --height 768 --xwayland \
        --socket "$socket" "sh -c 'echo \"\$DISPLAY\" > \"\$XDG_RUNTIME_DIR/display\"'"
    wait_until 30 test -s "$XDG_RUNTIME_DIR/display" || lw_session_failed "KWin gave no XWayland display"
    DISPLAY=$(<"$XDG_RUNTIME_DIR/display")
    ;;
weston)
    lw_background weston weston --backend=headless-backend.so --width=1024 --height=768 --xwayland \
        --socket="$socket"
    wait_until 30 log_says 'xserver listening on display' || lw_session_failed "weston started no XWayland"
    DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)
    ;;
sway)
    if ((EUID == 0)); then
        chown nobody:nogroup "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
        user_prefix=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    fi
    # sway hands its XWayland display and its own socket's name to what its configuration runs.
    printf '%s\n' 'output HEADLESS-1 resolution 1024x768' 'xwayland enable' \
        "exec sh -c 'echo \"\$DISPLAY \$WAYLAND_DISPLAY\" > \"\$XDG_RUNTIME_DIR/display\"'" >"$LW_TMP/sway-config"
    chmod 644 "$LW_TMP/sway-config"
    lw_background sway "${user_prefix[@]}" env HOME="$XDG_RUNTIME_DIR" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$LW_TMP/sway-config"
    wait_until 30 test -s "$XDG_RUNTIME_DIR/display" || lw_session_failed "sway gave no XWayland display"
    read -r DISPLAY socket <"$XDG_RUNTIME_DIR/display"
    ;;
*) lw_session_failed "unknown compositor $compositor" ;;
esac
export DISPLAY WAYLAND_DISPLAY=$socket
xwayland_answers() { as_user xdpyinfo >/dev/null 2>&1; }
wait_until 30 xwayland_answers || lw_session_failed "XWayland on $DISPLAY does not answer"
pass "$compositor with XWayland on $DISPLAY: outputs $(as_user xrandr --listmonitors | tail -n +2 | tr -s ' ')"

install_app "$1"
((EUID == 0)) && [[ $compositor == sway ]] && chown -R nobody:nogroup "$app"
applog=$LW_TMP/logs/app.log
(cd "$app" && exec "${user_prefix[@]}" ./ledgewin) >"$applog" 2>&1 &
LW_APP_PID=$!
LW_PIDS+=("$LW_APP_PID")

bar_window() {
    local id
    id=$(as_user xdotool search --onlyvisible --name '^Ledgewin$' 2>/dev/null | head -n 1)
    [[ -n $id ]] && bar=$(printf '0x%x' "$id")
}
wait_until 15 bar_window || abort "the program shows no window within 15 s"
bar_geometry() { as_user xwininfo -id "$bar" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { if (w == "") exit 1; print x, y, w, h }'; }
bar_at() { [[ $(bar_geometry) == "$1" ]]; }
bar_thickness_is() { [[ $(bar_geometry) == *" 1024 $1" ]]; }
cannot_dock_lines() { grep -c 'cannot dock to a screen edge here' "$applog"; }

if [[ $compositor == mutter || $compositor == kwin_wayland ]]; then
    check_within 10 "the bar docks at the bottom of the screen: 0 673 1024 95" bar_at "0 673 1024 95" ||
        echo "  bar is at: $(bar_geometry)"
    as_user xdotool mousemove 500 300
    check_within 10 "with the pointer away the bar closes to 0 765 1024 3" bar_at "0 765 1024 3" ||
        echo "  bar is at: $(bar_geometry)"
    as_user xdotool mousemove 500 766
    check_within 10 "a touch on the strip opens it again" bar_at "0 673 1024 95" ||
        echo "  bar is at: $(bar_geometry)"
    check "the program says nothing about docking" eval '(($(cannot_dock_lines) == 0))'
else
    # The pointer is not moved: weston's XWayland ends when a test client moves its pointer.
    check_within 10 "the program says once that the bar cannot dock here" eval '(($(cannot_dock_lines) == 1))' ||
        cat "$applog"
    check_within 10 "the bar is shown at its full thickness: $(bar_geometry)" bar_thickness_is 95
    # An edge bar closes at the latest two ticks (2 s) after the last activity; this one must not.
    if wait_until 4 bar_thickness_is 3; then
        fail "the bar closed to a line at $(bar_geometry)"
    else
        pass "the bar is still open after ${LW_WAITED_MS} ms without activity: $(bar_geometry)"
    fi
fi

finish
