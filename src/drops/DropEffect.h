// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

// The effect a drop on the bar has, from the keys held and the effects the drag source allows. The bar
// only ever copies or links: a move would delete the user's original. Returns Qt::IgnoreAction when the
// source allows neither copy nor link, which refuses the drag.
//   Shift+Ctrl          -> link, else copy
//   Ctrl alone          -> copy, else link
//   no key, Shift alone -> copy, else link
// Alt (and any other modifier) plays no part.
Qt::DropAction chooseDropAction(Qt::KeyboardModifiers keys, Qt::DropActions allowed);
