// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/SelectionTime.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {
namespace {

// A time of the server's own: a property changed on a window of a connection of our own, and the time
// of the change it reports. Qt's connection is left alone (its reader thread owns its events). 0 when
// the server cannot be asked.
std::uint32_t serverTime() {
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> c(xcb_connect(nullptr, nullptr),
                                                                         &xcb_disconnect);
    if (xcb_connection_has_error(c.get()))
        return 0;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data;
    if (!screen)
        return 0;
    const xcb_window_t window = xcb_generate_id(c.get());
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c.get(), XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(c.get(), XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(c.get());
    while (xcb_generic_event_t* event = xcb_wait_for_event(c.get())) {
        const bool notify = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
        const std::uint32_t time = notify ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
        std::free(event);
        if (notify)
            return time;
    }
    return 0;
}

// The server's time as last asked, and the clock since then: the server is asked again only when Qt's
// time runs ahead of that estimate, so that a selection offered on every move of a mouse selection costs
// no round trip.
struct ServerClock {
    std::uint32_t asked = 0;
    QElapsedTimer since;
};
ServerClock g_clock;
constexpr std::uint32_t kSlackMs = 10'000;

} // namespace

void freshenSelectionTime() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return;
    using SetAppTime = void (*)(QScreen*, xcb_timestamp_t);
    // Qt hands its functions out under one generic type; void (*)() is the type to pass them through.
    const auto setAppTime = reinterpret_cast<SetAppTime>(
        reinterpret_cast<void (*)()>(native->nativeResourceFunctionForScreen("setapptime")));
    if (!setAppTime)
        return;
    const auto toolkit = std::uint32_t(quintptr(native->nativeResourceForScreen("apptime", screen)));
    if (g_clock.since.isValid()) {
        const auto estimate =
            std::uint32_t(g_clock.asked + std::uint32_t(g_clock.since.elapsed()) + kSlackMs);
        if (stepsBack(toolkit, estimate).count == 0)
            return; // not ahead of the server by more than the slack
    }
    const std::uint32_t server = serverTime();
    if (server == 0)
        return;
    g_clock.asked = server;
    g_clock.since.start();
    const TimeSteps walk = stepsBack(toolkit, server);
    for (int i = 0; i < walk.count; ++i)
        setAppTime(screen, walk.steps[i]);
}

} // namespace platform
