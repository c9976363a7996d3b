#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
# Renders the application's icon from its SVG source: PNGs at three sizes, the same pixels as raw RGBA
# bytes (what the program loads: shown without decoding), and a Windows .ico holding the three sizes.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -eu
cd "$(dirname "$0")"
for size in 16 32 48; do
    rsvg-convert --width "$size" --height "$size" --output "ledgewin-$size.png" ledgewin.svg
    convert "ledgewin-$size.png" -depth 8 "RGBA:ledgewin-$size.rgba"
done
convert ledgewin-16.png ledgewin-32.png ledgewin-48.png ledgewin.ico
