// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The window-system half of a drop whose source writes the file itself (XDND direct save): the source
// puts the name it proposes on its own window, the target answers there with the address to write to,
// and then asks for the drag's "XdndDirectSave0" form, whose one-letter answer says how it went. The
// request for that form is an ordinary read of the dropped data; only the two property accesses need
// the window system. x11/ speaks them; dummy/ (every other system) has no such sources.

#include <QByteArray>

#include <optional>

namespace platform {

// Starts following which window each drag over this program's windows comes from. Call once, before
// the first drag; later calls do nothing. Does nothing without an X11 display.
void followDragSources();

// The name (bytes, no folder) the source of the current or last drop proposes for the file it can
// write; nothing when that source offers none or no source is known.
std::optional<QByteArray> directSaveProposal();

// Tells that source the file:// address to write the file to; false when there is no source to tell.
bool answerDirectSave(const QByteArray& uri);

} // namespace platform
