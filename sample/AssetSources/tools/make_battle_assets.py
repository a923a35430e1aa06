#!/usr/bin/env python3
"""Writes the battle screen's small binary sources: the icon atlas picture and two sounds.

    python3 sample/AssetSources/tools/make_battle_assets.py
"""
import math
import os
import struct
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BATTLE = os.path.join(HERE, "..", "battle")
SOUNDS = os.path.join(HERE, "..", "..", "Patch", "sounds")


def png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def icons(x, y):
    # Two 32 x 32 icons side by side: a flame-orange skill disc and a grey door; rows from the top.
    cx, cy = (16 if x < 32 else 48), 16
    inside = (x - cx) ** 2 + (y - cy) ** 2 < 14 ** 2
    if x < 32:
        return (255, 140, 30, 255) if inside else (120, 40, 10, 255)
    return (200, 200, 210, 255) if 8 <= x - 32 < 24 and 4 <= y < 30 else (60, 60, 70, 255)


def tone(path, freq, seconds, decay):
    rate = 8000
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        n = int(rate * seconds)
        w.writeframes(bytes(int(128 + 90 * math.exp(-decay * i / rate) * math.sin(2 * math.pi * freq * i / rate))
                            for i in range(n)))


if __name__ == "__main__":
    os.makedirs(SOUNDS, exist_ok=True)
    png(os.path.join(BATTLE, "battle_icons.png"), 64, 32, icons)
    tone(os.path.join(SOUNDS, "battle_click.wav"), 880, 0.08, 40)
    tone(os.path.join(SOUNDS, "battle_hit.wav"), 180, 0.25, 12)
