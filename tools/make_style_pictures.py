#!/usr/bin/env python3
"""Writes the pictures of the style sheets and the widget kit into resources/builtin (or --out)
from the table style_pictures.csv beside this script.

PNG and JPEG pictures are drawings of this script (shapes described by signed distances on a
canvas of the picture's size, every pixel sampled 6 x 6 times), each written at the table's size
and at twice that size as "@2x". SVG pictures are monochrome: the table gives their elements, the
root element carries fill="#FFFFFF", which the widget kit replaces by the colour of a state.
Pure Python and deterministic; the shapes come from make_cursors.py, the PNG and JPEG encoders from
make_design_resources.py.
"""
import argparse
import math
import os

# The shapes of the cursor pictures and the encoders of the design resources.
from make_cursors import circle, polygon, stroke, subtract, union
from make_design_resources import colour, jpeg as jpeg_rgb, png_rgba
# The block letters of the preview logo.
from make_preview_logo import LETTERS

SAMPLES = 6


# ---- signed distances (negative inside), canvas units: the cursor script's, and a rounded box

def box(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def sdf(px, py):
        qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return sdf


def almond(cx, cy, half_width, half_height):
    """The outline of an eye: two circular arcs meeting at the corners."""
    # Circles through the two corners and the top (bottom) point.
    radius = (half_width * half_width + half_height * half_height) / (2 * half_height)
    upper = circle(cx, cy + radius - half_height, radius)
    lower = circle(cx, cy - radius + half_height, radius)
    return lambda px, py: max(upper(px, py), lower(px, py))


# ---- the drawings: (width, height, colours) -> layers of (colour, shape), bottom first --------

def warning(w, h, colours):
    red, white = colours
    triangle = polygon([(w / 2, 1.5), (w - 1.0, h - 2.5), (1.0, h - 2.5)])
    rounded = lambda px, py: triangle(px, py) - 1.0
    bar = stroke([(w / 2, h * 0.36), (w / 2, h * 0.62)], w * 0.11)
    dot = circle(w / 2, h * 0.75, w * 0.065)
    return [(red, rounded), (white, union(bar, dot))]


def arrow(w, h, colours, up):
    top, bottom = (0.5, h - 0.5) if up else (h - 0.5, 0.5)
    return [(colour_of(colours), polygon([(0.0, bottom), (w, bottom), (w / 2, top)]))]


def colour_of(colours):
    return colours[0]


def eye(w, h, colours, open_eye):
    ink = colours[0]
    outline = subtract(almond(w / 2, h / 2, w * 0.47, h * 0.33), almond(w / 2, h / 2, w * 0.36, h * 0.22))
    if open_eye:
        return [(ink, union(outline, circle(w / 2, h / 2, w * 0.15)))]
    slash = stroke([(w * 0.15, h * 0.15), (w * 0.85, h * 0.85)], w * 0.09)
    return [(ink, union(outline, slash))]


def autofill(w, h, colours):
    """A page filled with photos by itself: a white page holding four photo tiles, and the
    orange badge of the automatic mode."""
    background, page, badge, *photos = colours
    margin = h * 0.12
    page_shape = box(w * 0.18, margin, w * 0.82, h - margin, 1.0)
    inner_x0, inner_y0 = w * 0.18 + h * 0.06, margin + h * 0.06
    inner_x1, inner_y1 = w * 0.82 - h * 0.06, h - margin - h * 0.06
    gap = h * 0.04
    mid_x, mid_y = (inner_x0 + inner_x1) / 2, (inner_y0 + inner_y1) / 2
    tiles = [box(inner_x0, inner_y0, mid_x - gap / 2, mid_y - gap / 2),
             box(mid_x + gap / 2, inner_y0, inner_x1, mid_y - gap / 2),
             box(inner_x0, mid_y + gap / 2, mid_x - gap / 2, inner_y1),
             box(mid_x + gap / 2, mid_y + gap / 2, inner_x1, inner_y1)]
    r = h * 0.16
    bx, by = w * 0.82, h - margin - r * 0.4
    letter = union(stroke([(bx - r * 0.45, by + r * 0.5), (bx, by - r * 0.55), (bx + r * 0.45, by + r * 0.5)],
                          r * 0.22),
                   stroke([(bx - r * 0.25, by + r * 0.12), (bx + r * 0.25, by + r * 0.12)], r * 0.2))
    layers = [(background, box(-1.0, -1.0, w + 1.0, h + 1.0)), (page, page_shape)]
    layers += [(photo, tile) for photo, tile in zip(photos, tiles)]
    layers += [(page, circle(bx, by, r + h * 0.03)), (badge, circle(bx, by, r)), (page, letter)]
    return layers


def empty_list(w, h, colours):
    """An empty photo: a rounded frame around a landscape with a sun."""
    ink = colours[0]
    frame = subtract(box(w * 0.09, h * 0.19, w * 0.91, h * 0.81, w * 0.09),
                     box(w * 0.16, h * 0.26, w * 0.84, h * 0.74, w * 0.04))
    hills = polygon([(w * 0.22, h * 0.68), (w * 0.42, h * 0.42), (w * 0.55, h * 0.58), (w * 0.64, h * 0.49),
                     (w * 0.78, h * 0.68)])
    sun = circle(w * 0.68, h * 0.37, w * 0.065)
    return [(ink, union(frame, union(hills, sun)))]


def product_deactivated(w, h, colours):
    """A product that is no longer made: a white photo book with a landscape on its cover, under
    the orange sign of a stop (its ring and bar set off from the book by a dark edge)."""
    page, photo, sign, edge = colours
    book = box(w * 0.10, h * 0.12, w * 0.70, h * 0.84, w * 0.04)
    spine = box(w * 0.10, h * 0.12, w * 0.19, h * 0.84, w * 0.02)
    picture = box(w * 0.26, h * 0.22, w * 0.62, h * 0.52, w * 0.02)
    hills = polygon([(w * 0.28, h * 0.50), (w * 0.39, h * 0.35), (w * 0.47, h * 0.44), (w * 0.53, h * 0.38),
                     (w * 0.60, h * 0.50)])
    cx, cy, r = w * 0.70, h * 0.70, w * 0.24
    thickness = w * 0.06
    d = (r - thickness / 2) / math.sqrt(2)
    ring = subtract(circle(cx, cy, r), circle(cx, cy, r - thickness))
    stop = union(ring, stroke([(cx - d, cy - d), (cx + d, cy + d)], thickness))
    return [(page, book), (photo, spine), (photo, subtract(picture, hills)),
            (edge, lambda x, y: stop(x, y) - w * 0.03), (sign, stop)]


def upload_ready(w, h, colours):
    """The card behind the order confirmation: a light page with an orange line along its top
    and, at the right above the cart button, a round badge with a tick."""
    background, accent, badge, tick = colours
    r = h * 0.27
    cx, cy = w - 20.0 - 100.0, h * 0.40
    check = stroke([(cx - r * 0.42, cy + r * 0.02), (cx - r * 0.10, cy + r * 0.34), (cx + r * 0.46, cy - r * 0.30)],
                   r * 0.17)
    extent = (cx - r, cy - r, cx + r, cy + r)
    return [(background, None), (accent, box(-1.0, -1.0, w + 1.0, 4.0), (-1.0, -1.0, w + 1.0, 4.0)),
            (badge, circle(cx, cy, r), extent), (tick, check, extent)]


def page_number_positions(w, h, colours):
    """An open double page seen from above: two pages with a fold between them and a few grey
    lines of content, where the page-number buttons of the pagination panel sit."""
    edge, paper, fold, content = colours
    half = w / 2
    pages = union(box(0.5, 0.5, half - 0.5, h - 0.5, 1.5), box(half + 0.5, 0.5, w - 0.5, h - 0.5, 1.5))
    inner = union(box(1.5, 1.5, half - 1.5, h - 1.5, 1.0), box(half + 1.5, 1.5, w - 1.5, h - 1.5, 1.0))
    lines = []
    for x0 in (w * 0.2, half + w * 0.08):
        x1 = x0 + w * 0.22
        for row in range(4):
            y = h * 0.32 + row * h * 0.1
            lines.append(stroke([(x0, y), (x1, y)], 1.5))
    return [(edge, pages), (paper, inner), (content, union(*lines)),
            (fold, stroke([(half, 1.0), (half, h - 1.0)], 1.2))]


def embossing(w, h, colours):
    """An embossed sample text on a cover material: the material, a faint frame, and the letters
    "Aa" with a darker relief edge below and right of them."""
    material, frame, shadow, ink = colours
    letters = []
    x, top, bottom = w * 0.3, h * 0.22, h * 0.78
    # "A": two legs and a bar.
    letters.append(stroke([(x, bottom), (x + w * 0.09, top), (x + w * 0.18, bottom)], h * 0.08))
    letters.append(stroke([(x + w * 0.045, h * 0.58), (x + w * 0.135, h * 0.58)], h * 0.07))
    # "a": a bowl and a stem.
    cx, cy, r = w * 0.6, h * 0.62, h * 0.15
    letters.append(subtract(circle(cx, cy, r + h * 0.04), circle(cx, cy, r - h * 0.04)))
    letters.append(stroke([(cx + r, h * 0.42), (cx + r, bottom)], h * 0.08))
    text = union(*letters)
    relief = lambda px, py: text(px - 1.2, py - 1.2)
    outline = subtract(box(3.0, 3.0, w - 3.0, h - 3.0, 2.0), box(4.0, 4.0, w - 4.0, h - 4.0, 1.5))
    return [(material, None), (frame, outline), (shadow, relief), (ink, text)]


def effects_tile(w, h, colours, with_effect):
    """The ground of the image effect tile in the side bar: a soft band with three overlapping
    circles of colour (the effects) at its right end; without an effect the circles are outlines
    only."""
    ground, band, *circles = colours
    layers = [(ground, box(-1.0, -1.0, w + 1.0, h + 1.0)), (band, box(h * 0.1, h * 0.1, w - h * 0.1, h * 0.9, h * 0.12))]
    r = h * 0.2
    cx, cy = w - h * 0.75, h * 0.5
    centres = [(cx - r * 0.6, cy - r * 0.35), (cx + r * 0.6, cy - r * 0.35), (cx, cy + r * 0.55)]
    for fill, (x, y) in zip(circles, centres):
        shape = circle(x, y, r)
        if not with_effect:
            shape = subtract(shape, circle(x, y, r - h * 0.04))
        layers.append((fill, shape))
    return layers


def logo(w, h, colours):
    """The title bar's logo: a rounded badge with a chevron and the name in block letters, on a
    transparent ground, vertically centred."""
    badge, mark, ink = colours
    size = h - 4.0
    top = (h - size) / 2
    badge_shape = box(2.0, top, 2.0 + size, top + size, size * 0.2)
    cx = 2.0 + size / 2
    chevron = stroke([(cx - size * 0.25, top + size * 0.3), (cx, top + size * 0.72), (cx + size * 0.25, top + size * 0.3)],
                     size * 0.13)
    scale = h * 0.5 / 60.0
    left, letter_top, advance = size + 10.0, (h - 60.0 * scale) / 2, 52.0 * scale
    lines = []
    for index, letter in enumerate("VELMORA"):
        x = left + index * advance
        for line in LETTERS[letter]:
            lines.append(stroke([(x + px * scale, letter_top + py * scale) for px, py in line], 6.0 * scale))
    return [(badge, badge_shape), (mark, chevron), (ink, union(*lines))]


def export_photos(w, h, colours):
    """Photos leaving a project for a folder: a stack of three photo cards at the left, an arrow,
    and an open folder at the right."""
    background, card, photo_a, photo_b, folder, arrow_ink = colours
    layers = [(background, None)]
    cards = [(w * 0.10, h * 0.30, -0.0), (w * 0.16, h * 0.22, 0.0), (w * 0.22, h * 0.14, 0.0)]
    for index, (x, y, _) in enumerate(cards):
        cw, ch = w * 0.26, h * 0.46
        layers.append((card, box(x, y, x + cw, y + ch, h * 0.03)))
        inner = box(x + h * 0.03, y + h * 0.03, x + cw - h * 0.03, y + ch - h * 0.03)
        layers.append((photo_a if index % 2 == 0 else photo_b, inner))
    hills = polygon([(w * 0.25, h * 0.56), (w * 0.32, h * 0.36), (w * 0.38, h * 0.48), (w * 0.42, h * 0.42),
                     (w * 0.46, h * 0.56)])
    layers.append((card, hills))
    y = h * 0.50
    layers.append((arrow_ink, stroke([(w * 0.54, y), (w * 0.66, y)], h * 0.05)))
    layers.append((arrow_ink, polygon([(w * 0.65, y - h * 0.09), (w * 0.72, y), (w * 0.65, y + h * 0.09)])))
    tab = box(w * 0.76, h * 0.28, w * 0.84, h * 0.40, h * 0.02)
    body = box(w * 0.76, h * 0.34, w * 0.94, h * 0.72, h * 0.03)
    layers.append((folder, union(tab, body)))
    layers.append((card, box(w * 0.78, h * 0.42, w * 0.92, h * 0.44)))
    return layers


def no_cover(w, h, colours):
    """An album without cover: a light tile with the outline of a photo (a frame, hills, a sun)."""
    ground, ink = colours
    frame = subtract(box(w * 0.2, h * 0.28, w * 0.8, h * 0.72, w * 0.04),
                     box(w * 0.25, h * 0.33, w * 0.75, h * 0.67, w * 0.02))
    hills = polygon([(w * 0.28, h * 0.64), (w * 0.42, h * 0.46), (w * 0.52, h * 0.57), (w * 0.60, h * 0.50),
                     (w * 0.72, h * 0.64)])
    sun = circle(w * 0.63, h * 0.41, w * 0.05)
    return [(ground, box(0.0, 0.0, w, h, w * 0.06)), (ink, union(frame, union(hills, sun)))]


def cloud(cx, cy, size):
    """A cloud: three overlapping circles on a rounded base, `size` wide."""
    r = size * 0.22
    base = box(cx - size / 2, cy - r * 0.2, cx + size / 2, cy + r * 1.1, r * 0.65)
    return union(base, circle(cx - size * 0.2, cy, r), circle(cx + size * 0.08, cy - r * 0.55, r * 1.25),
                 circle(cx + size * 0.3, cy + r * 0.1, r * 0.8))


def source_badge(w, h, colours):
    """An online photo source that is not connected: a rounded badge in the source's colour with a
    white cloud holding a small photo frame."""
    badge, ink = colours
    layers = [(badge, box(w * 0.06, h * 0.06, w * 0.94, h * 0.94, w * 0.2))]
    layers.append((ink, cloud(w / 2, h * 0.5, w * 0.62)))
    frame = subtract(box(w * 0.40, h * 0.46, w * 0.60, h * 0.62, w * 0.015),
                     box(w * 0.43, h * 0.49, w * 0.57, h * 0.59))
    layers.append((badge, frame))
    return layers


def star(w, h, colours):
    """The favourites: a five-pointed star with rounded tips."""
    ink = colours[0]
    cx, cy, outer, inner = w / 2, h * 0.53, w * 0.42, w * 0.18
    points = []
    for k in range(10):
        angle = math.radians(-90 + 36 * k)
        radius = outer if k % 2 == 0 else inner
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    shape = polygon(points)
    return [(ink, lambda px, py: shape(px, py) - w * 0.02)]


def drive(w, h, colours):
    """A local disk: a flat rounded box seen from the front with a light and a slot."""
    body, light = colours
    case = box(w * 0.1, h * 0.32, w * 0.9, h * 0.68, h * 0.06)
    slot = box(w * 0.18, h * 0.47, w * 0.62, h * 0.53, h * 0.02)
    return [(body, subtract(case, slot)), (light, circle(w * 0.76, h * 0.5, w * 0.045))]


def photos_folder(w, h, colours):
    """A photo library album without cover: a folder with a photo (hills and a sun) on its front."""
    folder, photo, ink = colours
    tab = box(w * 0.12, h * 0.22, w * 0.42, h * 0.34, h * 0.04)
    body = box(w * 0.12, h * 0.28, w * 0.88, h * 0.8, h * 0.06)
    card = box(w * 0.3, h * 0.4, w * 0.7, h * 0.7, h * 0.03)
    hills = polygon([(w * 0.33, h * 0.67), (w * 0.45, h * 0.5), (w * 0.54, h * 0.6), (w * 0.6, h * 0.55),
                     (w * 0.67, h * 0.67)])
    sun = circle(w * 0.6, h * 0.47, w * 0.035)
    return [(folder, union(tab, body)), (photo, card), (ink, union(hills, sun))]


DRAWINGS = {
    "export_photos": export_photos,
    "no_cover": no_cover,
    "source_badge": source_badge,
    "star": star,
    "drive": drive,
    "photos_folder": photos_folder,
    "logo": logo,
    "warning": warning,
    "arrow_up": lambda w, h, c: arrow(w, h, c, True),
    "arrow_down": lambda w, h, c: arrow(w, h, c, False),
    "eye_open": lambda w, h, c: eye(w, h, c, True),
    "eye_closed": lambda w, h, c: eye(w, h, c, False),
    "autofill": autofill,
    "empty_list": empty_list,
    "product_deactivated": product_deactivated,
    "upload_ready": upload_ready,
    "page_number_positions": page_number_positions,
    "embossing": embossing,
    "effects_none": lambda w, h, c: effects_tile(w, h, c, False),
    "effects_set": lambda w, h, c: effects_tile(w, h, c, True),
}


# ---- rasterising ----------------------------------------------------------------------------

def render(layers, width, height, scale):
    """Rows of (r, g, b, a) tuples, not premultiplied. A layer whose shape is None covers the whole
    canvas; a layer may name a third member, the box (x0, y0, x1, y1) outside which its shape
    covers nothing: pixels there skip it."""
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    reach = 0.75 / scale  # more than half a pixel's diagonal, in canvas units
    rows = []
    for py in range(height * scale):
        row = []
        cy = (py + 0.5) / scale
        # The layers that can cover something in this row, in their order.
        active = [layer for layer in layers
                  if layer[1] is None or len(layer) < 3 or layer[2][1] - reach <= cy <= layer[2][3] + reach]
        if all(layer[1] is None for layer in active):
            fill = tuple(active[-1][0]) + (255,) if active else (0, 0, 0, 0)
            rows.append([fill] * (width * scale))
            continue
        # Where only full layers cover the row (outside every boxed layer), their colour stands.
        first, last = 0, width * scale
        below = [layer for layer in active if layer[1] is None]
        if below and active[:len(below)] == below and all(len(layer) > 2 for layer in active[len(below):]):
            fill = tuple(below[-1][0]) + (255,)
            left = min(layer[2][0] for layer in active[len(below):]) - reach
            right = max(layer[2][2] for layer in active[len(below):]) + reach
            first = max(0, min(last, int(math.floor(left * scale))))
            last = max(first, min(last, int(math.ceil(right * scale))))
            row.extend([fill] * first)
        for px in range(first, last):
            r = g = b = a = 0.0  # premultiplied
            cx = (px + 0.5) / scale
            for layer in active:
                ink, sdf = layer[0], layer[1]
                if sdf is None:
                    r, g, b, a = ink[0], ink[1], ink[2], 1.0
                    continue
                if len(layer) > 2:
                    x0, y0, x1, y1 = layer[2]
                    if cx < x0 - reach or cx > x1 + reach or cy < y0 - reach or cy > y1 + reach:
                        continue
                centre = sdf(cx, cy)
                if centre > reach:
                    continue
                if centre < -reach:
                    cover = 1.0
                else:
                    hits = sum(1 for oy in offsets for ox in offsets
                               if sdf((px + ox) / scale, (py + oy) / scale) < 0)
                    cover = hits / (SAMPLES * SAMPLES)
                if cover:
                    r = ink[0] * cover + r * (1 - cover)
                    g = ink[1] * cover + g * (1 - cover)
                    b = ink[2] * cover + b * (1 - cover)
                    a = cover + a * (1 - cover)
            if a > 0:
                row.append((round(r / a), round(g / a), round(b / a), round(a * 255)))
            else:
                row.append((0, 0, 0, 0))
        if last < width * scale:
            row.extend([fill] * (width * scale - last))
        rows.append(row)
    return rows


def png(rows):
    height, width = len(rows), len(rows[0])
    return png_rgba(width, height, [bytes(v for pixel in row for v in pixel) for row in rows])


def jpeg(rows):
    """On white where the drawing is not opaque."""
    def on_white(r, g, b, a):
        f = a / 255.0
        return tuple(round(c * f + 255 * (1 - f)) for c in (r, g, b))

    height, width = len(rows), len(rows[0])
    return jpeg_rgb(width, height, [[on_white(*pixel) for pixel in row] for row in rows], False)


# ---- SVG ------------------------------------------------------------------------------------

def svg(width, height, content):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
            'fill="#FFFFFF">{c}</svg>\n').format(w=width, h=height, c=content).encode("utf-8")


# ---- the table ------------------------------------------------------------------------------

def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, width, height, kind, description = line.split(";", 4)
            rows.append((name, int(width), int(height), kind, description))
    return rows


def hi_dpi_name(name):
    stem, dot, suffix = name.rpartition(".")
    return stem + "@2x." + suffix


def outputs(row):
    """(relative file name, bytes) of one table row."""
    name, width, height, kind, description = row
    if kind == "svg":
        return [(name, svg(width, height, description))]
    drawing, _, colour_list = description.partition(":")
    colours = [colour(c.lstrip("#")) for c in colour_list.split(",")]
    layers = DRAWINGS[drawing](width, height, colours)
    writer = png if kind == "png" else jpeg
    return [(file_name, writer(render(layers, width, height, scale)))
            for file_name, scale in ((name, 1), (hi_dpi_name(name), 2))]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "builtin"))
    parser.add_argument("--table", default=os.path.join(here, "style_pictures.csv"))
    arguments = parser.parse_args()
    for row in read_table(arguments.table):
        for file_name, data in outputs(row):
            path = os.path.join(arguments.out, file_name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
