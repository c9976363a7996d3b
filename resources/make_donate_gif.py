#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""Draws the About window's donation button and writes it as a GIF89a.

Run from anywhere: python3 resources/make_donate_gif.py [output]. The image is built from nothing but
this file (a small bitmap font and a rounded-rectangle rule), so the committed GIF can always be made
again byte for byte. The GIF writer is our own: a global palette of 32 greys whose last entry is the
transparent white, one frame, not interlaced.
"""

import os
import struct
import sys

WIDTH, HEIGHT = 110, 23
TRANSPARENT = 31  # white, and the colour of everything outside the button
WHITE = 30        # the button's face: white too, but opaque
BLACK = 0

# Entries 0..30 run from black to white; 31 repeats white so that the face can be white and opaque
# while the margin and the corners are transparent.
PALETTE = [round(i * 255 / 30) for i in range(31)] + [255]

# Seven rows per glyph, "#" for ink. Only the letters the caption needs.
GLYPHS = {
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "a": ["....", "....", ".##.", "...#", ".###", "#..#", ".###"],
    "k": ["#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#"],
    "e": ["....", "....", ".##.", "#..#", "####", "#...", ".##."],
    "o": ["....", "....", ".##.", "#..#", "#..#", "#..#", ".##."],
    "n": ["....", "....", "###.", "#..#", "#..#", "#..#", "#..#"],
    "t": [".#..", ".#..", "###.", ".#..", ".#..", ".#..", "..##"],
    "i": ["#", ".", "#", "#", "#", "#", "#"],
    " ": ["..", "..", "..", "..", "..", "..", ".."],
}
# Spreading the ink would fill the M's narrow V, so the M is drawn bold by hand.
DRAWN_BOLD = {
    "M": ["##...##", "###.###", "#######", "##.#.##", "##...##", "##...##", "##...##"],
}
CAPTION = "Make a Donation"
GLYPH_ROWS = 7


def bold(rows):
    """Bold by ink spread one pixel to the right: each glyph grows one column."""
    out = []
    for row in rows:
        cells = [c == "#" for c in row] + [False]
        out.append([cells[x] or (x > 0 and cells[x - 1]) for x in range(len(cells))])
    return out


def text_bitmap(text):
    columns = []
    for n, ch in enumerate(text):
        if ch in DRAWN_BOLD:
            glyph = [[c == "#" for c in row] for row in DRAWN_BOLD[ch]]
        elif ch == " ":
            glyph = [[False] * 2 for _ in range(GLYPH_ROWS)]
        else:
            glyph = bold(GLYPHS[ch])
        if n:
            columns.append([False] * GLYPH_ROWS)  # one blank column between glyphs
        for x in range(len(glyph[0])):
            columns.append([glyph[y][x] for y in range(GLYPH_ROWS)])
    return columns


def inside_button(x, y, left=1, top=1, right=108, bottom=21, radius=3):
    """The button's outline: a rectangle with its four corners rounded off."""
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius + 1


def draw():
    pixels = [[TRANSPARENT] * WIDTH for _ in range(HEIGHT)]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if not inside_button(x, y):
                continue
            on_outline = any(not inside_button(x + dx, y + dy)
                             for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if on_outline:
                # Darker towards the right and the bottom: the light comes from the upper left.
                t = (x / (WIDTH - 1) + y / (HEIGHT - 1)) / 2
                pixels[y][x] = round(11 - 9 * t)
            elif not inside_button(x + 1, y + 1) or not inside_button(x + 2, y + 2):
                pixels[y][x] = 24  # a soft inner shadow along the lower right
            else:
                pixels[y][x] = WHITE
    columns = text_bitmap(CAPTION)
    x0 = (WIDTH - len(columns)) // 2
    y0 = (HEIGHT - GLYPH_ROWS) // 2
    for dx, column in enumerate(columns):
        for dy, ink in enumerate(column):
            if ink:
                pixels[y0 + dy][x0 + dx] = BLACK
    return pixels


def lzw(indices, min_code_size):
    """GIF's variable-width LZW, codes packed least significant bit first."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, bits, nbits = bytearray(), 0, 0
    width = min_code_size + 1

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def fresh():
        return {(i,): i for i in range(clear)}

    table, next_code = fresh(), end + 1
    emit(clear)
    prefix = ()
    for index in indices:
        candidate = prefix + (index,)
        if candidate in table:
            prefix = candidate
            continue
        emit(table[prefix])
        if next_code < 4096:
            table[candidate] = next_code
            # The decoder widens its codes once the next code no longer fits.
            if next_code == (1 << width) and width < 12:
                width += 1
            next_code += 1
        else:
            emit(clear)
            table, next_code, width = fresh(), end + 1, min_code_size + 1
        prefix = (index,)
    if prefix:
        emit(table[prefix])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(pixels):
    data = bytearray(b"GIF89a")
    # Global colour table of 2^(4+1) = 32 entries, 5 bits of colour resolution.
    data += struct.pack("<HHBBB", WIDTH, HEIGHT, 0x80 | (4 << 4) | 4, TRANSPARENT, 0)
    for v in PALETTE:
        data += bytes((v, v, v))
    # Graphic control extension: no delay, entry 31 transparent.
    data += bytes((0x21, 0xF9, 4, 0x01, 0, 0, TRANSPARENT, 0))
    # Image descriptor: the whole canvas, no local table, not interlaced.
    data += struct.pack("<BHHHHB", 0x2C, 0, 0, WIDTH, HEIGHT, 0)
    min_code_size = 5
    stream = lzw([i for row in pixels for i in row], min_code_size)
    data.append(min_code_size)
    for start in range(0, len(stream), 255):
        block = stream[start:start + 255]
        data.append(len(block))
        data += block
    data += b"\x00\x3B"
    return bytes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "donate.gif")
    with open(target, "wb") as f:
        f.write(gif(draw()))


if __name__ == "__main__":
    main()
