// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The file view's style: the stored letter, the style and the menu item that carries the check mark,
// kept in one table so that restoring and choosing a style cannot disagree.

#include <QString>
#include <array>

class QAction;
class SettingsStore;

enum TViewStyle : int { vsIcon = 0, vsSmallIcon = 1, vsList = 2, vsReport = 3 };

// The four checkable items of the View style submenu, in menu order.
struct ViewStyleActions {
    QAction* largeIconsItem = nullptr;
    QAction* smallIconsItem = nullptr;
    QAction* listItem = nullptr;
    QAction* reportItem = nullptr;
};

struct ViewStyleEntry {
    QLatin1StringView letter;
    TViewStyle style;
    QAction* ViewStyleActions::*item;
};

// In the order in which a stored value is compared: the first whose letter equals it wins.
inline constexpr std::array<ViewStyleEntry, 4> kViewStyleTable{{
    {QLatin1StringView("l"), vsList, &ViewStyleActions::listItem},
    {QLatin1StringView("i"), vsIcon, &ViewStyleActions::largeIconsItem},
    {QLatin1StringView("s"), vsSmallIcon, &ViewStyleActions::smallIconsItem},
    {QLatin1StringView("r"), vsReport, &ViewStyleActions::reportItem},
}};

// Compared whole and with case; anything that is not one of the four letters means List.
TViewStyle viewStyleFromLetter(const QString& stored);
QString letterOfViewStyle(TViewStyle style);
// The item that carries the check mark for style.
QAction* markedItem(const ViewStyleActions& items, TViewStyle style);

// Whatever shows the style (the file view).
class ViewStyleTarget {
public:
    virtual ~ViewStyleTarget() = default;
    virtual void setViewStyle(TViewStyle style) = 0;
};

// At first show: applies the stored style ("settings"/"viewstyle", default "l") and its check mark.
// Writes nothing back.
void restoreViewStyle(SettingsStore& settings, ViewStyleTarget& view, const ViewStyleActions& items);

// A View style command: applies style and its check mark, then stores its letter (every time). A refused
// write throws IniWriteError out of here after the style and marks have been applied.
void chooseViewStyle(TViewStyle style, SettingsStore& settings, ViewStyleTarget& view,
                     const ViewStyleActions& items);
