#!/usr/bin/env python3
"""Writes the sheet decoration pictures into resources/builtin/images.

normal_barcode.svg: the production barcode drawn in the barcode box of the sheets that carry one,
a white label of 30 x 11 with bars of a fixed pattern (it marks the place; production prints its
own code there).
bookletthread.svg: one stitch of the thread binding of a booklet, tiled down the fold (4 x 12).
ring_10mm.svg: one wire ring of a wire-bound book, tiled down the fold (12 x 10).
SplineGapLeft.png, SplineGapRight.png: the grooves beside a cover's spine, stretched to the gap
width and the crop height, darkest at the spine.
page_shadow_economy.png: the shadow of a wire-bound spread, stretched over the sheet: clear pages
darkening softly towards the binding in the middle.
progress_indicator.svg: the editor's busy sign, twelve spokes fading round the circle (128 x 128).
baseline-photo_camera-24px.svg, baseline-title-24px.svg: the icons of empty image and text boxes, a
camera and a letter T in grey (24 x 24).
ic_close_white_24px.svg: the white cross of the red delete button and of the close buttons
(24 x 24), recoloured through the root element's "fill".
alert-circle-outline_02.svg: the white exclamation mark of the round warning badge of an item at a
position where it cannot be produced (24 x 24), under a root "fill" like the cross.
hook_8mm_calendar.svg: the hanger of a wall calendar, a wire hook above the binding (8 x 16).
ring_8mm_calendar.svg: one loop of a wall calendar's ring wire, tiled along the binding (3 x 8).
suspension_perforation.svg: a punched hole of a style calendar's suspension (5 x 5).
ic_preview_sheet_add_page.svg: the add-page button between the page overview's tiles, a white
plus on a grey disc (24 x 24).
ic_preview_sheet_expand.svg, ic_preview_sheet_show_images.svg, ic_preview_sheet_show_details.svg,
ic_preview_sheet_delete.svg: the white icons of an overview tile's tool bar (24 x 24).
ic_keyboard_arrow_left_white_24px.svg, ic_keyboard_arrow_right_white_24px.svg: the previous and
next buttons of the automatic-layout rows (24 x 24).
ic_info_white_outline_48px.svg: the information button beside the image optimisation switch, a ring
with a letter i inside (48 x 48), under a root "fill" like the cross.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "resources", "builtin", "images")

# Bar widths in module units, alternating black and white, starting with black.
PATTERN = [1, 1, 1, 1, 2, 1, 1, 3, 2, 1, 1, 2, 3, 1, 1, 1, 2, 2, 1, 1, 1, 3, 1, 2,
           2, 1, 1, 1, 3, 1, 1, 2, 1, 1, 2, 2, 1, 3, 1, 1, 1, 1, 1]


def barcode():
    modules = sum(PATTERN)
    left, right, top, height = 1.5, 28.5, 1.5, 8.0
    unit = (right - left) / modules
    bars = []
    x = left
    for index, width in enumerate(PATTERN):
        if index % 2 == 0:
            bars.append('<rect x="%.4f" y="%.4f" width="%.4f" height="%.4f"/>' % (x, top, width * unit, height))
        x += width * unit
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="30mm" height="11mm" viewBox="0 0 30 11">\n'
            '<rect x="0" y="0" width="30" height="11" fill="#ffffff"/>\n'
            '<g fill="#000000">\n' + "\n".join(bars) + '\n</g>\n</svg>\n')


def booklet_thread():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="4mm" height="12mm" viewBox="0 0 4 12">\n'
            '<path d="M2 1.5 L2 10.5" stroke="#5a4a3a" stroke-width="0.8" stroke-linecap="round"/>\n'
            '<circle cx="2" cy="1.5" r="0.6" fill="#3a3a3a"/>\n'
            '<circle cx="2" cy="10.5" r="0.6" fill="#3a3a3a"/>\n'
            '</svg>\n')


def ring():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="12mm" height="10mm" viewBox="0 0 12 10">\n'
            '<rect x="1" y="3.5" width="10" height="3" rx="1.5" ry="1.5" fill="none" stroke="#6e6e6e" '
            'stroke-width="0.9"/>\n'
            '<rect x="1.6" y="4.1" width="8.8" height="1.2" rx="0.6" ry="0.6" fill="#d8d8d8"/>\n'
            '</svg>\n')


def progress_indicator():
    spokes = []
    for index in range(12):
        angle = index * 30
        opacity = 0.15 + 0.85 * index / 11
        spokes.append('<rect x="58" y="8" width="12" height="34" rx="6" ry="6" fill="#6e6e6e" '
                      'fill-opacity="%.3f" transform="rotate(%d 64 64)"/>' % (opacity, angle))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            + "\n".join(spokes) + '\n</svg>\n')


def camera_icon():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
            '<path d="M3 7.5 H7.5 L9.2 5 H14.8 L16.5 7.5 H21 V19 H3 Z" fill="#707070"/>\n'
            '<circle cx="12" cy="13" r="3.8" fill="#d8d8d8"/>\n'
            '<circle cx="12" cy="13" r="2.3" fill="#707070"/>\n'
            '</svg>\n')


def title_icon():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
            '<path d="M5 4.5 H19 V8 H13.8 V19.5 H10.2 V8 H5 Z" fill="#707070"/>\n'
            '</svg>\n')


def close_icon():
    # Filled bars with round ends under a "fill" on the root element, like the other white icons:
    # the kit's buttons recolour a picture through that attribute alone.
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" '
            'fill="#FFFFFF">\n'
            '<path d="M8.3485 6.6515L17.3485 15.6515A1.2 1.2 0 0 1 15.6515 17.3485L6.6515 8.3485'
            'A1.2 1.2 0 0 1 8.3485 6.6515z"/>\n'
            '<path d="M17.3485 8.3485L8.3485 17.3485A1.2 1.2 0 0 1 6.6515 15.6515L15.6515 6.6515'
            'A1.2 1.2 0 0 1 17.3485 8.3485z"/>\n'
            '</svg>\n')


def alert_icon():
    # A bar with round ends and a dot below it.
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" '
            'fill="#FFFFFF">\n'
            '<path d="M10.8 6.6A1.2 1.2 0 0 1 13.2 6.6L12.9 13.2A0.9 0.9 0 0 1 11.1 13.2z"/>\n'
            '<path d="M12 15.3A1.45 1.45 0 1 1 12 18.2A1.45 1.45 0 1 1 12 15.3z"/>\n'
            '</svg>\n')


def info_icon():
    # A ring (the inner circle cut out by the even-odd rule), a dot and a bar.
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48" '
            'fill="#FFFFFF">\n'
            '<path fill-rule="evenodd" d="M24 4A20 20 0 1 1 24 44A20 20 0 1 1 24 4z'
            'M24 8A16 16 0 1 0 24 40A16 16 0 1 0 24 8z"/>\n'
            '<path d="M24 12.5A2.5 2.5 0 1 1 24 17.5A2.5 2.5 0 1 1 24 12.5z"/>\n'
            '<path d="M22 21H26V35H22z"/>\n'
            '</svg>\n')


def white_icon(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" '
            'fill="#FFFFFF">\n' + body + '</svg>\n')


def add_page_icon():
    # A grey disc with a white plus: the button in the gaps between the overview's tiles.
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
            '<circle cx="12" cy="12" r="11" fill="#5a5a5a"/>\n'
            '<path d="M11 6H13V11H18V13H13V18H11V13H6V11H11z" fill="#FFFFFF"/>\n'
            '</svg>\n')


def expand_icon():
    # Four corner brackets pointing outwards.
    return white_icon('<path d="M4 4H10V6H6V10H4z"/>\n<path d="M14 4H20V10H18V6H14z"/>\n'
                      '<path d="M4 14H6V18H10V20H4z"/>\n<path d="M18 14H20V20H14V18H18z"/>\n')


def show_images_icon():
    # A framed landscape: two hills under a sun.
    return white_icon('<path d="M3 5H21V19H3zM5 7V17H19V7z" fill-rule="evenodd"/>\n'
                      '<path d="M6 16L10 11L13 14L15 12L18 16z"/>\n<circle cx="15.5" cy="9.5" r="1.5"/>\n')


def show_details_icon():
    # Three lines of a list with their bullets.
    return white_icon('<path d="M4 6H6V8H4zM8 6H20V8H8zM4 11H6V13H4zM8 11H20V13H8zM4 16H6V18H4zM8 16H20V18H8z"/>\n')


def delete_icon():
    # A bin with its lid.
    return white_icon('<path d="M9 3H15V5H20V7H4V5H9z"/>\n<path d="M6 8H18L17 21H7z"/>\n')


def arrow_icon(left):
    body = ('<path d="M15.4 7.4L14 6L8 12L14 18L15.4 16.6L10.8 12z"/>\n' if left
            else '<path d="M8.6 7.4L10 6L16 12L10 18L8.6 16.6L13.2 12z"/>\n')
    return white_icon(body)


def calendar_hook():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="8mm" height="16mm" viewBox="0 0 8 16">\n'
            '<path d="M4 15.2 V6 A2.6 2.6 0 1 1 6.6 3.4" fill="none" stroke="#5c5c5c" stroke-width="0.9" '
            'stroke-linecap="round"/>\n'
            '<path d="M1 15.2 H7" stroke="#5c5c5c" stroke-width="0.9" stroke-linecap="round"/>\n'
            '</svg>\n')


def calendar_ring():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="3mm" height="8mm" viewBox="0 0 3 8">\n'
            '<rect x="0.6" y="0.5" width="1.8" height="7" rx="0.9" ry="0.9" fill="none" stroke="#6e6e6e" '
            'stroke-width="0.55"/>\n'
            '</svg>\n')


def suspension_perforation():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="5mm" height="5mm" viewBox="0 0 5 5">\n'
            '<circle cx="2.5" cy="2.5" r="2.2" fill="#8a8a8a" stroke="#5c5c5c" stroke-width="0.3"/>\n'
            '</svg>\n')


def png_rgba(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def economy_shadow():
    width, height = 128, 8
    row = bytearray()
    for x in range(width):
        distance = abs(x + 0.5 - width / 2) / (width / 2)
        alpha = round(70 * math.exp(-18 * distance * distance))
        row.extend((0, 0, 0, alpha))
    return png_rgba(width, height, [bytes(row)] * height)


def spine_gap(spine_on_right):
    width, height = 16, 4
    row = bytearray()
    for x in range(width):
        t = (x + 0.5) / width
        towards_spine = t if spine_on_right else 1 - t
        alpha = round(25 + 110 * towards_spine * towards_spine)
        row.extend((40, 40, 40, alpha))
    return png_rgba(width, height, [bytes(row)] * height)


def main():
    for name, text in (("normal_barcode.svg", barcode()), ("bookletthread.svg", booklet_thread()),
                       ("ring_10mm.svg", ring()), ("progress_indicator.svg", progress_indicator()),
                       ("baseline-photo_camera-24px.svg", camera_icon()),
                       ("baseline-title-24px.svg", title_icon()), ("ic_close_white_24px.svg", close_icon()),
                       ("alert-circle-outline_02.svg", alert_icon()),
                       ("hook_8mm_calendar.svg", calendar_hook()), ("ring_8mm_calendar.svg", calendar_ring()),
                       ("suspension_perforation.svg", suspension_perforation()),
                       ("ic_preview_sheet_add_page.svg", add_page_icon()),
                       ("ic_preview_sheet_expand.svg", expand_icon()),
                       ("ic_preview_sheet_show_images.svg", show_images_icon()),
                       ("ic_preview_sheet_show_details.svg", show_details_icon()),
                       ("ic_preview_sheet_delete.svg", delete_icon()),
                       ("ic_keyboard_arrow_left_white_24px.svg", arrow_icon(True)),
                       ("ic_keyboard_arrow_right_white_24px.svg", arrow_icon(False)),
                       ("ic_info_white_outline_48px.svg", info_icon())):
        with open(os.path.join(IMAGES, name), "w", newline="\n") as f:
            f.write(text)
    for name, data in (("page_shadow_economy.png", economy_shadow()), ("SplineGapLeft.png", spine_gap(True)),
                       ("SplineGapRight.png", spine_gap(False))):
        with open(os.path.join(IMAGES, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
