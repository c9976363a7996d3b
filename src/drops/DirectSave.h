// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A drop whose source writes the file into the store itself (XDND direct save): an archive program's
// entry, or any drag that offers no data the bar could copy. The bar picks a free name in the store for
// the name the source proposes, tells the source the file:// address, asks for the drag's
// "XdndDirectSave0" form, and the source writes the file before it answers with one letter.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QMimeData;

// The source's one-letter answer: 'S' it wrote the file; 'F' it could not write there and the target
// may read the data in another form; 'E' it failed and has told the user.
enum class DirectSaveAnswer {
    Saved,
    UseData,
    Failed,
    NoAnswer, // none of the three (an empty reply: the source did not answer in time)
};
DirectSaveAnswer directSaveAnswer(const QByteArray& reply);

// The drag offers direct save and nothing the store can take in another way (no local file, no web
// picture's data): only the source can write its file.
bool asksForDirectSave(const QMimeData& mime);

// The store name for a source's proposal (bytes, as it set them): the part after its last '/', or
// "download" when that is no name that stays in the store (empty, ".", "..", hidden); then the first of
// "name.ext", "name (2).ext", ... for which `taken` is false, so no stored file is replaced.
QString directSaveName(const QByteArray& proposal, const std::function<bool(const QString&)>& taken);

// The two window-system steps of the exchange (platform/DirectSave.h); replaced in tests.
struct DirectSaveChannel final {
    std::function<std::optional<QByteArray>()> proposal;
    std::function<bool(const QByteArray& uri)> answer;
};
DirectSaveChannel platformDirectSaveChannel();

struct DirectSaveResult final {
    DirectSaveAnswer answer = DirectSaveAnswer::NoAnswer;
    QString name; // the store name the source was given
};

// Runs the exchange for a drop into `folder`, while the drop lasts; nothing when the source proposed no
// name (then it speaks no direct save after all) or the channel is missing a step.
std::optional<DirectSaveResult> saveThroughSource(const QMimeData& mime, const QString& folder,
                                                  const DirectSaveChannel& channel);

// What the user is told of an exchange that stored nothing; empty when the file was saved, or when the
// source asked for its data to be read in another form and `otherFormOffered` (it was, and was stored).
QString directSaveMessage(const DirectSaveResult& result, bool otherFormOffered);
