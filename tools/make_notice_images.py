#!/usr/bin/env python3
"""Writes the pictures of the controller's notices into resources/builtin/images.

update_icon.png, update_icon@2x.png: the icon of the update messages, a white arrow pointing down
onto a bar, on an orange disc (#FF6014), 64 x 64 and 128 x 128.
start_from_dmg_hint.jpg: the picture of the not-installed hint, a program window being dragged into
a folder, drawn in grey tones (a baseline JPEG of flat 8 x 8 blocks, 240 x 200).
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "resources", "builtin", "images")

ORANGE = (0xFF, 0x60, 0x14)


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(data)


def update_icon(size):
    def coverage(x, y):
        # 4 x 4 samples per pixel for smooth edges.
        disc = arrow = 0
        for sy in range(4):
            for sx in range(4):
                u = (x + (sx + 0.5) / 4) / size
                v = (y + (sy + 0.5) / 4) / size
                if math.hypot(u - 0.5, v - 0.5) <= 0.47:
                    disc += 1
                    shaft = abs(u - 0.5) <= 0.07 and 0.22 <= v <= 0.55
                    head = v >= 0.5 and v <= 0.68 and abs(u - 0.5) <= (0.68 - v) * 1.1
                    bar = 0.74 <= v <= 0.80 and abs(u - 0.5) <= 0.2
                    if shaft or head or bar:
                        arrow += 1
        return disc / 16.0, arrow / 16.0

    def pixel(x, y):
        disc, arrow = coverage(x, y)
        if disc == 0:
            return (0, 0, 0, 0)
        white = arrow / disc if disc else 0
        colour = [round(c * (1 - white) + 255 * white) for c in ORANGE]
        return (colour[0], colour[1], colour[2], round(255 * disc))
    return pixel


# Baseline JPEG, one grey component, every 8 x 8 block flat: only DC differences are coded.
DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_VALUES = list(range(12))


def huffman_codes(bits, values):
    codes = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


def jpeg(path, width, height, shade):
    dc = huffman_codes(DC_BITS, DC_VALUES)
    eob = (0, 1)  # the only AC symbol: end of block, code "0"
    out_bits = []

    def put(value, length):
        for i in range(length - 1, -1, -1):
            out_bits.append((value >> i) & 1)

    previous = 0
    for by in range(height // 8):
        for bx in range(width // 8):
            level = shade(bx * 8 + 4, by * 8 + 4)
            coefficient = 8 * (level - 128)
            diff = coefficient - previous
            previous = coefficient
            size = abs(diff).bit_length()
            put(*dc[size])
            if size:
                put(diff if diff >= 0 else diff + (1 << size) - 1, size)
            put(*eob)
    while len(out_bits) % 8:
        out_bits.append(1)
    entropy = bytearray()
    for i in range(0, len(out_bits), 8):
        byte = int("".join(str(b) for b in out_bits[i:i + 8]), 2)
        entropy.append(byte)
        if byte == 0xFF:
            entropy.append(0)

    def segment(marker, payload):
        return struct.pack(">HH", marker, len(payload) + 2) + payload
    data = b"\xff\xd8"
    data += segment(0xFFE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    data += segment(0xFFDB, b"\x00" + bytes([1] * 64))
    data += segment(0xFFC0, struct.pack(">BHHB", 8, height, width, 1) + b"\x01\x11\x00")
    data += segment(0xFFC4, b"\x00" + bytes(DC_BITS) + bytes(DC_VALUES))
    data += segment(0xFFC4, b"\x10" + bytes([1] + [0] * 15) + b"\x00")
    data += segment(0xFFDA, b"\x01\x01\x00\x00\x3f\x00")
    data += bytes(entropy) + b"\xff\xd9"
    with open(path, "wb") as out:
        out.write(data)


def hint_shade(x, y):
    # A folder on the right, a program window on the left and an arrow between them.
    if 150 <= x < 222 and 72 <= y < 152:
        return 150 if y < 88 and x < 190 else 120
    if 24 <= x < 104 and 56 <= y < 136:
        return 90 if y < 72 else 235
    if 112 <= x < 144 and 100 <= y < 108:
        return 60
    if 132 <= x < 144 and 88 <= y < 120:
        return 60
    return 210


def main():
    png(os.path.join(IMAGES, "update_icon.png"), 64, 64, update_icon(64))
    png(os.path.join(IMAGES, "update_icon@2x.png"), 128, 128, update_icon(128))
    jpeg(os.path.join(IMAGES, "start_from_dmg_hint.jpg"), 240, 200, hint_shade)


if __name__ == "__main__":
    main()
