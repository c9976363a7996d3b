// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/StoreDrops.h"

#include "drops/DropHandler.h"

#include "textbox/TextView.h"

#include <QMimeData>
#include <QWidget>

StoreDrops::StoreDrops(QWidget& site, TextView& textBox, QObject* parent, StoreCopier::CopyFunction copy,
                       DirectSaveChannel directSave)
    : QObject(parent)
    , m_textBox(textBox)
    , m_directSave(std::move(directSave))
    , m_copier(std::move(copy), nullptr)
    , m_feeder(m_copier)
    , m_site(&site) {
    m_site.setHandler([this](const DropData& d) { dropped(d); });
    m_site.setDirectSave([this](const QMimeData& mime) { return saveThroughSource(mime); });
    // Files dropped on the text box are stored like those dropped on the bar, not written into it. The
    // drag reaches the box or its viewport, depending on which of them takes drops.
    m_site.addStoreTarget(&textBox);
    m_site.addStoreTarget(textBox.viewport());
    connect(&m_copier, &StoreCopier::busyChanged, this, &StoreDrops::recheckBusy);
    connect(&m_feeder, &CopyFeeder::busyChanged, this, &StoreDrops::recheckBusy);
    connect(&m_site, &DropSite::dragActiveChanged, this, &StoreDrops::recheckBusy);
    connect(&m_site, &DropSite::decodingChanged, this, &StoreDrops::recheckBusy);
}

void StoreDrops::recheckBusy() {
    if (busy() == m_toldBusy)
        return;
    m_toldBusy = busy();
    Q_EMIT busyChanged(m_toldBusy);
}

void StoreDrops::dropped(const DropData& drop) {
    const DropOutcome outcome = dropOutcome(drop.text, drop.files, drop.url, m_storeFolder, drop.data);
    applyDropOutcome(outcome, m_textBox, m_fileListBuffer, m_urlBuffer);
    copyIn(outcome.copies);
}

std::optional<bool> StoreDrops::saveThroughSource(const QMimeData& mime) {
    if (!asksForDirectSave(mime))
        return std::nullopt;
    const std::optional<DirectSaveResult> result = ::saveThroughSource(mime, m_storeFolder, m_directSave);
    if (!result)
        return std::nullopt;
    // 'F': the source could not write there, and the target may store the data it offers instead.
    const QByteArray data = result->answer == DirectSaveAnswer::UseData
                                ? mime.data(QStringLiteral("application/octet-stream"))
                                : QByteArray();
    if (result->answer != DirectSaveAnswer::Saved && data.isEmpty()) {
        Q_EMIT dropFailed(directSaveMessage(*result, false));
        return false;
    }
    // Stored like a dropped file: the line, the buffers, and the source's file (or the data) under a
    // name that replaces nothing.
    const DropData drop = decodeDrop(mime);
    DropOutcome outcome = dropOutcome(drop.text, {}, drop.url, m_storeFolder);
    outcome.fileListLines = {m_storeFolder + QLatin1Char('/') + result->name};
    if (!data.isEmpty())
        outcome.copies = {
            CopyRequest{QString(), m_storeFolder, result->name, CopyRequest::WhenTaken::NextFreeName, data}};
    applyDropOutcome(outcome, m_textBox, m_fileListBuffer, m_urlBuffer);
    copyIn(outcome.copies);
    return true;
}

void StoreDrops::copyIn(const QList<CopyRequest>& copies) {
    if (copies.isEmpty())
        return;
    m_feeder.feed(copies);
    Q_EMIT copiesQueued(copies.size());
}
