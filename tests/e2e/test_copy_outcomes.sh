#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# What a drop tells the user, with a real notification service (dunst) on a private session bus: a
# file that replaces a stored one (the older one is then in the desktop's trash), a folder copied as a
# tree without its FIFO, and a copy that fails. Each shows on the bar's title line (read through the
# accessibility bus) and as a desktop notification (read with dbus-monitor); nothing opens a window.
# Usage: test_copy_outcomes.sh PROGRAM LWXPROBE DRAGSOURCE
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"
# A private session bus, a notification service on it, and a monitor that records every notification.
# shellcheck source=notifications.sh
source "$LW_E2E_DIR/notifications.sh"
start_notifications

# The program's home, trash included, lies in the session's folder.
export HOME=$LW_TMP/home XDG_DATA_HOME=$LW_TMP/home/.local/share
mkdir -p "$XDG_DATA_HOME"
trash=$XDG_DATA_HOME/Trash

install_app "$1"
store=$app/lwTemp
# The accessibility bridge on, so that the title line can be read as a screen reader reads it.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_bar
wait_until 10 test -d "$store" || abort "no store folder"

# ---- the drag gesture --------------------------------------------------------------------------------------
# shellcheck source=dragging.sh
source "$LW_E2E_DIR/dragging.sh"

# drop_files PATH...: drags PATH... from the drag source onto the file view and drops them.
drop_files() { start_source --files "$@" && press_source && drop_at 650 690; }

# notified TEXT: a Notify call from the program carried TEXT (dbus-monitor prints each string argument
# on a line of its own).
notified() { grep -qF -- "$1" "$notifications"; }

# The title line through the accessibility bus: the label's accessible name is its text.
# Debian's own Python, which has the pyatspi module (a python3 earlier in PATH may not).
title_line() { /usr/bin/python3 "$LW_E2E_DIR/at_title.py" "$LW_APP_PID" 2>/dev/null; }
title_is() { [[ $(title_line) == "$1" ]]; }

check "Keep Open chosen from the menu" choose_from_menu o
check_within 20 "the title line reads as the program's title through the accessibility bus" \
    title_is "Ledgewin Vs. 1.0" || echo "  read: $(title_line)"
windows_before=$(app_windows)

# ---- a file that replaces a stored one -------------------------------------------------------------------
src=$LW_TMP/src
mkdir -p "$src"
printf 'the older report\n' >"$store/report.txt"
printf 'the newer report\n' >"$src/report.txt"
check "a file of a stored name is dropped" drop_files "$src/report.txt"
check_within 10 "the newer file is in the store under that name" \
    eval 'cmp -s "$src/report.txt" "$store/report.txt"'
check_within 5 "the older file is in the desktop trash" \
    eval 'cmp -s <(printf "the older report\n") "$trash/files/report.txt"'
check "the trash knows where it came from" grep -q "^Path=.*lwTemp/report.txt" "$trash/info/report.txt.trashinfo"
# The program quotes names with typographic quotes.
lq='“' rq='”'
replaced="Replaced ${lq}report.txt${rq}; the older one is in the trash"
check_within 5 "the title line tells it" title_is "$replaced"
check_within 5 "a desktop notification tells it" notified "$replaced"
check "the program opened no window (no message box)" test "$(app_windows)" == "$windows_before"
check_within 15 "the title comes back after a few seconds" title_is "Ledgewin Vs. 1.0"

# ---- a folder: copied as a tree, its FIFO left out ---------------------------------------------------------
mkdir -p "$src/tree/sub"
printf 'inner\n' >"$src/tree/sub/inner.txt"
printf 'secret\n' >"$LW_TMP/secret.txt"
ln -s sub/inner.txt "$src/tree/inside-link"
ln -s "$LW_TMP/secret.txt" "$src/tree/outside-link"
mkfifo "$src/tree/fifo"
check "a folder is dropped" drop_files "$src/tree"
check_within 10 "the folder arrives as a tree" eval 'cmp -s "$src/tree/sub/inner.txt" "$store/tree/sub/inner.txt"'
check "a link inside is a link" test "$(readlink "$store/tree/inside-link")" == "sub/inner.txt"
check "a link out of the tree is a link, not the file it points to" \
    test "$(readlink "$store/tree/outside-link")" == "$LW_TMP/secret.txt"
check "the FIFO is left out" test ! -e "$store/tree/fifo"
check "no hidden temporary is left in the store ($(find "$store" -mindepth 1 -maxdepth 1 -printf '%f ')" \
    test -z "$(find "$store" -maxdepth 1 -name '.*' -print -quit)"
skipped="Copied folder ${lq}tree${rq} without 1 item (fifo: special file)"
check_within 5 "the title line tells what was left out" title_is "$skipped"
check_within 5 "a desktop notification tells it" notified "$skipped"

# ---- a copy that fails -------------------------------------------------------------------------------------
printf 'soon gone\n' >"$src/gone.txt"
before=$(notification_count)
# The source disappears once the bar has accepted the drag, before the drop.
next_out=$LW_TMP/logs/source-$((drag_count + 1)).out
(wait_until 20 grep -q '^status copy' "$next_out" 2>/dev/null && rm -f "$src/gone.txt") &
check "a file that vanishes is dropped" drop_files "$src/gone.txt"
failed="Could not copy ${lq}gone.txt${rq}: No such file or directory"
check_within 5 "the title line tells that the copy failed" title_is "$failed"
check_within 5 "a desktop notification tells it" notified "$failed"
check "nothing of that name is in the store" test ! -e "$store/gone.txt"
check "one notification per outcome ($(notification_count) in all)" test "$(notification_count)" -eq $((before + 1))

check "the program is still running" is_running "$LW_APP_PID"
finish
