// X11: window-manager hints that Qt does not expose.
#include "platform/WindowPlatform.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

class X11WindowPlatform final : public WindowPlatform {
public:
    void keepOffTaskbar(QWidget& window) override {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection())
            return; // not on X (offscreen tests)
        xcb_connection_t* c = x11->connection();
        const auto id = static_cast<xcb_window_t>(window.winId()); // creates the native window, unmapped
        const xcb_atom_t netWmState = internAtom(c, "_NET_WM_STATE");

        // Qt writes its own states at map time but keeps the ones already there, so these survive;
        // a client message sent after the map would be lost at the next show.
        std::vector<xcb_atom_t> states;
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, netWmState, XCB_ATOM_ATOM, 0, 64), nullptr);
        if (reply) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            states.assign(data, data + xcb_get_property_value_length(reply) / 4);
            free(reply);
        }
        for (const char* name :
             {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
            const xcb_atom_t atom = internAtom(c, name);
            if (atom != XCB_ATOM_NONE && std::find(states.begin(), states.end(), atom) == states.end())
                states.push_back(atom);
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(states.size()), states.data());
        xcb_flush(c);
    }
};

} // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::create() {
    return std::make_unique<X11WindowPlatform>();
}
