#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Real XDND drops from another process onto the bar: one file, several files with a folder among them,
# a text and a link on the open bar, a file on the closed strip (the bar opens for it), the same with a
# GTK 3 drag source, drags of stored files out to a GTK 3 drop target, Copy then Paste in pcmanfm, and a
# 1 GiB file whose copy runs while the bar keeps answering. Files must arrive in the store folder beside the
# program with their content; texts are read back from the text box through the clipboard.
# Usage: test_drops.sh PROGRAM LWXPROBE DRAGSOURCE
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"
[[ -x $DRAGSOURCE ]] || abort "usage: $0 PROGRAM LWXPROBE DRAGSOURCE"
command -v xclip >/dev/null || abort "xclip is not installed"

install_app "$1"
store=$app/lwTemp
start_bar
check "the store folder lwTemp exists beside the program" test -d "$store"

# ---- the drag source -----------------------------------------------------------------------------------

# shellcheck source=dragging.sh
source "$LW_E2E_DIR/dragging.sh"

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

# choose_on_open_bar KEY: the bar opened if it closed, then KEY chosen from its command menu.
choose_on_open_bar() { open_bar && choose_from_menu "$1"; }

# ---- GTK 3 peers: drops through the strip and on the open bar, drags out, Copy for Paste ----------------

GTK_PEER=(/usr/bin/python3 "$LW_E2E_DIR/gtkpeer.py")

# start_gtk_source PATH...: like start_source, with the GTK drag source carrying the files.
start_gtk_source() {
    local SOURCE_PROGRAM=("${GTK_PEER[@]}" source)
    start_source --files "$@"
}

# drop_through_strip Qt|GTK NAME SIZE: the bar is closed; a drag of a new file NAME of SIZE bytes from
# that toolkit's source reaches the strip, the bar opens under it and the drop on the opened file view is
# taken. GTK sources keep the target's shape from the drag's start.
drop_through_strip() {
    local who=$1 file=$src/$2
    check "Auto Close chosen from the menu" choose_on_open_bar c
    head -c "$3" /dev/urandom >"$file"
    if [[ $who == GTK ]]; then start_gtk_source "$file"; else start_source --files "$file"; fi || {
        fail "the $who drag source did not come up: $(cat "$LW_TMP/logs/source-$drag_count.log")"
        return
    }
    xdotool mousemove 500 300
    check_within 5 "the bar closes to $closed_geometry before the $who strip drop" \
        geometry_is "$bar" "$closed_geometry" || return
    press_source
    move_in_steps "$SX" "$SY" 520 736 12
    check_bar_at 5 "a $who drag that reaches the strip opens the bar" "$open_geometry"
    SX=520 SY=736
    if drop_at 520 700 && [[ $(grep '^action ' "$SOURCE_OUT") == "action copy" ]]; then
        pass "the bar opened by a $who drag accepts the drop with the copy effect"
    else
        fail "the bar opened by a $who drag accepts the drop with the copy effect"
    fi
    check_within 5 "the file dropped by $who via the strip is copied with the same content" \
        same_content "$file" "$store/$2"
    printf '\n' >>"$expected_text"
}

# gtk_drop_several_on_open_bar: three GTK files onto the open file view.
gtk_drop_several_on_open_bar() {
    check "Keep Open chosen from the menu" choose_on_open_bar o
    local names=("gtk one.txt" "gtk #2 100%.bin" "gtk café.dat") name
    for name in "${names[@]}"; do head -c 2000 /dev/urandom >"$src/$name"; done
    start_gtk_source "${names[@]/#/$src/}" || {
        fail "the GTK drag source did not come up"
        return
    }
    open_bar || return
    press_source
    if drop_at 640 690 && [[ $(grep '^action ' "$SOURCE_OUT") == "action copy" ]]; then
        pass "three files from GTK dropped on the open bar"
    else
        fail "three files from GTK dropped on the open bar"
    fi
    for name in "${names[@]}"; do
        check_within 5 "\"$name\" from GTK is copied with the same content" same_content "$src/$name" "$store/$name"
    done
    printf '\n' >>"$expected_text"
}

# file_onto_text_box Qt|GTK NAME: a file from that toolkit's source dropped on the text box is stored
# as on the rest of the bar; the notes get the drop's empty line, not the file's path or URL.
file_onto_text_box() {
    local who=$1 file=$src/$2
    head -c 4000 /dev/urandom >"$file"
    if [[ $who == GTK ]]; then start_gtk_source "$file"; else start_source --files "$file"; fi || {
        fail "the $who drag source did not come up"
        return
    }
    open_bar || return
    press_source
    if drop_at 40 690 && [[ $(grep '^action ' "$SOURCE_OUT") == "action copy" ]]; then
        pass "a file from $who dropped on the text box"
    else
        fail "a file from $who dropped on the text box"
    fi
    check_within 5 "the file dropped by $who on the text box is copied with the same content" \
        same_content "$file" "$store/$2"
    printf '\n' >>"$expected_text"
}

TARGET_OUT=""
TARGET_WIN=""
TARGET_PID=""
target_says() { grep -q "^$1" "$TARGET_OUT" 2>/dev/null; }

# start_gtk_target copy|link: a GTK drop target asking for that effect, shown above the bar.
start_gtk_target() {
    TARGET_OUT=$LW_TMP/logs/target-$1.out
    "${GTK_PEER[@]}" target --action "$1" --geometry 240x140+380+300 >"$TARGET_OUT" \
        2>"$LW_TMP/logs/target-$1.log" &
    LW_PIDS+=("$!")
    TARGET_PID=$!
    wait_until 10 target_says ready || return 1
    TARGET_WIN=$(find_window "$TARGET_PID" "" 10) || return 1
    wait_until 10 is_viewable "$TARGET_WIN"
}

# The first item of the file view (list style, small icons) on the open bar.
FIRST_ITEM_X=180
FIRST_ITEM_Y=669
# The store's entries that the view lists: its files and folders, nothing hidden.
stored_files() { find "$store" -mindepth 1 -maxdepth 1 ! -name '.*' | sort; }
received_files() { grep '^file ' "$TARGET_OUT" | cut -c6- | sort; }
received_one_stored_file() { [[ $(received_files | wc -l) == 1 && $1 == "$store/"* && -e $1 ]]; }

# drag_out_to_gtk copy|link one|all: selects the first item or all items of the file view, drags them to a
# GTK target asking for the effect, and checks what the target got; the store keeps every file. With
# Auto Close the bar must stay open while its own drag is held over the other window.
drag_out_to_gtk() {
    local effect=$1 which=$2 before
    before=$(stored_files)
    start_gtk_target "$effect" || {
        fail "the GTK drop target did not come up: $(cat "$LW_TMP/logs/target-$effect.log")"
        return
    }
    open_bar || return
    # A click on the empty part of the view gives it the focus and clears the selection; a press on an
    # item that is not selected selects it alone.
    xdotool mousemove 900 710 click 1
    [[ $which == all ]] && xdotool key ctrl+a
    xdotool mousemove "$FIRST_ITEM_X" "$FIRST_ITEM_Y"
    read -r tx ty tw th <<<"$(window_geometry "$TARGET_WIN")"
    xdotool mousedown 1
    move_in_steps "$FIRST_ITEM_X" "$FIRST_ITEM_Y" $((tx + tw / 2)) $((ty + th / 2)) 12
    check_within 5 "a drag of $which item(s) out of the file view reaches the GTK target" target_says offered
    check "the drag offers copy and link, never move ($(grep '^offered' "$TARGET_OUT"))" \
        grep -qx 'offered copy,link' "$TARGET_OUT"
    if [[ $which == one ]]; then
        # Longer than the auto-close delay, with the pointer away from the bar.
        if wait_until 3 geometry_is "$bar" "$closed_geometry"; then
            fail "the bar stays open under the drag it started"
        else
            pass "the bar stays open under the drag it started"
        fi
    fi
    xdotool mouseup 1
    check_within 5 "the GTK target takes the drop as $effect" grep -qx "dropped $effect" "$TARGET_OUT"
    local expected
    if [[ $which == one ]]; then
        expected=$(received_files | head -n 1)
        check "the target received one stored entry's URI ($expected)" received_one_stored_file "$expected"
    else
        check "the target received the URIs of all $(stored_files | wc -l) stored files" \
            test "$(received_files)" == "$before"
    fi
    check "the store keeps its files" test "$(stored_files)" == "$before"
    stop_peer "$TARGET_PID"
}

clipboard_offers_file_lists() {
    local targets
    targets=$(xclip -o -selection clipboard -t TARGETS 2>/dev/null)
    [[ $targets == *text/uri-list* && $targets == *x-special/gnome-copied-files* ]]
}
# copied_files_list_is READER-OUTPUT PATHS: GNOME's list as the GTK reader printed it is a copy of PATHS.
copied_files_list_is() {
    [[ $(grep -m 1 "^gnome " "$1") == "gnome copy" && $(grep "^gnome-file " "$1" | cut -c12- | sort) == "$2" ]]
}
pasted_files() { (cd "$1" && find . -mindepth 1 -maxdepth 1 "${@:2}" | sort | cut -c3-); }
# The file view lists the store's files and folders, so those are what Copy takes and pcmanfm pastes
# (a folder as its tree).
same_names_and_contents() {
    [[ $(pasted_files "$1") == "$(pasted_files "$store" | grep -v '^\.')" ]] || return 1
    local name
    while read -r name; do diff -rq "$store/$name" "$1/$name" >/dev/null || return 1; done < <(pasted_files "$1")
}

# copy_then_paste_in_pcmanfm: Copy in the item menu over all items puts them on the clipboard in the forms
# file managers read; a GTK reader finds GNOME's list marked as a copy, and pcmanfm pastes the files.
copy_then_paste_in_pcmanfm() {
    check "Keep Open chosen from the menu" choose_on_open_bar o
    open_bar || return
    xdotool mousemove 900 710 click 1
    xdotool key ctrl+a
    printf '' | xclip -selection clipboard
    remember_windows
    xdotool mousemove "$FIRST_ITEM_X" "$FIRST_ITEM_Y" click 3
    wait_until 3 menu_up || {
        fail "the item menu opens over the selected items"
        return
    }
    menu_key c
    check_within 3 "Copy offers text/uri-list and x-special/gnome-copied-files" clipboard_offers_file_lists
    local got=$LW_TMP/logs/clipboard.out before
    before=$(stored_files)
    "${GTK_PEER[@]}" clipboard >"$got" 2>"$LW_TMP/logs/clipboard.log"
    check "a GTK reader finds GNOME's list marked as a copy, with every stored file" \
        copied_files_list_is "$got" "$before" ||
        echo "  read: $(tr '\n' ' ' <"$got")"
    check "a GTK reader finds every stored file in the URI list" \
        test "$(grep "^uri-file " "$got" | cut -c10- | sort)" == "$before"

    local folder=$LW_TMP/pasted
    mkdir -p "$folder"
    lw_background pcmanfm pcmanfm "$folder"
    local fm fm_pid=${LW_PIDS[-1]}
    fm=$(find_window "$fm_pid" "" 15) || {
        fail "pcmanfm shows a window"
        return
    }
    wait_until 10 is_viewable "$fm"
    read -r fx fy fw fh <<<"$(window_geometry "$fm")"
    xdotool mousemove $((fx + fw - 40)) $((fy + fh - 40)) click 1
    xdotool key ctrl+v
    check_within 15 "pcmanfm pastes every stored file with its content" same_names_and_contents "$folder" ||
        echo "  pasted: $(pasted_files "$folder" | tr '\n' ' ')"
    check "the store keeps its files after the paste" test "$(stored_files)" == "$before"
    stop_peer "$fm_pid"
}

# stop_peer PID: ends a program started for a check, so that its window covers nothing later.
stop_peer() {
    kill -TERM "$1" 2>/dev/null
    wait_until 5 lw_not_running "$1"
}

# ---- the drops -----------------------------------------------------------------------------------------

# The gesture leaves the bar for the source before it comes back with the drag; on a busy machine that
# can take longer than the auto-close delay, so the drops on the open bar are made with Keep Open.
check "Keep Open chosen from the menu" choose_on_open_bar o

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

# Several files with a folder among them, onto the title line: each is copied, the folder as a tree.
if drag_onto_open_bar 300 651 --files "$src/first of two.dat" "$src/a folder" "$src/second.txt"; then
    pass "two files and a folder dropped on the title line"
else
    fail "two files and a folder dropped on the title line"
fi
check_within 5 "the first file is copied with the same content" \
    same_content "$src/first of two.dat" "$store/first of two.dat"
check_within 5 "the second file is copied with the same content" \
    same_content "$src/second.txt" "$store/second.txt"
check_within 5 "the folder is copied with the file inside it (store holds: $(store_names))" \
    same_content "$src/a folder/inner.txt" "$store/a folder/inner.txt"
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
drop_through_strip Qt "onto the strip.bin" 123456

# ---- GTK 3 programs: drops, drags out of the file view, Copy for Paste -----------------------------------

drop_through_strip GTK "gtk through the strip.bin" 54321
gtk_drop_several_on_open_bar
file_onto_text_box GTK "gtk onto the notes.bin"
file_onto_text_box Qt "qt onto the notes.bin"
check "Auto Close chosen from the menu" choose_on_open_bar c
drag_out_to_gtk copy one
drag_out_to_gtk link all
copy_then_paste_in_pcmanfm

# ---- a 1 GiB file: the copy runs while the bar keeps answering --------------------------------------------

big="$src/one gigabyte.bin"
# Written out block by block: a file of holes is copied in an instant, with no time to try the bar.
dd if=/dev/zero of="$big" bs=1M count=1024 status=none
# Marks at both ends, so that a copy that loses or shifts blocks shows in the parts compared below.
printf 'first bytes' | dd of="$big" conv=notrunc status=none
printf 'last bytes' | dd of="$big" bs=1 seek=$((1024 * 1024 * 1024 - 10)) conv=notrunc status=none
# Written to the disk and dropped from the page cache: a copy from memory can end before the menu below
# is up (about 150 ms on a fast machine); from the disk it takes several times as long.
dd of="$big" oflag=nocache conv=notrunc,fdatasync count=0 status=none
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

check "Keep Open chosen again for the large drop" choose_on_open_bar o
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
    remember_windows
    xdotool mousemove 400 651 click 3
    menu_up_during_copy() { menu_up && { copy_running && answered=1 || answered=0; }; }
    answered=0
    if check_within 3 "a right-click opens the menu while the copy runs" menu_up_during_copy; then
        check "the copy was still running when the menu was up" test "$answered" -eq 1
        menu_key c # Auto Close, so that the bar may close again once the copy is done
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
