#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Drags from Firefox ESR onto the closed strip, then onto the open bar: a link and a picture from a local
# page, and a picture the page shows from a web server. The link's address becomes a line of the notes;
# the local picture is its own file, copied into lwTemp; the web picture, which has no file, is stored
# under its address's file name from the picture Firefox offers (image/png: Firefox encodes the picture
# anew, so it is compared by its size and colour, not its bytes), its address a line of the notes.
# Usage: test_firefox_drops.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
# shellcheck source=browser_drags.sh
source "$(dirname "$0")/browser_drags.sh"
command -v firefox-esr >/dev/null || {
    echo "FAIL: firefox-esr is not installed (scripts/install-packages.sh)" >&2
    exit 1
}
begin_test "$@"

install_app "$1"
start_bar
store=$app/lwTemp
make_test_page

# A profile of the test's own: no first-run or welcome pages, no default-browser question, nothing
# fetched from the network (every address but the loopback one goes to a proxy that is not there), no
# colour management (the test finds the page's blocks by their colours).
profile=$LW_TMP/firefox
mkdir -p "$profile" "$LW_TMP/home"
cat >"$profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("trailhead.firstrun.didSeeAboutWelcome", true);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
user_pref("extensions.update.enabled", false);
user_pref("browser.search.update", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("browser.safebrowsing.downloads.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("network.prefetch-next", false);
user_pref("network.dns.disablePrefetch", true);
user_pref("network.proxy.type", 1);
user_pref("network.proxy.http", "127.0.0.1");
user_pref("network.proxy.http_port", 9);
user_pref("network.proxy.ssl", "127.0.0.1");
user_pref("network.proxy.ssl_port", 9);
user_pref("network.proxy.allow_hijacking_localhost", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("gfx.color_management.mode", 0);
PREFS
# Root gets no sandbox (its set-up fails for root) and a home of the test's own.
firefox_env=(HOME="$LW_TMP/home")
((EUID == 0)) && firefox_env+=(MOZ_DISABLE_CONTENT_SANDBOX=1 MOZ_DISABLE_GMP_SANDBOX=1
    MOZ_DISABLE_RDD_SANDBOX=1 MOZ_DISABLE_SOCKET_PROCESS_SANDBOX=1)
lw_background firefox env "${firefox_env[@]}" firefox-esr --no-remote --new-instance --profile "$profile" \
    "file://$page/page.html"
firefox_pid=${LW_PIDS[-1]}
firefox_window=$(find_window "$firefox_pid" "" 60) || abort "Firefox shows no window within 60 s"
# Above the bar and clear of it, as the Chromium test has its window.
wmctrl -ir "$firefox_window" -e 0,50,50,600,450
find_page_blocks Firefox

# firefox_picture_is FILE: FILE is a 120x90 PNG of the web picture's colour.
firefox_picture_is() {
    [[ $(identify -format '%m %wx%h' "$1" 2>/dev/null) == "PNG 120x90" ]] &&
        [[ $(convert "$1" -format '%[hex:p{60,45}]' info: 2>/dev/null) == 7FD42A* ]]
}

link=http://example.org/ledgewin/dropped.html
# drag_each HOW N: the three drops, made by HOW (drag_through_strip or drag_onto_open_bar) the N-th
# time, each checked before the next drag starts.
drag_each() {
    "$1" Firefox "$link_x" "$link_y" 300 651
    check_within 5 "the link's address is a line of the notes ($2)" notes_hold_times "$2" "$link" || show_notes
    "$1" Firefox "$picture_x" "$picture_y" 640 700
    check_within 5 "the picture is copied into lwTemp as picture.png" \
        same_content "$page/picture.png" "$store/picture.png" || show_store
    "$1" Firefox "$web_x" "$web_y" 640 700
    check_within 5 "the web picture is stored in lwTemp as web-picture.png, the picture Firefox offered" \
        firefox_picture_is "$store/web-picture.png" || show_store
    check_within 5 "the web picture's address is a line of the notes ($2)" \
        notes_hold_times "$2" "$origin/web-picture.png" || show_notes
}

drag_each drag_through_strip 1
# The stored pictures go, so that what the open bar's drops store is seen anew.
rm -f "$store/picture.png" "$store/web-picture.png"
drag_each drag_onto_open_bar 2

finish
