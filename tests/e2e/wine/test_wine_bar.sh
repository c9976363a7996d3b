#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The Windows program from its zip, under Wine in a private X session (Xvfb, openbox, tint2 with its
# 30-pixel bottom panel): unpacked into a folder of its own, it docks along the bottom of the work area
# 95 pixels thick, closes to 3 pixels and opens on a touch; a file dragged from a second Windows
# program lands in lwTemp beside the exe; Report and then Exit from the command menu end it, and the
# settings file beside the exe holds the view style and the placement, in order. A plain file named
# lwTemp gives the box with the system's error 183.
# Usage: test_wine_bar.sh WINDOWS_BUILD_DIR LWXPROBE   (exit 77: no Windows build there)
set -uo pipefail
winbuild=$1
zip=$(compgen -G "$winbuild/ledgewin-*-win64.zip" | head -n 1)
dragsource=$winbuild/ledgewin_dragsource.exe
if [[ -z $zip || ! -f $dragsource ]]; then
    echo "SKIP: no Windows build in $winbuild (scripts/build-windows.sh all)"
    exit 77
fi
command -v wine >/dev/null || { echo "SKIP: wine is not installed"; exit 77; }
# shellcheck source=../xsession.sh
source "$(dirname "$0")/../xsession.sh"
LW_PROBE=$2
start_session
pass "X session on $DISPLAY: work area $(work_area)"

# A Wine prefix of the test's own, its server ended with the session.
export WINEPREFIX=$LW_TMP/wine WINEARCH=win64 WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null; stop_all' EXIT
wineboot -i >"$LW_TMP/logs/wineboot.log" 2>&1 || abort "wineboot -i failed"

# windows_path PATH: PATH as a Windows program names it (Wine's Z: drive is the root).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# unpack FOLDER: the zip unpacked into FOLDER; sets app to the folder that holds the exe.
unpack() {
    mkdir -p "$1"
    (cd "$1" && cmake -E tar xf "$zip") || abort "cannot unpack $zip"
    app=$(dirname "$(compgen -G "$1/*/ledgewin.exe" | head -n 1)")
}

# start_wine_bar: the exe started from its own folder under Wine; LW_APP_PID is the Wine process.
start_wine_bar() {
    (exec >"$LW_TMP/logs/app-$BASHPID.log" 2>&1 && cd "$app" && exec wine ./ledgewin.exe) &
    LW_APP_PID=$!
    LW_PIDS+=("$LW_APP_PID")
}

# The bar: the program's viewable window as wide as the screen; sets bar.
lw_bar_found() {
    local w
    for w in $(app_windows); do
        if [[ $(window_geometry "$w") == "0 "*" 1024 "* ]]; then
            bar=$(printf '0x%x' "$w")
            return 0
        fi
    done
    return 1
}
# lw_box_found TITLE: a viewable window of the program captioned TITLE (a message box); sets BOX.
lw_box_found() {
    local w
    for w in $(app_windows); do
        if [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1" ]] && [[ $(window_geometry "$w") != "0 "*" 1024 "* ]]; then
            BOX=$w
            return 0
        fi
    done
    return 1
}
# box_text: the message box's text, as its Ctrl+C copies it and Wine hands it to the X clipboard.
box_text() {
    xdotool windowactivate --sync "$BOX" key ctrl+c 2>/dev/null
    wait_until 3 eval '[[ -n $(xclip -o -selection clipboard 2>/dev/null) ]]'
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}

# ---- the bar, its touch and a drop from another Windows program -------------------------------------

unpack "$LW_TMP/first"
start_wine_bar
# A box at start comes before the bar.
wait_until 30 eval 'lw_bar_found || lw_box_found Ledgewin'
if lw_box_found Ledgewin; then
    fail "a box came up at start: $(box_text | tr '\n' ' ')"
    xdotool key Return
fi
check_within 30 "a bar as wide as the screen appears" lw_bar_found || abort "no bar; windows: $(app_windows | tr '\n' ' ')"
open_geometry="0 643 1024 95"
closed_geometry="0 735 1024 3"
xdotool mousemove 700 700
check_bar_at 15 "the bar docks along the bottom of the work area, 95 px thick" "$open_geometry"
# Wine maps the bar's tool-window and topmost styles to these states, which tint2 and openbox obey.
check "the bar is kept off the task bar and above other windows ($(xprop -id "$bar" _NET_WM_STATE 2>&1))" \
    eval 'xprop -id "$bar" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR &&
          xprop -id "$bar" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE'
xdotool mousemove 700 300
check_bar_at 15 "with the pointer away it closes to a 3-px strip" "$closed_geometry"
xdotool mousemove 700 736
check_bar_at 15 "a touch of the strip opens it" "$open_geometry"

# shellcheck source=../dragging.sh
source "$LW_E2E_DIR/dragging.sh"
printf 'dropped from another program\n' >"$LW_TMP/dropped.txt"
# The drag source loads Qt's DLLs and plugins from the unpacked program's folder.
SOURCE_PROGRAM=(env WINEPATH="$(windows_path "$app")" WINEQT_PLUGIN_PATH="$(windows_path "$app")" wine "$dragsource")
# A Windows console program ends its lines with CR LF: the source's lines are read without the CR.
source_says() { tr -d '\r' <"$SOURCE_OUT" 2>/dev/null | grep -q "^$1"; }
last_status() { tr -d '\r' <"$SOURCE_OUT" 2>/dev/null | grep '^status ' | tail -n 1 | cut -d' ' -f2; }
if start_source --files "$(windows_path "$LW_TMP/dropped.txt")"; then
    press_source
    if drop_at 600 700; then
        check_within 15 "the dragged file lands in lwTemp beside the exe" \
            cmp -s "$LW_TMP/dropped.txt" "$app/lwTemp/dropped.txt"
    else
        fail "the drop from the Windows drag source did not complete"
    fi
else
    fail "the Windows drag source did not start"
fi

# ---- Report, then Exit: the settings file ------------------------------------------------------------

new_windows() { comm -13 <(echo "$WINDOWS_BEFORE") <(app_windows) | grep -c .; }
open_bar
if open_command_menu; then
    # The view style submenu: Up from no item reaches Exit, once more the submenu, Right opens it.
    menu_key Up
    xdotool key Up Right
    wait_until 3 eval '(($(new_windows) >= 2))' || fail "the view style submenu did not open"
    xdotool key r
    # Report writes the view style at once; a box here says that it could not.
    if wait_until 3 lw_box_found Ledgewin; then
        fail "Report: a box came up: $(box_text | tr '\n' ' ')"
        xdotool key Return
    fi
else
    fail "no command menu for Report"
fi
open_bar
if open_command_menu; then
    menu_key x
    check_within 15 "Exit from the command menu ends the program" lw_not_running "$LW_APP_PID"
else
    fail "no command menu for Exit"
fi
# The settings file is the exe's path with .ini; the file system under Wine's Z: drive keeps case.
ini=$(find "$app" -maxdepth 1 -iname 'ledgewin.ini' | head -n 1)
keys=$(awk '/^\[/ { section = $0; next } /=/ { print section $0 }' "${ini:-/dev/null}" 2>/dev/null | tr -d '\r' | tr '\n' ' ')
check "the settings file beside the exe holds the keys in order (${ini##*/}: $keys)" \
    test "$keys" == "[settings]viewstyle=r [mainform]Maximized=0 [mainform]Left=0 [mainform]Top=643 [mainform]Saved=1 "

# ---- a plain file where the store folder goes ---------------------------------------------------------

unpack "$LW_TMP/second"
printf 'not a folder\n' >"$app/lwTemp"
start_wine_bar
if check_within 30 "a plain file named lwTemp: a box captioned Ledgewin" lw_box_found Ledgewin; then
    text=$(box_text)
    check "the box says the creation failed with error 183 (it says: ${text//$'\n'/ | })" \
        grep -q '^Error: Directory creation failed with error 183$' <<<"$text"
    xdotool key Return
fi
check "the file named lwTemp is left as it was" grep -qx 'not a folder' "$app/lwTemp"
finish
