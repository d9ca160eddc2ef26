#!/usr/bin/env python3
"""Writes the built-in product catalogue from tools/catalogue.csv.

Outputs, below the output folder (resources by default):
  builtin/products/<sort>_<Group>_<name>.xml   one catalogue file per product
  Resources/materialCovers/<id>.jpg            a small picture per cover material
  Resources/adventCalendarStyles/<texture>_open.png  a small picture per advent calendar style
  Resources/adventCalendarStyles/<texture>_closed.png  the same with its door closed

The same table gives the same bytes: texts are written in a fixed layout and the pictures are
drawn from the names alone, with the encoders of tools/make_design_resources.py.

  tools/make_catalogue.py [--out FOLDER]
"""
import argparse
import csv
import hashlib
import os
import sys
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import make_design_resources as pictures  # noqa: E402

TABLE = os.path.join(HERE, "catalogue.csv")
LANGUAGES = ("de", "en", "fr")
# Tax values are the share of value-added tax that the base price includes.
TAX_RATES = {"CHF": 8.1, "EUR": 19.0}
# A product's description is its format: the size of its page (the crop box) in centimetres, which
# the cart shows as the format and the project's title adds to the product's title.
DECIMAL_COMMA = {"de": True, "en": False, "fr": True}
# Kinds that count pages: they carry a step price.
PAGE_COUNT_TYPES = {"book", "softcoverbook", "materialcoverbook", "wired", "booklet", "realphoto",
                    "realphotoplus", "flatbook", "flatbookplus", "signature_flat", "cube_flat"}
DEFAULT_RESOLUTION = "150"


# ---------------------------------------------------------------------------------------------
# Table

def read_table():
    sections = {}
    current = None
    lines = {}
    with open(TABLE, newline="", encoding="utf-8") as f:
        for line in f:
            stripped = line.strip()
            if not stripped or stripped.startswith("#"):
                continue
            if stripped.startswith("[") and stripped.endswith("]"):
                current = stripped[1:-1]
                lines[current] = []
                continue
            lines[current].append(line)
    for name, rows in lines.items():
        sections[name] = list(csv.DictReader(rows))
    return sections


def option_sets(rows):
    sets = {}
    for row in rows:
        attributes = []
        for pair in row["attributes"].split("|"):
            key, _, value = pair.partition("=")
            attributes.append((key, value))
        sets.setdefault(row["set"], []).append((row["tag"], attributes))
    return sets


def price_text(pair):
    chf, eur = pair.split("/")
    return "%s@CHF;%s@EUR" % (chf, eur)


def tax_text(pair):
    amounts = dict(zip(("CHF", "EUR"), (float(v) for v in pair.split("/"))))
    parts = []
    for currency in ("CHF", "EUR"):
        rate = TAX_RATES[currency]
        parts.append("%.2f@%s" % (amounts[currency] * rate / (100 + rate), currency))
    return ";".join(parts)


# ---------------------------------------------------------------------------------------------
# Catalogue files

def element(name, text, indent):
    return "%s<%s>%s</%s>\n" % ("  " * indent, name, escape(text), name)


def dimensions(size, crop, indent):
    width, height = size.split("x")
    left, top, crop_width, crop_height = crop.split()
    pad = "  " * indent
    return (pad + "<dimensions>\n"
            + element("width", width, indent + 1) + element("height", height, indent + 1)
            + pad + "  <cropbox>\n"
            + element("left", left, indent + 2) + element("top", top, indent + 2)
            + element("width", crop_width, indent + 2) + element("height", crop_height, indent + 2)
            + pad + "  </cropbox>\n"
            + pad + "</dimensions>\n")


def magnetic_grid(grid, indent):
    top, left, right, bottom, gap, cols, rows = grid.split()
    pad = "  " * indent
    body = "".join(element(name, value, indent + 1) for name, value in
                   (("top", top), ("left", left), ("right", right), ("bottom", bottom), ("gap", gap),
                    ("cols", cols), ("rows", rows)))
    return pad + "<magneticGrid>\n" + body + pad + "</magneticGrid>\n"


def centimetres(millimetres, language):
    text = ("%.1f" % (float(millimetres) / 10.0)).rstrip("0").rstrip(".")
    return text.replace(".", ",") if DECIMAL_COMMA[language] else text


def format_text(crop, language):
    width, height = crop.split()[2:4]
    return "%s \u00d7 %s cm" % (centimetres(width, language), centimetres(height, language))


def texts(name, values):
    body = "".join(element(language, values[language], 2) for language in LANGUAGES)
    return "  <%s>\n%s  </%s>\n" % (name, body, name)


def product_file(row, sets):
    titles = {language: row["title_" + language] for language in LANGUAGES}
    descriptions = {language: format_text(row["crop"], language) for language in LANGUAGES}
    use_template, use_autofill, keep_order = row["flags"]
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           '<product id=%s productgroup=%s marketingType=%s type=%s sort=%s>\n'
           % (quoteattr(row["id"]), quoteattr(row["group"]), quoteattr(row["marketing"]),
              quoteattr(row["type"]), quoteattr(row["sort"])),
           texts("title", titles),
           texts("description", descriptions),
           "  <price>\n",
           element("baseprice", price_text(row["base"]), 2),
           element("taxValue", tax_text(row["base"]), 2),
           "  </price>\n",
           element("minImageResolution", DEFAULT_RESOLUTION, 1),
           element("useTemplate", use_template, 1),
           element("useAutoFill", use_autofill, 1),
           element("keepSheetOrder", keep_order, 1),
           element("productDisabled", "0", 1),
           element("themePackKey", row["themekey"], 1),
           element("externProductCode", row["extern"], 1),
           "  <attributes>\n"]
    for set_name in row["options"].split():
        for tag, attributes in sets[set_name]:
            out.append("    <%s %s/>\n" % (tag, " ".join("%s=%s" % (k, quoteattr(v)) for k, v in attributes)))
    out.append("  </attributes>\n")
    out.append("  <sheets>\n")
    if row["cover_size"]:
        out.append('    <sheet type="cover">\n')
        out.append(dimensions(row["cover_size"], row["cover_crop"], 3))
        out.append(magnetic_grid(row["cover_grid"], 3))
        if row["spine"]:
            out.append("      <cover>\n" + element("basespinewidth", row["spine"], 4) + "      </cover>\n")
        out.append("    </sheet>\n")
    default, minimum, maximum, step = row["pages"].split()
    out.append('    <sheet type="page">\n')
    out.append(dimensions(row["size"], row["crop"], 3))
    out.append(magnetic_grid(row["grid"], 3))
    out.append("      <page>\n")
    for name, value in (("default", default), ("min", minimum), ("max", maximum), ("step", step)):
        out.append(element(name, value, 4))
    if row["type"] in PAGE_COUNT_TYPES:
        out.append(element("stepprice", price_text(row["step"]), 4))
    out.append("      </page>\n")
    out.append("    </sheet>\n")
    out.append("  </sheets>\n")
    out.append("</product>\n")
    return "".join(out).encode("utf-8")


def file_name(row):
    group = row["group"]
    return "%s_%s_%s.xml" % (row["sort"], group[:1].upper() + group[1:], row["name"])


# ---------------------------------------------------------------------------------------------
# Pictures

def tint(name):
    digest = hashlib.md5(name.encode("utf-8")).digest()
    return tuple(64 + b % 160 for b in digest[:3])


def material_picture(material_id, texture):
    """A 32 x 32 swatch: the material's colour with the texture's stripes."""
    base = tint(material_id)
    size = 32
    stride = 3 if texture == "silk" else 5
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            shade = 18 if (x + y) % stride == 0 else 0
            row.append(tuple(max(0, c - shade) for c in base))
        rows.append(row)
    return pictures.jpeg(size, size, rows, False)


def advent_picture(texture, opened=True):
    """A 24 x 32 door picture: a tinted field with a lighter, opened door in its middle, or with
    the door closed (a darker frame round the field's own colour)."""
    base = tint(texture)
    width, height = 24, 32
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            door = 6 <= x < 18 and 8 <= y < 24
            frame = door and (x in (6, 17) or y in (8, 23))
            if opened:
                colour = tuple(min(255, c + 60) for c in base) if door else base
            else:
                colour = tuple(max(0, c - 60) for c in base) if frame else base
            row.extend(colour + (255,))
        rows.append(bytes(row))
    return pictures.png_rgba(width, height, rows)


def picture_files(sets):
    files = []
    materials, textures = {}, []
    for values in sets.values():
        for tag, attributes in values:
            entries = dict(attributes)
            if tag == "coverMaterial":
                materials[entries["id"]] = entries.get("texture", "")
            elif tag == "adventCalendarStyle" and entries.get("texture") not in textures:
                textures.append(entries["texture"])
    for material_id in sorted(materials):
        files.append(("Resources/materialCovers/%s.jpg" % material_id,
                      material_picture(material_id, materials[material_id])))
    for texture in sorted(textures):
        files.append(("Resources/adventCalendarStyles/%s_open.png" % texture, advent_picture(texture)))
        files.append(("Resources/adventCalendarStyles/%s_closed.png" % texture, advent_picture(texture, False)))
    return files


# ---------------------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(HERE, "..", "resources"))
    args = parser.parse_args()

    table = read_table()
    sets = option_sets(table["options"])
    files = [("builtin/products/" + file_name(row), product_file(row, sets)) for row in table["products"]]
    files.extend(picture_files(sets))

    for path, data in files:
        target = os.path.join(args.out, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(data)
    print("wrote %d files" % len(files), file=sys.stderr)


if __name__ == "__main__":
    main()
