// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include "copying/CopyRequest.h"
#include "drops/DropDecoder.h"

#include <QList>
#include <QString>
#include <QStringList>

class TextView;

// What a drop does, worked out without touching any widget or file.
struct DropOutcome final {
    QString line;              // appended as the new last line of the text box (may be empty)
    QStringList fileListLines; // new content of the hidden file buffer, one path a line
    QString urlBuffer;         // new content of the hidden URL buffer
    QList<CopyRequest> copies; // in the order of the file list
    friend bool operator==(const DropOutcome&, const DropOutcome&) = default;
};

// The file name of a dropped path: what follows its last separator; empty when it ends with one.
QString droppedFileName(const QString& path);

// The drop handler's logic: drop text, file list and URL, and the store folder, to the results. A web
// picture's data (`data`, not empty) is stored under its name after the files.
DropOutcome dropOutcome(const QString& text, const QStringList& files, const QString& url,
                        const QString& tempDir, const DroppedData& data = {});

// Puts an outcome into the text box and the two hidden buffers (plain text: nothing shows them), in
// that order. The copies are the caller's to queue (they run in the background).
void applyDropOutcome(const DropOutcome& outcome, TextView& textBox, QString& fileListBuffer,
                      QString& urlBuffer);
