// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// X11: window-manager hints that Qt does not expose, and the panels' struts.
#include "platform/WindowPlatform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kAllDesktops = 0xFFFFFFFF;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr; // none when not on X (offscreen tests)
}

// The atoms this file uses. They are interned together on first use: one round trip for all of them
// instead of one each (a dozen round trips before the bar's first map).
enum class Atom {
    WmState,
    StateAbove,
    StateSticky,
    StateSkipTaskbar,
    StateSkipPager,
    WindowType,
    WindowTypeDock,
    WindowTypeUtility,
    WmDesktop,
    WorkArea,
    ClientList,
    StrutPartial,
    Strut,
    SupportingWmCheck,
    Supported,
    WmName,
    Utf8String,
    Count
};
constexpr std::array<const char*, size_t(Atom::Count)> kAtomNames{"_NET_WM_STATE",
                                                                  "_NET_WM_STATE_ABOVE",
                                                                  "_NET_WM_STATE_STICKY",
                                                                  "_NET_WM_STATE_SKIP_TASKBAR",
                                                                  "_NET_WM_STATE_SKIP_PAGER",
                                                                  "_NET_WM_WINDOW_TYPE",
                                                                  "_NET_WM_WINDOW_TYPE_DOCK",
                                                                  "_NET_WM_WINDOW_TYPE_UTILITY",
                                                                  "_NET_WM_DESKTOP",
                                                                  "_NET_WORKAREA",
                                                                  "_NET_CLIENT_LIST",
                                                                  "_NET_WM_STRUT_PARTIAL",
                                                                  "_NET_WM_STRUT",
                                                                  "_NET_SUPPORTING_WM_CHECK",
                                                                  "_NET_SUPPORTED",
                                                                  "_NET_WM_NAME",
                                                                  "UTF8_STRING"};

xcb_atom_t atom(xcb_connection_t* c, Atom which) {
    static xcb_connection_t* internedFor = nullptr;
    static std::array<xcb_atom_t, size_t(Atom::Count)> atoms{};
    if (internedFor != c) {
        std::array<xcb_intern_atom_cookie_t, size_t(Atom::Count)> cookies{};
        for (size_t i = 0; i < kAtomNames.size(); ++i)
            cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(kAtomNames[i])), kAtomNames[i]);
        for (size_t i = 0; i < cookies.size(); ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
            atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
            free(reply);
        }
        internedFor = c;
    }
    return atoms[size_t(which)];
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

template <typename T> std::vector<T> readList(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    std::vector<T> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const T*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

// Adds the named states to the window's _NET_WM_STATE, keeping those already there. Qt merges its own
// states into the property when it maps the window, so these survive the map; the window manager
// removes the property when the window is withdrawn, so this runs before every map.
void mergeStates(xcb_connection_t* c, xcb_window_t id, std::initializer_list<Atom> added) {
    const xcb_atom_t netWmState = atom(c, Atom::WmState);
    auto states = readList<xcb_atom_t>(c, xcb_get_property(c, 0, id, netWmState, XCB_ATOM_ATOM, 0, 64));
    for (const Atom which : added) {
        const xcb_atom_t state = atom(c, which);
        if (state != XCB_ATOM_NONE && std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
}

// Runs a step on every showing of a window, after its native window exists and before it is mapped
// (Qt sends the show event to a widget just before it maps it).
class BeforeEachMap final : public QObject {
public:
    BeforeEachMap(QWidget& window, std::function<void(xcb_connection_t*, xcb_window_t)> step)
        : QObject(&window)
        , m_step(std::move(step)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto& window = static_cast<QWidget&>(*watched);
            if (xcb_connection_t* c = connection()) {
                m_step(c, static_cast<xcb_window_t>(window.winId()));
                xcb_flush(c);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(xcb_connection_t*, xcb_window_t)> m_step;
};

// Window managers do not focus a dock when it is clicked (openbox binds its focus-on-click only to
// ordinary windows, xfwm4 never focuses docks by itself), so the bar takes the focus itself on a press,
// as panels with a text field do. An activation request through the window manager is not enough:
// openbox turns some down (seen right after "show desktop"). The X server is asked whether the window
// has the focus, since Qt keeps a window active for a moment after it lost the focus. The request carries
// the press's own time: the server turns it down when the focus moved later than the press (the user
// clicked another window while the bar was busy), so a press handled late never takes that window's keys.
class FocusOnPress final : public QObject {
public:
    explicit FocusOnPress(QWidget& window)
        : QObject(&window)
        , m_window(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &m_window)
            takeFocus(static_cast<QMouseEvent*>(event)->timestamp());
        return QObject::eventFilter(watched, event);
    }

private:
    // `pressTime` is the X server's time of the press (Qt's xcb events carry it); 0 is "now".
    void takeFocus(quint64 pressTime) const {
        xcb_connection_t* c = connection();
        if (!c)
            return;
        const auto id = static_cast<xcb_window_t>(m_window.winId());
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        const bool focused = reply && reply->focus == id;
        free(reply);
        if (focused)
            return;
        // X times are 32-bit milliseconds that wrap; Qt hands them on unchanged.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, static_cast<xcb_timestamp_t>(pressTime));
        xcb_flush(c);
    }

    QWidget& m_window;
};

// The window manager rewrites the root's _NET_WORKAREA whenever a strut changes, and _NET_CLIENT_LIST
// whenever a window comes or goes: either means the struts may have changed. A burst is reported once.
class StrutWatch final : public QAbstractNativeEventFilter {
public:
    StrutWatch(xcb_connection_t* c, std::function<void()> changed)
        : m_root(rootWindow(c))
        , m_changed(std::move(changed)) {
        // Asked before the atoms are interned: both answers come back in one round trip.
        const xcb_get_window_attributes_cookie_t asked = xcb_get_window_attributes(c, m_root);
        m_workArea = atom(c, Atom::WorkArea);
        m_clientList = atom(c, Atom::ClientList);
        const xcb_get_property_cookie_t workArea =
            xcb_get_property(c, 0, m_root, m_workArea, XCB_ATOM_CARDINAL, 0, 4);
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(c, asked, nullptr);
        uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        free(attributes);
        // Without a work area the docks may be missing from the client list too (i3): a window on the
        // root that comes or goes may then be a dock. Only there, since the root's substructure events
        // also report every window that moves.
        m_watchWindows = readList<uint32_t>(c, workArea).empty();
        if (m_watchWindows)
            mask |= XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~StrutWatch() override {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (concernsStruts(event) && !m_pending) {
            m_pending = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [this] {
                m_pending = false;
                m_changed();
            });
        }
        return false;
    }

private:
    bool concernsStruts(const xcb_generic_event_t* event) const {
        switch (event->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            return notify->window == m_root && (notify->atom == m_workArea || notify->atom == m_clientList);
        }
        case XCB_MAP_NOTIFY:
            return m_watchWindows && reinterpret_cast<const xcb_map_notify_event_t*>(event)->event == m_root;
        case XCB_UNMAP_NOTIFY:
            return m_watchWindows &&
                   reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->event == m_root;
        default:
            return false;
        }
    }

    xcb_window_t m_root;
    std::function<void()> m_changed;
    xcb_atom_t m_workArea = XCB_ATOM_NONE;
    xcb_atom_t m_clientList = XCB_ATOM_NONE;
    bool m_watchWindows = false;
    bool m_pending = false;
};

std::vector<xcb_window_t> childrenOf(xcb_connection_t* c, xcb_query_tree_cookie_t cookie) {
    std::vector<xcb_window_t> children;
    if (xcb_query_tree_reply_t* reply = xcb_query_tree_reply(c, cookie, nullptr)) {
        const xcb_window_t* first = xcb_query_tree_children(reply);
        children.assign(first, first + xcb_query_tree_children_length(reply));
        free(reply);
    }
    return children;
}

// A window manager that publishes no work area may leave its docks out of the client list (i3 does,
// and lays them out in dock areas of its own): their struts are then found on the root's children and
// on the windows inside those (the frames the manager wraps its clients in), those shown. Three round
// trips.
void addFramedWindows(xcb_connection_t* c, xcb_window_t root, std::vector<xcb_window_t>& windows) {
    const std::vector<xcb_window_t> topLevel = childrenOf(c, xcb_query_tree(c, root));
    std::vector<xcb_query_tree_cookie_t> cookies;
    cookies.reserve(topLevel.size());
    for (xcb_window_t w : topLevel)
        cookies.push_back(xcb_query_tree(c, w));
    std::vector<xcb_window_t> found = topLevel;
    for (xcb_query_tree_cookie_t cookie : cookies) {
        const std::vector<xcb_window_t> inside = childrenOf(c, cookie);
        found.insert(found.end(), inside.begin(), inside.end());
    }
    // A dock that went (i3bar hidden) is left unmapped on the root with its strut still set.
    std::vector<xcb_get_window_attributes_cookie_t> shown;
    shown.reserve(found.size());
    for (xcb_window_t w : found)
        shown.push_back(xcb_get_window_attributes(c, w));
    for (std::size_t i = 0; i < found.size(); ++i) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(c, shown[i], nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        if (viewable && std::find(windows.begin(), windows.end(), found[i]) == windows.end())
            windows.push_back(found[i]);
    }
}

Strut strutFrom(const std::vector<uint32_t>& v, QSize root) {
    auto at = [&](std::size_t i) { return static_cast<int>(std::min<uint32_t>(v[i], 1u << 30)); };
    Strut s;
    s.left = at(0);
    s.right = at(1);
    s.top = at(2);
    s.bottom = at(3);
    if (v.size() >= 12) {
        s.leftStartY = at(4);
        s.leftEndY = at(5);
        s.rightStartY = at(6);
        s.rightEndY = at(7);
        s.topStartX = at(8);
        s.topEndX = at(9);
        s.bottomStartX = at(10);
        s.bottomEndX = at(11);
    } else { // the older property reserves each edge along its whole length
        s.leftEndY = s.rightEndY = root.height() - 1;
        s.topEndX = s.bottomEndX = root.width() - 1;
    }
    return s;
}

class X11WindowPlatform final : public WindowPlatform {
public:
    void keepOffTaskbar(QWidget& window) override {
        if (!connection())
            return;
        new BeforeEachMap(window, [](xcb_connection_t* c, xcb_window_t id) {
            mergeStates(c, id, {Atom::StateSkipTaskbar, Atom::StateSkipPager});
        });
    }

    void makeDesktopBar(QWidget& window, BarWindowKind kind) override {
        if (!connection())
            return;
        // A window manager focuses a new floating window (i3 does); a dock it never does. The bar takes
        // the focus when it is pressed, not at its start (Qt then sets the window's user time to 0).
        if (kind == BarWindowKind::Floating)
            window.setAttribute(Qt::WA_ShowWithoutActivating);
        new BeforeEachMap(window, [kind](xcb_connection_t* c, xcb_window_t id) {
            const xcb_atom_t type =
                atom(c, kind == BarWindowKind::Dock ? Atom::WindowTypeDock : Atom::WindowTypeUtility);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, Atom::WindowType), XCB_ATOM_ATOM, 32, 1,
                                &type);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, Atom::WmDesktop), XCB_ATOM_CARDINAL, 32,
                                1, &kAllDesktops);
            mergeStates(c, id,
                        {Atom::StateAbove, Atom::StateSticky, Atom::StateSkipTaskbar, Atom::StateSkipPager});
        });
        new FocusOnPress(window);
    }

    PanelStruts panelStruts() override {
        xcb_connection_t* c = connection();
        if (!c)
            return {};
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        PanelStruts result;
        result.root = QSize(screen->width_in_pixels, screen->height_in_pixels);
        const xcb_atom_t partial = atom(c, Atom::StrutPartial);
        const xcb_atom_t plain = atom(c, Atom::Strut);
        const xcb_get_property_cookie_t workArea =
            xcb_get_property(c, 0, screen->root, atom(c, Atom::WorkArea), XCB_ATOM_CARDINAL, 0, 4);
        auto clients = readList<xcb_window_t>(
            c, xcb_get_property(c, 0, screen->root, atom(c, Atom::ClientList), XCB_ATOM_WINDOW, 0, 4096));
        if (readList<uint32_t>(c, workArea).empty())
            addFramedWindows(c, screen->root, clients);
        // All requests first, then the replies: one round trip for the lot.
        std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
        cookies.reserve(clients.size());
        for (xcb_window_t w : clients)
            cookies.emplace_back(xcb_get_property(c, 0, w, partial, XCB_ATOM_CARDINAL, 0, 12),
                                 xcb_get_property(c, 0, w, plain, XCB_ATOM_CARDINAL, 0, 4));
        for (const auto& [partialCookie, plainCookie] : cookies) {
            auto values = readList<uint32_t>(c, partialCookie);
            auto older = readList<uint32_t>(c, plainCookie);
            if (values.size() < 12)
                values = older.size() >= 4 ? older : std::vector<uint32_t>{};
            if (!values.empty())
                result.struts.push_back(strutFrom(values, result.root));
        }
        return result;
    }

    DesktopFacts desktopFacts() override {
        DesktopFacts facts;
        for (const QScreen* screen : QGuiApplication::screens())
            facts.outputNames.append(screen->name());
        xcb_connection_t* c = connection();
        if (!c)
            return facts;
        const xcb_window_t root = rootWindow(c);
        const xcb_get_property_cookie_t checkCookie =
            xcb_get_property(c, 0, root, atom(c, Atom::SupportingWmCheck), XCB_ATOM_WINDOW, 0, 1);
        const xcb_get_property_cookie_t supportedCookie =
            xcb_get_property(c, 0, root, atom(c, Atom::Supported), XCB_ATOM_ATOM, 0, 4096);
        const auto check = readList<xcb_window_t>(c, checkCookie);
        const auto supported = readList<xcb_atom_t>(c, supportedCookie);
        facts.managerKnowsDocks =
            std::find(supported.begin(), supported.end(), atom(c, Atom::WindowTypeDock)) != supported.end();
        if (check.empty())
            return facts;
        xcb_get_property_reply_t* name = xcb_get_property_reply(
            c,
            xcb_get_property(c, 0, check.front(), atom(c, Atom::WmName), atom(c, Atom::Utf8String), 0, 256),
            nullptr);
        if (name && name->format == 8)
            facts.windowManager = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name)),
                                                    xcb_get_property_value_length(name));
        free(name);
        return facts;
    }

    void onPanelStrutsChanged(std::function<void()> changed) override {
        if (xcb_connection_t* c = connection())
            m_watch = std::make_unique<StrutWatch>(c, std::move(changed));
    }

private:
    std::unique_ptr<StrutWatch> m_watch;
};

} // namespace

std::unique_ptr<WindowPlatform> WindowPlatform::create() {
    return std::make_unique<X11WindowPlatform>();
}
