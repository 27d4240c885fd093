#!/usr/bin/python3
"""Cuts the game's fonts down to the characters its text table can show.

    subset_fonts.py TEXTS.json FONT_DIR OUT_DIR

TEXTS.json is what `vextrel --print-texts` prints. Every face the game opens
is written to OUT_DIR under its own file name, holding the table's
characters plus printable ASCII and Latin-1 (numbers, scores and names that
the game builds at run time). The CJK collection keeps its Japanese, Korean
and Simplified Chinese faces, in that order, as the game looks them up by
index and family name. Shaping tables stay, so Arabic joins and Devanagari
clusters still form.
"""
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

SINGLE_FACES = [
    "NotoSans-Regular.ttf",
    "NotoSansArabic-Regular.ttf",
    "NotoSansThai-Regular.ttf",
    "NotoSansDevanagari-Regular.ttf",
]
COLLECTION = "NotoSansCJK-Regular.ttc"
COLLECTION_FACES = [" JP", " KR", " SC"]


def strings_of(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for k, v in node.items():
            yield k
            yield from strings_of(v)
    elif isinstance(node, list):
        for v in node:
            yield from strings_of(v)


def wanted_characters(texts_path):
    with open(texts_path, encoding="utf-8") as f:
        table = json.load(f)
    chars = set()
    for s in strings_of(table):
        chars.update(ord(c) for c in s)
    # What the game writes besides the table (numbers, scores, the log's
    # names) and what a later text may bring: the European scripts whole,
    # which cost little, and the common punctuation.
    for first, last in [(0x20, 0x7E), (0xA0, 0x24F), (0x370, 0x3FF), (0x400, 0x4FF), (0x2000, 0x206F),
                        (0x20A0, 0x20CF), (0x2190, 0x21FF)]:
        chars.update(range(first, last + 1))
    return chars


def subsetter(chars):
    options = subset.Options()
    options.layout_features = ["*"]  # every shaping feature: the scripts need their own
    options.name_IDs = ["*"]  # the family name tells the CJK faces apart
    options.hinting = False
    options.notdef_outline = True
    options.glyph_names = False
    s = subset.Subsetter(options)
    s.populate(unicodes=chars)
    return s


def family_of(font):
    return font["name"].getDebugName(1) or ""


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: subset_fonts.py TEXTS.json FONT_DIR OUT_DIR")
    texts, font_dir, out_dir = sys.argv[1:]
    chars = wanted_characters(texts)
    os.makedirs(out_dir, exist_ok=True)

    def find(name):
        for d in [font_dir, os.path.join(font_dir, "truetype/noto"), os.path.join(font_dir, "opentype/noto")]:
            p = os.path.join(d, name)
            if os.path.isfile(p):
                return p
        sys.exit(f"subset_fonts.py: {name} not found under {font_dir}")

    total = 0
    for name in SINGLE_FACES:
        font = TTFont(find(name))
        subsetter(chars).subset(font)
        out = os.path.join(out_dir, name)
        font.save(out)
        total += os.path.getsize(out)

    collection = TTCollection(find(COLLECTION))
    kept = []
    for suffix in COLLECTION_FACES:
        face = next((f for f in collection.fonts if family_of(f).endswith(suffix)), None)
        if face is None:
            sys.exit(f"subset_fonts.py: no face ending in '{suffix}' in {COLLECTION}")
        subsetter(chars).subset(face)
        kept.append(face)
    collection.fonts = kept
    out = os.path.join(out_dir, COLLECTION)
    collection.save(out)
    total += os.path.getsize(out)
    print(f"subset_fonts.py: {len(chars)} characters, {total / 1e6:.2f} MB in {out_dir}")


if __name__ == "__main__":
    main()
