# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# XDND drags from a drag source program onto the bar, by the pointer, as a hand drags: for the
# end-to-end tests and the drop benchmark. Source it after xsession.sh, once the session runs.
# The drag source is the Qt one ($DRAGSOURCE) unless a caller names another in a local SOURCE_PROGRAM;
# it prints "ready", a "status EFFECT" line per answer of the target, and "done" after the drop.

# Close above the bar, so that a drag reaches the bar well within the auto-close delay.
SOURCE_GEOMETRY=160x60+430+560
SOURCE_OUT="" # what the last source printed
SOURCE_PID=""
SOURCE_WIN=""
drag_count=0 # sources started so far; source-N.out and source-N.log in the session's logs
SOURCE_PROGRAM=("${DRAGSOURCE:-}")

source_says() { grep -q "^$1" "$SOURCE_OUT" 2>/dev/null; }
last_status() { grep '^status ' "$SOURCE_OUT" 2>/dev/null | tail -n 1 | cut -d' ' -f2; }

# start_source ARG...: a drag source carrying ARG... (its own options), shown and ready to be pressed.
start_source() {
    drag_count=$((drag_count + 1))
    SOURCE_OUT=$LW_TMP/logs/source-$drag_count.out
    "${SOURCE_PROGRAM[@]}" --geometry "$SOURCE_GEOMETRY" "$@" >"$SOURCE_OUT" 2>"$LW_TMP/logs/source-$drag_count.log" &
    SOURCE_PID=$!
    LW_PIDS+=("$SOURCE_PID")
    wait_until 10 source_says ready || return 1
    # Managed by the window manager, so framed and in its final place: a press on the frame's title
    # bar would start a window move instead of the drag.
    SOURCE_WIN=$(find_window "$SOURCE_PID" "" 10) || return 1
    wait_until 10 is_viewable "$SOURCE_WIN"
}

# The source sends the target a position only on pointer motion and only after the target answered
# the previous one, so a position can be swallowed: nudge the pointer by one pixel until the target
# answers that it accepts the drop with the copy effect.
lw_nudge=0
accepted_or_nudge() {
    [[ $(last_status) == copy ]] && return 0
    lw_nudge=$((lw_nudge + 1))
    if ((lw_nudge % 20 == 0)); then
        xdotool mousemove $((NUDGE_X + (lw_nudge / 20) % 2)) "$NUDGE_Y"
    fi
    return 1
}

# press_source: the pointer goes to the middle of the source and presses; the drag starts.
press_source() {
    read -r SX SY SW SH <<<"$(window_geometry "$SOURCE_WIN")"
    SX=$((SX + SW / 2))
    SY=$((SY + SH / 2))
    xdotool mousemove "$SX" "$SY" mousedown 1
}

# drag_to X Y: drags from the source to X,Y and waits (the button held) until the target accepts the
# drop with the copy effect. Returns 1, with the button released, when it never does.
drag_to() {
    NUDGE_X=$1
    NUDGE_Y=$2
    move_in_steps "$SX" "$SY" "$1" "$2" 12
    lw_nudge=0
    wait_until 5 accepted_or_nudge && return 0
    # shellcheck disable=SC2154 # bar: the window start_bar (xsession.sh) found
    echo "  no accepting answer; bar at $(window_geometry "$bar"), pointer at $(xdotool getmouselocation)"
    xdotool mouseup 1
    wait_until 5 lw_not_running "$SOURCE_PID"
    echo "  source said: $(tr '\n' ' ' <"$SOURCE_OUT")"
    return 1
}

# drop_at X Y: drag_to X Y, then the release, and waits until the source reports the drop done.
drop_at() {
    drag_to "$1" "$2" || return 1
    xdotool mouseup 1
    wait_until 10 source_says "done" || {
        echo "  the source did not finish: $(tr '\n' ' ' <"$SOURCE_OUT")"
        return 1
    }
    wait_until 5 lw_not_running "$SOURCE_PID"
}
