// X11: the SHAPE extension's bounding and input regions of a top-level window.
#include "platform/SizeIndependentShape.h"

#include <QGuiApplication>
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

} // namespace

void setSizeIndependentShape(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return; // not on X (offscreen tests)
    xcb_connection_t* c = x11->connection();
    if (!hasShapeExtension(c))
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_rectangle_t all{0, 0, kShapeExtent, kShapeExtent};
    for (const xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0, 1, &all);
    xcb_flush(c);
}
