#!/usr/bin/env python3
"""Writes the badges of the editor's drop indicators into resources/builtin/images.

Each file holds exactly one path (the drop actor reads the first outline and fills it in the
accent colour on a white disc), 24 x 24, holes by the even-odd rule:
add_image.svg: an empty picture frame with a plus inside (a photo would go into an empty box).
flip_image.svg: two opposed arrows (a photo would replace the one the box shows).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.join(HERE, "..", "resources", "builtin", "images")

ICONS = {
    "add_image.svg": "M2 4H22V20H2Z M4 6V18H20V6Z M11 8H13V11H16V13H13V16H11V13H8V11H11Z",
    "flip_image.svg": "M3 6H15V3L20 7.5L15 12V9H3Z M21 16H9V13L4 17.5L9 22V19H21Z",
}


def write(name, data):
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n'
            f'<path d="{data}" fill="#FF6014" fill-rule="evenodd"/>\n'
            '</svg>\n')
    with open(os.path.join(IMAGES, name), "w", encoding="ascii") as out:
        out.write(text)


def main():
    for name, data in ICONS.items():
        write(name, data)


if __name__ == "__main__":
    main()
