// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/StoreDrops.h"

#include "drops/DropHandler.h"

#include "textbox/TextView.h"

#include <QWidget>

StoreDrops::StoreDrops(QWidget& site, TextView& textBox, QObject* parent, StoreCopier::CopyFunction copy)
    : QObject(parent)
    , m_textBox(textBox)
    , m_copier(std::move(copy), nullptr)
    , m_feeder(m_copier)
    , m_site(&site) {
    m_site.setHandler([this](const DropData& d) { dropped(d); });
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

void StoreDrops::copyIn(const QList<CopyRequest>& copies) {
    if (copies.isEmpty())
        return;
    m_feeder.feed(copies);
    Q_EMIT copiesQueued(copies.size());
}
