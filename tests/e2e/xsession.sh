# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# A private X session for end-to-end tests and benchmarks: Xvfb (1024x768x24, no TCP), openbox and a
# tint2 bottom panel with task bar and system tray that reserves 30 pixels (none with LW_NO_PANEL=1).
# Options, set before start_session:
#   LW_SCREEN_SIZE=WxH      the X screen's size (default 1024x768)
#   LW_MONITORS="NAME:WxH+X+Y ..."  RandR monitors made on that screen before the window manager
#                           starts; the first is the primary one
#   LW_PANEL_MONITOR=N      the panel only on monitor N (1 = first), instead of on every monitor
#   LW_NO_DESKTOP=1         the X server only: the test starts a window manager and panel of its own
#   LW_DESKTOP=NAME         another desktop instead (desktops.sh: xfce, lxqt, mate, gnome, kwin, ...)
#   LW_DISPLAYS=FIRST-LAST  the display numbers the session may take (default 90-199), the first free one
# Source this file, set LW_PROBE to the lwxprobe helper, call start_session, and every process started
# here is stopped by the PID recorded for it when the shell exits, however it exits.
#
# Waiting is always on a condition (wait_until polls it at a short interval); nothing sleeps a fixed
# time in the hope that something has happened.

LW_E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
LW_PIDS=()      # every process started by this session, in start order
LW_TMP=""       # private folder of the session (logs, runtime dir); removed by stop_all
LW_FAILS=0      # failed checks so far
LW_APP_PID=""   # the process last started by start_app
LW_EXIT_STATUS="" # exit status found by wait_exit
LW_PANEL_PID=""   # the panel (tint2) started by start_panel

lw_now_us() { echo "${EPOCHREALTIME/./}"; }

# wait_until TIMEOUT_S COMMAND [ARG...]
# Runs COMMAND until it succeeds or TIMEOUT_S (may be fractional) has passed. Returns 0 when it
# succeeded, 1 on timeout. Sets LW_WAITED_MS to the time taken.
wait_until() {
    local timeout_s=$1
    shift
    local start deadline now
    start=$(lw_now_us)
    deadline=$((start + $(awk -v t="$timeout_s" 'BEGIN { printf "%d", t * 1000000 }')))
    while true; do
        if "$@"; then
            now=$(lw_now_us)
            LW_WAITED_MS=$(((now - start) / 1000))
            return 0
        fi
        now=$(lw_now_us)
        if ((now >= deadline)); then
            LW_WAITED_MS=$(((now - start) / 1000))
            return 1
        fi
        sleep 0.01 # poll interval, not a wait for anything
    done
}

# is_running PID: the process exists and has not yet exited (a child that exited stays a zombie until it
# is waited for, and kill -0 would still find it).
is_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}

lw_not_running() { ! is_running "$1"; }

# ---- the open bar (the default screen; the file view in list style with small icons) ------------------

# open_bar: the pointer rests on the bar until it is open (it may have closed since the last step). Uses
# the test's $bar and the session's $open_geometry.
open_bar() {
    xdotool mousemove 700 700
    [[ $(window_geometry "$bar") == "$open_geometry" ]] && return 0
    xdotool mousemove 700 736
    wait_until 5 geometry_is "$bar" "$open_geometry"
}

# The first item of the file view on the open bar (a test may set other values).
FIRST_ITEM_X=140
FIRST_ITEM_Y=673
# item_menu KEY: the first item selected alone, its item menu opened by a right-click, KEY chosen.
item_menu() {
    open_bar || return 1
    xdotool mousemove 900 710 click 1 mousemove "$FIRST_ITEM_X" "$FIRST_ITEM_Y" click 1
    remember_windows
    xdotool click 3
    wait_until 3 menu_up || return 1
    menu_key "$1"
}

# ---- reporting --------------------------------------------------------------------------------------

pass() { printf 'PASS: %s\n' "$*"; }
fail() {
    printf 'FAIL: %s\n' "$*"
    LW_FAILS=$((LW_FAILS + 1))
}

# check DESCRIPTION COMMAND [ARG...]: PASS or FAIL by the command's status.
check() {
    local description=$1
    shift
    if "$@"; then pass "$description"; else fail "$description"; fi
}

# check_within TIMEOUT_S DESCRIPTION COMMAND [ARG...]: PASS when COMMAND succeeds within the time.
check_within() {
    local timeout_s=$1 description=$2
    shift 2
    if wait_until "$timeout_s" "$@"; then
        pass "$description (after ${LW_WAITED_MS} ms)"
        return 0
    fi
    fail "$description (not within ${timeout_s} s)"
    return 1
}

# abort MESSAGE: a failure that leaves nothing further worth checking.
abort() {
    fail "$*"
    finish
}

# finish: prints the verdict and exits with 0 only when no check failed.
finish() {
    if ((LW_FAILS > 0)); then
        failure_evidence
        printf 'FAILED: %d check(s)\n' "$LW_FAILS"
        exit 1
    fi
    printf 'ALL PASSED\n'
    exit 0
}

# failure_evidence: a screenshot and the session's logs, kept where CTest's output points to them.
failure_evidence() {
    [[ -n $LW_TMP && -n ${DISPLAY:-} ]] || return 0
    local keep=${LW_ARTIFACTS:-$PWD}/${LW_TEST_NAME:-e2e}-failure
    mkdir -p "$keep"
    screenshot "$keep/screen.png" && printf 'screenshot: %s\n' "$keep/screen.png"
    cp "$LW_TMP"/logs/*.log "$LW_TMP"/logs/*.png "$keep/" 2>/dev/null
    printf 'logs: %s\n' "$keep"
    local log
    for log in "$LW_TMP"/logs/app-*.log; do
        [[ -s $log ]] || continue
        printf -- '--- %s (last lines)\n' "${log##*/}"
        tail -n 20 "$log"
    done
}

# ---- the session -------------------------------------------------------------------------------------

# stop_all: stops every recorded process, newest first (TERM, then KILL when it lingers), and removes
# the session's folder. Installed as the EXIT trap by start_session.
stop_all() {
    local i pid
    for ((i = ${#LW_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${LW_PIDS[i]}
        if is_running "$pid"; then
            kill -TERM "$pid" 2>/dev/null
            wait_until 3 lw_not_running "$pid" || kill -KILL "$pid" 2>/dev/null
        fi
        wait "$pid" 2>/dev/null
    done
    LW_PIDS=()
    LW_PANEL_PID=""
    if [[ -n $LW_TMP && -d $LW_TMP ]]; then
        rm -rf "$LW_TMP"
    fi
    LW_TMP=""
}

lw_x_answers() { xdpyinfo >/dev/null 2>&1; }

# lw_display_free N: no X server holds display N, nor has left its lock or socket behind.
lw_display_free() { [[ ! -e /tmp/.X$1-lock && ! -e /tmp/.X11-unix/X$1 ]]; }

# lw_xvfb_settled PID: the server on $DISPLAY answers, or the Xvfb of PID has given up.
lw_xvfb_settled() { lw_x_answers || ! is_running "$1"; }

# lw_start_xvfb: Xvfb on the first display of LW_DISPLAYS (default 90-199, "FIRST-LAST") that is free;
# where another server takes it first (Xvfb then exits), the next one. Never a display outside the
# range: on a shared machine the low numbers belong to the users' own sessions. Exports DISPLAY.
lw_start_xvfb() {
    local range=${LW_DISPLAYS:-90-199} n pid
    [[ $range =~ ^([0-9]+)-([0-9]+)$ ]] || lw_session_failed "LW_DISPLAYS: not FIRST-LAST: $range"
    for ((n = BASH_REMATCH[1]; n <= BASH_REMATCH[2]; n++)); do
        lw_display_free "$n" || continue
        Xvfb ":$n" -screen 0 "$(lw_screen_size)x24" -nolisten tcp -noreset >"$LW_TMP/logs/xvfb.log" 2>&1 &
        pid=$!
        export DISPLAY=":$n"
        wait_until 30 lw_xvfb_settled "$pid"
        # The answer is ours only when the display's lock names our server.
        if is_running "$pid" && [[ $(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null) == "$pid" ]]; then
            LW_PIDS+=("$pid")
            lw_x_answers && return 0
            lw_session_failed "the X server on $DISPLAY does not answer"
        fi
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null # lost the display to another server: the next one
    done
    lw_session_failed "no free X display in $range"
}

# The window manager is live when the root's _NET_SUPPORTING_WM_CHECK names a window whose own property
# names itself (EWMH), and it holds the WM_S0 selection.
lw_wm_ready() {
    local root_check child_check
    root_check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    [[ $root_check =~ (0x[0-9a-fA-F]+) ]] || return 1
    local id=${BASH_REMATCH[1]}
    child_check=$(xprop -id "$id" _NET_SUPPORTING_WM_CHECK 2>/dev/null) || return 1
    [[ $child_check =~ (0x[0-9a-fA-F]+) ]] && ((BASH_REMATCH[1] == id)) || return 1
    "$LW_PROBE" owner WM_S0 >/dev/null
}

# work_area: x y w h of the first desktop's work area (root _NET_WORKAREA).
work_area() {
    local line
    line=$(xprop -root _NET_WORKAREA 2>/dev/null) || return 1
    [[ $line =~ =\ *([0-9]+),\ *([0-9]+),\ *([0-9]+),\ *([0-9]+) ]] || return 1
    echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
}

lw_screen_size() { echo "${LW_SCREEN_SIZE:-1024x768}"; }

lw_panel_ready() {
    local size
    size=$(lw_screen_size)
    [[ $(work_area) == "0 0 ${size%x*} $((${size#*x} - 30))" ]] && "$LW_PROBE" owner _NET_SYSTEM_TRAY_S0 >/dev/null
}

# lw_make_monitors: the RandR monitors of LW_MONITORS (the first takes the screen's output and is primary).
lw_make_monitors() {
    local monitor_def name geometry outputs=screen primary='*' w h x y
    for monitor_def in ${LW_MONITORS:-}; do
        name=${monitor_def%%:*}
        geometry=${monitor_def#*:}
        [[ $geometry =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] ||
            lw_session_failed "LW_MONITORS: cannot read $monitor_def"
        w=${BASH_REMATCH[1]} h=${BASH_REMATCH[2]} x=${BASH_REMATCH[3]} y=${BASH_REMATCH[4]}
        # The physical size gives about 96 dots per inch.
        xrandr --setmonitor "$primary$name" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y" "$outputs" \
            >/dev/null || lw_session_failed "xrandr --setmonitor $name failed"
        outputs=none primary=''
    done
}

lw_session_failed() {
    printf 'FAIL: X session: %s\n' "$*"
    local log
    for log in "$LW_TMP"/logs/*.log; do
        [[ -s $log ]] && { printf -- '--- %s\n' "${log##*/}"; tail -n 15 "$log"; }
    done
    exit 1
}

# lw_background LOGNAME COMMAND [ARG...]: starts COMMAND in the background and records its PID.
lw_background() {
    local name=$1
    shift
    "$@" >"$LW_TMP/logs/$name.log" 2>&1 &
    LW_PIDS+=("$!")
}

# start_session: Xvfb on a free display, openbox, tint2; returns once all three are really ready.
# Exports DISPLAY and an environment that keeps the session apart from the user's desktop.
start_session() {
    [[ -x ${LW_PROBE:-} ]] || {
        echo "FAIL: LW_PROBE must name the lwxprobe helper" >&2
        exit 1
    }
    local tool
    for tool in Xvfb openbox tint2 xdpyinfo xprop xwininfo xdotool wmctrl import; do
        command -v "$tool" >/dev/null || {
            echo "FAIL: $tool is not installed (scripts/test.sh installs the test packages)" >&2
            exit 1
        }
    done
    LW_TMP=$(mktemp -d "${TMPDIR:-/tmp}/ledgewin-e2e.XXXXXX")
    mkdir -p "$LW_TMP/logs" "$LW_TMP/config" "$LW_TMP/cache"
    mkdir -m 700 "$LW_TMP/run"
    trap stop_all EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM

    # Nothing of the user's desktop may leak in: no Wayland, no session bus (the tray would otherwise
    # go to a desktop's status-notifier host), no configs of the user's window manager or panel.
    unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR \
        QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_STYLE_OVERRIDE
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$LW_TMP/run XDG_CONFIG_HOME=$LW_TMP/config XDG_CACHE_HOME=$LW_TMP/cache

    lw_start_xvfb
    xset s off -dpms 2>/dev/null # long benchmark runs must not blank the screen
    lw_make_monitors
    [[ ${LW_NO_DESKTOP:-0} == 1 ]] && return 0

    # LW_DESKTOP=NAME: another desktop, started by desktops.sh with a session bus of its own.
    if [[ -n ${LW_DESKTOP:-} ]]; then
        # shellcheck source=desktops.sh
        source "$LW_E2E_DIR/desktops.sh"
        lw_start_desktop "$LW_DESKTOP"
        return 0
    fi

    lw_background openbox openbox --sm-disable --config-file "$LW_E2E_DIR/openbox-rc.xml"
    wait_until 30 lw_wm_ready || lw_session_failed "openbox did not take over the screen"

    # LW_NO_PANEL=1: a desktop without panel and notification area (the work area is the whole screen).
    [[ ${LW_NO_PANEL:-0} == 1 ]] && return 0
    start_panel
}

# start_panel: starts tint2 (again, after stop_panel) and returns once it has reserved its strut and owns
# the system tray. Its PID is in LW_PANEL_PID.
# begin_test PROGRAM LWXPROBE [DRAGSOURCE]: the common start of a test script: checks the arguments, sets
# LW_PROBE and DRAGSOURCE, starts the session and reports it. Call with the script's own "$@".
begin_test() {
    (($# >= 2)) || {
        echo "usage: $0 PROGRAM LWXPROBE [DRAGSOURCE]" >&2
        exit 2
    }
    LW_PROBE=$2
    # shellcheck disable=SC2034 # read by the test scripts that source this file
    DRAGSOURCE=${3:-}
    start_session
    pass "X session on $DISPLAY: work area $(work_area), tray owned"
}

start_panel() {
    local rc=$LW_E2E_DIR/tint2rc
    if [[ -n ${LW_PANEL_MONITOR:-} ]]; then
        rc=$LW_TMP/tint2rc
        sed "s/^panel_monitor = .*/panel_monitor = $LW_PANEL_MONITOR/" "$LW_E2E_DIR/tint2rc" >"$rc"
    fi
    lw_background tint2 tint2 -c "$rc"
    LW_PANEL_PID=${LW_PIDS[-1]}
    wait_until 30 lw_panel_ready ||
        lw_session_failed "tint2 did not reserve its strut (work area: $(work_area)) or own the tray"
}

lw_tray_unowned() { ! "$LW_PROBE" owner _NET_SYSTEM_TRAY_S0 >/dev/null; }

# stop_panel: ends the panel started by start_panel, as a crashing or restarting panel goes, and waits
# until its process is gone and the system tray has no owner. Returns 1 when that does not happen.
stop_panel() {
    [[ -n ${LW_PANEL_PID:-} ]] || return 1
    kill -TERM "$LW_PANEL_PID" 2>/dev/null
    wait_until 10 lw_not_running "$LW_PANEL_PID" || return 1
    wait "$LW_PANEL_PID" 2>/dev/null
    LW_PANEL_PID=""
    wait_until 10 lw_tray_unowned
}

# ---- the program under test --------------------------------------------------------------------------

# start_app EXE [ARG...]: starts EXE in its own folder, records its PID in LW_APP_PID and LW_PIDS.
# Its output goes to the session's logs (app-PID.log). The child names the log itself from its own PID,
# which exec keeps, before anything runs: a rename by the parent after the fork would race with it.
start_app() {
    local exe=$1
    shift
    (exec >"$LW_TMP/logs/app-$BASHPID.log" 2>&1 && cd "$(dirname "$exe")" && exec "$exe" "$@") &
    LW_APP_PID=$!
    LW_PIDS+=("$LW_APP_PID")
}

# Where the bar lies on the default screen (1024x768 with the panel's 30 rows at the bottom).
# shellcheck disable=SC2034 # read by the test scripts that source this file
open_geometry="0 643 1024 95"
# shellcheck disable=SC2034
closed_geometry="0 735 1024 3"

# default_application MIME SCRIPT: the desktop's default application for MIME is SCRIPT (the text of a
# shell script, run with the file's path as $1), in a home and data folder of the session's own ($HOME,
# $XDG_DATA_HOME): a .desktop entry and mimeapps.list, as desktops and xdg-open read them.
default_application() {
    export HOME=$LW_TMP/home XDG_DATA_HOME=$LW_TMP/home/.local/share
    mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
    local script=$LW_TMP/default-application
    printf '%s\n' "$2" >"$script"
    chmod +x "$script"
    printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%f\nMimeType=%s;\n' "$script" "$1" \
        >"$XDG_DATA_HOME/applications/lw-recorder.desktop"
    printf '[Default Applications]\n%s=lw-recorder.desktop\n' "$1" >"$XDG_CONFIG_HOME/mimeapps.list"
}

# install_app PROGRAM: copies PROGRAM into a folder of the test's own, $app (the program keeps its
# settings file, notes and store folder beside itself).
install_app() {
    app=$LW_TMP/app
    mkdir -p "$app"
    cp "$1" "$app/ledgewin"
}

# start_bar: starts $app/ledgewin (variables set in front of the call reach it), waits until its bar is
# open at $open_geometry and sets bar to its window. Ends the test when no open bar comes.
start_bar() {
    start_app "$app/ledgewin"
    bar=$(find_window "$LW_APP_PID" "" 15) || abort "the program shows no window within 15 s"
    wait_until 10 geometry_is "$bar" "$open_geometry" ||
        abort "the bar is not open at $open_geometry: it is at $(window_geometry "$bar")"
    pass "bar $bar open at $open_geometry (after ${LW_WAITED_MS} ms)"
}

# move_in_steps X0 Y0 X1 Y1 STEPS: the pointer travels in a straight line, as a hand would drag; each
# step is a motion event of its own.
move_in_steps() {
    local x0=$1 y0=$2 x1=$3 y1=$4 steps=$5 i
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
    done
}

# check_bar_at TIMEOUT_S DESCRIPTION "x y w h": check_within that the bar gets those bounds; says where
# it is when it does not.
check_bar_at() {
    check_within "$1" "$2" geometry_is "$bar" "$3" && return 0
    echo "  bar is at: $(window_geometry "$bar")"
    return 1
}

# The program's viewable windows (bar, tray icon, menus, About, boxes), as decimal ids one a line.
app_windows() { xdotool search --onlyvisible --pid "$LW_APP_PID" 2>/dev/null | sort; }

# remember_windows, then menu_up: a viewable window of the program that was not there when
# remember_windows ran (a menu) is up; sets MENU (0x...).
remember_windows() { WINDOWS_BEFORE=$(app_windows); }
menu_up() {
    local new
    new=$(comm -13 <(echo "$WINDOWS_BEFORE") <(app_windows) | head -n 1)
    [[ -n $new ]] || return 1
    # shellcheck disable=SC2034 # read by the test scripts that source this file
    MENU=$(printf '0x%x' "$new")
}

# open_command_menu: a right-click on the open bar's title line, and the command menu (a new window of
# the program) is up. Returns 1 when it does not come.
open_command_menu() {
    xdotool mousemove 400 651
    remember_windows
    xdotool click 3
    wait_until 3 menu_up
}

# choose_from_menu KEY: the command menu opened (open_command_menu); KEY picks an item, and the menu goes.
choose_from_menu() {
    open_command_menu || return 1
    menu_key "$1"
    wait_until 3 eval '! menu_up'
}

# start_session_bus: a session bus of the test's own, exported in DBUS_SESSION_BUS_ADDRESS; the
# accessibility bus is started on it when a program asks for it.
lw_session_bus_known() { grep -q '^unix:' "$LW_TMP/logs/dbus.log"; }
start_session_bus() {
    lw_background dbus dbus-daemon --session --nofork --print-address=1
    wait_until 15 lw_session_bus_known || abort "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$LW_TMP/logs/dbus.log")
    export DBUS_SESSION_BUS_ADDRESS
}

# menu_key KEY: presses KEY in the popup menu that has just opened. The menu takes the keyboard with a
# grab once it is mapped; a key sent in between would reach the focus window instead, so the grab is
# waited for (bounded: without it the key still goes, and the caller's check tells what followed).
menu_key() {
    wait_until 3 "$LW_PROBE" keyboard-grabbed ||
        echo "  no keyboard grab 3 s after the menu opened (focus: $(xdotool getwindowfocus 2>/dev/null))"
    xdotool key "$1"
}

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
is_unmapped() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsUnMapped'; }

lw_window_of() {
    local pid=$1 title=$2
    LW_FOUND_WINDOW=$(wmctrl -lp 2>/dev/null | awk -v pid="$pid" -v title="$title" '
        $3 == pid {
            name = $0
            for (i = 1; i <= 4; i++) sub(/^[^ ]+ +/, "", name)
            if (title == "" || name ~ title) { print $1; exit }
        }')
    [[ -n $LW_FOUND_WINDOW ]]
}

lw_window_or_gone() { lw_window_of "$1" "$2" || lw_not_running "$1"; }

# find_window PID [TITLE_REGEX] [TIMEOUT_S]: prints the id (0x...) of the first window of PID that the
# window manager manages (so never the tray icon, which the panel embeds), optionally only one whose
# title matches TITLE_REGEX; waits for it up to TIMEOUT_S (default 10). Returns 1 when none appears,
# at once when the process ends first.
find_window() {
    local pid=$1 title=${2:-} timeout_s=${3:-10}
    wait_until "$timeout_s" lw_window_or_gone "$pid" "$title"
    lw_window_of "$pid" "$title" || return 1
    echo "$LW_FOUND_WINDOW"
}

# window_geometry WINDOW: prints "x y w h", the window's absolute position and size.
window_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { if (w == "") exit 1; print x, y, w, h }'
}

# geometry_is WINDOW "x y w h": for wait_until.
geometry_is() { [[ $(window_geometry "$1") == "$2" ]]; }

# net_wm_state WINDOW: prints the atoms in the window's _NET_WM_STATE, one line, space-separated.
net_wm_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/^_NET_WM_STATE(ATOM) = //p' | tr -d ','
}

# active_window: the window the window manager has made active (root _NET_ACTIVE_WINDOW), as 0x...
active_window() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-fA-F]*\).*/\1/p'
}

# is_active WINDOW: for wait_until (ids compared as numbers: xprop and wmctrl pad them differently).
is_active() {
    local active
    active=$(active_window)
    [[ -n $active ]] && ((active == $1))
}

# clipboard_is TEXT: the CLIPBOARD selection holds exactly TEXT.
clipboard_is() { [[ $(xclip -o -selection clipboard 2>/dev/null) == "$1" ]]; }

# wait_exit PID TIMEOUT_S: waits for the process started by start_app to end; sets LW_EXIT_STATUS.
# Returns 1 when it is still running after TIMEOUT_S.
wait_exit() {
    wait_until "$2" lw_not_running "$1" || return 1
    wait "$1"
    # shellcheck disable=SC2034 # read by the test scripts that source this file
    LW_EXIT_STATUS=$?
    return 0
}

# screenshot FILE: the whole screen as an image file (format by the extension).
screenshot() { import -window root "$1" 2>/dev/null; }
