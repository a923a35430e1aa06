#!/usr/bin/env python3
"""Writes world/world_atlas.png, the world screen's sprites (64 x 64 RGBA).

Run from sample/AssetSources: python3 tools/make_world_atlas.py
Rectangles (pixels from the bottom-left, as in world/world_atlas.spriteatlas):
  water [0, 1, 64, 14]   army_red [0, 16, 16, 16]   scout [16, 16, 16, 16]
  mist [33, 17, 14, 14]  grass [0, 32, 32, 31]  rain [32, 33, 32, 30]
(the strips left out keep filtered edges from bleeding into the neighbours; the picture
repeats, so the top row would bleed into the water)
"""
import os
import struct
import zlib

W = H = 64
pixels = [[(0, 0, 0, 0)] * W for _ in range(H)]  # pixels[y][x], y from the bottom


def fill(x0, y0, w, h, colour):
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            pixels[y][x] = colour


# Water: a full-width strip, so a scrolled offset wraps onto water again.
fill(0, 0, 64, 16, (40, 110, 200, 255))
for y in range(0, 16, 4):
    for x in range(0, 64):
        if (x + 2 * y) % 16 < 3:
            pixels[y][x] = (90, 160, 230, 255)


def army(x0, colour):
    fill(x0 + 1, 17, 14, 14, (30, 20, 20, 255))      # dark rim
    fill(x0 + 2, 18, 12, 12, colour)
    fill(x0 + 5, 26, 6, 3, (250, 250, 250, 255))     # a banner above the body's centre


army(0, (220, 40, 40, 255))

# Mist: plain white, tinted and thinned by the fog material.
fill(32, 16, 16, 16, (255, 255, 255, 255))
army(16, (220, 40, 200, 255))

# Grass tufts: blades on a clear ground.
for x in range(2, 30, 4):
    for y in range(32, 32 + 10 + (x % 3) * 4):
        pixels[y][x] = (30, 120, 40, 255)
        pixels[y][x + 1] = (50, 160, 50, 255)

# Rain: sparse faint streaks.
for i, x in enumerate(range(35, 64, 8)):
    top = 34 + (i * 9) % 20
    for y in range(top, min(top + 8, 64)):
        pixels[y][x] = (210, 220, 255, 60)


def png(rows):
    raw = b"".join(b"\0" + b"".join(struct.pack("4B", *p) for p in row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "..", "world", "world_atlas.png"), "wb") as out:
    out.write(png(list(reversed(pixels))))  # PNG rows run from the top
