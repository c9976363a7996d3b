# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
target_sources(ledgewin_core PRIVATE
    edgebar/EdgeBar.cpp
    edgebar/EdgeBar.h
    edgebar/EdgeGeometry.cpp
    edgebar/EdgeGeometry.h
    edgebar/QuietChildren.cpp
    edgebar/QuietChildren.h
    edgebar/RubberBand.cpp
    edgebar/RubberBand.h
    edgebar/ServerPaintedSlide.cpp
    edgebar/ServerPaintedSlide.h
)
