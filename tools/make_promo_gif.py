#!/usr/bin/env python3
"""Writes the sandbox's promotional banner, assets/sandbox/files/promo/banner.gif: three full-size frames of a lit
sign in the game's colours, for the rewards home's banner. Run it from the project's root."""

import math
import pathlib
import struct

WIDTH, HEIGHT = 600, 200
PALETTE = [
    (0x14, 0x12, 0x3A),  # night
    (0x23, 0x1F, 0x5C),  # indigo
    (0x33, 0x2E, 0x7D),  # raised
    (0xFF, 0x93, 0x26),  # orange
    (0xFF, 0xC9, 0x33),  # gold
    (0x2F, 0xE0, 0xFF),  # cyan
    (0xFF, 0xFF, 0xFF),  # white
    (0x0A, 0x07, 0x22),  # shadow
]


def frame(phase):
    """Rows from the top: a dark ground with a band of light, and a row of lamps of which every third is lit."""
    rows = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            index = 0 if y < 40 or y > 160 else 1
            if 70 <= y <= 130 and 60 <= x <= 540:
                index = 2
            wave = math.sin((x + phase * 40) / 30.0) * 12
            if abs(y - 100 - wave) < 4 and 60 <= x <= 540:
                index = 5
            lamp = (x - 30) % 60
            if 14 <= y <= 30 and 0 <= lamp < 16:
                index = 4 if (x // 60 + phase) % 3 == 0 else 3
            if 170 <= y <= 186 and 0 <= lamp < 16:
                index = 4 if (x // 60 + phase + 1) % 3 == 0 else 3
            row.append(index)
        rows.append(row)
    return [index for row in rows for index in row]


def compress(indices, min_code_size):
    """GIF LZW; each code is written in the width that the decoder, one entry behind, reads it in."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, accumulator, bits = bytearray(), 0, 0
    size, next_code, table = min_code_size + 1, clear + 2, {}

    def write(code, width):
        nonlocal accumulator, bits
        accumulator |= code << bits
        bits += width
        while bits >= 8:
            out.append(accumulator & 0xFF)
            accumulator >>= 8
            bits -= 8

    def emit(code):
        nonlocal size
        write(code, size)
        if next_code >= (1 << size) and size < 12:
            size += 1

    write(clear, size)
    current = indices[0]
    for index in indices[1:]:
        key = (current, index)
        if key in table:
            current = table[key]
            continue
        emit(current)
        if next_code == 4096:
            write(clear, size)
            table, next_code, size = {}, clear + 2, min_code_size + 1
        else:
            table[key] = next_code
            next_code += 1
        current = index
    emit(current)
    write(end, size)
    if bits:
        out.append(accumulator & 0xFF)
    return bytes(out)


def write_gif(width, height, palette, frames, delay, flags=0x00):
    """A looping GIF of whole frames (lists of indices, rows from the top) with one delay in hundredths of a second.
    `flags` is the control block's packed byte; with its lowest bit, index 0 is transparent."""
    bits = max(1, (len(palette) - 1).bit_length())
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", width, height, 0x80 | (bits - 1), 0, 0)
    for colour in palette + [(0, 0, 0)] * ((1 << bits) - len(palette)):
        data += bytes(colour)
    # Loops for ever.
    data += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for indices in frames:
        data += b"\x21\xF9\x04" + bytes([flags]) + struct.pack("<H", delay) + b"\x00\x00"
        data += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        data += bytes([max(2, bits)])
        codes = compress(indices, max(2, bits))
        for at in range(0, len(codes), 255):
            part = codes[at:at + 255]
            data += bytes([len(part)]) + part
        data += b"\x00"
    data += b"\x3B"
    return bytes(data)


def gif():
    return write_gif(WIDTH, HEIGHT, PALETTE, [frame(phase) for phase in range(3)], 40)


if __name__ == "__main__":
    target = pathlib.Path("assets/sandbox/files/promo/banner.gif")
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(gif())
    print(f"{target}: {target.stat().st_size} bytes")
