// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "look/IconTheme.h"

#include <QFileInfo>
#include <QIcon>

namespace {
// Picks an installed theme from one candidate list, first in place of a missing session theme,
// then as QIcon's fallback theme. The choice itself takes its inputs as arguments; only
// useDesktopIconTheme changes QIcon's settings.
const QString kBaseTheme = QStringLiteral("hicolor");
} // namespace

QStringList fallbackIconThemes() {
    return {QStringLiteral("Adwaita"), QStringLiteral("breeze"), QStringLiteral("Tango")};
}

QString chooseIconTheme(const QString& session, const QStringList& candidates,
                        const std::function<bool(const QString&)>& installed) {
    // A real session theme is returned without asking `installed`. With "hicolor" and only breeze
    // installed, the loop gives "breeze"; with no candidate installed, "hicolor" comes back.
    if (!session.isEmpty() && session != kBaseTheme)
        return session;
    for (const QString& candidate : candidates)
        if (installed(candidate))
            return candidate;
    return session;
}

bool iconThemeInstalled(const QString& name) {
    for (const QString& folder : QIcon::themeSearchPaths())
        if (QFileInfo::exists(folder + QLatin1Char('/') + name + QStringLiteral("/index.theme")))
            return true;
    return false;
}

void useDesktopIconTheme() {
    const QString session = QIcon::themeName();
    const QString chosen = chooseIconTheme(session, fallbackIconThemes(), iconThemeInstalled);
    if (chosen != session)
        QIcon::setThemeName(chosen);
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == kBaseTheme) {
        // The empty session name makes an empty result mean that no candidate is installed, and
        // the fallback then stays as it was.
        const QString fallback = chooseIconTheme(QString(), fallbackIconThemes(), iconThemeInstalled);
        if (!fallback.isEmpty())
            QIcon::setFallbackThemeName(fallback);
    }
}
