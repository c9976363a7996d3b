// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "drops/DirectSave.h"

#include "copying/CopyRequest.h"
#include "drops/DropDecoder.h"
#include "platform/DirectSave.h"
#include "platform/NativeName.h"

#include <QFileInfo>
#include <QMimeData>

namespace {

// Lets the source of a drag write its file into the store folder. saveThroughSource picks a free
// name from the proposal and gives the source its address before it requests the data, because
// that request is what has the source write. The reply becomes the result's answer, from which
// directSaveMessage words any failure for the user.
const QString kDirectSave = QStringLiteral("XdndDirectSave0");

// Taken is anything the folder has under the name, a link that leads nowhere included.
bool nameTakenIn(const QString& folder, const QString& name) {
    const QFileInfo entry(folder + QLatin1Char('/') + name);
    // exists() follows a link, so one with a missing target reads as absent; isSymLink() still
    // finds it.
    return entry.exists() || entry.isSymLink();
}

} // namespace

DirectSaveAnswer directSaveAnswer(const QByteArray& reply) {
    // A longer reply counts as no answer even when it begins with a known letter, and front()
    // needs at least one byte.
    if (reply.size() != 1)
        return DirectSaveAnswer::NoAnswer;
    switch (reply.front()) {
    case 'S':
        return DirectSaveAnswer::Saved;
    case 'F':
        return DirectSaveAnswer::UseData;
    case 'E':
        return DirectSaveAnswer::Failed;
    default:
        return DirectSaveAnswer::NoAnswer;
    }
}

bool asksForDirectSave(const QMimeData& mime) {
    return mime.hasFormat(kDirectSave) && !bringsSomethingToStore(mime);
}

QString directSaveName(const QByteArray& proposal, const std::function<bool(const QString&)>& taken) {
    // Without a '/', lastIndexOf gives -1 and the whole proposal is kept; one that ends in '/'
    // leaves an empty name.
    QString name = platform::nameFromNative(proposal.sliced(proposal.lastIndexOf('/') + 1));
    if (!isStoreFileName(name) || name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("download");
    QString candidate = name;
    for (int n = 2; taken(candidate); ++n)
        candidate = numberedName(name, n);
    return candidate;
}

DirectSaveChannel platformDirectSaveChannel() {
    return {platform::directSaveProposal, platform::answerDirectSave};
}

std::optional<DirectSaveResult> saveThroughSource(const QMimeData& mime, const QString& folder,
                                                  const DirectSaveChannel& channel) {
    // Calling an empty std::function throws, so both steps are checked before either runs.
    if (!channel.proposal || !channel.answer)
        return std::nullopt;
    const std::optional<QByteArray> proposal = channel.proposal();
    if (!proposal)
        return std::nullopt;
    DirectSaveResult result;
    result.name =
        directSaveName(*proposal, [&folder](const QString& name) { return nameTakenIn(folder, name); });
    if (!channel.answer(platform::fileUri(folder + QLatin1Char('/') + result.name)))
        return std::nullopt;
    // The source writes the file while this request waits for its answer.
    result.answer = directSaveAnswer(mime.data(kDirectSave));
    return result;
}

QString directSaveMessage(const DirectSaveResult& result, bool otherFormOffered) {
    const QString name = platform::shownName(result.name);
    switch (result.answer) {
    case DirectSaveAnswer::Failed:
        return QStringLiteral("%1 was not saved: the program the drag came from reported an error").arg(name);
    case DirectSaveAnswer::NoAnswer:
        return QStringLiteral("%1 was not saved: the program the drag came from did not answer").arg(name);
    case DirectSaveAnswer::UseData:
        // With no other form on offer, the source's refusal to write is final and has to be
        // reported.
        if (!otherFormOffered)
            return QStringLiteral("%1 was not saved: the program the drag came from could not write it there")
                .arg(name);
        break;
    case DirectSaveAnswer::Saved:
        break;
    }
    return {};
}
