#!/usr/bin/env bash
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

# move_in_steps X0 Y0 X1 Y1 STEPS: pointer moves on a straight line; each step is its own motion event.
move_in_steps() {
    local i
    for ((i = 1; i <= $5; i++)); do
        xdotool mousemove $(($1 + ($3 - $1) * i / $5)) $(($2 + ($4 - $2) * i / $5))
    done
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
check_within 3 "resize: after the release the bar is at 0 593 1024 145" geometry_is "$bar" "0 593 1024 145" ||
    echo "  bar is at: $(window_geometry "$bar")"
check_within 3 "resize: after the release the band is gone" no_band_window

# ---- re-dock to the left edge ------------------------------------------------------------------------
# A press 4 pixels from the bar's left end, 50 pixels down it; the pointer goes to (2,300), 2 pixels from
# the screen's left edge: the band is the whole screen's left strip, 145 (the open size) wide.
xdotool mousemove 4 643
reference=$shots/left-before.png
screenshot "$reference"
xdotool mousedown 1
move_in_steps 4 643 2 300 6
check_within 3 "re-dock left: the band's window is shown at 0 0 145 768" band_window_at "0 0 145 768"
during=$shots/left-during.png
check_within 3 "re-dock left: the band's right edge is dotted above the bar (x 144, y 0..592)" \
    shot_shows_line "$during" 1x593+144+0 593 || echo "  pixels changed: $LW_DIFFERING"
check "re-dock left: the band reaches over the panel: its bottom edge at y 767 is dotted" \
    dotted_line "$reference" "$during" 145x1+0+767 145 || echo "  pixels changed: $LW_DIFFERING"
check "re-dock left: the bar neither moves nor changes size during the drag" \
    geometry_is "$bar" "0 593 1024 145"
xdotool mouseup 1
check_within 3 "re-dock left: the bar lies along the left of the work area, 145 wide: 0 0 145 738" \
    geometry_is "$bar" "0 0 145 738" || echo "  bar is at: $(window_geometry "$bar")"
check_within 3 "re-dock left: after the release the band is gone" no_band_window
after=$shots/left-after.png
screenshot "$after"
check "re-dock left: after the release the panel under the band's bottom edge shows as before" \
    unchanged "$reference" "$after" 145x1+0+767 || echo "  pixels changed: $LW_DIFFERING"

# The re-docked bar is still an edge bar.
xdotool mousemove 500 300
check_within 3 "re-docked left, the bar closes to the strip 0 0 3 738 with the pointer away" \
    geometry_is "$bar" "0 0 3 738" || echo "  bar is at: $(window_geometry "$bar")"
xdotool mousemove 1 300
check_within 3 "touching the left strip opens the bar to 0 0 145 738" geometry_is "$bar" "0 0 145 738" ||
    echo "  bar is at: $(window_geometry "$bar")"

# ---- re-dock back to the bottom ----------------------------------------------------------------------
# A press 4 pixels below the bar's top end; the pointer goes to 2 pixels above the screen's bottom edge:
# the band is the whole screen's bottom strip, 145 high, over the panel.
xdotool mousemove 50 4
reference=$shots/bottom-before.png
screenshot "$reference"
xdotool mousedown 1
move_in_steps 50 4 300 766 6
check_within 3 "re-dock bottom: the band's window is shown at 0 623 1024 145" band_window_at "0 623 1024 145"
during=$shots/bottom-during.png
check_within 3 "re-dock bottom: the band's top edge is dotted right of the bar (y 623, x 146..1023)" \
    shot_shows_line "$during" 878x1+146+623 878 || echo "  pixels changed: $LW_DIFFERING"
check "re-dock bottom: the band's bottom edge over the panel (y 767, x 0..989) is dotted" \
    dotted_line "$reference" "$during" 990x1+0+767 990 || echo "  pixels changed: $LW_DIFFERING"
check "re-dock bottom: the bar neither moves nor changes size during the drag" geometry_is "$bar" "0 0 145 738"
xdotool mouseup 1
check_within 3 "re-dock bottom: the bar lies along the bottom of the work area again: 0 593 1024 145" \
    geometry_is "$bar" "0 593 1024 145" || echo "  bar is at: $(window_geometry "$bar")"
check_within 3 "re-dock bottom: after the release the band is gone" no_band_window
after=$shots/bottom-after.png
screenshot "$after"
check "re-dock bottom: after the release the panel under the band's bottom edge shows as before" \
    unchanged "$reference" "$after" 990x1+0+767 || echo "  pixels changed: $LW_DIFFERING"

xdotool mousemove 500 300
check_within 3 "back at the bottom, the bar closes to the strip 0 735 1024 3" \
    geometry_is "$bar" "0 735 1024 3" || echo "  bar is at: $(window_geometry "$bar")"

finish
