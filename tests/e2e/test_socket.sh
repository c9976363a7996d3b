#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The hand-over socket when another local user has taken its place first, in a real X session. The bar
# runs as an ordinary user (root passes every permission check, so root would not show it); with no
# runtime folder, another user (nobody) has made the user's folder in the temporary folder and listens
# there under the bar's socket name. The bar still starts, listens elsewhere and prints nothing; a second
# start of the same user hands over to it, and nothing reaches the other user's socket. With no folder
# of the user's own anywhere, the bar says so on stderr, and a second start ends with one line and status
# 1 instead of starting a second bar; its title line (read through the accessibility bus) says so too.
# Usage: test_socket.sh PROGRAM LWXPROBE [DRAGSOURCE]
set -u
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
if ((EUID != 0)); then
    echo "SKIP: needs root, to run the bar and the other user's listener as users of their own"
    exit 77
fi
begin_test "$@"

# The bar's user: the ordinary user that CI runs the unit tests as (made when missing, as there: its
# session bus needs a user with a name). nobody is the other user.
id -u lwtest >/dev/null 2>&1 || useradd --create-home --shell /usr/sbin/nologin lwtest
bar_user=$(id -u lwtest)
other_user=$(id -u nobody)
install_app "$1"
chmod 711 "$LW_TMP"
home=$LW_TMP/home
tmp=$LW_TMP/tmp
mkdir -p "$home" "$tmp"
chmod 1777 "$tmp"
chown -R "$bar_user:$bar_user" "$app" "$home"
hash=$(printf '%s' "$app/ledgewin.ini" | sha1sum | cut -c1-16)
socket_name=ledgewin-$hash
taken=$tmp/ledgewin-$bar_user

# The other user's listener: makes the folder the bar would make, listens under the bar's socket name
# (open to everyone), and logs each connection and each line it gets.
setpriv --reuid="$other_user" --regid="$other_user" --clear-groups perl -MIO::Socket::UNIX -e '
    $| = 1;
    my ($folder, $name) = @ARGV;
    mkdir $folder, 0755 or die "mkdir: $!";
    my $s = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => "$folder/$name", Listen => 5) or die "listen: $!";
    chmod 0777, "$folder/$name";
    print "ready\n";
    while (my $c = $s->accept) { print "connection\n"; while (my $line = <$c>) { print "got: $line" } }' \
    "$taken" "$socket_name" >"$LW_TMP/logs/other-user.log" 2>&1 &
LW_PIDS+=("$!")
other_ready() { grep -qx ready "$LW_TMP/logs/other-user.log"; }
wait_until 5 other_ready || abort "the other user's listener did not start: $(cat "$LW_TMP/logs/other-user.log")"
pass "user $other_user listens at $taken/$socket_name"

# start_as_user [VAR=VALUE...]: starts the program as the bar's user, without a runtime folder, with the
# temporary folder above; the variables given go to it too.
start_as_user() {
    start_app setpriv --reuid="$bar_user" --regid="$bar_user" --clear-groups -- \
        env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME TMPDIR="$tmp" HOME="$home" "$@" "$app/ledgewin"
}
app_log() { cat "$LW_TMP/logs/app-$1.log"; }
# check_ends PID TIMEOUT_S STATUS WHAT: the start PID ends within the time with STATUS.
check_ends() {
    if wait_exit "$1" "$2"; then
        check "$4 ends with status $3 (was $LW_EXIT_STATUS)" test "$LW_EXIT_STATUS" -eq "$3"
    else
        fail "$4 still runs $2 s later"
    fi
}
# own_lines PID: what the program itself printed (Qt warns of the missing runtime folder on its own).
own_lines() { grep '^ledgewin:' "$LW_TMP/logs/app-$1.log"; }

# ---- the bar starts and listens; a second start reaches it, never the other user --------------------
start_as_user
first=$LW_APP_PID
bar=$(find_window "$first" "" 15) || abort "the bar shows no window within 15 s: $(app_log "$first")"
check_within 10 "the bar opens at $open_geometry" geometry_is "$bar" "$open_geometry"
check "the bar's socket is in the user's cache folder" test -S "$home/.cache/ledgewin/$socket_name"
check "the bar's cache folder is the user's alone" test "$(stat -c '%u %a' "$home/.cache/ledgewin")" = "$bar_user 700"
check "the taken folder is left as it was" test "$(stat -c '%u %a' "$taken")" = "$other_user 755"
xdotool mousemove 500 300
check_within 5 "the bar closes to the strip with the pointer away" geometry_is "$bar" "$closed_geometry"
start_as_user
second=$LW_APP_PID
check_ends "$second" 5 0 "the second start"
check_within 3 "the first bar opens for the second start" geometry_is "$bar" "$open_geometry"
check "the first bar still runs" is_running "$first"
check "the second start printed nothing ($(own_lines "$second"))" test -z "$(own_lines "$second")"
check "the first bar printed nothing ($(own_lines "$first"))" test -z "$(own_lines "$first")"
check "nothing reached the other user's socket ($(tr '\n' ' ' <"$LW_TMP/logs/other-user.log"))" \
    test "$(cat "$LW_TMP/logs/other-user.log")" = ready
kill -TERM "$first"
wait_exit "$first" 10 || fail "the bar still runs 10 s after SIGTERM"

# ---- no folder of the user's own anywhere: the bar says so, a second start does not start another ------
printf 'x' >"$LW_TMP/cache-file" && chown "$bar_user:$bar_user" "$LW_TMP/cache-file"
# A session bus of the bar's user, for the accessibility bus that the title line is read through.
as_user() { setpriv --reuid="$bar_user" --regid="$bar_user" --clear-groups -- env HOME="$home" "$@"; }
as_user dbus-daemon --session --nofork --address="unix:path=$home/bus" --print-address=1 \
    >"$LW_TMP/bus" 2>"$LW_TMP/logs/dbus.log" &
LW_PIDS+=("$!")
wait_until 10 test -s "$LW_TMP/bus" || abort "the bar's user has no session bus: $(cat "$LW_TMP/logs/dbus.log")"
bus=$(head -n 1 "$LW_TMP/bus")
start_as_user XDG_CACHE_HOME="$LW_TMP/cache-file" DBUS_SESSION_BUS_ADDRESS="$bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
first=$LW_APP_PID
bar=$(find_window "$first" "" 15) || abort "the bar without a socket shows no window within 15 s: $(app_log "$first")"
check_within 10 "the bar without a socket still opens" geometry_is "$bar" "$open_geometry"
said=$(own_lines "$first")
check "stderr says that a second start cannot reach the bar ($said)" grep -q '^ledgewin: A second start cannot reach this bar: no private folder' <<<"$said"
check "the line names the taken folder" grep -qF "$taken belongs to another user" <<<"$said"
check "it is said once on stderr" test "$(wc -l <<<"$said")" -eq 1
# Debian's own Python, which has the pyatspi module (a python3 earlier in PATH may not).
title_line() { as_user DBUS_SESSION_BUS_ADDRESS="$bus" /usr/bin/python3 "$LW_E2E_DIR/at_title.py" "$first" 2>/dev/null; }
title_is() { [[ $(title_line) == "$1" ]]; }
check_within 20 "the title line says it too" title_is "${said#ledgewin: }" || echo "  read: $(title_line)"
start_as_user XDG_CACHE_HOME="$LW_TMP/cache-file"
second=$LW_APP_PID
check_ends "$second" 10 1 "the second start"
check "with one line that names the lock ($(own_lines "$second"))" \
    test "$(own_lines "$second")" = "ledgewin: another bar holds $app/ledgewin.ini.running but does not answer"
bars=$(wmctrl -l | awk '{ $1 = $2 = $3 = ""; print }' | grep -c 'Ledgewin$')
check "one bar on screen (bars: $bars)" test "$bars" -eq 1
check "nothing reached the other user's socket" test "$(cat "$LW_TMP/logs/other-user.log")" = ready

finish
