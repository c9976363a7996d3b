// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// dropwatch: waits for a dropped file to arrive in a folder under its name, and meanwhile measures how
// quickly the program's GUI thread answers: it pings the program's window (_NET_WM_PING, which Qt
// answers from its GUI thread) every few milliseconds and keeps the longest wait for an answer.
//
//   dropwatch DIR NAME WINDOW TIMEOUT_MS [SIZE [COUNT]]
//
// A file arrives when it is renamed to NAME, when a file written in place under NAME is closed, or when
// a complete file is linked in as NAME: a new name whose size is already SIZE (an unnamed copy linked
// into place; a file created empty and then written under its name arrives only at its close). With
// COUNT, the drop arrives when COUNT different names (hidden ones left out) have arrived so, NAME among
// them: copies that run side by side may end in any order.
// Prints "ready" once it watches (NAME must not exist yet), then on arrival
// "arrived REALTIME_US LONGEST_PING_MS PINGS": the wall-clock time of the arrival in microseconds since
// the epoch (comparable with bash's EPOCHREALTIME), the longest ping round trip (an unanswered ping
// counts for as long as it has been waiting), and how many pings were answered. Exit 1 on timeout, 2
// on a usage or set-up error.
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPingInterval = std::chrono::milliseconds(5);

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

long long realtimeUs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5 || argc > 7) {
        std::fputs("usage: dropwatch DIR NAME WINDOW TIMEOUT_MS [SIZE [COUNT]]\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const std::string name = argv[2];
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[3], nullptr, 0));
    const auto timeout = std::chrono::milliseconds(std::atoi(argv[4]));
    const long long completeSize = argc >= 6 ? std::atoll(argv[5]) : -1;
    const std::size_t count = argc == 7 ? std::strtoull(argv[6], nullptr, 10) : 1;

    const int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify < 0 ||
        inotify_add_watch(inotify, dir.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_CREATE) < 0) {
        std::perror("dropwatch: inotify");
        return 2;
    }
    const auto linkedWhole = [&](const char* linkedName) {
        struct stat linked {};
        return completeSize >= 0 && stat((dir + "/" + linkedName).c_str(), &linked) == 0 &&
               linked.st_size == completeSize;
    };
    std::unordered_set<std::string> arrived;
    bool nameArrived = false;
    struct stat st {};
    if (stat((dir + "/" + name).c_str(), &st) == 0) {
        std::fputs("dropwatch: the name exists already\n", stderr);
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c) != 0) {
        std::fputs("dropwatch: cannot connect to the X server\n", stderr);
        return 2;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(c, "_NET_WM_PING");
    // The answer to a ping is sent to the root window for clients that listen to its structure.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    std::puts("ready");
    std::fflush(stdout);

    const Clock::time_point start = Clock::now();
    uint32_t serial = 0;
    bool outstanding = false;
    Clock::time_point sentAt = start;
    Clock::time_point lastAnswer = start - kPingInterval;
    double longest = 0;
    int answered = 0;
    // Only the X connection is waited on; the store's queue is read each turn (at most 1 ms apart). A
    // reader waiting on that queue is woken by the kernel for every file that arrives, and the writer
    // pays for the wake-up: a drop of many small files would be slowed by its own measure, while cp's
    // folder has no watcher.
    pollfd xfd{xcb_get_file_descriptor(c), POLLIN, 0};

    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now - start > timeout) {
            std::printf("timeout %.1f %d\n", longest, answered);
            return 1;
        }
        if (outstanding)
            longest = std::max(longest, msBetween(sentAt, now));
        else if (now - lastAnswer >= kPingInterval) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window;
            event.type = protocols;
            event.data.data32[0] = ping;
            event.data.data32[1] = ++serial;
            event.data.data32[2] = window;
            xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
            xcb_flush(c);
            sentAt = Clock::now();
            outstanding = true;
        }
        poll(&xfd, 1, 1);

        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        while ((got = read(inotify, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                // The copy is renamed or linked into place whole; a file written in place arrives at
                // its close.
                const bool counts = count > 1 ? e->name[0] != '.' : name == e->name;
                if (e->len > 0 && counts && ((e->mask & IN_CREATE) == 0 || linkedWhole(e->name))) {
                    arrived.insert(e->name);
                    nameArrived = nameArrived || name == e->name;
                }
                if (nameArrived && arrived.size() >= count) {
                    const long long arrivedAt = realtimeUs();
                    if (outstanding)
                        longest = std::max(longest, msBetween(sentAt, Clock::now()));
                    std::printf("arrived %lld %.1f %d\n", arrivedAt, longest, answered);
                    return 0;
                }
                p += sizeof(inotify_event) + e->len;
            }
        }
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (m->type == protocols && m->data.data32[0] == ping && m->data.data32[1] == serial &&
                    outstanding) {
                    lastAnswer = Clock::now();
                    longest = std::max(longest, msBetween(sentAt, lastAnswer));
                    outstanding = false;
                    ++answered;
                }
            }
            std::free(event);
        }
    }
}
