#!/usr/bin/env python3
"""Writes the emoji matcher that pasted plain text is cleaned with into
resources/builtin/emoticons/regex.txt (or --out), from the emoji data files of Debian's
unicode-data package (/usr/share/unicode/emoji, or --data).

The pattern is one line for QRegularExpression with UseUnicodePropertiesOption, every code point
written as \\x{...}. It matches, longest first:

  flags                two regional indicators
  tag sequences        a black flag followed by tag characters and the cancel tag
  keycaps              # * or a digit, an optional variation selector 16, the enclosing keycap
  emoji sequences      an emoji, its optional presentation selector and skin tone, then any
                       number of zero-width-joiner links to further emoji

An emoji is a character with Emoji_Presentation, or any Extended_Pictographic character that is
followed by variation selector 16; characters that are only text by default (the copyright sign
in "(c) 2024" typed as a symbol) stay when they stand alone. Deterministic.
"""
import argparse
import os


def parse_ranges(path, prop):
    points = set()
    with open(path, encoding="utf-8") as data:
        for line in data:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            field, name = [part.strip() for part in line.split(";")[:2]]
            if name != prop:
                continue
            if ".." in field:
                first, last = field.split("..")
                points.update(range(int(first, 16), int(last, 16) + 1))
            else:
                points.add(int(field, 16))
    return points


def ranges_of(points):
    ordered = sorted(points)
    ranges = []
    for point in ordered:
        if ranges and point == ranges[-1][1] + 1:
            ranges[-1][1] = point
        else:
            ranges.append([point, point])
    return ranges


def code(point):
    return "\\x{%X}" % point


def char_class(points):
    parts = []
    for first, last in ranges_of(points):
        if first == last:
            parts.append(code(first))
        elif last == first + 1:
            parts.append(code(first) + code(last))
        else:
            parts.append(code(first) + "-" + code(last))
    return "[" + "".join(parts) + "]"


def build_pattern(data_dir):
    emoji_data = os.path.join(data_dir, "emoji-data.txt")
    presentation = parse_ranges(emoji_data, "Emoji_Presentation")
    pictographic = parse_ranges(emoji_data, "Extended_Pictographic")
    modifiers = parse_ranges(emoji_data, "Emoji_Modifier")
    # Regional indicators carry Emoji_Presentation too; they only count in pairs (flags).
    regional = set(range(0x1F1E6, 0x1F1FF + 1))
    presentation -= regional
    text_default = pictographic - presentation

    vs16 = code(0xFE0F)
    modifier = char_class(modifiers)
    single = "(?:%s%s?|%s%s)" % (char_class(presentation), vs16, char_class(text_default), vs16)
    element = "%s%s?" % (single, modifier)
    sequence = "%s(?:%s%s)*" % (element, code(0x200D), element)
    flag = char_class(regional) + "{2}"
    tags = "%s[%s-%s]+%s" % (code(0x1F3F4), code(0xE0020), code(0xE007E), code(0xE007F))
    keycap = "[#*0-9]%s?%s" % (vs16, code(0x20E3))
    return "(?:%s|%s|%s|%s)" % (flag, tags, keycap, sequence)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", default="/usr/share/unicode/emoji")
    parser.add_argument("--out", default=os.path.join(here, "..", "resources", "builtin", "emoticons",
                                                      "regex.txt"))
    args = parser.parse_args()
    pattern = build_pattern(args.data)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w", encoding="utf-8", newline="") as out:
        out.write(pattern)


if __name__ == "__main__":
    main()
