// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/DisplayProbe.h"

#include <xcb/xcb.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace DisplayProbe {
namespace {

// The probe's result, shared with the thread that connects: a server that accepts the socket but never
// answers keeps xcb_connect() blocked, and that thread is then left behind while the program ends.
struct Attempt {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    int error = 0; // xcb_connection_has_error()
};

std::string describe(int error, const std::string& display) {
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "the display name \"" + display + "\" is not valid";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "display " + display + " has no such screen";
    case XCB_CONN_ERROR:
        return "cannot connect to display " + display +
               " (no X server there answers, or it refused the connection)";
    default:
        return "display " + display + " refused the connection (error " + std::to_string(error) + ")";
    }
}

} // namespace

std::string problem(const std::string& display, std::chrono::milliseconds timeout) {
    auto attempt = std::make_shared<Attempt>();
    std::thread([attempt, display] {
        xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
        const int error = xcb_connection_has_error(connection);
        xcb_disconnect(connection);
        const std::lock_guard lock(attempt->mutex);
        attempt->error = error;
        attempt->finished = true;
        attempt->done.notify_all();
    }).detach();

    std::unique_lock lock(attempt->mutex);
    if (!attempt->done.wait_for(lock, timeout, [&] { return attempt->finished; }))
        return "display " + display + " does not answer (no reply within " + std::to_string(timeout.count()) +
               " ms)";
    return attempt->error == 0 ? std::string() : describe(attempt->error, display);
}

} // namespace DisplayProbe
