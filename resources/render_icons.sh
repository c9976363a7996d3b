#!/bin/sh
# Renders the application's icon from its SVG source: PNGs at the three sizes the program loads, and a
# Windows .ico holding the same three sizes. Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -eu
cd "$(dirname "$0")"
for size in 16 32 48; do
    rsvg-convert --width "$size" --height "$size" --output "ledgewin-$size.png" ledgewin.svg
done
convert ledgewin-16.png ledgewin-32.png ledgewin-48.png ledgewin.ico
