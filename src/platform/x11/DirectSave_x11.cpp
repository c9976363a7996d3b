// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/DirectSave.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {
namespace {

xcb_connection_t* qtConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Every XDND message to a target names the source's window in its first field. Qt keeps that window
// to itself, so the messages are watched on their way in: the last one before a drop event is the
// XdndDrop that brought it.
class DragSourceWatch final : public QAbstractNativeEventFilter {
public:
    explicit DragSourceWatch(xcb_connection_t* c)
        : m_enter(internAtom(c, "XdndEnter"))
        , m_position(internAtom(c, "XdndPosition"))
        , m_drop(internAtom(c, "XdndDrop"))
        , directSave(internAtom(c, "XdndDirectSave0"))
        , textPlain(internAtom(c, "text/plain")) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format == 32 &&
            (client->type == m_enter || client->type == m_position || client->type == m_drop))
            source = client->data.data32[0];
        return false; // Qt handles the drag as always
    }

    xcb_window_t source = XCB_WINDOW_NONE;

private:
    const xcb_atom_t m_enter;
    const xcb_atom_t m_position;
    const xcb_atom_t m_drop;

public:
    const xcb_atom_t directSave;
    const xcb_atom_t textPlain;
};

DragSourceWatch* g_watch = nullptr; // lives until the application ends

} // namespace

void followDragSources() {
    xcb_connection_t* c = qtConnection();
    if (g_watch || !c || !QCoreApplication::instance())
        return;
    g_watch = new DragSourceWatch(c);
    QCoreApplication::instance()->installNativeEventFilter(g_watch);
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
        delete g_watch;
        g_watch = nullptr;
    });
}

std::optional<QByteArray> directSaveProposal() {
    xcb_connection_t* c = qtConnection();
    if (!g_watch || !c || g_watch->source == XCB_WINDOW_NONE)
        return std::nullopt;
    // A file name is short; 1,024 units of 32 bits is more than any file system takes.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, g_watch->source, g_watch->directSave, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8)
        return std::nullopt;
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

bool answerDirectSave(const QByteArray& uri) {
    xcb_connection_t* c = qtConnection();
    if (!g_watch || !c || g_watch->source == XCB_WINDOW_NONE)
        return false;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, g_watch->source, g_watch->directSave, g_watch->textPlain, 8,
                        std::uint32_t(uri.size()), uri.constData());
    // Before Qt's request for the answer, which goes out on the same connection.
    xcb_flush(c);
    return true;
}

} // namespace platform
