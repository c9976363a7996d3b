// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// A name for the user to read, the same on every system: a lone surrogate (a stray byte on POSIX, an
// unpaired UTF-16 unit on Windows) shows as U+FFFD.
#include "platform/NativeName.h"

#include <algorithm>

namespace platform {

QString shownName(const QString& name) {
    if (std::none_of(name.begin(), name.end(), [](QChar unit) { return unit.isSurrogate(); }))
        return name; // shared, not copied
    QString shown = name;
    const qsizetype size = shown.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (!shown.at(i).isSurrogate())
            continue;
        if (shown.at(i).isHighSurrogate() && i + 1 < size && shown.at(i + 1).isLowSurrogate())
            ++i; // one character in two units
        else
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

} // namespace platform
