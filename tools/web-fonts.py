#!/usr/bin/python3
"""Makes the fonts the browser version's data package carries: the colour emoji font cut down to
the characters the game's sources and data use (the whole font is about 10 MB), and the text
fonts cut down to Latin, punctuation, arrows and shapes plus those characters.

    tools/web-fonts.py OUT_DIR SOURCE_DIR...
"""
import os
import re
import sys

from fontTools import subset

EMOJI = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
TEXT = ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"]
TEXT_RANGES = [(0x20, 0x24F), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x21FF), (0x2200, 0x22FF),
               (0x2300, 0x23FF), (0x25A0, 0x25FF), (0x2600, 0x26FF), (0x2700, 0x27BF)]
SOURCE_EXT = (".cpp", ".h", ".json", ".txt", ".qa")
ESCAPES = re.compile(r"(?:\\x[0-9A-Fa-f]{2})+")
UNICODE_ESCAPE = re.compile(r"\\U([0-9A-Fa-f]{8})|\\u([0-9A-Fa-f]{4})")


def used_codepoints(roots):
    """Every non-ASCII character written in the sources and data, literally or as escapes."""
    found = set()
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                if not name.endswith(SOURCE_EXT):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                found.update(ord(c) for c in text if ord(c) > 0x7F and c != "\ufffd")
                for run in ESCAPES.findall(text):
                    raw = bytes(int(h, 16) for h in run.split("\\x")[1:])
                    found.update(ord(c) for c in raw.decode("utf-8", errors="ignore") if ord(c) > 0x7F)
                for a, b in UNICODE_ESCAPE.findall(text):
                    found.add(int(a or b, 16))
    return found


def cut(src, dst, codepoints):
    options = subset.Options()
    options.layout_features = ["*"]  # keeps joined sequences and keycaps
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(src, options)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=sorted(codepoints))
    sub.subset(font)
    subset.save_font(font, dst, options)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, roots = sys.argv[1], sys.argv[2:]
    os.makedirs(out, exist_ok=True)
    used = used_codepoints(roots)
    emoji = {c for c in used if c >= 0x2000} | {0x200D, 0xFE0F, 0x20E3}
    cut(EMOJI, os.path.join(out, "NotoColorEmoji.ttf"), emoji)
    text = set(used)
    for a, b in TEXT_RANGES:
        text.update(range(a, b + 1))
    for src in TEXT:
        cut(src, os.path.join(out, os.path.basename(src)), text)
    print(f"web-fonts: {len(emoji)} emoji, {len(text)} text characters")


if __name__ == "__main__":
    main()
