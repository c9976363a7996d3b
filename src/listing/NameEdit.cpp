// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "listing/NameEdit.h"

#include "platform/NativeName.h"

#include <algorithm>

QString editedName(const QString& name, const QString& typed) {
    // Shown and name have the same length, unit for unit, so a position in one is one in the other.
    const QString shown = platform::shownName(name);
    const qsizetype shorter = std::min(shown.size(), typed.size());
    qsizetype start = 0;
    while (start < shorter && shown.at(start) == typed.at(start))
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && shown.at(shown.size() - 1 - end) == typed.at(typed.size() - 1 - end))
        ++end;
    return name.first(start) + typed.sliced(start, typed.size() - start - end) + name.last(end);
}
