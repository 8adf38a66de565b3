#!/usr/bin/python3
"""Builds the small TrueType fonts the text tests read: tests/engine/text/fixtures/.

The game ships CFF (OpenType) outlines, but the font code also reads TrueType outlines,
and TrueType has a trap CFF has not: composite glyphs that draw other glyphs. These
fixtures are made from the shipped Regular face so they need nothing else:

  MiniTrueType.ttf      "A", "V", "热", "，" as quadratic outlines, plus "Z" as a
                        composite of "A" moved right (the composite path)
  CyclicComposite.ttf   the same, but "Z" is a composite of itself (a damaged file the
                        loader must refuse instead of recursing forever)

Run after tools/assets/make_font.py; the output is deterministic.
"""

import os
import pathlib
import sys

try:
    from fontTools import subset
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import TTFont, newTable
    from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent
except ImportError:
    SYSTEM_PYTHON = "/usr/bin/python3"
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    sys.exit("error: fontTools is missing; install python3-fonttools")

REPO = pathlib.Path(__file__).resolve().parents[2]
SOURCE = REPO / "assets" / "fonts" / "NotoSansSC-Regular.otf"
OUT_DIR = REPO / "tests" / "engine" / "text" / "fixtures"
CHARACTERS = "AV热，"


def to_truetype(font):
    """Replaces the CFF outlines with quadratic glyf outlines."""
    glyph_order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in glyph_order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
        glyphs[name] = pen.glyph()
    font["loca"] = newTable("loca")
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = glyph_order
    glyf.glyphs = glyphs
    for glyph in glyphs.values():
        if glyph.numberOfContours > 0:
            glyph.recalcBounds(glyf)
        elif not hasattr(glyph, "xMin"):
            glyph.xMin = glyph.yMin = glyph.xMax = glyph.yMax = 0
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    maxp = font["maxp"] = newTable("maxp")
    maxp.tableVersion = 0x00010000
    for field in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                  "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                  "maxComponentElements", "maxPoints", "maxContours",
                  "maxCompositePoints", "maxCompositeContours", "maxComponentDepth"):
        setattr(maxp, field, 0)
    maxp.maxZones = 1
    font["post"].formatType = 2.0
    font["post"].extraNames = []
    font["post"].mapping = {}
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"


def add_composite(font, target):
    """Maps "Z" to a new glyph made of one component, `target` (a glyph name)."""
    glyf = font["glyf"]
    composite = Glyph()
    composite.numberOfContours = -1
    component = GlyphComponent()
    component.glyphName = target
    component.x, component.y = 600, 0
    component.flags = 0
    composite.components = [component]
    # The box a rasteriser sizes its bitmap by: the part's own box, moved with it.
    part = glyf.glyphs.get(target)
    if part is not None and part.numberOfContours > 0:
        composite.xMin, composite.yMin = part.xMin + component.x, part.yMin + component.y
        composite.xMax, composite.yMax = part.xMax + component.x, part.yMax + component.y
    else:
        composite.xMin, composite.yMin, composite.xMax, composite.yMax = 0, 0, 1200, 800
    glyf.glyphs["Z_composite"] = composite
    order = font.getGlyphOrder() + ["Z_composite"]
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    font["hmtx"].metrics["Z_composite"] = (1200, 0)
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap[ord("Z")] = "Z_composite"


def build(path, composite_target):
    font = TTFont(str(SOURCE), recalcTimestamp=False, recalcBBoxes=False)
    options = subset.Options()
    options.layout_features = ["kern"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in CHARACTERS])
    subsetter.subset(font)
    to_truetype(font)
    for name in ("GPOS", "GDEF", "GSUB", "BASE", "vhea", "vmtx"):
        if name in font:
            del font[name]
    add_composite(font, composite_target(font))
    font.save(str(path))
    print(f"{path.relative_to(REPO)}: {path.stat().st_size} bytes")


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    build(OUT_DIR / "MiniTrueType.ttf", lambda font: font["cmap"].getBestCmap()[ord("A")])
    build(OUT_DIR / "CyclicComposite.ttf", lambda font: "Z_composite")


if __name__ == "__main__":
    main()
