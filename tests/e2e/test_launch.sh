#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# A double-click in the file view launches as a careful file manager does: an executable script asks
# first (Cancel runs nothing, Run runs it in the store folder); a launcher without the executable bit asks,
# and Run trusts it (it gets the bit) and starts it in the store folder; a document opens in the default
# application the desktop associates with it (a .desktop entry of the test's own that records the folder
# it was started in), in the store folder too, not the bar's own.
# Usage: test_launch.sh PROGRAM LWXPROBE
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
begin_test "$@"

# shellcheck disable=SC2016 # the recorder's own $1
default_application text/plain '#!/bin/sh
pwd >"$1.part" && mv "$1.part" "$1.folder"'

install_app "$1"
store=$app/lwTemp
mkdir "$store"
start_bar

# only_item NAME CONTENT MODE: the store holds NAME alone (what earlier steps left is removed).
only_item() {
    find "$store" -mindepth 1 -delete
    printf '%s' "$2" >"$store/$1"
    chmod "$3" "$store/$1"
}
question=""
question_up() { question=$(xdotool search --all --onlyvisible --pid "$LW_APP_PID" --name "$1" 2>/dev/null | head -n 1); [[ -n $question ]]; }
question_gone() { ! xdotool search --all --onlyvisible --pid "$LW_APP_PID" --name "$1" >/dev/null 2>&1; }
# double_click_item: the bar open, the view's one item double-clicked once the view lists it.
double_click_item() {
    open_bar || return 1
    xdotool mousemove "$FIRST_ITEM_X" "$FIRST_ITEM_Y" click --repeat 2 --delay 80 1
}
# answer KEY TITLE: the question window TITLE gets KEY and goes.
answer() {
    xdotool windowactivate --sync "$question" key --clearmodifiers "$1" 2>>"$LW_TMP/logs/xdotool.log"
    wait_until 5 question_gone "$2" && return 0
    echo "  still up: $(xdotool search --all --onlyvisible --pid "$LW_APP_PID" --name "$2" | tr '\n' ' ')" \
        "focus $(xdotool getwindowfocus 2>/dev/null), question $question"
    return 1
}
ran_in_store() { [[ -f $1 && $(cat "$1") == "$store" ]]; }

# ---- an executable script ----------------------------------------------------------------------------
only_item go.sh "$(printf '#!/bin/sh\npwd >>"$0.ran"\n')" 755
wait_until 5 eval '[[ -f $store/go.sh ]]'
double_click_item
check_within 5 "a double-click on an executable script asks first" question_up "Run script"
check "nothing ran before the answer" test ! -e "$store/go.sh.ran"
check "Escape cancels the question" answer Escape "Run script"
# Cancel runs nothing: a second question is answered by Run, and its run is the first and only one (the
# script appends a line per run).
check "nothing ran after Cancel" test ! -e "$store/go.sh.ran"
double_click_item
check_within 5 "a second double-click asks again" question_up "Run script"
check "Run (Alt+R) answers it" answer alt+r "Run script"
check_within 5 "Run runs the script in the store folder" ran_in_store "$store/go.sh.ran"

# ---- a launcher nobody trusted -----------------------------------------------------------------------
only_item rec.desktop "$(printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=sh -c "pwd >launcher.ran"\n')" 644
double_click_item
check_within 5 "a double-click on an untrusted launcher asks first" question_up "Untrusted launcher"
check "Run (Alt+R) answers it" answer alt+r "Untrusted launcher"
check_within 5 "Run starts the launcher in the store folder" ran_in_store "$store/launcher.ran"
check "Run trusted the launcher: it has the executable bit now" test -x "$store/rec.desktop"
rm -f "$store/launcher.ran"
double_click_item
check_within 5 "the trusted launcher starts at once" ran_in_store "$store/launcher.ran"
check "and asks nothing" question_gone "Untrusted launcher"

# ---- a document ----------------------------------------------------------------------------------------
only_item notes.txt "some notes" 644
double_click_item
check_within 10 "a document opens in its default application, started in the store folder" \
    ran_in_store "$store/notes.txt.folder"
finish
