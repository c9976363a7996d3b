#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The Debian package: built with cpack from the build folder, installed with dpkg -i, the installed
# /usr/bin/ledgewin started in a real X session with HOME and the XDG folders pointed at a private
# folder, its settings file, notes and store folder found in the XDG places and nothing beside the
# program, then the package removed (dpkg -r) so that the machine is as before.
# Needs root and a machine without a ledgewin package of its own; otherwise skipped (status 77).
# Usage: test_deb.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"

build=$(cd "$(dirname "$1")" && pwd)
if ((EUID != 0)); then
    echo "SKIP: installing a package needs root"
    exit 77
fi
if dpkg-query -W -f '${Status}' ledgewin 2>/dev/null | grep -q ' installed$'; then
    echo "SKIP: a ledgewin package is already installed here; it is left alone"
    exit 77
fi
[[ -f $build/CPackConfig.cmake ]] || {
    echo "FAIL: no CPackConfig.cmake in $build"
    exit 1
}
begin_test "$@"

installed=0
remove_package() {
    ((installed)) && dpkg -r ledgewin >/dev/null 2>&1
    installed=0
}
trap 'remove_package; stop_all' EXIT

# ---- the package ------------------------------------------------------------------------------------------
mkdir "$LW_TMP/pkg"
if ! cpack --config "$build/CPackConfig.cmake" -B "$LW_TMP/pkg" >"$LW_TMP/logs/cpack.log" 2>&1; then
    tail -n 20 "$LW_TMP/logs/cpack.log"
    abort "cpack failed"
fi
deb=$(find "$LW_TMP/pkg" -maxdepth 1 -name 'ledgewin_*.deb' | head -n 1)
[[ -n $deb ]] || abort "cpack made no ledgewin_*.deb"
pass "built ${deb##*/}"
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for path in ./usr/bin/ledgewin ./usr/share/applications/ledgewin.desktop \
    ./usr/share/metainfo/local.ledgewin.Ledgewin.metainfo.xml \
    ./usr/share/icons/hicolor/16x16/apps/ledgewin.png ./usr/share/icons/hicolor/32x32/apps/ledgewin.png \
    ./usr/share/icons/hicolor/48x48/apps/ledgewin.png ./usr/share/icons/hicolor/scalable/apps/ledgewin.svg; do
    check "the package holds $path" grep -qxF "$path" <<<"$contents"
done
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 qt6-qpa-plugins libxcb1 libc6; do
    check "it depends on $dep" grep -qE "(^|, )$dep( |,|$)" <<<"$depends"
done
# The one-bar socket needs Qt Core only: the network library (and all it loads) stays out of the start.
check "it does not depend on libqt6network6" test "${depends/libqt6network6/}" == "$depends"

# ---- installed ----------------------------------------------------------------------------------------------
if ! dpkg -i "$deb" >"$LW_TMP/logs/dpkg.log" 2>&1; then
    installed=1
    tail -n 20 "$LW_TMP/logs/dpkg.log"
    abort "dpkg -i failed"
fi
installed=1
pass "dpkg -i installed it"
check "/usr/bin/ledgewin is there" test -x /usr/bin/ledgewin
if command -v appstreamcli >/dev/null; then
    metainfo_valid() {
        appstreamcli validate --no-net /usr/share/metainfo/local.ledgewin.Ledgewin.metainfo.xml \
            >"$LW_TMP/logs/appstream.log" 2>&1
    }
    check "the installed metainfo is valid" metainfo_valid
fi
if command -v desktop-file-validate >/dev/null; then
    check "the installed desktop entry is valid" desktop-file-validate /usr/share/applications/ledgewin.desktop
fi

home=$LW_TMP/home
export HOME=$home XDG_CONFIG_HOME=$home/cfg XDG_DATA_HOME=$home/data
mkdir -p "$home"
start_app /usr/bin/ledgewin
bar=$(find_window "$LW_APP_PID" "" 15) || abort "the installed program shows no window within 15 s"
wait_until 10 geometry_is "$bar" "$open_geometry" || abort "the bar is not open at the bottom: $(window_geometry "$bar")"
pass "the installed program shows its bar"

text="typed into the installed bar $RANDOM"
xdotool mousemove 40 700 click 1
wait_until 3 is_active "$bar" || fail "a click does not make the bar active"
xdotool key --clearmodifiers ctrl+a Delete
xdotool type --delay 5 "$text"
remember_windows
xdotool mousemove 300 651 click 3
wait_until 3 menu_up || abort "no menu over the installed bar"
menu_key x
if wait_exit "$LW_APP_PID" 10; then
    check "Exit ends the installed program with status 0 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
else
    abort "the installed program still runs 10 s after Exit"
fi

check "the settings file is in \$XDG_CONFIG_HOME/ledgewin" test -f "$XDG_CONFIG_HOME/ledgewin/ledgewin.ini"
check "the notes are in \$XDG_CONFIG_HOME/ledgewin and hold the typed text" \
    test "$(cat "$XDG_CONFIG_HOME/ledgewin/ledgewin.notes.txt" 2>/dev/null)" == "$text"
check "the store folder is \$XDG_DATA_HOME/ledgewin/lwTemp" test -d "$XDG_DATA_HOME/ledgewin/lwTemp"
check "nothing of the user's beside the program in /usr/bin" \
    test -z "$(find /usr/bin -maxdepth 1 \( -name 'ledgewin.*' -o -name lwTemp \) | head -n 3)"

# ---- removed ---------------------------------------------------------------------------------------------------
remove_logged() { dpkg -r ledgewin >"$LW_TMP/logs/dpkg-r.log" 2>&1; }
check "dpkg -r removes the package" remove_logged
installed=0
check "/usr/bin/ledgewin is gone" test ! -e /usr/bin/ledgewin
check "no file of the package is left" test -z "$(find /usr/share/applications /usr/share/metainfo /usr/share/icons/hicolor \
    -name 'ledgewin*' -o -name 'local.ledgewin*' 2>/dev/null | head -n 3)"

finish
