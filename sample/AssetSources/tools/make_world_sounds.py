#!/usr/bin/env python3
"""Writes the world screen's sound effects into the sample patch (Patch/sounds/), 8-bit mono
WAV at 11025 Hz, a few KB each:
  world_drum.wav  the armies setting off: three falling thumps
  world_horn.wav  the call to battle: a rising two-tone horn
Run from sample/AssetSources: python3 tools/make_world_sounds.py
"""
import math
import os
import wave

RATE = 11025


def write(name, samples):
    here = os.path.dirname(os.path.abspath(__file__))
    with wave.open(os.path.join(here, "..", "..", "Patch", "sounds", name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(1)
        out.setframerate(RATE)
        out.writeframes(bytes(max(0, min(255, int(128 + 110 * s))) for s in samples))


def drum():
    out = []
    for beat in range(3):
        for i in range(int(RATE * 0.14)):
            t = i / RATE
            out.append(math.exp(-t * 30) * math.sin(2 * math.pi * (90 - beat * 15) * t))
    return out


def horn():
    out = []
    for tone, seconds in ((220, 0.18), (330, 0.24)):
        for i in range(int(RATE * seconds)):
            t = i / RATE
            envelope = min(1, t * 40) * min(1, (seconds - t) * 20)
            wave_ = math.sin(2 * math.pi * tone * t) + 0.4 * math.sin(4 * math.pi * tone * t)
            out.append(0.6 * envelope * wave_)
    return out


write("world_drum.wav", drum())
write("world_horn.wav", horn())
