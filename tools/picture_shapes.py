"""Shared drawing helpers of the picture scripts: distance fields of strokes and rounded boxes,
and a plain RGBA PNG writer."""

import math
import struct
import zlib


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def strokes(polylines, width):
    segments = []
    for line in polylines:
        segments.extend(zip(line, line[1:]))

    def sdf(px, py):
        return min(segment_distance(px, py, a[0], a[1], b[0], b[1]) for a, b in segments) - width / 2
    return sdf


def rounded_box(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(px, py):
        qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return sdf


def png(width, height, raw):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def render(layers, frame_width, frame_height, width, height, samples=3):
    """Rows of a PNG (filter byte, RGBA) of the layers, later ones on top, drawn in a frame of
    frame_width x frame_height scaled to width x height, each pixel sampled samples x samples times."""
    scale_x, scale_y = frame_width / width, frame_height / height
    rows = []
    offsets = [(i + 0.5) / samples for i in range(samples)]
    total = samples * samples
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            r = g = b = a = 0.0
            for oy in offsets:
                for ox in offsets:
                    px, py = (x + ox) * scale_x, (y + oy) * scale_y
                    colour = None
                    for sdf, fill in layers:
                        if sdf(px, py) <= 0:
                            colour = fill
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            if a == 0:
                row.extend((0, 0, 0, 0))
            else:
                row.extend((round(r / a), round(g / a), round(b / a), round(255 * a / total)))
        rows.append(bytes(row))
    return b"".join(rows)
