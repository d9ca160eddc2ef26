#!/usr/bin/env python3
"""Writes the built-in design resources from tools/design_resources.csv.

Outputs, below the output folder (resources/builtin by default):
  stretchImage/border/     border.xml, the border pictures and their thumbnails
  stretchImage/background/ background.xml, the background pictures and their thumbnails
  shapepath/               the outline shapes (one outline in a 500 x 500 view box) and thumbnails
  stencil/                 the stencil masks (palette PNGs of greys) and thumbnails
  linetype/                the line ends (one outline pointing right) and thumbnails

Everything is drawn here from the table's parameters and fixed seeds: the same table gives the
same bytes. PNG and JPEG files are written by the small encoders below, so the script needs
nothing but the Python standard library.

  tools/make_design_resources.py [--out FOLDER] [--jobs N]
"""
import argparse
import csv
import math
import os
import random
import re
import struct
import sys
import zlib
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "design_resources.csv")
THUMB = 100  # thumbnail side in pixels
MARGIN = 16  # every stretch picture is at least 2 x slice + MARGIN pixels wide and high

FOLDERS = {
    "border": "stretchImage/border",
    "background": "stretchImage/background",
    "shape": "shapepath",
    "stencil": "stencil",
    "linetype": "linetype",
}


# ---------------------------------------------------------------------------------------------
# Table

def expand(pattern):
    m = re.search(r"\{(\d+)-(\d+)\}", pattern)
    if not m:
        return [pattern]
    width = len(m.group(1))
    first, last = int(m.group(1)), int(m.group(2))
    return [pattern[:m.start()] + str(n).zfill(width) + pattern[m.end():] for n in range(first, last + 1)]


def read_table():
    rows = []
    with open(TABLE, newline="") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    for row in csv.DictReader(lines):
        art = row["art"].split(":")
        for index, name in enumerate(expand(row["names"])):
            entry = dict(row)
            entry["name"] = name
            entry["index"] = index
            entry["style"] = art[0]
            entry["params"] = art[1:]
            if row["first_id"]:
                entry["id"] = int(row["first_id"]) + index
            rows.append(entry)
    return rows


def seed_of(name):
    return zlib.crc32(name.encode("utf-8"))


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(max(0, min(255, round(a[i] + (b[i] - a[i]) * t))) for i in range(3))


# ---------------------------------------------------------------------------------------------
# PNG

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_rgba(width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))


def png_palette(width, height, palette, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    plte = b"".join(bytes(c) for c in palette)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
            + png_chunk(b"PLTE", plte)
            + png_chunk(b"IDAT", zlib.compress(raw, 9))
            + png_chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# Baseline JPEG with Huffman tables made for each picture

ZIGZAG = sorted(((x, y) for x in range(8) for y in range(8)),
                key=lambda p: (p[0] + p[1], p[0] if (p[0] + p[1]) % 2 == 0 else p[1]))
ZIGZAG = [y * 8 + x for x, y in ZIGZAG]

LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
          14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
          18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
          49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
            24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32


def scaled_table(table, quality=90):
    scale = 200 - 2 * quality
    return [max(1, min(255, (q * scale + 50) // 100)) for q in table]


# C(u)/2 cos((2x+1)u pi/16), rounded so that every machine gets the same numbers
DCT = [[round((math.sqrt(0.5) if u == 0 else 1.0) * 0.5 * math.cos((2 * x + 1) * u * math.pi / 16), 12)
        for x in range(8)] for u in range(8)]


def fdct(block):
    # rows, then columns: F = M f M^T
    tmp = [[sum(DCT[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [sum(DCT[v][y] * tmp[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def quantise(block, table, cache):
    key = bytes(v + 128 for v in block)
    hit = cache.get(key)
    if hit is not None:
        return hit
    first = block[0]
    if all(v == first for v in block):
        coefficients = [0] * 64
        coefficients[0] = round(first * 8 / table[0])
    else:
        f = fdct(block)
        coefficients = [round(f[ZIGZAG[k]] / table[ZIGZAG[k]]) for k in range(64)]
    cache[key] = coefficients
    return coefficients


def category(value):
    value = abs(value)
    n = 0
    while value:
        n += 1
        value >>= 1
    return n


def huffman_lengths(frequencies):
    # code lengths for the symbols, at most 16 bits, no code of only 1 bits (JPEG's rules)
    symbols = sorted(frequencies)
    freq = {s: frequencies[s] for s in symbols}
    freq[256] = 1  # reserves the all-ones code
    size = {s: 0 for s in freq}
    others = {s: None for s in freq}
    live = dict(freq)
    while len(live) > 1:
        a = min(live, key=lambda s: (live[s], -s))
        fa = live.pop(a)
        b = min(live, key=lambda s: (live[s], -s))
        live[b] += fa
        s = b
        size[s] += 1
        while others[s] is not None:
            s = others[s]
            size[s] += 1
        others[s] = a
        s = a
        size[s] += 1
        while others[s] is not None:
            s = others[s]
            size[s] += 1
    bits = [0] * 33
    for s, n in size.items():
        if n:
            bits[n] += 1
    for i in range(32, 16, -1):
        while bits[i] > 0:
            j = i - 2
            while bits[j] == 0:
                j -= 1
            bits[i] -= 2
            bits[i - 1] += 1
            bits[j + 1] += 2
            bits[j] -= 1
    i = 16
    while bits[i] == 0:
        i -= 1
    bits[i] -= 1  # drops the reserved symbol
    order = sorted((s for s in symbols), key=lambda s: (size[s], s))
    return bits[1:17], order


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


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def write(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.acc >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
        self.acc &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            self.write((1 << (8 - self.count)) - 1, 8 - self.count)


def jpeg(width, height, pixels, grey):
    """pixels: rows of (r, g, b) tuples."""
    planes = []
    if grey:
        planes.append([[round(0.299 * r + 0.587 * g + 0.114 * b) for r, g, b in row] for row in pixels])
    else:
        planes.append([[round(0.299 * r + 0.587 * g + 0.114 * b) for r, g, b in row] for row in pixels])
        planes.append([[round(-0.168736 * r - 0.331264 * g + 0.5 * b + 128) for r, g, b in row] for row in pixels])
        planes.append([[round(0.5 * r - 0.418688 * g - 0.081312 * b + 128) for r, g, b in row] for row in pixels])
    tables = [scaled_table(LUMA_Q), scaled_table(CHROMA_Q)]
    bw, bh = (width + 7) // 8, (height + 7) // 8
    # clamped, centred on 0 and padded to whole blocks by repeating the last row and column
    padded = []
    for plane in planes:
        rows = [[max(0, min(255, v)) - 128 for v in row] + [max(0, min(255, row[-1])) - 128] * (bw * 8 - width)
                for row in plane]
        rows += [rows[-1]] * (bh * 8 - height)
        padded.append(rows)
    units = []  # per block, per component: zigzag coefficients
    caches = [{}, {}]
    for by in range(bh):
        for bx in range(bw):
            unit = []
            for c, rows in enumerate(padded):
                block = []
                for y in range(by * 8, by * 8 + 8):
                    block += rows[y][bx * 8:bx * 8 + 8]
                t = 0 if c == 0 else 1
                unit.append(quantise(block, tables[t], caches[t]))
            units.append(unit)

    # symbols: (table, symbol, extra value, extra length)
    streams = []
    counts = [[{}, {}], [{}, {}]]  # [table][dc, ac]
    previous = [0] * len(planes)
    for unit in units:
        for c, coefficients in enumerate(unit):
            t = 0 if c == 0 else 1
            diff = coefficients[0] - previous[c]
            previous[c] = coefficients[0]
            n = category(diff)
            streams.append((t, 0, n, diff if diff >= 0 else diff + (1 << n) - 1, n))
            counts[t][0][n] = counts[t][0].get(n, 0) + 1
            run = 0
            last = max((k for k in range(1, 64) if coefficients[k]), default=0)
            for k in range(1, last + 1):
                v = coefficients[k]
                if v == 0:
                    run += 1
                    continue
                while run > 15:
                    streams.append((t, 1, 0xF0, 0, 0))
                    counts[t][1][0xF0] = counts[t][1].get(0xF0, 0) + 1
                    run -= 16
                n = category(v)
                symbol = (run << 4) | n
                streams.append((t, 1, symbol, v if v >= 0 else v + (1 << n) - 1, n))
                counts[t][1][symbol] = counts[t][1].get(symbol, 0) + 1
                run = 0
            if last < 63:
                streams.append((t, 1, 0x00, 0, 0))
                counts[t][1][0] = counts[t][1].get(0, 0) + 1

    used = 1 if grey else 2
    dht = bytearray()
    codes = [[None, None], [None, None]]
    for t in range(used):
        for kind in (0, 1):
            bits, values = huffman_lengths(counts[t][kind])
            codes[t][kind] = huffman_codes(bits, values)
            dht += bytes([(kind << 4) | t]) + bytes(bits) + bytes(values)

    writer = BitWriter()
    for t, kind, symbol, extra, length in streams:
        code, size = codes[t][kind][symbol]
        writer.write(code, size)
        if length:
            writer.write(extra, length)
    writer.flush()

    def segment(marker, data):
        return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data

    out = bytearray(b"\xff\xd8")
    out += segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    dqt = bytearray()
    for t in range(used):
        dqt += bytes([t]) + bytes(tables[t][ZIGZAG[k]] for k in range(64))
    out += segment(0xDB, bytes(dqt))
    sof = struct.pack(">BHHB", 8, height, width, len(planes))
    for c in range(len(planes)):
        sof += bytes([c + 1, 0x11, 0 if c == 0 else 1])
    out += segment(0xC0, sof)
    out += segment(0xC4, bytes(dht))
    sos = bytes([len(planes)])
    for c in range(len(planes)):
        sos += bytes([c + 1, 0x00 if c == 0 else 0x11])
    sos += b"\x00\x3f\x00"
    out += segment(0xDA, sos)
    out += writer.out
    out += b"\xff\xd9"
    return bytes(out)


# ---------------------------------------------------------------------------------------------
# Polygon rasterising for thumbnails (coverage 0 ... 1 per pixel, even-odd rule)

def coverage(polygons, width, height, samples=4):
    cover = [[0.0] * width for _ in range(height)]
    edges = []
    for points in polygons:
        for i in range(len(points)):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % len(points)]
            if y0 != y1:
                edges.append((x0, y0, x1, y1))
    weight = 1.0 / samples
    for y in range(height):
        row = cover[y]
        for s in range(samples):
            sy = y + (s + 0.5) / samples
            xs = []
            for x0, y0, x1, y1 in edges:
                if (y0 <= sy < y1) or (y1 <= sy < y0):
                    xs.append(x0 + (sy - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                a, b = max(0.0, xs[i]), min(float(width), xs[i + 1])
                if b <= a:
                    continue
                ia, ib = int(a), int(b)
                if ia == ib:
                    row[ia] += (b - a) * weight
                    continue
                row[ia] += (ia + 1 - a) * weight
                for x in range(ia + 1, min(ib, width)):
                    row[x] += weight
                if ib < width:
                    row[ib] += (b - ib) * weight
    return cover


def fit(points, box, size, margin):
    """Scales points from `box` (x0, y0, x1, y1) into a size x size square with a margin."""
    x0, y0, x1, y1 = box
    s = (size - 2 * margin) / max(x1 - x0, y1 - y0)
    ox = (size - (x1 - x0) * s) / 2 - x0 * s
    oy = (size - (y1 - y0) * s) / 2 - y0 * s
    return [(x * s + ox, y * s + oy) for x, y in points]


def bounds(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def shades(paper, ink):
    """mix(paper, ink, level / 255) for every level."""
    return [mix(paper, ink, level / 255) for level in range(256)]


def silhouette_thumbnail(polygons, box, ink, paper=(255, 255, 255)):
    scaled = [fit(p, box, THUMB, 8) for p in polygons]
    cover = coverage(scaled, THUMB, THUMB)
    lut = shades(paper, ink)
    return [[lut[round(255 * min(1.0, c))] for c in row] for row in cover]


# ---------------------------------------------------------------------------------------------
# Stretch pictures

def stretch_size(entry):
    return 2 * int(entry["slice_x"]) + MARGIN + 8, 2 * int(entry["slice_y"]) + MARGIN + 8


def rgba(c, a=255):
    return bytes((c[0], c[1], c[2], a))


def border_picture(entry):
    """An opaque band inside the slice area around a transparent centre."""
    w, h = stretch_size(entry)
    sx, sy = int(entry["slice_x"]), int(entry["slice_y"])
    # the band reaches a little past the photo's opening, never past the slices
    t = [min(s, int(o) + 6) if int(o) > 0 else 0 for o, s in
         ((entry["top"], sy), (entry["bottom"], sy), (entry["left"], sx), (entry["right"], sx))]
    top, bottom, left, right = t
    style, params = entry["style"], entry["params"]
    index = entry["index"]
    rng = random.Random(seed_of(entry["name"]))
    clear = rgba((0, 0, 0), 0)

    if style == "stripes":
        width = int(params[0]) + index % 3
        colours = [colour(c) for c in params[1:]]
        shift = index % len(colours)
        lut = [rgba(colours[(d // width + shift) % len(colours)]) for d in range(max(w, h))]
    elif style == "checks":
        width = int(params[0]) + index % 4
        colours = [colour(c) for c in params[1:]]
        a, b = colours[index % len(colours)], colours[(index + 1) % len(colours)]
        lut = None
    elif style == "grain":
        colours = [colour(c) for c in params]
        base = colours[index % len(colours)]
        dark = mix(base, (40, 25, 10), 0.35)
        levels = [rng.random() for _ in range(max(w, h))]
        lut = [rgba(mix(base, dark, levels[d] * 0.8)) for d in range(max(w, h))]
    else:  # solid, with a thin darker outer line
        base = colour(params[index % len(params)])
        edge = mix(base, (0, 0, 0), 0.25)
        lut = [rgba(edge if d < 3 else base) for d in range(max(w, h))]

    def pixel(x, y):
        if not (x < left or x >= w - right or y < top or y >= h - bottom):
            return clear
        d = min(x, y, w - 1 - x, h - 1 - y)
        if lut is not None:
            return lut[d]
        return rgba(a if ((x // width) + (y // width)) % 2 == 0 else b)

    rows = []
    cache = {}
    for y in range(h):
        inner = top <= y < h - bottom
        key = ("inner", min(y, h - 1 - y) if style != "checks" else y % (2 * width)) if inner else None
        if key is not None and key in cache:
            rows.append(cache[key])
            continue
        row = b"".join(pixel(x, y) for x in range(w))
        if key is not None:
            cache[key] = row
        rows.append(row)
    return w, h, rows


def background_picture(entry):
    """Filled: a pattern with a frame line inside the slice area."""
    w, h = stretch_size(entry)
    sx, sy = int(entry["slice_x"]), int(entry["slice_y"])
    style, params = entry["style"], entry["params"]
    index = entry["index"]
    base = colour(params[index % len(params)])
    line = mix(base, (90, 70, 50), 0.35)
    accent = mix(base, (255, 255, 255), 0.6) if sum(base) < 700 else mix(base, (120, 100, 80), 0.12)
    frame = max(4, min(sx, sy) // 3)  # distance of the frame line from the edge
    period = 24 + 4 * (index % 3)

    def centre(x, y):
        if style == "hstripes":
            return accent if (y // (period // 2)) % 2 == 0 else base
        if style == "dots":
            dx, dy = x % period - period / 2, y % period - period / 2
            return accent if dx * dx + dy * dy < (period / 5) ** 2 else base
        return base

    def pixel(x, y):
        d = min(x, y, w - 1 - x, h - 1 - y)
        if style == "shadow":
            if d < 20:
                # soft grey fading to the outside
                return rgba(mix((255, 255, 255), (60, 60, 60), 0.4), round(255 * (d + 1) / 21))
            return rgba(base)
        if frame <= d < frame + 3:
            return rgba(line)
        return rgba(centre(x, y))

    rows = []
    cache = {}
    for y in range(h):
        dy = min(y, h - 1 - y)
        key = (min(dy, frame + 4), y % period) if dy >= 24 else None
        if key is not None and key in cache:
            rows.append(cache[key])
            continue
        row = b"".join(pixel(x, y) for x in range(w))
        if key is not None:
            cache[key] = row
        rows.append(row)
    return w, h, rows


def picture_thumbnail(w, h, rows):
    """Nearest pixels of the picture over white, THUMB x THUMB."""
    out = []
    for ty in range(THUMB):
        row = rows[min(h - 1, (2 * ty + 1) * h // (2 * THUMB))]
        line = []
        for tx in range(THUMB):
            i = 4 * min(w - 1, (2 * tx + 1) * w // (2 * THUMB))
            r, g, b, a = row[i], row[i + 1], row[i + 2], row[i + 3]
            line.append((r, g, b) if a == 255 else mix((255, 255, 255), (r, g, b), a / 255))
        out.append(line)
    return out


# ---------------------------------------------------------------------------------------------
# Outline shapes (500 x 500 view box)

def polar(radius, count=120, start=-math.pi / 2):
    return [(radius(start + 2 * math.pi * i / count) * math.cos(start + 2 * math.pi * i / count),
             radius(start + 2 * math.pi * i / count) * math.sin(start + 2 * math.pi * i / count))
            for i in range(count)]


def superformula(m, n1, n2, n3):
    def radius(t):
        a = abs(math.cos(m * t / 4)) ** n2
        b = abs(math.sin(m * t / 4)) ** n3
        return (a + b) ** (-1 / n1) if a + b > 0 else 1
    return radius


def shape_outline(entry):
    style, name, index = entry["style"], entry["name"], entry["index"]
    rng = random.Random(seed_of(name))
    if style == "regular":
        sides = [3, 4, 5, 6, 8, 10, 12][index % 7]
        return polar(lambda t: 1, sides, -math.pi / 2 + (math.pi / 4 if sides == 4 else 0))
    if style == "star":
        points = 5 + index % 8
        inner = 0.38 + 0.04 * (index % 5)
        return [((1 if i % 2 == 0 else inner) * math.cos(-math.pi / 2 + math.pi * i / points),
                 (1 if i % 2 == 0 else inner) * math.sin(-math.pi / 2 + math.pi * i / points))
                for i in range(2 * points)]
    if style == "blob":
        m = rng.choice([3, 4, 5, 6, 7])
        return polar(superformula(m, rng.uniform(2, 6), rng.uniform(2, 8), rng.uniform(2, 8)), 160)
    if style == "fruit":
        # round, with a dent at the stem
        dent = 0.12 + 0.03 * index
        wobble = 0.04 * (index % 3)

        def radius(t):
            phi = (t + math.pi / 2 + math.pi) % (2 * math.pi) - math.pi  # 0 at the top
            return 1 - dent * math.exp(-phi * phi / 0.12) + wobble * math.cos(2 * t)
        return polar(radius, 140)
    if style == "figure":
        # a head above rounded shoulders, as one outline
        head = 0.28 + 0.02 * (index % 4)
        width = 0.8 + 0.05 * (index % 5)
        neck = 0.12 + 0.02 * (index % 3)

        def shoulder(x):
            return 1 - 0.6 * math.sqrt(max(0.0, 1 - (x / width) ** 2))
        pts = [(-width + (width - neck) * i / 30, shoulder(-width + (width - neck) * i / 30)) for i in range(31)]
        k = math.sqrt(head * head - neck * neck)
        bottom = shoulder(neck) - 0.08
        cy = bottom - k
        a0 = math.atan2(k, -neck)
        a1 = 2 * math.pi + math.atan2(k, neck)
        pts.append((-neck, bottom))
        pts += [(head * math.cos(a0 + (a1 - a0) * i / 60), cy + head * math.sin(a0 + (a1 - a0) * i / 60))
                for i in range(1, 60)]
        pts.append((neck, bottom))
        pts += [(neck + (width - neck) * i / 30, shoulder(neck + (width - neck) * i / 30)) for i in range(31)]
        return pts
    if style == "label":
        kind = index % 3
        if kind == 0:  # rectangle with cut corners
            c = 0.15 + 0.05 * (index % 4)
            return [(-1 + c, -0.6), (1 - c, -0.6), (1, -0.6 + c), (1, 0.6 - c), (1 - c, 0.6), (-1 + c, 0.6),
                    (-1, 0.6 - c), (-1, -0.6 + c)]
        if kind == 1:  # banner with notched ends
            n = 0.25 + 0.05 * (index % 3)
            return [(-1, -0.45), (1, -0.45), (1 - n, 0), (1, 0.45), (-1, 0.45), (-1 + n, 0)]
        ripples = 10 + 2 * index  # scalloped round label
        return polar(lambda t: 1 + 0.06 * math.cos(ripples * t), 180)
    if style == "heart":
        pts = []
        for i in range(140):
            t = 2 * math.pi * i / 140
            x = 16 * math.sin(t) ** 3
            y = -(13 * math.cos(t) - (5 - 0.4 * index) * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
            pts.append((x, y))
        return pts
    if style == "leaf":
        width = 0.35 + 0.05 * (index % 5)
        tip = 1.0 + 0.1 * (index % 3)
        pts = []
        for i in range(100):
            t = 2 * math.pi * i / 100
            pts.append((width * math.sin(t) * (1 + 0.15 * math.sin(3 * t) * (index % 2)),
                        -tip * math.cos(t) * (1 - 0.1 * math.cos(t))))
        return pts
    if style == "gear":
        teeth = 5 + index
        depth = 0.12
        return polar(lambda t: 1 - depth * (1 if math.cos(teeth * t) < 0 else 0), 8 * teeth)
    if style == "puzzle":
        bumps = [1 if (index >> k) & 1 else -1 for k in range(4)]
        pts = []
        corners = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
        for side in range(4):
            (x0, y0), (x1, y1) = corners[side], corners[(side + 1) % 4]
            nx, ny = (y1 - y0) / 2, -(x1 - x0) / 2  # outward normal
            for i in range(40):
                s = i / 40
                bump = 0.35 * bumps[side] * math.exp(-((s - 0.5) / 0.12) ** 2)
                pts.append((x0 + (x1 - x0) * s + nx * bump, y0 + (y1 - y0) * s + ny * bump))
        return pts
    if style == "stoolside":
        return [(-1, -0.3), (1, -0.3), (1, -0.15), (0.85, -0.15), (0.95, 1), (0.8, 1), (0.65, -0.15),
                (-0.65, -0.15), (-0.8, 1), (-0.95, 1), (-0.85, -0.15), (-1, -0.15)]
    if style == "stooltop":
        return polar(lambda t: 1, 96)
    # various
    kind = index % 6
    if kind == 0:  # plus
        a = 0.3 + 0.05 * (index % 3)
        return [(-a, -1), (a, -1), (a, -a), (1, -a), (1, a), (a, a), (a, 1), (-a, 1), (-a, a), (-1, a), (-1, -a),
                (-a, -a)]
    if kind == 1:  # chevron
        return [(-1, -1), (0.2, -1), (1, 0), (0.2, 1), (-1, 1), (-0.2, 0)]
    if kind == 2:  # crescent: the unit circle without a circle of 0.8 around (0.45, 0)
        outer = math.atan2(0.7806, 0.625)
        inner = math.atan2(0.7806, 0.175)
        pts = [(math.cos(outer + (2 * math.pi - 2 * outer) * i / 60),
                math.sin(outer + (2 * math.pi - 2 * outer) * i / 60)) for i in range(61)]
        pts += [(0.45 + 0.8 * math.cos(-inner - (2 * math.pi - 2 * inner) * i / 60),
                 0.8 * math.sin(-inner - (2 * math.pi - 2 * inner) * i / 60)) for i in range(1, 60)]
        return pts
    if kind == 3:  # drop
        return polar(lambda t: 1 - 0.5 * max(0, math.sin(t)) ** 2, 120)
    if kind == 4:  # cloud
        return polar(lambda t: 1 + 0.12 * abs(math.sin(3.5 * t)), 160)
    return polar(superformula(4, 1.5 + 0.2 * index, 1.5, 1.5), 120)  # rounded square


# The outlines that the program computes itself (ellipse, rounded rectangle, arrow).
BUILT_IN_THUMBNAILS = {
    "basic_00.svg": lambda: polar(lambda t: 1 / math.sqrt(math.cos(t) ** 2 + (math.sin(t) / 0.7) ** 2), 96),
    "basic_01.svg": lambda: polar(superformula(4, 10, 10, 10), 160),
    "various_00.svg": lambda: [(0, -0.3), (0.6, -0.3), (0.6, -0.7), (1.3, 0), (0.6, 0.7), (0.6, 0.3), (0, 0.3)],
}


def svg_number(v):
    text = "%.1f" % v
    return text[:-2] if text.endswith(".0") else text


def shape_svg(points):
    box = bounds(points)
    placed = fit(points, box, 500, 10)
    coords = " ".join("%s,%s" % (svg_number(x), svg_number(y)) for x, y in placed)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="500" height="500" viewBox="0 0 500 500">\n'
            '  <polygon points="%s" fill="#000000"/>\n'
            '</svg>\n' % coords).encode("utf-8"), placed


# ---------------------------------------------------------------------------------------------
# Line ends: outlines pointing right, about two to three times as high as the line they end

STROKE = 10 / 0.352858  # the line's width in the outline's units, for the thumbnails


def line_end(index):
    n = index  # 0 ... 35
    kind = n // 4
    v = n % 4
    if kind == 0:  # triangles
        length, half = 45 + 10 * v, 30 + 4 * v
        return [(0, -half), (length, 0), (0, half)]
    if kind == 1:  # barbed arrows
        length, half, back = 50 + 8 * v, 32 + 3 * v, 14 + 3 * v
        return [(0, -half), (length, 0), (0, half), (back, 0)]
    if kind == 2:  # round dots
        r = 24 + 5 * v
        return [(r + r * math.cos(2 * math.pi * i / 48), r * math.sin(2 * math.pi * i / 48)) for i in range(48)]
    if kind == 3:  # squares
        a = 22 + 5 * v
        return [(0, -a), (2 * a, -a), (2 * a, a), (0, a)]
    if kind == 4:  # diamonds
        a = 26 + 5 * v
        return [(0, 0), (a, -a), (2 * a, 0), (a, a)]
    if kind == 5:  # half arrows
        length, half = 50 + 8 * v, 30 + 4 * v
        return [(0, -half), (length, 0), (0, 0)] if v % 2 == 0 else [(0, 0), (length, 0), (0, half)]
    if kind == 6:  # bars across the line
        width, half = 10 + 3 * v, 30 + 5 * v
        return [(0, -half), (width, -half), (width, half), (0, half)]
    if kind == 7:  # double arrows
        length, half = 30 + 4 * v, 28 + 3 * v
        return [(0, -half), (length, 0), (length, -half), (2 * length, 0), (length, half), (length, 0), (0, half)]
    # round-backed arrows
    length, half = 45 + 10 * v, 32 + 3 * v
    back = [(-0.4 * half * math.sin(math.pi * i / 24), half * math.cos(math.pi * i / 24)) for i in range(1, 24)]
    return [(0, -half), (length, 0), (0, half)] + back


def line_end_svg(points):
    x0, y0, x1, y1 = bounds(points)
    placed = [(x - x0 + 10, y + 50) for x, y in points]
    d = "M " + " L ".join("%s %s" % (svg_number(x), svg_number(y)) for x, y in placed) + " Z"
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="100" viewBox="0 0 %d 100">\n'
            '  <path d="%s" fill="#000000"/>\n'
            '</svg>\n' % (round(x1 - x0) + 20, round(x1 - x0) + 20, d)).encode("utf-8"), placed


def line_end_thumbnail(placed, png):
    x0, y0, x1, y1 = bounds(placed)
    half = STROKE / 2
    line = [(x0 - 120, 50 - half), (x0 + 1, 50 - half), (x0 + 1, 50 + half), (x0 - 120, 50 + half)]
    box = (x0 - 120, min(y0, 50 - half), x1, max(y1, 50 + half))
    scaled = [fit(p, box, THUMB, 8) for p in (line, placed)]
    a = coverage([scaled[0]], THUMB, THUMB)
    b = coverage([scaled[1]], THUMB, THUMB)
    cover = [[min(1.0, max(p, q)) for p, q in zip(ra, rb)] for ra, rb in zip(a, b)]
    ink = (40, 40, 40)
    if png:
        rows = [b"".join(rgba(ink, round(255 * c)) for c in row) for row in cover]
        return png_rgba(THUMB, THUMB, rows)
    lut = shades((255, 255, 255), ink)
    return jpeg(THUMB, THUMB, [[lut[round(255 * c)] for c in row] for row in cover], True)


# ---------------------------------------------------------------------------------------------
# Stencils: 240 x 240 masks, white inside, black outside, feathered edge, 32 grey entries

STENCIL = 240
GREYS = 32


def stencil_radius(index):
    families = [
        lambda t: 1.0,  # circle
        lambda t: 1 / math.sqrt((math.cos(t) / 1.0) ** 2 + (math.sin(t) / 0.7) ** 2),  # ellipse
        superformula(4, 8, 8, 8),  # rounded square
        superformula(4, 1, 1, 1),  # diamond
        lambda t: 1 - 0.45 * (0.5 + 0.5 * math.cos(5 * t)) ** 3,  # soft star
        lambda t: 1 + 0.1 * math.cos(8 * t),  # flower
        superformula(6, 10, 10, 10),  # hexagon-like
        lambda t: 1 / math.sqrt((math.cos(t) / 0.7) ** 2 + (math.sin(t) / 1.0) ** 2),  # tall ellipse
    ]
    return families[index % len(families)]


def stencil(entry):
    index = int(entry["name"][8:10])
    radius = stencil_radius(index)
    feather = 0.06 + 0.05 * (index // 8)
    size = 0.78
    palette = [(round(i * 255 / (GREYS - 1)),) * 3 for i in range(GREYS)]
    rows = []
    c = (STENCIL - 1) / 2
    for y in range(STENCIL):
        row = []
        for x in range(STENCIL):
            dx, dy = (x - c) / c, (y - c) / c
            r = math.hypot(dx, dy)
            limit = size * radius(math.atan2(dy, dx))
            v = max(0.0, min(1.0, (limit - r) / feather + 0.5))
            row.append(round(v * (GREYS - 1)))
        rows.append(row)
    thumb = []
    for ty in range(THUMB):
        src = rows[(2 * ty + 1) * STENCIL // (2 * THUMB)]
        thumb.append([palette[src[(2 * tx + 1) * STENCIL // (2 * THUMB)]] for tx in range(THUMB)])
    return png_palette(STENCIL, STENCIL, palette, rows), jpeg(THUMB, THUMB, thumb, True)


# ---------------------------------------------------------------------------------------------
# Jobs

def make(entry):
    """Returns [(relative path, bytes)] for one table entry."""
    kind, name = entry["kind"], entry["name"]
    folder = FOLDERS[kind]
    base = name.split(".", 1)[0]
    out = []
    if kind in ("border", "background"):
        w, h, rows = border_picture(entry) if kind == "border" else background_picture(entry)
        out.append((name, png_rgba(w, h, rows)))
        out.append((base + "_thumb.jpg", jpeg(THUMB, THUMB, picture_thumbnail(w, h, rows), False)))
    elif kind == "shape":
        if entry["style"] == "empty":
            out.append((name, b""))  # drawn by the program itself; the thumbnail shows it
            points = BUILT_IN_THUMBNAILS[name]()
            placed = fit(points, bounds(points), 500, 10)
        else:
            svg, placed = shape_svg(shape_outline(entry))
            out.append((name, svg))
        if entry["thumb"] != "none":
            ink = (60, 60, 60)
            out.append((base + "_thumb.jpg",
                        jpeg(THUMB, THUMB, silhouette_thumbnail([placed], (0, 0, 500, 500), ink), True)))
    elif kind == "stencil":
        picture, thumb = stencil(entry)
        out.append((name, picture))
        out.append((base + "_thumb.jpg", thumb))
    elif kind == "linetype":
        number = int(base.split("_")[1])
        svg, placed = line_end_svg(line_end(number - 1))
        out.append((name, svg))
        png = entry["thumb"] == "png"
        out.append((base + ("_thumb.png" if png else "_thumb.jpg"), line_end_thumbnail(placed, png)))
    return [(folder + "/" + n, data) for n, data in out]


def stretch_xml(entries, with_ids):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<xml>"]
    groups = []
    for e in entries:
        if e["group"] not in groups:
            groups.append(e["group"])
    for g in groups:
        members = [e for e in entries if e["group"] == g]
        head = '  <group name="%s"' % g
        if with_ids:
            head += ' id="%s"' % members[0]["group_id"]
        lines.append(head + ">")
        for e in members:
            attrs = []
            if with_ids:
                attrs.append('id="%d"' % e["id"])
            attrs.append('filename="%s"' % e["name"])
            for key, col in (("sliceX", "slice_x"), ("sliceY", "slice_y"), ("offsetTop", "top"),
                             ("offsetBottom", "bottom"), ("offsetRight", "right"), ("offsetLeft", "left")):
                attrs.append('%s="%s"' % (key, e[col]))
            lines.append("    <image " + " ".join(attrs) + "/>")
        lines.append("  </group>")
    lines.append("</xml>")
    return ("\n".join(lines) + "\n").encode("utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(HERE, "..", "resources", "builtin"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()

    entries = read_table()
    files = [("stretchImage/border/border.xml",
              stretch_xml([e for e in entries if e["kind"] == "border"], True)),
             ("stretchImage/background/background.xml",
              stretch_xml([e for e in entries if e["kind"] == "background"], False))]
    if args.jobs > 1:
        with Pool(args.jobs) as pool:
            for result in pool.imap(make, entries):
                files.extend(result)
    else:
        for e in entries:
            files.extend(make(e))

    for folder in FOLDERS.values():
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
    for path, data in files:
        with open(os.path.join(args.out, path), "wb") as f:
            f.write(data)
    print("wrote %d files" % len(files), file=sys.stderr)


if __name__ == "__main__":
    main()
