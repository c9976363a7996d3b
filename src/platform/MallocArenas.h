// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The C library may give every thread that allocates its own heap (an arena), which keeps its pages
// for the rest of the run: the bar's few threads (folder lister, copies, the GUI library's own)
// allocate little, and one shared heap holds less memory than one each. Call before the first thread
// starts. One implementation per C library (posix/: glibc), or none.
// Kept: one call at start for 30 KB less anonymous memory in every run.

namespace platform {

void useOneMallocArena();

} // namespace platform
