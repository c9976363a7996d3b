// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// A file's icon from the icon theme by its type: the type's own icon, else its generic group's icon
// (a theme often has "image-x-generic" but not "image-png"), else what the icon provider gives. The
// first call chooses the icon theme (look/IconTheme.h).

#include <QIcon>

class QAbstractFileIconProvider;
class QFileInfo;

QIcon fileIcon(const QFileInfo& file, const QAbstractFileIconProvider& provider);
