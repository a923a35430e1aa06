#!/usr/bin/env python3
"""Writes the home screen's atlas picture and its description, and the click sound.

    python3 sample/AssetSources/tools/make_home_assets.py

Each sprite is a flat colour with a lighter rim, so screenshots can be checked by colour.
"""
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
HOME = os.path.join(HERE, "..", "home")
SOUNDS = os.path.join(HERE, "..", "..", "Patch", "sounds")

# name, colour; every sprite is a 64 x 32 cell of the 256 x 64 picture.
SPRITES = [
    ("home_btn_green", (46, 160, 90)),
    ("home_btn_orange", (224, 132, 40)),
    ("home_btn_blue", (52, 110, 200)),
    ("home_panel", (38, 52, 84)),
    ("home_card_red", (190, 60, 60)),
    ("home_card_gold", (214, 172, 60)),
    ("home_card_teal", (40, 160, 160)),
    ("home_card_violet", (130, 80, 190)),
]
CELL_W, CELL_H, COLUMNS = 64, 32, 4


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def atlas():
    width, height = CELL_W * COLUMNS, CELL_H * ((len(SPRITES) + COLUMNS - 1) // COLUMNS)
    pixels = [[0, 0, 0, 0] * width for _ in range(height)]  # rows from the top
    sprites = []
    for i, (name, colour) in enumerate(SPRITES):
        cx, cy = (i % COLUMNS) * CELL_W, (i // COLUMNS) * CELL_H
        for y in range(CELL_H):
            for x in range(CELL_W):
                rim = x < 2 or y < 2 or x >= CELL_W - 2 or y >= CELL_H - 2
                c = [min(255, v + 60) for v in colour] if rim else list(colour)
                at = (cx + x) * 4
                pixels[cy + y][at:at + 4] = c + [255]
        # Rectangles count from the bottom left.
        sprites.append({"name": name, "rect": [cx, height - cy - CELL_H, CELL_W, CELL_H]})
    with open(os.path.join(HOME, "HomeAtlas.png"), "wb") as f:
        f.write(png(width, height, pixels))
    with open(os.path.join(HOME, "HomeAtlas.spriteatlas"), "w") as f:
        json.dump({"texture": "HomeAtlas.png", "pixelsPerUnit": 100, "sprites": sprites}, f, indent=1)
        f.write("\n")


def click():
    rate, seconds = 22050, 0.06
    count = int(rate * seconds)
    samples = b"".join(
        struct.pack("<h", int(12000 * math.sin(2 * math.pi * 1200 * i / rate) * (1 - i / count))) for i in range(count))
    header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(samples))
    os.makedirs(SOUNDS, exist_ok=True)
    with open(os.path.join(SOUNDS, "click.wav"), "wb") as f:
        f.write(header + samples)


if __name__ == "__main__":
    atlas()
    click()
