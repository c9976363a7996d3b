#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Drops too large to handle file by file or in one go, from the Qt drag source onto the open bar, with a
# real notification service (dunst) on a private session bus: 100,000 files that do not exist are told
# once, on the title line (read through the accessibility bus) and in one desktop notification (read with
# dbus-monitor), and the bar still answers its menu and closes on time afterwards; a text of 20 MB, which
# a Qt drag source cannot send (it drops its X connection), is told instead of lost without a word.
# Usage: test_large_drops.sh PROGRAM LWXPROBE DRAGSOURCE
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"
[[ -x $DRAGSOURCE ]] || abort "usage: $0 PROGRAM LWXPROBE DRAGSOURCE"
command -v xclip >/dev/null || abort "xclip is not installed"
# shellcheck source=notifications.sh
source "$LW_E2E_DIR/notifications.sh"
start_notifications

install_app "$1"
store=$app/lwTemp
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_bar
wait_until 10 test -d "$store" || abort "no store folder"

# shellcheck source=dragging.sh
source "$LW_E2E_DIR/dragging.sh"

title_line() { /usr/bin/python3 "$LW_E2E_DIR/at_title.py" "$LW_APP_PID" 2>/dev/null; }
title_is() { [[ $(title_line) == "$1" ]]; }
title_line_reads() {
    check_within "$1" "$2" title_is "$3" || echo "  read: $(title_line)"
}

check "Keep Open chosen from the menu" choose_from_menu o
title_line_reads 20 "the title line reads as the program's title" "Ledgewin Vs. 1.0"

# ---- 100,000 files that do not exist ----------------------------------------------------------------------
list=$LW_TMP/missing.list
for ((i = 0; i < 100000; i++)); do
    printf '%s/missing/file-%d.txt\n' "$LW_TMP" "$i"
done >"$list"
check "the drag source carries 100,000 missing files" start_source --files-from "$list"
press_source
check "the bar accepts the drag of 100,000 files" drop_at 650 690
told="100,000 of 100,000 files could not be copied: No such file or directory"
title_line_reads 60 "the title line tells the drop's outcome once, in one line" "$told"
check_within 5 "a desktop notification tells it" grep -qF -- "$told" "$notifications"
check "nothing came into the store ($(find "$store" -mindepth 1 -maxdepth 1 | wc -l) entries)" \
    test -z "$(find "$store" -mindepth 1 -print -quit)"

# Once the copies have ended, the bar answers its menu at once and closes on time.
check "Auto Close chosen from the menu after the drop" choose_from_menu c
xdotool mousemove 500 300
check_bar_at 5 "the bar closes once the pointer leaves" "$closed_geometry"
check "exactly one notification for the drop ($(notification_count) sent)" test "$(notification_count)" -eq 1

# ---- a text of 20 MB from a Qt program -------------------------------------------------------------------
xdotool mousemove 700 736
check_bar_at 5 "the bar opens again under the pointer" "$open_geometry"
check "Keep Open chosen again" choose_from_menu o
text=$LW_TMP/big.txt
yes 'A line of a very long text dropped from a Qt program, twenty megabytes in all.' |
    head -c 20000000 >"$text"
check "the drag source carries 20 MB of text" start_source --text-file "$text"
press_source
check "the bar accepts the drag of 20 MB of text" drag_to 650 690
xdotool mouseup 1
notes_before=$(notification_count)
# Qt's drag source sends the whole text in one request, which the X server refuses above its request
# size limit: the source loses its connection and the bar's request for the data is never answered.
# Should the source ever send it, the text must be in the text box instead (read back through the
# clipboard: select all of the box, copy).
text_box_ends_with_it() {
    read -r bx by _ _ <<<"$(window_geometry "$bar")"
    xdotool mousemove $((bx + 40)) $((by + 50)) click 1
    printf '' | xclip -selection clipboard
    xdotool key --clearmodifiers ctrl+a ctrl+c
    wait_until 10 eval '[[ $(xclip -o -selection clipboard 2>/dev/null | tail -c 100) == *"twenty megabytes in all."* ]]'
}
appended_or_told() {
    if source_says "done"; then
        text_box_ends_with_it
    else
        title_is "Nothing was dropped: the program the drag came from sent no text"
    fi
}
check_within 20 "the 20 MB text is told as not sent (the source said: $(grep -v '^status' "$SOURCE_OUT" | tr '\n' ' '))" \
    appended_or_told || echo "  title line: $(title_line); source log: $(tail -n 2 "$LW_TMP/logs/source-$drag_count.log")"
check "the unreadable drop sends no desktop notification" test "$(notification_count)" -eq "$notes_before"
check "the program is still running" is_running "$LW_APP_PID"
check "the bar answers its menu after it" choose_from_menu c
finish
