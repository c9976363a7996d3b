// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "fileview/ViewStyle.h"

#include "settings/SettingsStore.h"

#include <QAction>

namespace {

const QString kSection = QStringLiteral("settings");
const QString kKey = QStringLiteral("viewstyle");

const ViewStyleEntry& entryOf(TViewStyle style) {
    for (const ViewStyleEntry& e : kViewStyleTable) {
        if (e.style == style)
            return e;
    }
    // A value outside the enum matches no entry, so the List entry at the front stands in and
    // callers still get a reference into the table.
    return kViewStyleTable.front();
}

void applyStyle(TViewStyle style, ViewStyleTarget& view, const ViewStyleActions& items) {
    view.setViewStyle(style);
    // Plain check marks, no exclusive group: the program keeps exactly one set, in menu order.
    QAction* const marked = markedItem(items, style);
    // Null items are skipped, so a partly filled set works. setChecked emits toggled on a change
    // but not triggered, so code connected to triggered does not run again from here.
    for (QAction* item : {items.largeIconsItem, items.smallIconsItem, items.listItem, items.reportItem}) {
        if (item)
            item->setChecked(item == marked);
    }
}

} // namespace

TViewStyle viewStyleFromLetter(const QString& stored) {
    for (const ViewStyleEntry& e : kViewStyleTable) {
        if (stored == e.letter)
            return e.style;
    }
    return vsList;
}

QString letterOfViewStyle(TViewStyle style) {
    return entryOf(style).letter.toString();
}

QAction* markedItem(const ViewStyleActions& items, TViewStyle style) {
    // The table holds a pointer to member, applied here to the caller's own set of items: vsReport
    // yields items.reportItem, which is null if that item was not supplied.
    return items.*(entryOf(style).item);
}

void restoreViewStyle(SettingsStore& settings, ViewStyleTarget& view, const ViewStyleActions& items) {
    const QString stored = settings.readString(kSection, kKey, QStringLiteral("l"));
    // A stored "S" matches no letter, as case counts, and shows List.
    applyStyle(viewStyleFromLetter(stored), view, items);
}

void chooseViewStyle(TViewStyle style, SettingsStore& settings, ViewStyleTarget& view,
                     const ViewStyleActions& items) {
    applyStyle(style, view, items);
    settings.writeString(kSection, kKey, letterOfViewStyle(style));
}
