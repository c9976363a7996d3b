// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The work area of one monitor: the monitor less the bands the panels reserve on it. The toolkit
// reports it only for a single monitor (one work area per X screen cannot describe a panel on one of
// several monitors), so it is worked out here from the panels' struts.

#include "platform/PanelStruts.h"

#include <QRect>

// `monitor` less every strut band that overlaps it, each cut from the side of the screen edge it is
// reserved on. A band with no extent, or one that would leave nothing of the monitor, is ignored.
QRect monitorWorkArea(QRect monitor, const PanelStruts& panels);

// What the toolkit reports and what the struts give, together: both limits apply. Falls back to the
// toolkit's value when the two do not overlap.
QRect combinedWorkArea(QRect fromToolkit, QRect fromStruts);
