# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# The pictures the program shows: the application's icon and the donation button. They live in the
# core library; AppIcon.cpp and AboutWindow.cpp make sure the static library's resource object is linked in.
target_sources(ledgewin_core PRIVATE ${PROJECT_SOURCE_DIR}/resources/ledgewin.qrc)
