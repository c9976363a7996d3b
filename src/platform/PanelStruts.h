// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// What the panels of the desktop reserve along the edges of the X screen (each panel's
// _NET_WM_STRUT_PARTIAL, or the older _NET_WM_STRUT), as plain data.

#include <QSize>
#include <vector>

// One window's reserved bands. Each thickness is measured from that edge of the whole X screen; the
// start/end pair gives the band's extent along the edge, both ends included.
struct Strut {
    int left = 0, right = 0, top = 0, bottom = 0;
    int leftStartY = 0, leftEndY = 0;
    int rightStartY = 0, rightEndY = 0;
    int topStartX = 0, topEndX = 0;
    int bottomStartX = 0, bottomEndX = 0;
};

struct PanelStruts {
    QSize root; // the X screen the thicknesses are measured from; empty when nothing is known
    std::vector<Strut> struts;
};
