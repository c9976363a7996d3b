# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The desktops an end-to-end session can run instead of openbox + tint2: LW_DESKTOP=NAME before
# start_session. Each is started as its own session would start it: a session bus of its own first
# (its panel's notification area and the program's tray icon meet there), then the window manager,
# then the panel, each waited for by what it makes (the window manager's check window and WM_S0, the
# compositor's selection, the panel's strut, the XEmbed tray's owner or a status-notifier host). Sourced by xsession.sh, which has started Xvfb.
# After lw_start_desktop:
#   LW_TRAY        xembed | sni | none: how the desktop's notification area takes icons
#   LW_COMPOSITED  1 when the window manager or a compositor composites the screen
#   LW_STRUT       1 when a panel reserves a strut (the work area is smaller than the screen)

lw_bus_address_known() { [[ -s $LW_TMP/bus ]]; }

# lw_start_session_bus: a dbus-daemon of the session's own; exports DBUS_SESSION_BUS_ADDRESS.
lw_start_session_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$LW_TMP/bus" >"$LW_TMP/logs/dbus.log" 2>&1 &
    LW_PIDS+=("$!")
    wait_until 10 lw_bus_address_known || lw_session_failed "the session bus gave no address"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$LW_TMP/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# The panel has reserved a strut: the work area is smaller than the screen.
lw_strut_reserved() {
    local size
    size=$(lw_screen_size)
    local area
    area=$(work_area) || return 1
    [[ $area != "0 0 ${size%x*} ${size#*x}" ]]
}

lw_xembed_tray_owned() { "$LW_PROBE" owner _NET_SYSTEM_TRAY_S0 >/dev/null; }

# A status-notifier watcher is on the bus and a host has registered with it.
lw_sni_host_registered() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q 'boolean true'
}

lw_desktop_ready() {
    [[ $LW_STRUT == 0 ]] || lw_strut_reserved || return 1
    [[ $LW_COMPOSITED == 0 ]] || "$LW_PROBE" owner _NET_WM_CM_S0 >/dev/null || return 1
    case $LW_TRAY in
    xembed) lw_xembed_tray_owned ;;
    sni) lw_sni_host_registered ;;
    *) true ;;
    esac
}

# fluxbox names its check window but takes no WM_S0 selection.
lw_wm_check_window() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# lw_kded_module_loaded NAME: kded5 is on the bus and has loaded the module (loading it if need be).
lw_kded_module_loaded() {
    gdbus call --session -d org.kde.kded5 -o /kded -m org.kde.kded5.loadModule "$1" 2>/dev/null | grep -q true
}

# lw_wm NAME COMMAND...: starts the window manager and waits until it has taken over the screen.
lw_wm() {
    local name=$1 ready=lw_wm_ready
    shift
    [[ $name == fluxbox ]] && ready=lw_wm_check_window
    lw_background "$name" "$@"
    wait_until 60 "$ready" || lw_session_failed "$name did not take over the screen"
}

# lw_start_desktop NAME: the desktop's window manager and panel; returns once both are really ready.
lw_start_desktop() {
    LW_TRAY=xembed LW_COMPOSITED=0 LW_STRUT=1
    lw_start_session_bus
    # Software rendering for the window managers that composite with OpenGL.
    export LIBGL_ALWAYS_SOFTWARE=1 NO_AT_BRIDGE=1
    case $1 in
    openbox-tint2 | openbox-picom)
        lw_wm openbox openbox --sm-disable --config-file "$LW_E2E_DIR/openbox-rc.xml"
        if [[ $1 == openbox-picom ]]; then
            LW_COMPOSITED=1
            lw_background picom picom --backend xrender --config /dev/null
            wait_until 30 "$LW_PROBE" owner _NET_WM_CM_S0 >/dev/null || lw_session_failed "picom does not composite"
        fi
        lw_background tint2 tint2 -c "$LW_E2E_DIR/tint2rc"
        ;;
    xfce)
        LW_TRAY=sni LW_COMPOSITED=1
        mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
        cp "$LW_E2E_DIR/desktops/xfce4-panel.xml" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/"
        lw_wm xfwm4 xfwm4 --compositor=on --sm-client-disable
        lw_background xfce4-panel xfce4-panel --sm-client-disable
        ;;
    lxqt)
        LW_TRAY=sni
        mkdir -p "$XDG_CONFIG_HOME/lxqt"
        cp "$LW_E2E_DIR/desktops/lxqt-panel.conf" "$XDG_CONFIG_HOME/lxqt/panel.conf"
        lw_wm openbox openbox --sm-disable --config-file "$LW_E2E_DIR/openbox-rc.xml"
        lw_background lxqt-panel lxqt-panel
        ;;
    mate)
        LW_TRAY=sni
        lw_wm marco marco --no-composite --sm-disable
        lw_background mate-panel mate-panel
        ;;
    flashback)
        lw_wm metacity metacity --no-composite --sm-disable
        lw_background gnome-panel gnome-panel
        ;;
    gnome)
        LW_TRAY=none LW_COMPOSITED=1 LW_STRUT=0
        lw_wm mutter mutter --x11 --replace --sm-disable
        ;;
    kwin)
        LW_TRAY=none LW_COMPOSITED=1 LW_STRUT=0
        lw_wm kwin_x11 kwin_x11 --replace
        ;;
    plasma)
        LW_TRAY=sni LW_COMPOSITED=1
        lw_wm kwin_x11 kwin_x11 --replace
        # Outside a Plasma session kded5 loads no status-notifier watcher by itself: it is asked to.
        lw_background kded5 kded5
        wait_until 30 lw_kded_module_loaded statusnotifierwatcher ||
            lw_session_failed "kded5 did not load its status-notifier watcher"
        lw_background plasmashell plasmashell --no-respawn
        ;;
    cinnamon)
        # One process is window manager (muffin), compositor and panel; it starts the status-notifier
        # watcher (xapp-sn-watcher) that carries Qt's tray icon into its panel's status applet.
        # The watcher serves only the desktops its settings name, by XDG_CURRENT_DESKTOP, which a
        # Cinnamon session sets to X-Cinnamon.
        LW_TRAY=sni LW_COMPOSITED=1
        export XDG_CURRENT_DESKTOP=X-Cinnamon
        lw_wm cinnamon cinnamon --replace --sm-disable
        ;;
    icewm)
        lw_wm icewm icewm
        ;;
    fluxbox)
        lw_wm fluxbox fluxbox
        ;;
    *) lw_session_failed "LW_DESKTOP=$1: no such desktop in desktops.sh" ;;
    esac
    wait_until 60 lw_desktop_ready ||
        lw_session_failed "$1: no panel strut (work area: $(work_area)) or no $LW_TRAY tray"
}
