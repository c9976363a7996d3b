# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154 # sets chromium_window; reads LW_TMP, LW_PIDS and $page
# The web browsers of the end-to-end tests, each started on the test page (browser_drags.sh's
# make_test_page) with a profile of the test's own in the session's folder, nothing fetched from the
# network and no first-run pages, its window above the bar and clear of it at 50,50. Source it after
# xsession.sh; each start ends the test when the browser shows no window.

# start_chromium [ADDRESS]: Chromium in a fresh profile on ADDRESS (the test page when none); sets
# chromium_window. No sandbox only as root (it refuses to start then).
# shellcheck disable=SC2120 # the address is optional
start_chromium() {
    command -v chromium >/dev/null || abort "chromium is not installed (scripts/install-packages.sh)"
    # shellcheck disable=SC2054 # the commas are inside one flag's value
    local flags=(--user-data-dir="$LW_TMP/chromium" --no-first-run --no-default-browser-check
        --disable-background-networking --disable-component-update --disable-sync --disable-default-apps
        --disable-features=Translate,MediaRouter,OptimizationHints --password-store=basic
        --window-position=50,50 --window-size=600,400 --app="${1:-file://$page/page.html}")
    ((EUID == 0)) && flags+=(--no-sandbox)
    lw_background chromium chromium "${flags[@]}"
    chromium_window=$(find_window "${LW_PIDS[-1]}" "" 60) || abort "Chromium shows no window within 60 s"
}

# start_firefox: Firefox ESR in a profile of the test's own: no first-run or welcome pages, no
# default-browser question, nothing fetched from the network (every address but the loopback one goes
# to a proxy that is not there), no colour management (the tests find the page's blocks by their
# colours); root gets no sandbox (its set-up fails for root) and a home of the test's own.
start_firefox() {
    local profile=$LW_TMP/firefox window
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
    local env=(HOME="$LW_TMP/home")
    ((EUID == 0)) && env+=(MOZ_DISABLE_CONTENT_SANDBOX=1 MOZ_DISABLE_GMP_SANDBOX=1
        MOZ_DISABLE_RDD_SANDBOX=1 MOZ_DISABLE_SOCKET_PROCESS_SANDBOX=1)
    lw_background firefox env "${env[@]}" firefox-esr --no-remote --new-instance --profile "$profile" \
        "file://$page/page.html"
    window=$(find_window "${LW_PIDS[-1]}" "" 60) || abort "Firefox shows no window within 60 s"
    # Above the bar and clear of it, where the flags put the Chromium window.
    wmctrl -ir "$window" -e 0,50,50,600,450
}
