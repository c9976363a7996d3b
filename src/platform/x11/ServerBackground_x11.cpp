// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// X11: the window's background pixel (CWBackPixel), which the server paints into every exposed part.
#include "platform/ServerBackground.h"

#include <QColor>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <bit>
#include <cstdlib>

namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

struct Visual {
    xcb_visualtype_t type{};
    uint8_t depth = 0;
};

// The visual of `window` and its depth (one round trip).
bool visualOf(xcb_connection_t* c, xcb_window_t window, Visual& found) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!attributes)
        return false;
    const xcb_visualid_t id = attributes->visual;
    free(attributes);
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths))
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
                 xcb_visualtype_next(&visuals))
                if (visuals.data->visual_id == id) {
                    found = {*visuals.data, depths.data->depth};
                    return true;
                }
    return false;
}

// `value` (0..255) placed in the bits of `mask`, which must be 8 bits wide.
bool place(uint32_t mask, int value, uint32_t& pixel) {
    if (std::popcount(mask) != 8)
        return false;
    pixel |= static_cast<uint32_t>(value) << std::countr_zero(mask);
    return true;
}

} // namespace

bool setServerBackground(QWidget& window, const QColor& colour) {
    xcb_connection_t* c = connection();
    if (!c || !window.windowHandle() || !colour.isValid() || colour.alpha() != 255)
        return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // A window's visual never changes: it is looked up once, not on every slide.
    static xcb_window_t knownWindow = XCB_NONE;
    static Visual known;
    if (knownWindow != id) {
        if (!visualOf(c, id, known))
            return false;
        knownWindow = id;
    }
    // Only an opaque true-colour visual of 8 bits per channel: a palette needs a colour map entry, and
    // a visual with an alpha channel would show the background see-through.
    const xcb_visualtype_t& v = known.type;
    uint32_t pixel = 0;
    if (v._class != XCB_VISUAL_CLASS_TRUE_COLOR || known.depth > 24 ||
        !place(v.red_mask, colour.red(), pixel) || !place(v.green_mask, colour.green(), pixel) ||
        !place(v.blue_mask, colour.blue(), pixel))
        return false;
    xcb_change_window_attributes(c, id, XCB_CW_BACK_PIXEL, &pixel);
    xcb_clear_area(c, 0, id, 0, 0, 0, 0); // the whole window, without expose events
    return true;
}

void clearServerBackground(QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c || !window.windowHandle())
        return;
    const uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(c, static_cast<xcb_window_t>(window.winId()), XCB_CW_BACK_PIXMAP, &none);
}
