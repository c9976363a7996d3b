// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include "drops/DropDecoder.h"

#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class DropPayload;

// Decodes the data of drops in the order they came. A small drop is decoded at once, so its drop event
// can still be answered by what it holds; a large one (a list of 100,000 files took a quarter of a
// second to decode) goes to a worker thread, and the GUI thread goes on until it is delivered. A small
// drop that comes while a large one waits is queued behind it, so no drop overtakes another.
class DropDecodeQueue final : public QObject {
    Q_OBJECT
public:
    // Gets a queued drop's decoded values and the formats its drag offered, on the GUI thread.
    using Deliver = std::function<void(const DropData&, const QStringList& offeredFormats)>;

    // Payloads of more bytes than this are decoded on the worker thread.
    static constexpr qsizetype kInlineBytes = 256 * 1024;

    explicit DropDecodeQueue(Deliver deliver, QObject* parent = nullptr);
    // Waits for a decode that is running; what waits undelivered is dropped.
    ~DropDecodeQueue() override;

    // The decoded values when the payload (a plain copy of the dragged data, see readDropPayload) could
    // be decoded at once; nothing when it was queued, to be delivered later.
    std::optional<DropData> decodeOrQueue(std::shared_ptr<const DropPayload> payload);

    // Some queued drop has not been delivered yet.
    bool busy() const { return !m_waiting.empty(); }

Q_SIGNALS:
    void busyChanged(bool busy);

private:
    void delivered(const DropData& decoded);

    Deliver m_deliver;
    // The payloads sent to the worker, oldest first: kept here, so they are made and deleted on the GUI
    // thread; the worker only reads them.
    std::deque<std::shared_ptr<const DropPayload>> m_waiting;
    QThreadPool m_pool; // last: waited for before the rest goes
};
