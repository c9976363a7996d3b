#include "app/NotesFile.h"

#include "settings/AtomicFileUpdate.h"

#include <QFile>
#include <QFileInfo>

namespace NotesFile {

Loaded load(const QString& path) {
    const QFileInfo info(path);
    // A link that leads nowhere is a missing file: the first save creates it where the link points.
    if (!info.exists())
        return {};
    if (info.isDir())
        return {Loaded::State::Unreadable, {}, QStringLiteral("it is a folder")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Loaded::State::Unreadable, {}, file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {Loaded::State::Unreadable, {}, file.errorString()};
    return {Loaded::State::Read, QString::fromUtf8(bytes), {}};
}

bool save(const QString& path, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    using namespace std::chrono_literals;
    return AtomicFileUpdate::update(
        path, [&bytes](const std::optional<QByteArray>&) { return bytes; }, 2000ms);
}

} // namespace NotesFile
