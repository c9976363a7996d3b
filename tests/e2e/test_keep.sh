#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# What the user keeps, in a real X session: the scratch pad's text after Exit, after SIGTERM, SIGINT and
# SIGHUP (the end of the session, a terminal closing) sent right after typing, and after SIGKILL once the
# save is due; a hang-up during a 1 GiB copy cancels it and leaves nothing of it; one bar per set of files (a second start hands over to the running bar and ends with
# status 0; a lock left by a killed bar does not block the next start); the Start at Login item writes
# and removes the autostart entry; a display that refuses, does not answer or has no such screen gives
# one line on stderr and status 1.
# Usage: test_keep.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"

install_app "$1"
notes=$app/ledgewin.notes.txt

# box_text: what the text box holds, read through the clipboard (the pointer rests on the bar).
copy_box() {
    xdotool mousemove 500 736
    wait_until 5 geometry_is "$bar" "$open_geometry" || return 1
    xdotool mousemove 40 700 click 1
    wait_until 3 is_active "$bar" || return 1
    xdotool key --clearmodifiers ctrl+a ctrl+c
}

# replace_box TEXT: the text box's whole text becomes TEXT, typed; returns once the box holds it.
replace_box() {
    copy_box || return 1
    xdotool key --clearmodifiers ctrl+a Delete
    xdotool type --delay 5 "$1"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    wait_until 5 clipboard_is "$1"
}

file_holds() { [[ -f $1 && $(<"$1") == "$2" ]]; }

# open_menu: the bar open, a right-click on its title line, and the menu (a new window of the program) up.
open_menu() {
    xdotool mousemove 500 736
    wait_until 5 geometry_is "$bar" "$open_geometry" || return 1
    remember_windows
    xdotool mousemove 300 651 click 3
    wait_until 3 menu_up
}

# ---- the first start shows the default text; the notes file comes with the first save ----------------
start_bar
check "no notes file before anything is typed" test ! -e "$notes"
copy_box
check_within 3 "the first start shows the default text" clipboard_is "Your text box"

# ---- the notes survive every way the program ends -------------------------------------------------------
# ending: Exit (the menu), TERM, INT and HUP (signals, sent before the quiet second has passed: a
# terminal that closes hangs up), KILL (sent once the save after typing is on disk: nothing typed two
# seconds before a kill is lost). All but KILL end with status 0.
for ending in exit TERM INT HUP KILL; do
    text="notes kept over $ending: $RANDOM"
    replace_box "$text" || abort "$ending: typing into the text box failed"
    pid=$LW_APP_PID
    case $ending in
    exit)
        open_menu || abort "exit: no menu"
        menu_key x
        ;;
    KILL)
        check_within 3 "KILL: the typed text is on disk within 3 s of typing" file_holds "$notes" "$text"
        kill -KILL "$pid"
        ;;
    *)
        file_holds "$notes" "$text" && echo "  note: the timer saved before $ending was sent"
        kill -"$ending" "$pid"
        ;;
    esac
    wait_exit "$pid" 10 || abort "$ending: the program still runs 10 s later"
    [[ $ending == KILL ]] || check "$ending: the program ends with status 0 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
    check_within 1 "$ending: the notes file holds the typed text" file_holds "$notes" "$text"
    start_bar
    copy_box
    check_within 3 "$ending: the next start shows the typed text" clipboard_is "$text" ||
        printf '  box holds: %q\n' "$(xclip -o -selection clipboard 2>/dev/null)"
done
check "no temporary notes file is left" test -z "$(find "$app" -name 'ledgewin.notes.txt.tmp.*')"

# ---- a hang-up during a copy: the copy is cancelled and nothing of it is left --------------------------------
# shellcheck source=dragging.sh
source "$LW_E2E_DIR/dragging.sh"
store=$app/lwTemp
big=$LW_TMP/one-gigabyte.bin
# Written out and dropped from the page cache, so that the copy runs long enough to be hung up on.
dd if=/dev/zero of="$big" bs=1M count=1024 status=none
dd of="$big" oflag=nocache conv=notrunc,fdatasync count=0 status=none
store_before=$(find "$store" -mindepth 1 | sort)
holds_original() { find /proc/"$LW_APP_PID"/fd -lname "$big" 2>/dev/null | grep -q .; }
copy_running() { holds_original && [[ ! -e $store/one-gigabyte.bin ]]; }
check "Keep Open chosen for the copy" choose_from_menu o
if start_source --files "$big" && press_source && drop_at 650 690; then
    pass "the 1 GiB file is dropped"
else
    fail "the 1 GiB file is dropped"
fi
if check_within 5 "the copy is under way" copy_running; then
    pid=$LW_APP_PID
    kill -HUP "$pid"
    if wait_exit "$pid" 10; then
        check "HUP during the copy: status 0 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
    else
        abort "HUP during the copy: the program still runs 10 s later"
    fi
    store_after=$(find "$store" -mindepth 1 | sort)
    check "HUP during the copy leaves the store folder as it was, no partial copy in it" \
        test "$store_after" == "$store_before"
    [[ $store_after == "$store_before" ]] || printf '  store holds: %s\n' "$store_after"
else
    echo "  the copy could not be hung up on"
fi
rm -f "$big"
start_bar

# ---- one bar: a second start hands over ----------------------------------------------------------------
first=$LW_APP_PID
xdotool mousemove 500 300
check_within 5 "the bar closes to the strip with the pointer away" geometry_is "$bar" "$closed_geometry"
start_app "$app/ledgewin"
second=$LW_APP_PID
if wait_exit "$second" 3; then
    check "the second start ends with status 0 within ${LW_WAITED_MS} ms (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq 0
else
    fail "the second start still runs 3 s later"
fi
check_within 3 "the running bar opens for the second start" geometry_is "$bar" "$open_geometry"
check "the first bar still runs" is_running "$first"
bars=$(wmctrl -l | awk '{ $1 = $2 = $3 = ""; print }' | grep -c 'Ledgewin$')
check "one bar on screen (bars: $bars)" test "$bars" -eq 1
check "the second start printed nothing" test ! -s "$LW_TMP/logs/app-$second.log"
LW_APP_PID=$first

# ---- Start at Login ---------------------------------------------------------------------------------------
entry=$XDG_CONFIG_HOME/autostart/ledgewin.desktop
choose_start_at_login() {
    open_menu || abort "Start at Login: no menu"
    menu_key l
}
check "no autostart entry at first" test ! -e "$entry"
choose_start_at_login
check_within 3 "Start at Login writes the autostart entry" test -f "$entry"
check "the entry starts this program" grep -qxF "Exec=\"$app/ledgewin\"" "$entry"
if command -v desktop-file-validate >/dev/null; then
    check "the entry is a valid desktop entry ($(desktop-file-validate "$entry" 2>&1 | head -n 1))" desktop-file-validate "$entry"
fi
choose_start_at_login
check_within 3 "Start at Login again removes the entry" test ! -e "$entry"
kill -TERM "$LW_APP_PID"
wait_exit "$LW_APP_PID" 10 || fail "the program still runs 10 s after SIGTERM"

# ---- displays that do not answer --------------------------------------------------------------------------
# free_display: a display number with no server and no listener.
free_display() {
    local n
    for n in $(seq 90 199); do
        [[ -e /tmp/.X11-unix/X$n ]] && continue
        DISPLAY=:$n xdpyinfo >/dev/null 2>&1 && continue
        (exec 3<>"/dev/tcp/127.0.0.1/$((6000 + n))") 2>/dev/null && continue
        echo "$n"
        return 0
    done
    return 1
}
n=$(free_display) || abort "no free display number"
# check_refused DISPLAY: the program ends with status 1 and one line on stderr that names the display.
check_refused() {
    local display=$1 start err status took
    start=$(lw_now_us)
    err=$(DISPLAY=$display timeout 20 "$app/ledgewin" 2>&1 >/dev/null)
    status=$?
    took=$((($(lw_now_us) - start) / 1000))
    check "DISPLAY=$display: status 1 after $took ms (was $status)" test "$status" -eq 1
    check "DISPLAY=$display: one line on stderr ($err)" test "$(printf '%s\n' "$err" | wc -l)" -eq 1 -a -n "$err"
    check "DISPLAY=$display: the line names the display" grep -qF "$display" <<<"$err"
}
check_refused ":$n" # no server at all
check_refused "$DISPLAY.7" # a server without that screen: the GUI library's own reason, in one line
# A listener that accepts connections but never answers: the X connection set-up would wait forever.
perl -MIO::Socket::INET -e '
    my $s = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => $ARGV[0], Listen => 5, ReuseAddr => 1)
        or die "listen: $!";
    my @held; while (my $c = $s->accept) { push @held, $c }' $((6000 + n)) 2>"$LW_TMP/logs/listener.log" &
LW_PIDS+=("$!")
wait_until 5 eval "(exec 3<>/dev/tcp/127.0.0.1/$((6000 + n))) 2>/dev/null" || abort "the silent listener did not start"
check_refused "127.0.0.1:$n"

finish
