#!/usr/bin/env python3
"""Writes the pictures of the controller's hint panels into resources/builtin/images, each at
240 x 200 and, as "@2x", at 480 x 400, in grey tones drawn from flat 8 x 8 blocks:

deactivate_auto_layout_hint.jpg: a page with freely placed boxes and a hand cursor;
autolayout_hint.jpg: photos dropping onto a page laid out in a grid;
add_to_favorites_hint.jpg: a photo tile with a star on it;
no_layout_hint.png: a page full of boxes with one photo left over (PNG, opaque);
outstanding_hint.jpg: a box crossing the dashed trimming edge of a page;
embossing_outstanding_hint.jpg: an embossing box outside its dark area;
restored_project.png: a page with a circular arrow (PNG, opaque).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_notice_images import IMAGES, jpeg, png  # noqa: E402

BACKGROUND = 214


def inside(x, y, rect):
    left, top, right, bottom = rect
    return left <= x < right and top <= y < bottom


def page(x, y, s, boxes):
    """A white page on the background with dark boxes, in units of the 240 x 200 picture."""
    u, v = x / s, y / s
    for rect, level in boxes:
        if inside(u, v, rect):
            return level
    if inside(u, v, (40, 24, 200, 176)):
        return 244
    return BACKGROUND


def manual(x, y, s):
    return page(x, y, s, [((60, 40, 120, 100), 120), ((128, 72, 184, 152), 90), ((64, 112, 112, 160), 150)])


def automatic(x, y, s):
    return page(x, y, s, [((16, 8, 48, 40), 100), ((56, 40, 120, 96), 130), ((128, 40, 184, 96), 130),
                          ((56, 104, 184, 160), 130)])


def favourite(x, y, s):
    u, v = x / s - 120, y / s - 100
    if abs(u) + abs(v) < 28 or (abs(u) < 36 and abs(v) < 8):
        return 60
    return page(x, y, s, [((64, 40, 176, 160), 150)])


def no_layout(x, y, s):
    boxes = [((48 + 52 * (i % 3), 32 + 48 * (i // 3), 96 + 52 * (i % 3), 76 + 48 * (i // 3)), 130)
             for i in range(9)]
    return page(x, y, s, [((200, 144, 232, 184), 70)] + boxes)


def outstanding(x, y, s):
    u, v = x / s, y / s
    if (u in range(48, 52) or u in range(188, 192)) and int(v) % 16 < 8 and 32 <= v < 168:
        return 40
    return page(x, y, s, [((168, 72, 216, 128), 110)])


def embossing(x, y, s):
    return page(x, y, s, [((16, 80, 72, 120), 110), ((88, 56, 152, 144), 60)])


def restored(x, y, s):
    u, v = x / s - 120, y / s - 100
    r = (u * u + v * v) ** 0.5
    if 36 <= r < 48 and not (u > 0 and v < 0 and u > -v):
        return 70
    return page(x, y, s, [])


def grey_png(path, width, height, shade):
    png(path, width, height, lambda x, y: (shade(x, y),) * 3 + (255,))


def flat(shade, s):
    # One value per 8 x 8 block, as the JPEG writer samples it.
    return lambda x, y: shade(x // 8 * 8 + 4, y // 8 * 8 + 4, s)


def main():
    for name, shade in [("deactivate_auto_layout_hint", manual), ("autolayout_hint", automatic),
                        ("add_to_favorites_hint", favourite), ("outstanding_hint", outstanding),
                        ("embossing_outstanding_hint", embossing)]:
        jpeg(os.path.join(IMAGES, name + ".jpg"), 240, 200, lambda x, y, f=shade: f(x, y, 1))
        jpeg(os.path.join(IMAGES, name + "@2x.jpg"), 480, 400, lambda x, y, f=shade: f(x, y, 2))
    for name, shade in [("no_layout_hint", no_layout), ("restored_project", restored)]:
        grey_png(os.path.join(IMAGES, name + ".png"), 240, 200, flat(shade, 1))
        grey_png(os.path.join(IMAGES, name + "@2x.png"), 480, 400, flat(shade, 2))


if __name__ == "__main__":
    main()
