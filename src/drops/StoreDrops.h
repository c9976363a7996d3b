// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A drop on the bar from the drag to the stored copy, in one object: the drop site (the bar's inner
// panel and whatever else is added to it), what a drop puts into the text box and the two hidden
// buffers, and the copier that copies the dropped files into the store folder in the background.

#include "copying/StoreCopier.h"
#include "drops/CopyFeeder.h"
#include "drops/DirectSave.h"
#include "drops/DropSite.h"

#include <QObject>
#include <QString>

class TextView;
class QWidget;

class StoreDrops final : public QObject {
    Q_OBJECT
public:
    // `site` takes the drops. `copy` is the file copy, none for the real one (tests hold a copy open
    // with one of their own); `directSave` the window system's part of a drop whose source writes the
    // file (tests stand in).
    StoreDrops(QWidget& site, TextView& textBox, QObject* parent = nullptr,
               StoreCopier::CopyFunction copy = {},
               DirectSaveChannel directSave = platformDirectSaveChannel());

    // Where dropped files are copied to.
    void setStoreFolder(const QString& folder) { m_storeFolder = folder; }

    DropSite& site() { return m_site; }
    // Copies files in the way a drop's files are (pasted ones): in the drops' order behind those
    // queued before, announced with copiesQueued so that their outcome is told once.
    void copyIn(const QList<CopyRequest>& copies);
    StoreCopier& copier() { return m_copier; }
    // The hidden buffers ("MemoFile", "MemoURL") of the last drop: its files one path a line, and the
    // address of a dropped link. Plain strings, since nothing shows them.
    const QString& fileListBuffer() const { return m_fileListBuffer; }
    const QString& urlBuffer() const { return m_urlBuffer; }

    // A drag is over the site, a drop is being decoded, or copies are queued or running: the bar is in
    // use.
    bool busy() const {
        return m_copier.busy() || m_feeder.busy() || m_site.dragActive() || m_site.decoding();
    }

Q_SIGNALS:
    // A drop (or copyIn) has queued `copies` copies for the copier (emitted before any of them can have
    // ended: their outcomes arrive through the event loop).
    void copiesQueued(qsizetype copies);
    // A drop stored nothing, and `message` says why (a source that was to write the file did not).
    void dropFailed(const QString& message);
    // busy() changed.
    void busyChanged(bool busy);

private:
    void dropped(const DropData& drop);
    std::optional<bool> saveThroughSource(const QMimeData& mime);
    void recheckBusy();

    TextView& m_textBox;
    QString m_fileListBuffer;
    QString m_urlBuffer;
    QString m_storeFolder;
    DirectSaveChannel m_directSave;
    StoreCopier m_copier;
    CopyFeeder m_feeder;
    DropSite m_site;
    bool m_toldBusy = false;
};
