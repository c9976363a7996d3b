#!/usr/bin/env bash
# Real XDND drops from another process onto the bar: one file, several files with a folder among them,
# a text and a link on the open bar, a file on the closed strip (the bar opens for it), and a 1 GiB file
# whose copy runs while the bar keeps answering. Files must arrive in the store folder beside the
# program with their content; texts are read back from the text box through the clipboard.
# Usage: test_drops.sh PROGRAM LWXPROBE DRAGSOURCE
set -u
[[ $# -ge 3 ]] || {
    echo "usage: $0 PROGRAM LWXPROBE DRAGSOURCE" >&2
    exit 2
}
source "$(dirname "$0")/xsession.sh"
# shellcheck disable=SC2034 # read by the session functions of xsession.sh
LW_PROBE=$2
DRAGSOURCE=$3
command -v xclip >/dev/null || {
    echo "FAIL: xclip is not installed" >&2
    exit 1
}
start_session
pass "X session on $DISPLAY: work area $(work_area), tray owned"

mkdir "$LW_TMP/app"
cp "$1" "$LW_TMP/app/ledgewin"
store=$LW_TMP/app/lwTemp
start_app "$LW_TMP/app/ledgewin"
bar=$(find_window "$LW_APP_PID" "" 15) || abort "the program shows no window within 15 s"
open_geometry="0 643 1024 95"
closed_geometry="0 735 1024 3"
check_within 10 "bar open at $open_geometry" geometry_is "$bar" "$open_geometry" || finish
check "the store folder lwTemp exists beside the program" test -d "$store"

# ---- the drag source -----------------------------------------------------------------------------------

# Close above the bar, so that a drag reaches the bar well within the auto-close delay.
SOURCE_GEOMETRY=160x60+430+560
SOURCE_OUT=""
SOURCE_PID=""
SOURCE_WIN=""
drag_count=0

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
source_says() { grep -q "^$1" "$SOURCE_OUT" 2>/dev/null; }
last_status() { grep '^status ' "$SOURCE_OUT" 2>/dev/null | tail -n 1 | cut -d' ' -f2; }

# start_source ARG...: a drag source carrying ARG... (its own options), shown and ready to be pressed.
start_source() {
    drag_count=$((drag_count + 1))
    SOURCE_OUT=$LW_TMP/logs/source-$drag_count.out
    "$DRAGSOURCE" --geometry "$SOURCE_GEOMETRY" "$@" >"$SOURCE_OUT" 2>"$LW_TMP/logs/source-$drag_count.log" &
    SOURCE_PID=$!
    LW_PIDS+=("$SOURCE_PID")
    wait_until 10 source_says ready || return 1
    # Managed by the window manager, so framed and in its final place: a press on the frame's title
    # bar would start a window move instead of the drag.
    SOURCE_WIN=$(find_window "$SOURCE_PID" "" 10) || return 1
    wait_until 10 is_viewable "$SOURCE_WIN"
}

# move_in_steps X0 Y0 X1 Y1 STEPS: the pointer travels in a straight line, as a hand would drag.
move_in_steps() {
    local x0=$1 y0=$2 x1=$3 y1=$4 steps=$5 i
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
    done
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

# drop_at X Y: drags from the source to X,Y, releases once the target has accepted, and waits until
# the source reports the drop done. Returns 1 (with the button released) when the target never accepts.
drop_at() {
    NUDGE_X=$1
    NUDGE_Y=$2
    move_in_steps "$SX" "$SY" "$1" "$2" 12
    lw_nudge=0
    if ! wait_until 5 accepted_or_nudge; then
        echo "  no accepting answer; bar at $(window_geometry "$bar"), pointer at $(xdotool getmouselocation)"
        xdotool mouseup 1
        wait_until 5 lw_not_running "$SOURCE_PID"
        echo "  source said: $(tr '\n' ' ' <"$SOURCE_OUT")"
        return 1
    fi
    xdotool mouseup 1
    wait_until 10 source_says "done" || {
        echo "  the source did not finish: $(tr '\n' ' ' <"$SOURCE_OUT")"
        return 1
    }
    wait_until 5 lw_not_running "$SOURCE_PID"
}

# open_bar: the pointer rests on the bar until it is open (it may have closed since the last step).
open_bar() {
    xdotool mousemove 700 700
    [[ $(window_geometry "$bar") == "$open_geometry" ]] && return 0
    xdotool mousemove 700 736
    wait_until 5 geometry_is "$bar" "$open_geometry"
}

# drag_onto_open_bar X Y SOURCE-ARG...: the whole gesture onto the open bar at X,Y (screen coordinates).
drag_onto_open_bar() {
    local x=$1 y=$2
    shift 2
    start_source "$@" || {
        echo "  the drag source did not come up: $(cat "$LW_TMP/logs/source-$drag_count.log")"
        return 1
    }
    open_bar || return 1
    press_source
    drop_at "$x" "$y" || return 1
    [[ $(grep '^action ' "$SOURCE_OUT") == "action copy" ]] || {
        echo "  the source reports: $(grep '^action ' "$SOURCE_OUT")"
        return 1
    }
}

same_content() { [[ -f $2 ]] && cmp -s "$1" "$2"; }
store_names() { (cd "$store" && find . -mindepth 1 | sort | tr '\n' ' '); }

# text_box_is FILE: the text box's whole text, copied to the clipboard, is FILE, whose lines each end in
# a line break, while the copied lines are only joined by them (the "x" keeps trailing empty lines).
text_box_is() {
    local got=$LW_TMP/clipboard.txt
    xclip -o -selection clipboard >"$got" 2>/dev/null &&
        [[ "$(cat "$got" && echo x)" == "$(head -c -1 "$1" && echo x)" ]]
}

# check_text_box EXPECTED-FILE DESCRIPTION: selects all of the text box, copies it and compares.
check_text_box() {
    local expected=$1 description=$2
    open_bar
    read -r bx by _ _ <<<"$(window_geometry "$bar")"
    xdotool mousemove $((bx + 40)) $((by + 50)) click 1
    wait_until 3 is_active "$bar"
    # An emptied clipboard first: an old copy must not pass for the new one.
    printf '' | xclip -selection clipboard
    xdotool key --clearmodifiers ctrl+a ctrl+c
    check_within 3 "$description" text_box_is "$expected" || {
        echo "  text box: $(od -c "$LW_TMP/clipboard.txt" | head -n 8)"
    }
}

# choose_from_menu KEY: a right-click on the title line opens the command menu; KEY picks an item.
app_windows() { xdotool search --onlyvisible --pid "$LW_APP_PID" 2>/dev/null | sort; }
menu_up() { [[ -n $(comm -13 <(echo "$WINDOWS_BEFORE") <(app_windows)) ]]; }
choose_from_menu() {
    open_bar || return 1
    WINDOWS_BEFORE=$(app_windows)
    xdotool mousemove 400 651 click 3
    wait_until 3 menu_up || return 1
    xdotool key "$1"
    wait_until 3 eval '! menu_up'
}

# ---- the drops -----------------------------------------------------------------------------------------

# The gesture leaves the bar for the source before it comes back with the drag; on a busy machine that
# can take longer than the auto-close delay, so the drops on the open bar are made with Keep Open.
check "Keep Open chosen from the menu" choose_from_menu o

src=$LW_TMP/src
mkdir -p "$src/a folder"
head -c 300000 /dev/urandom >"$src/single drop.bin"
head -c 70000 /dev/urandom >"$src/first of two.dat"
printf 'second of two\nwith two lines\n' >"$src/second.txt"
echo "inside the folder" >"$src/a folder/inner.txt"
expected_text=$LW_TMP/expected.txt
printf 'Your text box\n' >"$expected_text"

# One file onto the file view. Its drag carries no text of its own: an empty line.
if drag_onto_open_bar 600 693 --files "$src/single drop.bin"; then
    pass "one file dropped on the file view (the source reports the copy effect)"
else
    fail "one file dropped on the file view"
fi
check_within 5 "the file is copied into lwTemp with the same content" \
    same_content "$src/single drop.bin" "$store/single drop.bin"
printf '\n' >>"$expected_text"

# Several files with a folder among them, onto the title line: each file is copied, the folder is not.
if drag_onto_open_bar 300 651 --files "$src/first of two.dat" "$src/a folder" "$src/second.txt"; then
    pass "two files and a folder dropped on the title line"
else
    fail "two files and a folder dropped on the title line"
fi
check_within 5 "the first file is copied with the same content" \
    same_content "$src/first of two.dat" "$store/first of two.dat"
check_within 5 "the second file is copied with the same content" \
    same_content "$src/second.txt" "$store/second.txt"
check "the folder is not copied (store holds: $(store_names))" test ! -e "$store/a folder"
printf '\n' >>"$expected_text"

# A text of two lines onto the file view: appended as two lines, nothing copied.
before=$(store_names)
if drag_onto_open_bar 800 700 --text $'Dropped text, line one\nline two'; then
    pass "a text dropped on the file view"
else
    fail "a text dropped on the file view"
fi
printf 'Dropped text, line one\nline two\n' >>"$expected_text"

# A link as a browser offers it: the address as URL and as text, onto the title line.
link="http://example.org/ledgewin/page.html"
if drag_onto_open_bar 500 650 --url "$link" --text "$link"; then
    pass "a link dropped on the title line"
else
    fail "a link dropped on the title line"
fi
printf '%s\n' "$link" >>"$expected_text"
check_text_box "$expected_text" "the text box holds the empty lines of the two file drops, then the text and the link"
check "a text and a link copy nothing into lwTemp (holds: $(store_names))" test "$(store_names)" == "$before"

# One file onto the closed strip: the bar opens under the drag and takes the drop.
check "Auto Close chosen from the menu" choose_from_menu c
head -c 123456 /dev/urandom >"$src/onto the strip.bin"
start_source --files "$src/onto the strip.bin" || fail "the drag source did not come up"
xdotool mousemove 500 300
if check_within 3 "the bar closes to $closed_geometry before the strip drop" geometry_is "$bar" "$closed_geometry"; then
    press_source
    move_in_steps "$SX" "$SY" 520 736 12
    check_within 3 "a drag that reaches the strip opens the bar" geometry_is "$bar" "$open_geometry" ||
        echo "  bar is at: $(window_geometry "$bar")"
    # Up into the file view of the open bar.
    SX=520 SY=736
    if drop_at 520 700 && [[ $(grep '^action ' "$SOURCE_OUT") == "action copy" ]]; then
        pass "the opened bar accepts the drop with the copy effect"
    else
        fail "the opened bar accepts the drop with the copy effect"
    fi
    check_within 5 "the file dropped via the strip is copied with the same content" \
        same_content "$src/onto the strip.bin" "$store/onto the strip.bin"
else
    xdotool mousemove 500 300
fi
printf '\n' >>"$expected_text"

# ---- a 1 GiB file: the copy runs while the bar keeps answering --------------------------------------------

big="$src/one gigabyte.bin"
truncate -s 1G "$big"
# Marks at both ends, so that a copy that loses or shifts blocks shows in the parts compared below.
printf 'first bytes' | dd of="$big" conv=notrunc status=none
printf 'last bytes' | dd of="$big" bs=1 seek=$((1024 * 1024 * 1024 - 10)) conv=notrunc status=none
big_size=$(stat -c %s "$big")

# The copy reads the original through a descriptor of its own and writes to a file that has no name
# in the store folder until it is complete; so the copy runs while the program holds the original open.
# The descriptor is looked up once; later polls test it with shell built-ins only, since every process
# started while the copy loads the disk can take half a second.
ORIGINAL_FD=""
holds_original() {
    if [[ -z $ORIGINAL_FD ]]; then
        ORIGINAL_FD=$(find /proc/"$LW_APP_PID"/fd -lname "$big" 2>/dev/null | head -n 1)
        [[ -n $ORIGINAL_FD ]]
        return
    fi
    [[ -e $ORIGINAL_FD ]]
}
copy_running() { holds_original && [[ ! -e "$store/one gigabyte.bin" ]]; }
copy_complete() { [[ -f "$store/one gigabyte.bin" ]] && ! holds_original; }

check "Keep Open chosen again for the large drop" choose_from_menu o
start_time=$(lw_now_us)
if drag_onto_open_bar 650 690 --files "$big"; then
    pass "the 1 GiB file is dropped; the drop returns to the source after $((($(lw_now_us) - start_time) / 1000)) ms"
else
    rm -f "$big"
    abort "the 1 GiB file is dropped"
fi
check_within 5 "the copy is under way (the program reads the original; no file of its name yet)" copy_running

# While it runs the bar answers: its menu opens and takes a choice. Whether the copy was still running
# is taken the moment the menu is seen.
if copy_running; then
    WINDOWS_BEFORE=$(app_windows)
    xdotool mousemove 400 651 click 3
    menu_up_during_copy() { menu_up && { copy_running && answered=1 || answered=0; }; }
    answered=0
    if check_within 3 "a right-click opens the menu while the copy runs" menu_up_during_copy; then
        check "the copy was still running when the menu was up" test "$answered" -eq 1
        xdotool key c # Auto Close, so that the bar may close again once the copy is done
        check_within 3 "Auto Close is chosen from that menu" eval '! menu_up'
    fi
else
    fail "the 1 GiB copy ended before the bar could be tried (no check of its answering)"
fi

# With the pointer away the bar stays open while the copy runs (a copy counts as activity) and closes
# once the copy has ended.
xdotool mousemove 500 300
closed_during_copy=0
watch_copy() {
    [[ $(window_geometry "$bar") == "$closed_geometry" ]] && copy_running && closed_during_copy=1
    copy_complete
}
if check_within 50 "the 1 GiB copy ends" watch_copy; then
    check "the copy has the size of the original ($big_size)" test "$(stat -c %s "$store/one gigabyte.bin")" = "$big_size"
    check "the copy starts and ends with the original's bytes" \
        eval 'cmp -s <(head -c 4096 "$big") <(head -c 4096 "$store/one gigabyte.bin") &&
              cmp -s <(tail -c 4096 "$big") <(tail -c 4096 "$store/one gigabyte.bin")'
fi
check "the bar did not close while the copy ran" test "$closed_during_copy" -eq 0
check_within 3 "the bar closes with the pointer away once the copy has ended" geometry_is "$bar" "$closed_geometry"
printf '\n' >>"$expected_text"
rm -f "$big" "$store/one gigabyte.bin"

check_text_box "$expected_text" "the text box holds every drop's line, in order"
check "the program is still running" is_running "$LW_APP_PID"

finish
