#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds in build/, installs the program into the user's prefix (~/.local by
# default, LEDGEWIN_PREFIX to choose another) and starts the installed program on the user's display.
# The installed program keeps the user's files in the XDG folders, never in build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${LEDGEWIN_PREFIX:-$HOME/.local}
if [[ -z ${DISPLAY:-} ]]; then
    echo "error: no DISPLAY: run this from a graphical session (X11, or Wayland with XWayland)" >&2
    exit 1
fi
"$root/scripts/install-packages.sh" cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools \
    libxcb1-dev fonts-dejavu-core
cmake -S "$root" -B "$root/build" -G Ninja
cmake --build "$root/build" -j2 --target ledgewin
cmake --install "$root/build" --prefix "$prefix" >/dev/null
# Menus pick the new entry up at once where the desktop keeps a cache of entries.
if command -v update-desktop-database >/dev/null; then
    update-desktop-database "$prefix/share/applications" 2>/dev/null || true
fi
echo "installed into $prefix (files listed in build/install_manifest.txt)"
exec "$prefix/bin/ledgewin"
