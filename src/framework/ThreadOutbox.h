// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Carries items made on a worker thread to a receiver's thread, in the order they were posted. The worker
// puts an item in under a lock and posts a bare event; the receiver's thread, woken by it, takes the item
// out under the same lock. Nothing the worker wrote travels through Qt's event queue: a queued lambda's
// captures would, and Qt's locks are invisible to ThreadSanitizer, which then sees the receiver read
// what the worker wrote with nothing ordering the two.

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <mutex>
#include <utility>

// The outbox's part in the receiver's thread: it gets one bare event per item put in (an item merged
// into a waiting one adds none).
class OutboxRelay final : public QObject {
public:
    // takeOne runs on receiver's thread, once per notify(), and never after receiver is gone.
    OutboxRelay(QObject* receiver, std::function<void()> takeOne);

    void notify();      // any thread
    void takeWaiting(); // receiver's thread: what notify() asked for, now

protected:
    void customEvent(QEvent* event) override;

private:
    QPointer<QObject> m_receiver;
    std::function<void()> m_takeOne;
};

template <typename Item> class ThreadOutbox final {
public:
    using Deliver = std::function<void(Item)>;

    // deliver runs on receiver's thread, from its event loop, never after the outbox or receiver is gone;
    // items still waiting when the outbox goes are dropped.
    ThreadOutbox(QObject* receiver, Deliver deliver)
        : m_deliver(std::move(deliver))
        , m_relay(receiver, [this] { deliverOne(); }) {}
    ThreadOutbox(const ThreadOutbox&) = delete;
    ThreadOutbox& operator=(const ThreadOutbox&) = delete;

    // Any thread.
    void post(Item item) {
        post(std::move(item), [](Item&, Item&) { return false; });
    }
    // Any thread. takeIn(lastWaiting, item) may merge item into the last item still waiting and return
    // true: then nothing more is delivered for it.
    template <typename TakeIn> void post(Item item, TakeIn takeIn) {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_items.empty() && takeIn(m_items.back(), item))
                return;
            m_items.push_back(std::move(item));
        }
        m_relay.notify();
    }

    // The receiver's thread: delivers every item waiting now, without waiting for the event loop.
    void deliverWaiting() { m_relay.takeWaiting(); }

private:
    void deliverOne() {
        Item next;
        {
            const std::lock_guard lock(m_mutex);
            if (m_items.empty())
                return;
            next = std::move(m_items.front());
            m_items.pop_front();
        }
        m_deliver(std::move(next));
    }

    std::mutex m_mutex;
    std::deque<Item> m_items;
    Deliver m_deliver;
    OutboxRelay m_relay; // last: gone, with its waiting events, before what it delivers from
};
