#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# A bar killed in the middle of a copy leaves nothing behind: a 1 GiB file dropped from the drag source
# and SIGKILL while its data is written leaves no entry in the store at all, and a folder's half-made
# copy is gone once the bar has started again; the user's own hidden files stay. SIGTERM during a
# folder's copy ends the bar with its temporary removed. Then Paste in the item
# menu, of files copied in pcmanfm: the copy runs while the bar answers (its progress bar shows, read
# through the accessibility bus), the file arrives whole under its own name, and a file that vanished
# since it was copied is told on the title line.
# Last, the store on a FUSE file system (bindfs), which makes no unnamed files: there a killed copy
# leaves its hidden temporary, and the next start removes it.
# Usage: test_copy_kill.sh PROGRAM LWXPROBE DRAGSOURCE
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"
command -v pcmanfm >/dev/null || abort "pcmanfm is not installed"
command -v bindfs >/dev/null || abort "bindfs is not installed"
python=/usr/bin/python3 # Debian's own, which has the pyatspi module
[[ -x $python ]] || python=python3

# A session bus of this session's own; the accessibility bus is started on it when the program asks.
lw_background dbus dbus-daemon --session --nofork --print-address=1
bus_known() { grep -q '^unix:' "$LW_TMP/logs/dbus.log"; }
wait_until 15 bus_known || abort "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$LW_TMP/logs/dbus.log")

export HOME=$LW_TMP/home XDG_DATA_HOME=$LW_TMP/home/.local/share
mkdir -p "$XDG_DATA_HOME"
install_app "$1"
store=$app/lwTemp
mkdir -p "$store"
printf 'kept\n' >"$store/keep.txt"
printf 'the user'"'"'s own\n' >"$store/.user-hidden"

# shellcheck source=dragging.sh
source "$LW_E2E_DIR/dragging.sh"
drop_files() { start_source --files "$@" && press_source && drop_at 650 690; }

# make_big PATH SIZE_MB: a file of real blocks (holes would be copied in an instant), written to the disk
# and dropped from the page cache, so that its copy reads the disk and takes a while.
make_big() {
    dd if=/dev/zero of="$1" bs=1M count="$2" status=none
    printf 'first bytes' | dd of="$1" conv=notrunc status=none
    dd of="$1" oflag=nocache conv=notrunc,fdatasync count=0 status=none
}

# A file of the store that the bar holds open with data in it: a copy under way, named or not.
copy_writing() {
    local fd
    while read -r fd; do
        [[ $(stat -L -c %s "$fd" 2>/dev/null || echo 0) -gt 0 ]] && return 0
    done < <(find "/proc/$LW_APP_PID/fd" -lname "$store/*" 2>/dev/null)
    return 1
}
hidden_entries() { find "$store" -mindepth 1 -maxdepth 1 -name '.*' ! -name .user-hidden -printf '%f ' | sort; }
no_hidden_entries() { [[ -z $(hidden_entries) ]]; }
listed_items() { "$python" "$LW_E2E_DIR/atspi_read.py" ledgewin 2>/dev/null | sed -n 's/^items Files //p'; }
listed_is() { [[ $(listed_items) == "$1" ]]; }
title_line() { "$python" "$LW_E2E_DIR/at_title.py" "$LW_APP_PID" 2>/dev/null; }
title_is() { [[ $(title_line) == "$1" ]]; }

# start_keeping_open: the bar started (the accessibility bridge on) and Keep Open chosen.
start_keeping_open() {
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_bar
    check "Keep Open chosen from the menu" choose_from_menu o
}

# kill_during_copy WHAT PATH [SIGNAL STATUS]: drops PATH and sends the bar SIGNAL (KILL) once the copy
# writes data; the bar must end with STATUS (137).
kill_during_copy() {
    local what=$1 path=$2 signal=${3:-KILL} status=${4:-137}
    (wait_until 60 copy_writing && kill "-$signal" "$LW_APP_PID") &
    local killer=$!
    check "$what is dropped" drop_files "$path"
    wait "$killer"
    check "SIG$signal reached the bar while the copy wrote its data" test "$?" -eq 0
    wait_exit "$LW_APP_PID" 10
    check "the bar ended with status $status (${LW_EXIT_STATUS:-still running})" test "${LW_EXIT_STATUS:-}" == "$status"
    check "the copy was cut short: nothing of the name $(basename "$path") in the store" \
        test ! -e "$store/$(basename "$path")"
}

src=$LW_TMP/src
mkdir -p "$src/tree"
start_keeping_open

# ---- a file ------------------------------------------------------------------------------------------------
make_big "$src/big.bin" 1024
kill_during_copy "a 1 GiB file" "$src/big.bin"
check "no hidden entry is left in the store after the kill ($(hidden_entries))" no_hidden_entries
start_keeping_open
check_within 10 "after the restart the store lists only its own file" listed_is "keep.txt" ||
    echo "  listed: $(listed_items)"
check "the store holds no partial file ($(find "$store" -mindepth 1 -printf '%f '))" \
    test "$(find "$store" -mindepth 1 -maxdepth 1 ! -name .user-hidden -printf '%f\n')" == "keep.txt"

# ---- a folder: its half-made copy goes at the next start ---------------------------------------------------
mv "$src/big.bin" "$src/tree/big.bin"
kill_during_copy "a folder holding a 1 GiB file" "$src/tree"
echo "  left by the killed folder copy: $(hidden_entries)"
start_keeping_open
check_within 10 "the next start removes what the killed copy left ($(hidden_entries))" no_hidden_entries
check "the user's own hidden file stays" grep -qx "the user's own" "$store/.user-hidden"
check "the stored file stays" grep -qx kept "$store/keep.txt"

# SIGTERM (the end of a session) cancels the copy, which takes its temporary along at once.
kill_during_copy "a folder, then SIGTERM," "$src/tree" TERM 0
check "SIGTERM leaves no hidden entry in the store ($(hidden_entries))" no_hidden_entries
start_keeping_open
rm -rf "$src/tree"

# ---- Paste from the item menu ----------------------------------------------------------------------------
paste=$src/paste
mkdir -p "$paste"
make_big "$paste/pasted.bin" 3072
printf 'soon gone\n' >"$paste/gone.txt"
lw_background pcmanfm pcmanfm "$paste"
fm_pid=${LW_PIDS[-1]}
fm=$(find_window "$fm_pid" "" 15) || abort "pcmanfm shows a window"
wait_until 10 is_viewable "$fm"
read -r fx fy fw fh <<<"$(window_geometry "$fm")"
xdotool mousemove $((fx + fw - 40)) $((fy + fh - 40)) click 1
xdotool key ctrl+a ctrl+c
uri_list_offered() { xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx text/uri-list; }
check_within 5 "pcmanfm offers the copied files as text/uri-list" uri_list_offered
rm "$paste/gone.txt"

# The item menu opens over a selected item; P chooses Paste.
xdotool mousemove 180 669 click 1
remember_windows
xdotool click 3
wait_until 3 menu_up || abort "the item menu opens over the selected item"
menu_key p
paste_start=$(lw_now_us)
progress=$("$python" "$LW_E2E_DIR/at_progress.py" "$LW_APP_PID" 20)
if [[ -n $progress ]]; then
    check "the copy was still under way when the progress bar was read" test ! -e "$store/pasted.bin"
    pass "a progress bar shows while the pasted file is copied ($progress)"
else
    fail "a progress bar shows while the pasted file is copied"
fi
# The program quotes names with typographic quotes.
lq='“' rq='”'
failed="Could not copy ${lq}gone.txt${rq}: No such file or directory"
check_within 20 "the title line tells of the file that vanished" title_is "$failed" || echo "  read: $(title_line)"
check_within 60 "the pasted file arrives whole under its own name" cmp -s "$paste/pasted.bin" "$store/pasted.bin"
echo "  the paste took at most $((($(lw_now_us) - paste_start) / 1000)) ms"
check "no hidden entry is left in the store ($(hidden_entries))" no_hidden_entries
check "the program opened no window but its menu's" test "$(app_windows)" == "$WINDOWS_BEFORE"
rm -rf "$paste" "$store/pasted.bin"
check "the program is still running" is_running "$LW_APP_PID"

# ---- a store on a file system without unnamed files --------------------------------------------------------
check "Exit chosen from the menu" choose_from_menu x
wait_exit "$LW_APP_PID" 10
check "the bar ends on Exit (status ${LW_EXIT_STATUS:-none})" test "${LW_EXIT_STATUS:-}" == 0
backing=$LW_TMP/backing
mkdir -p "$backing"
# The store's entries move to the folder that bindfs shows in the store's place.
find "$store" -mindepth 1 -maxdepth 1 -exec mv -t "$backing" {} +
lw_background bindfs bindfs -f "$backing" "$store"
on_fuse() { [[ $(stat -f -c %T "$store") == fuseblk || $(stat -f -c %T "$store") == fuse* ]] && [[ -e $store/keep.txt ]]; }
wait_until 10 on_fuse || abort "the store is not mounted through bindfs ($(stat -f -c %T "$store"))"
start_keeping_open
make_big "$src/fuse.bin" 512
kill_during_copy "a file onto the FUSE store" "$src/fuse.bin"
check "there the killed copy leaves its hidden temporary ($(hidden_entries))" test -n "$(hidden_entries)"
start_keeping_open
check_within 10 "the next start removes it ($(hidden_entries))" no_hidden_entries
check "a file dropped onto the FUSE store" drop_files "$src/fuse.bin"
check_within 30 "arrives whole" cmp -s "$src/fuse.bin" "$store/fuse.bin"
check "and leaves no hidden entry ($(hidden_entries))" no_hidden_entries
check "the program is still running" is_running "$LW_APP_PID"
check "Exit chosen from the menu" choose_from_menu x
wait_exit "$LW_APP_PID" 10
fusermount3 -u "$store" 2>/dev/null || fusermount -u "$store" 2>/dev/null
finish
