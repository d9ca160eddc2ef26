#!/usr/bin/env python3
"""Writes the embossing previews of the embossing panel into resources/builtin/embossing (or
--out): one JPEG "<material>_<colour>.jpg" per cover material and embossing colour, drawn by the
"embossing" drawing of make_style_pictures.py. A blind ("transparent") embossing is drawn in a
darker shade of the material. Pure Python and deterministic.
"""
import argparse
import os

from make_design_resources import colour, mix
from make_style_pictures import DRAWINGS, jpeg, render

WIDTH, HEIGHT = 180, 60

# The cover materials of the catalogue's option keys and their colours.
MATERIALS = {
    "silk-black": "#1E1E1E", "silk-blue": "#1F3A6B", "silk-red": "#8B1A1A", "silk-white": "#EDEBE6",
    "silk-yellow": "#D9B64A",
    "velvet-blue": "#243B73", "velvet-red": "#7A1424", "velvet-black": "#151515",
    "croco-red": "#7F1D1D", "croco-black": "#191919", "croco-brown": "#5A3A22", "croco-pink": "#D98AA0",
    "croco-turquoise": "#2E8C8C", "croco-violet": "#5B3A7A", "croco-white": "#EEEEEA",
    "lizard-red": "#83201F", "lizard-black": "#1B1B1B", "lizard-brown": "#5E3D25", "lizard-pink": "#DB8FA4",
    "lizard-turquoise": "#328F8F", "lizard-violet": "#5E3D7D", "lizard-white": "#F0F0EC",
    "leather-black": "#1C1A18", "leather-red": "#7A2020", "leather-brown": "#6B4326",
    "wintan-safia-black": "#202020", "wintan-safia-red": "#8A2424", "wintan-safia-blue": "#22355E",
    "wintan-safia-brown": "#6A4529",
    "palma-black": "#202020", "palma-cuero": "#8A5A35", "palma-weinrot": "#5E1A24",
    "kashmir-sand": "#CDBB98", "kashmir-rot": "#8E2A2A", "kashmir-anthrazit": "#3A3D40",
    "kashmir-dunkelblau": "#1E2B4A", "kashmir-hellbraun": "#9A7452",
}

# The embossing colours; None stands for the blind embossing.
INKS = {"gold": "#D4AF37", "silver": "#C0C0C0", "transparent": None}


def picture(material_hex, ink_hex):
    material = colour(material_hex.lstrip("#"))
    shadow = mix(material, (0, 0, 0), 0.45)
    frame = mix(material, (255, 255, 255), 0.12)
    ink = colour(ink_hex.lstrip("#")) if ink_hex else mix(material, (0, 0, 0), 0.25)
    layers = DRAWINGS["embossing"](WIDTH, HEIGHT, [material, frame, shadow, ink])
    return jpeg(render(layers, WIDTH, HEIGHT, 1))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "builtin", "embossing"))
    arguments = parser.parse_args()
    os.makedirs(arguments.out, exist_ok=True)
    for material, material_hex in MATERIALS.items():
        for ink, ink_hex in INKS.items():
            with open(os.path.join(arguments.out, "%s_%s.jpg" % (material, ink)), "wb") as f:
                f.write(picture(material_hex, ink_hex))


if __name__ == "__main__":
    main()
