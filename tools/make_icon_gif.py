#!/usr/bin/env python3
"""Writes the animated icon of the sandbox's promoted game Orbit Orchard,
assets/sandbox/files/cross_promo/orbit-orchard/icon.gif: an apple that circles a small green planet, with the word
SANDBOX below. Run it from the project's root."""

import math
import pathlib

from make_promo_gif import write_gif

SIDE = 128
FRAMES = 16
PALETTE = [
    (0x14, 0x16, 0x40),  # the corners, transparent
    (0x2A, 0x2F, 0x7A),  # indigo
    (0x3D, 0x44, 0xA8),  # ring
    (0x3B, 0xB5, 0x5A),  # planet
    (0x24, 0x7A, 0x3C),  # planet shade
    (0xE8, 0x3A, 0x3A),  # apple
    (0x6B, 0x3A, 0x1E),  # stem
    (0xFF, 0xFF, 0xFF),  # white
]
# Three by five pixels a letter.
LETTERS = {
    "S": ["111", "100", "111", "001", "111"],
    "A": ["010", "101", "111", "101", "101"],
    "N": ["110", "101", "101", "101", "101"],
    "D": ["110", "101", "101", "101", "110"],
    "B": ["110", "101", "110", "101", "110"],
    "O": ["111", "101", "101", "101", "111"],
    "X": ["101", "101", "010", "101", "101"],
}


def frame(phase):
    """Rows from the top."""
    centre = SIDE / 2 - 8
    angle = 2 * math.pi * phase / FRAMES
    apple = (SIDE / 2 + math.cos(angle) * 40, centre + math.sin(angle) * 16)
    pixels = []
    for y in range(SIDE):
        for x in range(SIDE):
            corner = max(abs(x - SIDE / 2 + 0.5) - 52, 0) ** 2 + max(abs(y - SIDE / 2 + 0.5) - 52, 0) ** 2
            index = 1 if corner < 144 else 0
            ring = ((x - SIDE / 2) / 40) ** 2 + ((y - centre) / 16) ** 2
            if 0.9 < ring < 1.1:
                index = 2
            planet = math.hypot(x - SIDE / 2, y - centre)
            behind = math.sin(angle) < 0
            if planet < 22 and not (0.9 < ring < 1.1 and y > centre):
                index = 4 if math.hypot(x - SIDE / 2 + 7, y - centre + 7) > 24 else 3
            if math.hypot(x - apple[0], y - apple[1]) < 7 and not (behind and planet < 22):
                index = 5
            if abs(x - apple[0]) < 1.5 and -11 < y - apple[1] < -6 and not (behind and planet < 22):
                index = 6
            pixels.append(index)
    # The word, two pixels a dot, centred near the bottom.
    word = "SANDBOX"
    left = (SIDE - (len(word) * 4 - 1) * 2) // 2
    top = SIDE - 24
    for n, letter in enumerate(word):
        for row, bits in enumerate(LETTERS[letter]):
            for column, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(2):
                        for dx in range(2):
                            pixels[(top + row * 2 + dy) * SIDE + left + (n * 4 + column) * 2 + dx] = 7
    return pixels


def gif():
    # Each frame is kept under the next, with index 0 (the corners) transparent.
    return write_gif(SIDE, SIDE, PALETTE, [frame(phase) for phase in range(FRAMES)], 8, flags=0x05)


if __name__ == "__main__":
    target = pathlib.Path("assets/sandbox/files/cross_promo/orbit-orchard/icon.gif")
    target.write_bytes(gif())
    print(f"{target}: {target.stat().st_size} bytes")
