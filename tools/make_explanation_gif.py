#!/usr/bin/env python3
"""Writes the animated explanation of the system-settings panel,
resources/builtin/images/explain_system_preferences.gif: a settings window whose photo-access
switch is turned on by a pointer, drawn from the frame table below. Pure Python (GIF89a with its
own LZW encoder); run it, look at the picture, commit it."""

import os
import struct

WIDTH, HEIGHT = 330, 273

# Palette: index -> RGB.
PALETTE = [
    (0xF2, 0xF2, 0xF2),  # 0 background
    (0xFF, 0xFF, 0xFF),  # 1 window
    (0x4A, 0x49, 0x4A),  # 2 text bars, pointer
    (0xC8, 0xC8, 0xC8),  # 3 borders, switch off
    (0xFF, 0x60, 0x14),  # 4 switch on (highlight)
    (0xA0, 0xA0, 0xA0),  # 5 dimmed bars
    (0xE0, 0xE0, 0xE0),  # 6 title bar
    (0x00, 0x00, 0x00),  # 7 unused
]

# Frames: (switch on, pointer x, pointer y, delay in 1/100 s).
FRAMES = [
    (False, 60, 230, 60),
    (False, 150, 170, 30),
    (False, 236, 130, 40),
    (True, 236, 130, 120),
]


def rect(pixels, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(HEIGHT, y1)):
        row = pixels[y]
        for x in range(max(0, x0), min(WIDTH, x1)):
            row[x] = colour


def disc(pixels, cx, cy, r, colour):
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if 0 <= x < WIDTH and 0 <= y < HEIGHT and (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                pixels[y][x] = colour


def pointer(pixels, px, py):
    # An arrow: a triangle with a short stem.
    for i in range(18):
        rect(pixels, px, py + i, px + i // 2 + 1, py + i + 1, 2)
    rect(pixels, px + 4, py + 14, px + 8, py + 24, 2)


def frame(switch_on, px, py):
    pixels = [[0] * WIDTH for _ in range(HEIGHT)]
    rect(pixels, 30, 30, 300, 243, 3)
    rect(pixels, 31, 31, 299, 242, 1)
    rect(pixels, 31, 31, 299, 55, 6)
    disc(pixels, 44, 43, 5, 3)
    rect(pixels, 50, 75, 190, 83, 2)
    for n, y in enumerate((105, 130, 155, 180)):
        rect(pixels, 50, y, 170 - 20 * (n % 2), y + 7, 5)
    # The photo-access row and its switch.
    rect(pixels, 50, 130, 160, 137, 2)
    colour = 4 if switch_on else 3
    rect(pixels, 222, 124, 262, 144, colour)
    disc(pixels, 222, 134, 10, colour)
    disc(pixels, 262, 134, 10, colour)
    disc(pixels, 262 if switch_on else 222, 134, 8, 1)
    pointer(pixels, px, py)
    return pixels


def lzw(indices, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, size):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += size
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    size = min_code_size + 1
    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    emit(clear, size)
    current = ()
    for index in indices:
        candidate = current + (index,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current], size)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table = {(i,): i for i in range(clear)}
            next_code = end + 1
            size = min_code_size + 1
        current = (index,)
    if current:
        emit(table[current], size)
    emit(end, size)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def gif():
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", WIDTH, HEIGHT, 0xF2, 0, 0)  # global table of 8 colours
    for r, g, b in PALETTE:
        out += bytes((r, g, b))
    # Loop for ever.
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for switch_on, px, py, delay in FRAMES:
        out += b"\x21\xF9\x04" + struct.pack("<BHBB", 0x04, delay, 0, 0)
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
        indices = [c for row in frame(switch_on, px, py) for c in row]
        out.append(3)
        out += sub_blocks(lzw(indices, 3))
    out += b"\x3B"
    return bytes(out)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    path = os.path.join(root, "resources", "builtin", "images", "explain_system_preferences.gif")
    with open(path, "wb") as handle:
        handle.write(gif())


if __name__ == "__main__":
    main()
