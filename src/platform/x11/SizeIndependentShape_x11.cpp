// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// X11: the SHAPE extension's bounding and input regions of a top-level window, set again on every
// ConfigureNotify that reports a new size.
#include "platform/SizeIndependentShape.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QObject>
#include <QSize>
#include <QString>
#include <QWidget>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Larger than any screen the bar can span, and still within X's 16-bit coordinates.
constexpr uint16_t kShapeExtent = 0x7fff;

bool hasShapeExtension(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shape_id);
    if (!ext || !ext->present)
        return false;
    // The input region needs SHAPE 1.1.
    xcb_shape_query_version_reply_t* version =
        xcb_shape_query_version_reply(c, xcb_shape_query_version(c), nullptr);
    const bool inputShapes = version && (version->major_version > 1 || version->minor_version >= 1);
    free(version);
    return inputShapes;
}

void applyShape(xcb_connection_t* c, xcb_window_t id) {
    const xcb_rectangle_t all{0, 0, kShapeExtent, kShapeExtent};
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0, 1, &all);
    xcb_flush(c);
}

constexpr char kKeeperName[] = "lwShapeKeeper";

// Watches the server's ConfigureNotify events of one window; lives as a child of its widget. The size
// is the server's, not Qt's: Qt reports a new size as soon as it asks for it, while the window manager
// applies it later, and a shape set in between would be clipped to the old size again.
class ShapeKeeper final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ShapeKeeper(QWidget& window, xcb_connection_t* c, xcb_window_t id)
        : QObject(&window)
        , m_connection(c)
        , m_window(id) {
        setObjectName(QString::fromLatin1(kKeeperName));
        qGuiApp->installNativeEventFilter(this);
    }
    ~ShapeKeeper() override { qGuiApp->removeNativeEventFilter(this); }
    ShapeKeeper(const ShapeKeeper&) = delete;
    ShapeKeeper& operator=(const ShapeKeeper&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
            return false;
        const auto* configure = static_cast<const xcb_configure_notify_event_t*>(message);
        const QSize size(configure->width, configure->height);
        if (configure->window != m_window || size == m_size)
            return false;
        m_size = size;
        applyShape(m_connection, m_window);
        return false; // Qt still handles the event
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    QSize m_size; // none yet: the first report always sets the shape again
};

} // namespace

void setSizeIndependentShape(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return; // not on X (offscreen tests)
    xcb_connection_t* c = x11->connection();
    if (!hasShapeExtension(c))
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    applyShape(c, id);
    if (!window.findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly))
        new ShapeKeeper(window, c, id);
}
