// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QMimeData>
#include <QPair>
#include <QString>

// The dragged data as it was read, kept as bytes (and the text as the string the platform made of it),
// for decoding later and on any thread. A plain QMimeData turns a URL list into URL objects when it is
// set and back into bytes each time it is read: for 100,000 files that took 80 ms of the GUI thread.
class DropPayload final : public QMimeData {
    Q_OBJECT
public:
    DropPayload() = default;

    // Keeps `data` as the bytes of `format` (not text/plain: see setPlainText).
    void setBytes(const QString& format, const QByteArray& data);
    // Keeps the drag's plain text.
    void setPlainText(const QString& text);

    // What decoding has to read: the bytes, and the text as the string it is held as.
    qsizetype size() const;

    bool hasFormat(const QString& format) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    QList<QPair<QString, QByteArray>> m_bytes;
    QString m_text;
    bool m_hasText = false;
};
