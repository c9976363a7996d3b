// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/DropDecodeQueue.h"

#include "drops/DropPayload.h"
#include "textbox/LineEnds.h"

#include <QRunnable>

DropDecodeQueue::DropDecodeQueue(Deliver deliver, QObject* parent)
    : QObject(parent)
    , m_deliver(std::move(deliver)) {
    // One thread: drops are decoded one after another, so they come out in the order they came in.
    m_pool.setMaxThreadCount(1);
}

DropDecodeQueue::~DropDecodeQueue() {
    m_pool.clear();
    m_pool.waitForDone();
}

std::optional<DropData> DropDecodeQueue::decodeOrQueue(std::shared_ptr<const DropPayload> payload) {
    if (m_waiting.empty() && payload->size() <= kInlineBytes)
        return decodeDrop(*payload);
    const DropPayload* data = payload.get(); // held by m_waiting until its result is delivered
    m_waiting.push_back(std::move(payload));
    if (m_waiting.size() == 1)
        Q_EMIT busyChanged(true);
    m_pool.start(QRunnable::create([this, data] {
        DropData decoded = decodeDrop(*data);
        // The text's line ends are made one here too, off the GUI thread: the handler's pass then
        // finds no CR and keeps the text as it is (100 MB: 0.1 s of the GUI thread less).
        decoded.text = normalisedLineEnds(std::move(decoded.text));
        QMetaObject::invokeMethod(
            this, [this, decoded = std::move(decoded)] { delivered(decoded); }, Qt::QueuedConnection);
    }));
    return std::nullopt;
}

void DropDecodeQueue::delivered(const DropData& decoded) {
    // The results come in the order the payloads were queued.
    const std::shared_ptr<const DropPayload> payload = std::move(m_waiting.front());
    m_waiting.pop_front();
    if (m_waiting.empty())
        Q_EMIT busyChanged(false);
    m_deliver(decoded, payload->formats());
}
