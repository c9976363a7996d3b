// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// An event property: a handler that is either assigned or not, which a part can save, replace and
// chain to. Copying a slot copies the handler, so saving the old one before putting in a new one is a
// plain assignment.

#include "framework/Types.h"

#include <cstdint>
#include <functional>
#include <utility>

class QObject;

template <typename... Args> class HandlerSlot final {
public:
    using Function = std::function<void(Args...)>;

    HandlerSlot() = default;
    // Implicit on purpose: a slot is assigned a lambda like a property.
    HandlerSlot(Function f) // NOLINT(google-explicit-constructor)
        : m_fn(std::move(f)) {}

    bool assigned() const { return static_cast<bool>(m_fn); }
    void clear() { m_fn = nullptr; }

    // Calls the handler when one is assigned; an unassigned slot does nothing.
    void operator()(Args... args) const {
        if (m_fn)
            m_fn(std::forward<Args>(args)...);
    }

private:
    Function m_fn;
};

// The handler signatures of the window layer's events. Sender is the object the event came from.
using TNotifyEvent = HandlerSlot<QObject*>;
using TMouseEvent = HandlerSlot<QObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = HandlerSlot<QObject*, TShiftState, int, int>;
using TKeyEvent = HandlerSlot<QObject*, std::uint16_t&, TShiftState>;
using TKeyPressEvent = HandlerSlot<QObject*, char&>;
using TCloseQueryEvent = HandlerSlot<QObject*, bool&>;
