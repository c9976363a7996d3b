// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include "drops/DropDecoder.h"

#include <QString>
#include <QStringList>

// The message for a drop that brought nothing: its drag offered forms the bar reads, but what came was
// empty (an empty text, a list without entries) or never came (the source failed to send it). Empty
// when the drop brought something, or offered nothing the bar reads (such a drag is refused before).
QString unreadableDropMessage(const QStringList& offeredFormats, const DropData& data);
