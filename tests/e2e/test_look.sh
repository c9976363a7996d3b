#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# How the bar looks and points in a real X session: the pointer's shape over each of its parts (read
# from the server with XFixes), the title line read from a screenshot under a user's dark Qt colour
# scheme and 12 pt font (set with qt6ct, as a desktop without its own Qt settings does), and what a
# screen reader finds over AT-SPI: the names of the bar, the text box and the file view, one list item
# per file, and the rows of the report view.
# Screen 1024x768, work area 1024x738; the open bar lies at 0 643 1024 95.
# Usage: test_look.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"

install_app "$1"
mkdir "$app/lwTemp"
printf 'some words\n' >"$app/lwTemp/notes.txt"
printf 'more words\n' >"$app/lwTemp/todo.txt"

# ---- cursors -----------------------------------------------------------------------------------------
start_bar

# cursor_is REGEX: the cursor the server shows now has a name matching REGEX (a cursor theme may name a
# shape in several ways).
cursor_is() {
    LW_CURSOR=$("$LW_PROBE" cursor-name)
    [[ $LW_CURSOR =~ ^($1)$ ]]
}
arrow='left_ptr|default|arrow|top_left_arrow|left_arrow'
vertical_resize='size_ver|ns-resize|v_double_arrow|sb_v_double_arrow|row-resize'
move='size_all|fleur|move|all-scroll'
ibeam='text|xterm|ibeam'
split='split_h|col-resize|sb_h_double_arrow|size_hor'

# point_at X Y WHAT REGEX: the pointer goes to X,Y and shows the cursor named by REGEX.
point_at() {
    xdotool mousemove "$1" "$2"
    check_within 5 "cursor over $3 ($1,$2) is $4" cursor_is "$4" || echo "  the cursor is: '$LW_CURSOR'"
}
point_at 500 645 "the inner edge" "$vertical_resize"
# From the inner edge straight into the children: none of them keeps the edge's shape.
point_at 500 700 "the file view" "$arrow"
point_at 500 645 "the inner edge again" "$vertical_resize"
point_at 50 700 "the text box" "$ibeam"
point_at 500 645 "the inner edge again" "$vertical_resize"
point_at 118 700 "the splitter handle" "$split"
point_at 500 657 "the middle of the title line" "$arrow"
point_at 3 652 "the title line's left end" "$move"

kill -TERM "$LW_APP_PID"
wait_exit "$LW_APP_PID" 10 || abort "the program did not end on SIGTERM"

# ---- a user's dark colour scheme and 12 pt font, and the accessibility bus --------------------------
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<'CONF'
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion

[Fonts]
fixed="DejaVu Sans Mono,12,-1,5,50,0,0,0,0,0"
general="DejaVu Sans,12,-1,5,50,0,0,0,0,0"
CONF
printf '[settings]\nviewstyle=r\n' >"$app/ledgewin.ini"

# A session bus of this session's own; the accessibility bus is started on it when the program asks.
lw_background dbus dbus-daemon --session --nofork --print-address=1
bus_known() { grep -q '^unix:' "$LW_TMP/logs/dbus.log"; }
wait_until 15 bus_known || abort "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$LW_TMP/logs/dbus.log")

QT_QPA_PLATFORMTHEME=qt6ct QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_app "$app/ledgewin"
bar=$(find_window "$LW_APP_PID" "" 15) || abort "the program shows no window within 15 s"
xdotool mousemove 500 700 # keeps the bar open
check_within 10 "dark: bar open along the bottom" geometry_is "$bar" "0 643 1024 95" ||
    abort "bar is at: $(window_geometry "$bar")"

# title_contrast SHOT: for rows 5..14 of the bar (inside the title line at any font), the background
# read at x 1000 (no text there) and the best contrast ratio any pixel of x 4..250 reaches against it.
# Prints "BEST BACKGROUND_LUMINANCE" (the darkest background row's luminance).
title_contrast() {
    convert "$1" -crop 247x10+4+648 +repage -depth 8 txt:- >"$LW_TMP/title.txt"
    convert "$1" -crop 1x10+1000+648 +repage -depth 8 txt:- >"$LW_TMP/background.txt"
    awk '
        function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
        function lum(r, g, b) { return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b) }
        function rgb(s,   v) { gsub(/[()]/, "", s); split(s, v, ","); return lum(v[1], v[2], v[3]) }
        FNR == 1 { next }
        FILENAME ~ /background/ { split($1, p, /[,:]/); bg[p[2]] = rgb($2); next }
        {
            split($1, p, /[,:]/); l = rgb($2); b = bg[p[2]]
            ratio = (l > b ? l + 0.05 : b + 0.05) / (l > b ? b + 0.05 : l + 0.05)
            if (ratio > best) best = ratio
        }
        END {
            darkest = 1
            for (y in bg) if (bg[y] < darkest) darkest = bg[y]
            printf "%.2f %.3f\n", best, darkest
        }' "$LW_TMP/background.txt" "$LW_TMP/title.txt"
}
shot=$LW_TMP/dark.png
# dark_title_readable: a fresh screenshot shows the dark scheme on the title line (background luminance
# below 0.2) and the title on it at a contrast of at least 4.5 (the bar may still be painting at first).
dark_title_readable() {
    screenshot "$shot" || return 1
    read -r best background < <(title_contrast "$shot")
    awk -v b="$background" -v c="$best" 'BEGIN { exit !(b < 0.2 && c >= 4.5) }'
}
check_within 10 "dark: the title line is dark and its title readable" dark_title_readable
echo "  best contrast ${best:-?}, title line background luminance ${background:-?}"
[[ -n ${LW_ARTIFACTS:-} ]] && cp "$shot" "$LW_ARTIFACTS/look-dark.png"

# ---- AT-SPI ------------------------------------------------------------------------------------------
python=/usr/bin/python3
[[ -x $python ]] || python=python3
atspi_has() {
    "$python" "$LW_E2E_DIR/atspi_read.py" ledgewin >"$LW_TMP/atspi.txt" 2>"$LW_TMP/logs/atspi.log" &&
        grep -qxF "$1" "$LW_TMP/atspi.txt"
}
check_within 20 "AT-SPI: the bar window is named" atspi_has "window Ledgewin"
check "AT-SPI: the text box is named" grep -qxF "text Text box" "$LW_TMP/atspi.txt"
check "AT-SPI: the file list is named" grep -qxF "list Files" "$LW_TMP/atspi.txt"
check "AT-SPI: the file list has one item per file" grep -qxF "items Files notes.txt|todo.txt" "$LW_TMP/atspi.txt"
check "AT-SPI: the report view is named" grep -qxF "tree Files" "$LW_TMP/atspi.txt"
check "AT-SPI: the report view is a table of 2 rows of 4 columns" grep -qxF "table Files 2 4" "$LW_TMP/atspi.txt"
check "AT-SPI: its first row is the first file's name, size, type and date" \
    grep -qE '^row Files 0 notes\.txt\|[^|]+\|[^|]+\|[^|]+$' "$LW_TMP/atspi.txt"
check "AT-SPI: its second row is the second file's" grep -qE '^row Files 1 todo\.txt\|' "$LW_TMP/atspi.txt"
((LW_FAILS == 0)) || { echo "  AT-SPI read:"; sed 's/^/    /' "$LW_TMP/atspi.txt"; }

finish
