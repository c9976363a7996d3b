// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "app/AppIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

// The icons live in the core library's resources; a static library drops an unreferenced resource
// object, so name it here.
static void initAppResources() {
    Q_INIT_RESOURCE(ledgewin);
}

QImage appIconImage(int size) {
    initAppResources();
    // Raw RGBA bytes, stored uncompressed: the image is the resource's own memory, with nothing to
    // decode (decoding PNGs cost the start-up more than the rest of the icon's handling together).
    const QResource resource(QStringLiteral(":/ledgewin/ledgewin-%1.rgba").arg(size));
    const qsizetype bytes = qsizetype(size) * size * 4;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != bytes)
        return {};
    return QImage(resource.data(), size, size, size * 4, QImage::Format_RGBA8888);
}

QIcon appIcon() {
    QIcon icon;
    for (const int size : kAppIconSizes)
        icon.addPixmap(QPixmap::fromImage(appIconImage(size)));
    return icon;
}
