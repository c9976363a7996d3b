#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Dragging the bar in a real X session: a resize by its inner edge, a re-dock to the left screen edge by
# one of its ends and back to the bottom, with the dotted band on screen while the button is held and
# gone after the release; the re-docked bar still closes to its strip and opens on touch.
# Screen 1024x768, work area 1024x738 (the panel takes the bottom 30 rows).
# Usage: test_drag.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"

install_app "$1"
mkdir "$LW_TMP/shots"
start_bar

shots=$LW_TMP/shots

# band_window_at "x y w h": a viewable window of the program, other than the bar, has that geometry (the
# band is a window of its own, above all others).
band_window_at() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$LW_APP_PID" 2>/dev/null); do
        ((w == bar)) && continue
        [[ $(window_geometry "$w") == "$1" ]] && return 0
    done
    return 1
}
no_band_window() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$LW_APP_PID" 2>/dev/null); do
        ((w == bar)) && continue
        # The tray icon is the program's only other window on screen.
        [[ $(window_geometry "$w") == *" 24 24" ]] || return 1
    done
    return 0
}

# differing REF SHOT WxH+X+Y: how many pixels of that region differ between two screenshots.
differing() {
    compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1 >/dev/null | awk '{ printf "%d", $1 }'
}

# A 1-pixel dotted line alternates its pixels, so about half of a line's pixels differ from what lay
# beneath it; a filled box or a solid line would differ everywhere or nowhere.
# dotted_line REF SHOT WxH+X+Y LENGTH: between a third and two thirds of the line's pixels differ.
dotted_line() {
    local n
    n=$(differing "$1" "$2" "$3")
    LW_DIFFERING=$n
    ((n * 3 >= $4 && n * 3 <= 2 * $4))
}
# shot_shows_line SHOT WxH+X+Y LENGTH (for wait_until: a screenshot is taken each time, since the band
# is drawn some moments after its window is mapped).
shot_shows_line() {
    screenshot "$1" && dotted_line "$reference" "$1" "$2" "$3"
}
unchanged() {
    LW_DIFFERING=$(differing "$1" "$2" "$3")
    ((LW_DIFFERING == 0))
}

# ---- resize by the inner edge ------------------------------------------------------------------------
# A press 4 pixels below the top of the bar, 50 pixels up: the band (0,593)-(1024,738), and on the
# release the bar is 145 pixels thick.
xdotool mousemove 500 647
reference=$shots/resize-before.png
screenshot "$reference"
xdotool mousedown 1
move_in_steps 500 647 500 597 5
check_within 3 "resize: the band's window is shown at 0 593 1024 145" band_window_at "0 593 1024 145"
during=$shots/resize-during.png
check_within 3 "resize: the band's top edge is a dotted line across the screen at y 593" \
    shot_shows_line "$during" 1024x1+0+593 1024 || echo "  pixels changed on that row: $LW_DIFFERING"
check "resize: the band's left edge is dotted above the bar (x 0, y 594..642)" \
    dotted_line "$reference" "$during" 1x49+0+594 49 || echo "  pixels changed: $LW_DIFFERING"
check "resize: the band is an outline: inside it nothing changed above the bar" \
    unchanged "$reference" "$during" 1000x40+12+600 || echo "  pixels changed: $LW_DIFFERING"
check "resize: the bar neither moves nor changes size during the drag" geometry_is "$bar" "0 643 1024 95"
xdotool mouseup 1
check_bar_at 3 "resize: after the release the bar is at 0 593 1024 145" "0 593 1024 145"
check_within 3 "resize: after the release the band is gone" no_band_window

# redock SIDE "X0 Y0" "X1 Y1" BAND BAR_DURING BAR_AFTER EDGE EDGE_REGION EDGE_PIXELS PANEL_REGION PANEL_PIXELS:
# a press at X0,Y0 dragged to X1,Y1. While the button is held the band's window lies at BAND, the
# band's EDGE (described) is dotted in EDGE_REGION of EDGE_PIXELS pixels, so is its bottom edge over the
# panel in PANEL_REGION, and the bar stays at BAR_DURING. After the release the bar lies at BAR_AFTER,
# the band is gone and the panel under its bottom edge shows as before.
redock() {
    local side=$1 band=$4 bar_during=$5 bar_after=$6 edge=$7 x0 y0 x1 y1
    read -r x0 y0 <<<"$2"
    read -r x1 y1 <<<"$3"
    xdotool mousemove "$x0" "$y0"
    reference=$shots/$side-before.png
    screenshot "$reference"
    xdotool mousedown 1
    move_in_steps "$x0" "$y0" "$x1" "$y1" 6
    check_within 3 "re-dock $side: the band's window is shown at $band" band_window_at "$band"
    local during=$shots/$side-during.png after=$shots/$side-after.png
    check_within 3 "re-dock $side: the band's $edge is dotted" \
        shot_shows_line "$during" "$8" "$9" || echo "  pixels changed: $LW_DIFFERING"
    check "re-dock $side: the band reaches over the panel: its bottom edge (${10}) is dotted" \
        dotted_line "$reference" "$during" "${10}" "${11}" || echo "  pixels changed: $LW_DIFFERING"
    check "re-dock $side: the bar neither moves nor changes size during the drag" geometry_is "$bar" "$bar_during"
    xdotool mouseup 1
    check_bar_at 3 "re-dock $side: after the release the bar lies at $bar_after" "$bar_after"
    check_within 3 "re-dock $side: after the release the band is gone" no_band_window
    screenshot "$after"
    check "re-dock $side: after the release the panel under the band's bottom edge shows as before" \
        unchanged "$reference" "$after" "${10}" || echo "  pixels changed: $LW_DIFFERING"
}

# ---- re-dock to the left edge ------------------------------------------------------------------------
# A press 4 pixels from the bar's left end, 50 pixels down it; the pointer goes to (2,300), 2 pixels from
# the screen's left edge: the band is the whole screen's left strip, 145 (the open size) wide; the bar
# then lies along the left of the work area, 145 wide.
redock left "4 643" "2 300" "0 0 145 768" "0 593 1024 145" "0 0 145 738" \
    "right edge above the bar (x 144, y 0..592)" 1x593+144+0 593 145x1+0+767 145

# The re-docked bar is still an edge bar.
xdotool mousemove 500 300
check_bar_at 3 "re-docked left, the bar closes to the strip 0 0 3 738 with the pointer away" "0 0 3 738"
xdotool mousemove 1 300
check_bar_at 3 "touching the left strip opens the bar to 0 0 145 738" "0 0 145 738"

# ---- re-dock back to the bottom ----------------------------------------------------------------------
# A press 4 pixels below the bar's top end; the pointer goes to 2 pixels above the screen's bottom edge:
# the band is the whole screen's bottom strip, 145 high, over the panel.
redock bottom "50 4" "300 766" "0 623 1024 145" "0 0 145 738" "0 593 1024 145" \
    "top edge right of the bar (y 623, x 146..1023)" 878x1+146+623 878 990x1+0+767 990

xdotool mousemove 500 300
check_bar_at 3 "back at the bottom, the bar closes to the strip 0 735 1024 3" "0 735 1024 3"

finish
