#!/usr/bin/python3
"""Builds the web page's own fonts: web/fonts/shell-{regular,bold}.otf.

The loading screen, its messages and the update notice are drawn by the browser before
the game (and its fonts) have arrived. A machine without a CJK font would show the title
热浪 as empty boxes, so the page brings the game's font along: a subset of the game's
typeface holding exactly the characters of web/index.html (the bold face: of its title)
plus printable ASCII, cut from the same Noto Sans CJK SC of fonts-noto-cjk as the game's fonts
(tools/assets/make_font.py) with the same options. That is a few kilobytes instead of the
128 KB of a game font, and the page's messages need characters the game never shows.

Run it as tools/assets/make_shell_font.py or with any python3 (it switches to
/usr/bin/python3, which sees Debian's python3-fonttools). Re-run it after changing a text
of web/index.html: it also writes web/fonts/characters.txt, the characters each face
holds, and the site build (tools/web/pack_site.py) fails, naming them, when the page
shows one that the fonts lack. The output depends only on the inputs, so re-running leaves the files
byte-identical.
"""

import html
import io
import os
import pathlib
import re
import sys

try:
    from fontTools import subset
    from fontTools.ttLib import TTCollection
except ImportError:
    SYSTEM_PYTHON = "/usr/bin/python3"
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    sys.exit("error: fontTools is missing; install python3-fonttools")

REPO = pathlib.Path(__file__).resolve().parents[2]
PAGE = REPO / "web" / "index.html"
FONT_DIR = pathlib.Path("/usr/share/fonts/opentype/noto")
FAMILY = "Noto Sans CJK SC"
SOURCES = {"regular": FONT_DIR / "NotoSansCJK-Regular.ttc", "bold": FONT_DIR / "NotoSansCJK-Bold.ttc"}
OUT_DIR = REPO / "web" / "fonts"


def page_characters(bold):
    """Every character of the page, or for the bold face those of its headings (the
    title), which are the only bold text."""
    text = html.unescape(PAGE.read_text(encoding="utf-8"))
    if bold:
        text = "".join(re.findall(r"<h[1-6][^>]*>(.*?)</h[1-6]>", text, re.DOTALL))
    wanted = {chr(c) for c in range(0x20, 0x7F)}
    wanted.update(ch for ch in text if ord(ch) > 0x7F)
    return wanted


def load_face(path):
    if not path.exists():
        sys.exit(f"error: {path} is missing; install fonts-noto-cjk")
    collection = TTCollection(str(path), lazy=False, recalcTimestamp=False)
    for font in collection.fonts:
        if font["name"].getDebugName(1) == FAMILY:
            return font
    sys.exit(f"error: {path} has no face named {FAMILY!r}")


def make(weight, source, characters):
    font = load_face(source)
    cmap = font.getBestCmap()
    missing = sorted(ch for ch in characters if ord(ch) not in cmap and not ch.isspace())
    if missing:
        sys.exit(f"error: {FAMILY} has no glyph for {''.join(missing)}")
    options = subset.Options()
    options.hinting = False
    options.layout_features = ["kern", "palt"]
    options.drop_tables += ["BASE", "VORG", "vhea", "vmtx", "DSIG", "meta"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # keep copyright and licence
    options.name_languages = [0x409]
    options.notdef_outline = True
    options.glyph_names = False
    options.recalc_timestamp = False  # byte-identical output on every run
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(ch) for ch in characters if ord(ch) in cmap])
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    path = OUT_DIR / f"shell-{weight}.otf"
    path.write_bytes(out.getvalue())
    print(f"  {path.relative_to(REPO)}  {len(characters)} characters, {path.stat().st_size} bytes")
    return "".join(sorted(ch for ch in characters if ord(ch) in cmap))


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    lines = [f"{weight} {make(weight, source, page_characters(weight == 'bold'))}"
             for weight, source in SOURCES.items()]
    (OUT_DIR / "characters.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
