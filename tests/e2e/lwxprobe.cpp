// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// lwxprobe: the few X queries the end-to-end session and the benchmark need that no command-line tool
// gives, or gives only with a process start per poll (which would skew timings on a busy machine).
//
//   lwxprobe owner SELECTION
//       prints the owner window of SELECTION (e.g. _NET_SYSTEM_TRAY_S0); exit 1 when it has none.
//   lwxprobe exec-mapped TIMEOUT_MS EXE [ARG...]
//       starts EXE and waits until a window managed by the window manager (_NET_CLIENT_LIST) that
//       carries the child's _NET_WM_PID is viewable; prints "PID WINDOW MS", MS from just before the
//       exec. The child keeps running after the probe exits; its output goes to $LWXPROBE_LOG (or is
//       dropped). Exit 1 on timeout (PID still printed).
//   lwxprobe slide WINDOW X Y HEIGHT TIMEOUT_MS
//       warps the pointer to X,Y (the server reports that as real pointer motion), then follows the
//       window's ConfigureNotify events until its height is HEIGHT; prints "FIRST_MS DONE_MS STEPS": ms
//       from the warp to the first height change and to reaching HEIGHT, and how many heights the server
//       gave the window on the way, each change counted (a slide whose steps reach the server in one
//       batch is no slide to the user).
//       Exit 1 on timeout, 3 when the window has that height before the warp.
//   lwxprobe cursor-name
//       prints the name of the cursor the server shows now (XFixes; the name a cursor theme loaded it
//       by); an empty line for a cursor without a name.
//   lwxprobe close WINDOW
//       sends WINDOW the close message a window manager sends (WM_PROTOCOLS, WM_DELETE_WINDOW). Window
//       managers do not close docks themselves, so this is how a test asks a dock to close.
//   lwxprobe keyboard-grabbed
//       exit 0 when some client holds the keyboard grabbed (an open popup menu does), 1 when it is
//       free; the probe itself never holds it. A key sent before a menu's grab lands goes to the focus
//       window instead of the menu.
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <fcntl.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> own(T* reply) {
    return Reply<T>(reply, &std::free);
}

struct Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;

    Connection() {
        int screenNumber = 0;
        c = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c) != 0) {
            std::fprintf(stderr, "lwxprobe: cannot connect to the X server\n");
            std::exit(2);
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        root = it.data->root;
    }
    ~Connection() { xcb_disconnect(c); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    xcb_atom_t atom(const char* name) const {
        auto reply = own(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    std::vector<uint32_t> cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const {
        auto reply =
            own(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr));
        std::vector<uint32_t> values;
        if (!reply || reply->format != 32)
            return values;
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        values.assign(data, data + count);
        return values;
    }

    std::optional<uint16_t> height(xcb_window_t window) const {
        auto reply = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
        if (!reply)
            return std::nullopt;
        return reply->height;
    }
};

int owner(const char* selection) {
    Connection x;
    auto reply =
        own(xcb_get_selection_owner_reply(x.c, xcb_get_selection_owner(x.c, x.atom(selection)), nullptr));
    if (!reply || reply->owner == XCB_WINDOW_NONE)
        return 1;
    std::printf("0x%08x\n", reply->owner);
    return 0;
}

// The managed, viewable window of this process, if the window manager has taken it on yet.
xcb_window_t viewableClientOf(const Connection& x, pid_t pid, xcb_atom_t clientList, xcb_atom_t wmPid) {
    for (const uint32_t window : x.cardinals(x.root, clientList, XCB_ATOM_WINDOW)) {
        const auto pids = x.cardinals(window, wmPid, XCB_ATOM_CARDINAL);
        if (pids.empty() || static_cast<pid_t>(pids.front()) != pid)
            continue;
        auto attributes =
            own(xcb_get_window_attributes_reply(x.c, xcb_get_window_attributes(x.c, window), nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            return window;
    }
    return XCB_WINDOW_NONE;
}

int execMapped(int timeoutMs, char** argv) {
    Connection x;
    const xcb_atom_t clientList = x.atom("_NET_CLIENT_LIST");
    const xcb_atom_t wmPid = x.atom("_NET_WM_PID");
    std::fflush(stdout);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("lwxprobe: fork");
        return 2;
    }
    if (pid == 0) {
        // The child must not share our X connection's socket, nor hold our stdout: a caller that reads
        // it through a pipe would wait for the child's end.
        close(xcb_get_file_descriptor(x.c));
        const char* log = std::getenv("LWXPROBE_LOG");
        const int out = open(log != nullptr ? log : "/dev/null", O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            close(out);
        }
        execv(argv[0], argv);
        std::perror("lwxprobe: exec");
        _exit(127);
    }
    // Polling at 1 ms in-process costs far less than the program's own start-up and needs no event
    // subscription whose delivery order would differ between window managers.
    while (msSince(start) < timeoutMs) {
        const xcb_window_t window = viewableClientOf(x, pid, clientList, wmPid);
        if (window != XCB_WINDOW_NONE) {
            std::printf("%d 0x%08x %.1f\n", static_cast<int>(pid), window, msSince(start));
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::printf("%d 0x00000000 %.1f\n", static_cast<int>(pid), msSince(start));
    return 1;
}

int slide(xcb_window_t window, int16_t px, int16_t py, int target, int timeoutMs) {
    Connection x;
    // Every size the server gives the window comes as a ConfigureNotify: counted from those, no step
    // between two polls is missed.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.c, window, XCB_CW_EVENT_MASK, &mask);
    const auto initial = x.height(window); // a round trip: the mask is in place from here on
    if (!initial) {
        std::fprintf(stderr, "lwxprobe: no window 0x%08x\n", window);
        return 2;
    }
    if (*initial == target) {
        std::fprintf(stderr, "lwxprobe: window 0x%08x is %d high already\n", window, target);
        return 3;
    }
    const auto start = Clock::now();
    xcb_warp_pointer(x.c, XCB_WINDOW_NONE, x.root, 0, 0, 0, 0, px, py);
    xcb_flush(x.c);
    double first = -1;
    uint16_t last = *initial;
    int steps = 0;
    pollfd server{xcb_get_file_descriptor(x.c), POLLIN, 0};
    while (msSince(start) < timeoutMs) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(x.c), &std::free);
        if (!event) {
            if (xcb_connection_has_error(x.c)) {
                std::fprintf(stderr, "lwxprobe: the X connection failed\n");
                return 2;
            }
            ::poll(&server, 1, 10);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_DESTROY_NOTIFY) {
            std::fprintf(stderr, "lwxprobe: window 0x%08x is gone\n", window);
            return 2;
        }
        if (type != XCB_CONFIGURE_NOTIFY)
            continue;
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event.get());
        if (configure->window != window || configure->height == last)
            continue;
        if (first < 0)
            first = msSince(start);
        last = configure->height;
        ++steps;
        if (last == target) {
            std::printf("%.1f %.1f %d\n", first, msSince(start), steps);
            return 0;
        }
    }
    std::fprintf(stderr, "lwxprobe: height of 0x%08x did not reach %d within %d ms\n", window, target,
                 timeoutMs);
    return 1;
}

int cursorName() {
    Connection x;
    auto version = own(xcb_xfixes_query_version_reply(
        x.c, xcb_xfixes_query_version(x.c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    if (!version || version->major_version < 2) {
        std::fprintf(stderr, "lwxprobe: the X server has no XFixes 2\n");
        return 2;
    }
    auto cursor = own(
        xcb_xfixes_get_cursor_image_and_name_reply(x.c, xcb_xfixes_get_cursor_image_and_name(x.c), nullptr));
    if (!cursor)
        return 2;
    const char* name = xcb_xfixes_get_cursor_image_and_name_name(cursor.get());
    const int length = xcb_xfixes_get_cursor_image_and_name_name_length(cursor.get());
    std::printf("%.*s\n", length, name);
    return 0;
}

int closeWindow(xcb_window_t window) {
    Connection x;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x.atom("WM_PROTOCOLS");
    message.data.data32[0] = x.atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    auto error = own(xcb_request_check(x.c, xcb_send_event_checked(x.c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                                   reinterpret_cast<const char*>(&message))));
    return error ? 1 : 0;
}

// The server answers a grab on a window that is not mapped with "already grabbed" while another client
// holds the grab and with "not viewable" otherwise, and never grants it: the question takes nothing.
int keyboardGrabbed() {
    Connection x;
    const xcb_window_t unmapped = xcb_generate_id(x.c);
    xcb_create_window(x.c, 0, unmapped, x.root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    auto reply = own(xcb_grab_keyboard_reply(
        x.c, xcb_grab_keyboard(x.c, 0, unmapped, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr));
    if (!reply)
        return 2;
    if (reply->status == XCB_GRAB_STATUS_SUCCESS) {
        std::fprintf(stderr, "lwxprobe: the server granted a grab on an unmapped window\n");
        return 2;
    }
    return reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED || reply->status == XCB_GRAB_STATUS_FROZEN ? 0
                                                                                                       : 1;
}

int usage() {
    std::fprintf(stderr, "usage: lwxprobe owner SELECTION\n"
                         "       lwxprobe exec-mapped TIMEOUT_MS EXE [ARG...]\n"
                         "       lwxprobe slide WINDOW X Y HEIGHT TIMEOUT_MS\n"
                         "       lwxprobe cursor-name\n"
                         "       lwxprobe close WINDOW\n"
                         "       lwxprobe keyboard-grabbed\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return usage();
    const std::string command = argv[1];
    if (command == "owner" && argc == 3)
        return owner(argv[2]);
    if (command == "exec-mapped" && argc >= 4)
        return execMapped(std::atoi(argv[2]), argv + 3);
    if (command == "cursor-name" && argc == 2)
        return cursorName();
    if (command == "slide" && argc == 7)
        return slide(static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)),
                     static_cast<int16_t>(std::atoi(argv[3])), static_cast<int16_t>(std::atoi(argv[4])),
                     std::atoi(argv[5]), std::atoi(argv[6]));
    if (command == "close" && argc == 3)
        return closeWindow(static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0)));
    if (command == "keyboard-grabbed" && argc == 2)
        return keyboardGrabbed();
    return usage();
}
