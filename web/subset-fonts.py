#!/usr/bin/python3
"""Cuts the page's fonts down to what the game can show, and checks that every character of the
game's texts (the string literals of its code) is still in them.

  web/subset-fonts.py --fonts FONT… --texts FOLDER… --out DIR

Each FONT is written to DIR under its own name. The desktop keeps the whole fonts; the browser
downloads these. Fails, naming the characters, when a text holds one that no packed font has or
that a font had before it was cut.
"""
import argparse
import logging
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# What the page's fonts keep: Latin, the punctuation, arrows and symbols texts use, and all of Hangul
# (any syllable may come up in a name or a later text, so all 11,172 rather than those used today).
KEPT_RANGES = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1
    (0x2000, 0x206F),  # General Punctuation
    (0x20A0, 0x20CF),  # Currency Symbols
    (0x2100, 0x214F),  # Letterlike Symbols
    (0x2190, 0x21FF),  # Arrows
    (0x2200, 0x22FF),  # Mathematical Operators
    (0x2460, 0x24FF),  # Enclosed Alphanumerics
    (0x25A0, 0x25FF),  # Geometric Shapes
    (0x2600, 0x26FF),  # Miscellaneous Symbols
    (0x1100, 0x11FF),  # Hangul Jamo
    (0x3000, 0x303F),  # CJK Symbols and Punctuation
    (0x3130, 0x318F),  # Hangul Compatibility Jamo
    (0xAC00, 0xD7A3),  # Hangul Syllables
    (0xFF01, 0xFF5E),  # Fullwidth forms
]

SOURCE_SUFFIXES = {".cpp", ".h"}
# String and character literals, and the comments around them (skipped, so that a quote in a
# comment does not start a literal).
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def text_characters(folders):
    """Every character of the string literals in the C++ files under the folders: where the game's
    texts live. Maps each to a file that uses it."""
    found = {}
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            for token in TOKEN.finditer(path.read_text(encoding="utf-8")):
                literal = token.group()
                if literal.startswith("/"):
                    continue
                for ch in literal:
                    if ch >= " ":
                        found.setdefault(ch, path)
    return found


def kept(ch):
    return any(first <= ord(ch) <= last for first, last in KEPT_RANGES)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--texts", nargs="+", required=True, help="folders whose C++ string literals are texts")
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--fonts", nargs="+", required=True, type=pathlib.Path)
    args = parser.parse_args()
    # fontTools names each table it drops (the hinting tools' sources): not the caller's concern
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)

    texts = text_characters(args.texts)
    args.out.mkdir(parents=True, exist_ok=True)
    unicodes = [code for first, last in KEPT_RANGES for code in range(first, last + 1)]
    problems = []
    anywhere = set()
    for font in args.fonts:
        whole = set(TTFont(font).getBestCmap())
        options = subset.Options()
        options.layout_features = ["*"]  # keep kerning and the like: text must look as on the desktop
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.glyph_names = False
        options.ignore_missing_unicodes = True
        cut = TTFont(font)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=unicodes)
        subsetter.subset(cut)
        target = args.out / font.name
        cut.save(target)
        packed = set(cut.getBestCmap())
        anywhere |= packed
        lost = sorted(ch for ch in texts if ord(ch) in whole and ord(ch) not in packed)
        problems += [f"{font.name} loses U+{ord(ch):04X} '{ch}' (used in {texts[ch]})" for ch in lost]
    problems += [f"no packed font has U+{ord(ch):04X} '{ch}' (used in {texts[ch]})"
                 for ch in sorted(texts) if ord(ch) not in anywhere and kept(ch)]
    problems += [f"U+{ord(ch):04X} '{ch}' (used in {texts[ch]}) is outside what the page's fonts keep"
                 for ch in sorted(texts) if not kept(ch)]
    if problems:
        print("subset-fonts: the page could not show every text:", *problems, sep="\n  ", file=sys.stderr)
        return 1
    print(f"subset-fonts: {len(args.fonts)} fonts into {args.out}, covering the {len(texts)} characters of the texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
