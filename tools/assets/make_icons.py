#!/usr/bin/python3
"""Builds the game's app icons from its own sprite atlas: web/icons/*.png.

The icon is the hot face of the header (sprite face_hot) in front of the weather page's
sun (weather_sunny), on the warm cream-to-peach gradient of the page background with a
heat-orange glow, the palette of the game's look.

Outputs:
    icon-192.png, icon-512.png      the web app's icons ("any"): a rounded square on a
                                    transparent ground
    icon-maskable-512.png           the same art filling the whole square, its motif inside
                                    the central circle (40 % radius) that every launcher
                                    mask keeps
    heatwave-<N>.png                the desktop icons for the hicolor theme (N = 48, 64,
                                    128, 256, 512), rounded like the web ones

Run with Debian's Python (it carries python3-pil):
    /usr/bin/python3 tools/assets/make_icons.py
The output depends only on this file and the atlas, so re-running leaves the files
byte-identical; re-run it after the atlas changes.
"""

import json
import os
import pathlib
import sys

try:
    from PIL import Image, ImageDraw, ImageFilter, features
except ImportError:
    # A python3 from pyenv or a venv earlier on PATH does not see Debian's PIL; hand over
    # to the system interpreter rather than failing.
    SYSTEM_PYTHON = "/usr/bin/python3"
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    sys.exit("error: PIL is missing; install python3-pil")

REPO = pathlib.Path(__file__).resolve().parents[2]
ATLAS = REPO / "assets" / "sprites"
OUT_DIR = REPO / "web" / "icons"

# The palette (see the look's palette table): page background and the heat bar's ends.
CREAM = (0xFF, 0xF4, 0xE0)
PEACH = (0xFF, 0xD6, 0xB0)
WARM = (0xFF, 0x9F, 0x43)
HEAT = (0xE8, 0x55, 0x3D)

# Everything is drawn at this size and scaled down, so edges come out smooth at every size.
MASTER = 1024
DESKTOP_SIZES = (48, 64, 128, 256, 512)


def sprite(name):
    atlas = json.loads((ATLAS / "atlas.json").read_text(encoding="utf-8"))
    entry = atlas["sprites"].get(name)
    if entry is None:
        sys.exit(f"error: the atlas has no sprite {name}; run tools/assets/make_atlas.py")
    page = Image.open(ATLAS / atlas["pages"][entry["page"]]["file"]).convert("RGBA")
    x, y, w, h = entry["x"], entry["y"], entry["w"], entry["h"]
    return page.crop((x, y, x + w, y + h))


def gradient(size):
    """Cream at the top into peach, warming towards heat orange at the bottom."""
    img = Image.new("RGB", (size, size))
    draw = ImageDraw.Draw(img)
    stops = [(0.0, CREAM), (0.55, PEACH), (1.0, WARM)]
    for y in range(size):
        t = y / (size - 1)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                k = (t - t0) / (t1 - t0)
                colour = tuple(round(a + (b - a) * k) for a, b in zip(c0, c1))
                break
        draw.line([(0, y), (size, y)], fill=colour)
    return img.convert("RGBA")


def glow(size, centre, radius, colour, strength):
    """A soft disc of `colour`, like heat haze behind the motif."""
    layer = Image.new("RGBA", (size, size), colour + (0,))
    mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(mask).ellipse(
        [centre[0] - radius, centre[1] - radius, centre[0] + radius, centre[1] + radius], fill=strength)
    layer.putalpha(mask.filter(ImageFilter.GaussianBlur(radius * 0.45)))
    return layer


def place(canvas, picture, centre, width):
    # The atlas is a 256-colour palette, whose dithering shows as grain once a 136 px cell
    # is blown up to icon size: soften it first (premultiplied, so edges keep no dark rim).
    soft = picture.convert("RGBa").filter(ImageFilter.GaussianBlur(0.7)).convert("RGBA")
    scaled = soft.resize((round(width), round(width * picture.height / picture.width)), Image.LANCZOS)
    canvas.alpha_composite(scaled, (round(centre[0] - scaled.width / 2), round(centre[1] - scaled.height / 2)))


def art(motif_scale):
    """The square picture; the motif spans `motif_scale` of the side."""
    size = MASTER
    canvas = gradient(size)
    m = size * motif_scale
    cx, cy = size / 2, size / 2
    canvas.alpha_composite(glow(size, (cx, cy + m * 0.05), m * 0.55, HEAT, 110))
    # The sun rises behind the face's upper right, partly hidden by it.
    place(canvas, sprite("weather_sunny"), (cx + m * 0.27, cy - m * 0.25), m * 0.62)
    place(canvas, sprite("face_hot"), (cx - m * 0.06, cy + m * 0.07), m * 0.78)
    return canvas


def rounded(picture, radius_fraction=0.22):
    size = picture.width
    mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, size - 1, size - 1], radius=size * radius_fraction, fill=255)
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.paste(picture, (0, 0), mask)
    return out


def save(picture, size, name):
    out = picture.resize((size, size), Image.LANCZOS)
    # A 256-colour palette by libimagequant (Debian's PIL has it), which dithers the
    # gradient smoothly at a third of the bytes; the plain octree quantiser would band it
    # visibly, so without libimagequant the icons stay in full colour.
    if features.check("libimagequant"):
        out = out.quantize(256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG)
    out.save(OUT_DIR / name, optimize=True)
    print(f"  {name:24s} {size:4d} px  {(OUT_DIR / name).stat().st_size:7d} bytes")


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    icon = rounded(art(0.86))
    # A launcher may cut the maskable icon to a circle of 40 % radius: the motif stays
    # inside it (0.86 × 0.8 of the side at most, measured to the sun's rays).
    maskable = art(0.68)
    save(icon, 192, "icon-192.png")
    save(icon, 512, "icon-512.png")
    save(maskable, 512, "icon-maskable-512.png")
    for size in DESKTOP_SIZES:
        save(icon, size, f"heatwave-{size}.png")


if __name__ == "__main__":
    main()
