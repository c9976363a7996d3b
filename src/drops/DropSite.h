// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include "drops/DropDecodeQueue.h"
#include "drops/DropDecoder.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QWidget;

// Makes a widget (and the children that take no drops themselves, which Qt passes drags on to) a drop
// site for text, files and links. A drag is accepted when its data offers something the decoder reads
// and the source allows copy or link; the effect is chosen by chooseDropAction and never is a move. On a
// drop the data is read at once and decoded (a large drop on a worker thread, see DropDecodeQueue), and
// the values go to the handler, drop after drop in the order they came. A drop that decodes to nothing ends
// with no effect and is signalled (unreadableDrop), since the user let go of something and must hear why
// nothing came; a drop whose handler throws ends with no effect and without a message.
class DropSite final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const DropData&)>;

    explicit DropSite(QWidget* target, QObject* parent = nullptr);

    // Another widget that belongs to the same site, for a child that would otherwise take drops of its
    // own (an item view's viewport, for instance).
    void addTarget(QWidget* widget);
    // A widget that keeps its own drops (the text box takes dragged text at the drop point), except those
    // that bring something to store: local files, or a web picture's data. Those go to the site.
    void addStoreTarget(QWidget* widget);

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Asked first on every drop, while it lasts, for a drop whose source writes the file itself: true
    // when it stored the drop, false when it failed (the drop ends with no effect), nothing when the drop
    // is to be read as usual.
    using DirectSave = std::function<std::optional<bool>(const QMimeData&)>;
    void setDirectSave(DirectSave directSave) { m_directSave = std::move(directSave); }

    // Drags started by `origin` or any of its children are refused: items dragged out of the file view
    // and back are not stored a second time.
    void refuseDragsFrom(const QObject* origin) { m_refusedOrigin = origin; }

    // A drag is over the site (between its entering and its leaving or dropping).
    bool dragActive() const { return m_dragActive; }
    // A drop is still being decoded: its values have not reached the handler yet.
    bool decoding() const { return m_decoder.busy(); }

Q_SIGNALS:
    void dragActiveChanged(bool active);
    void decodingChanged(bool decoding);
    // A drop brought nothing that could be read; `message` says so for the user.
    void unreadableDrop(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dragOver(QDragMoveEvent& event);
    void drop(QDropEvent& event);
    void setDragActive(bool active);

    // Whether the site takes this drag event of `watched`: every one of its own targets' drags, and of a
    // store target only a drag that brings something to store.
    bool takes(QObject* watched, QEvent* event);
    bool comesFromRefusedOrigin(const QDropEvent& event) const;
    // Hands decoded values to the handler; false when there were none or the handler failed.
    bool handle(const DropData& data, const QStringList& offeredFormats);

    Handler m_handler;
    DirectSave m_directSave;
    const QObject* m_refusedOrigin = nullptr;
    QList<const QObject*> m_storeTargets;
    bool m_storeDrag = false; // the drag over a store target brings something to store
    bool m_dragActive = false;
    DropDecodeQueue m_decoder;
};
