// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "look/FileIcon.h"

#include "look/IconTheme.h"

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// Asking the platform for the session's theme is a tenth of a million instructions: done with the first
// file icon, a start with an empty store folder never pays it.
void chooseIconThemeOnce() {
    [[maybe_unused]] static const bool chosen = [] {
        useDesktopIconTheme();
        return true;
    }();
}

} // namespace

QIcon fileIcon(const QFileInfo& file, const QAbstractFileIconProvider& provider) {
    chooseIconThemeOnce();
    if (file.isFile()) {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
        for (const QString& name : {type.iconName(), type.genericIconName()})
            if (QIcon::hasThemeIcon(name))
                return QIcon::fromTheme(name);
    }
    return provider.icon(file);
}
