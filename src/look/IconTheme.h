// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The icon theme for file icons. A session without a desktop environment names no theme (Qt then
// reports none, or only the bare "hicolor" base, which has no file-type icons), and every file would
// show the same generic icon: the first installed of a few complete themes stands in.

#include <QString>
#include <QStringList>

#include <functional>

// The complete themes tried, in order, when the session names none.
QStringList fallbackIconThemes();

// The theme to use: `session` when it names a real theme, else the first of `candidates` for which
// `installed` is true, else `session` unchanged.
QString chooseIconTheme(const QString& session, const QStringList& candidates,
                        const std::function<bool(const QString&)>& installed);

// Whether a theme of that name lies in one of Qt's icon theme folders.
bool iconThemeInstalled(const QString& name);

// Applies the choice to QIcon (also as its fallback theme, for icons the session's theme lacks).
void useDesktopIconTheme();
