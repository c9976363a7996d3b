#!/usr/bin/env bash
# Installs what is missing, builds in build/ and starts the bar on the user's display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z ${DISPLAY:-} ]]; then
    echo "error: no DISPLAY: run this from a graphical session (X11, or Wayland with XWayland)" >&2
    exit 1
fi
"$root/scripts/install-packages.sh" cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools \
    libxcb1-dev fonts-dejavu-core
cmake -S "$root" -B "$root/build" -G Ninja
cmake --build "$root/build" -j2 --target ledgewin
exec "$root/build/ledgewin"
