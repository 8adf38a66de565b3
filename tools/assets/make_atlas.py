#!/usr/bin/python3
"""Builds the shipped sprite atlas: assets/sprites/atlas*.{png,jpg} and assets/sprites/atlas.json.

Every picture of the game comes from here. Icons are Noto Color Emoji glyphs; the cards,
the weather skies and the ending pictures are composed from those glyphs on gradients
drawn by this script. Shapes that must stay sharp (panels, bars, the clock dial) are not
in the atlas: the renderer draws them.

Pages (all power-of-two sized, so WebGL 1 can mipmap them):
    atlas.png         the first 136 px icon cells (weather, faces, apps, places...)
    atlas_items.png   the rest of them (items, food, controls) and the card icons
    atlas_cards.jpg   the large 16:9 card pictures
    atlas_scenes.jpg  the ending pictures
    atlas_skies.jpg   the weather skies
The icon pages are 256-colour palette PNGs with alpha, packed by zopflipng; the opaque
pictures are JPEGs. Each page has a byte budget (BUDGET below) and the tool fails when a
page outgrows it.

atlas.json:
    {"size": [w, h],                      size of page 0 (kept for simple readers)
     "pages": [{"file": "atlas.png", "size": [w, h]}, ...],
     "sprites": {"name": {"x":, "y":, "w":, "h":, "page": n}}}
Rects are in pixels from the page's top-left corner and exclude the 2 px border around
every sprite (on JPEG pages, to the next 16-pixel boundary), which repeats the sprite's
edge pixels so that linear filtering, mipmaps and JPEG blocks never pull in a neighbour.
Pixels are straight (not premultiplied) RGBA; premultiply on upload.

Run with Debian's Python (it carries python3-pil) and zopflipng (Debian's zopfli):
    /usr/bin/python3 tools/assets/make_atlas.py      (or: make assets)
The output depends only on this file, the emoji font and those tools' versions, so
re-running leaves the files byte-identical. The test AtlasTest fails, naming the sprites, when content refers to a
sprite that is not in the atlas; add it to a table below and re-run.
"""

import json
import os
import pathlib
import random
import shutil
import subprocess
import sys

try:
    from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, features
except ImportError:
    # A python3 from pyenv or a venv earlier on PATH does not see Debian's PIL; hand over
    # to the system interpreter rather than failing.
    SYSTEM_PYTHON = "/usr/bin/python3"
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    sys.exit("error: PIL is missing; install python3-pil")

REPO = pathlib.Path(__file__).resolve().parents[2]
OUT_DIR = REPO / "assets" / "sprites"
ZOPFLIPNG = shutil.which("zopflipng") or sys.exit("error: zopflipng is missing; install zopfli")
EMOJI_FONT = pathlib.Path("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
EMOJI_SIZE = 109  # the only size the font's bitmaps come in; each glyph is 136 x 128
CELL = 136
PAD = 2
PAGE_W = 2048

# ---------------------------------------------------------------------------------------
# Icons: sprite name -> emoji. Names are what content/*.json and the code refer to; keep
# them short snake_case, grouped by what they show. Two names may show the same glyph
# when the game uses it in two roles (the fast-food place and the burger); they share
# one cell.

ICONS = [
    # Weather and time of day
    ("weather_sunny", "☀️"),
    ("weather_partly_cloudy", "⛅"),
    ("weather_cloudy", "☁️"),
    ("weather_rain", "🌧️"),
    ("weather_heavy_rain", "⛈️"),
    ("weather_hot", "🌡️"),
    ("day", "☀️"),
    ("night", "🌙"),
    ("sunrise", "🌅"),
    ("sunset", "🌇"),
    # Faces of the status header, coolest to hottest and then the others
    ("face_cold", "🥶"),
    ("face_ok", "🙂"),
    ("face_happy", "😊"),
    ("face_cool", "😎"),
    ("face_sweat", "😓"),
    ("face_tired", "😩"),
    ("face_hot", "🥵"),
    ("face_dizzy", "😵"),
    ("face_sad", "😢"),
    ("face_sleepy", "😴"),
    ("face_neutral", "😐"),
    ("face_thirsty", "😮‍💨"),
    ("face_hungry", "🤤"),
    ("face_love", "🥰"),
    ("face_shock", "😱"),
    # Phone apps
    ("app_weather", "🌤️"),
    ("app_health", "🩺"),
    ("app_shop", "🛒"),
    ("app_market", "🏷️"),
    ("app_recycle", "♻️"),
    ("app_game", "🎮"),
    ("app_settings", "⚙️"),
    ("app_notes", "📝"),
    ("app_save", "💾"),
    ("app_map", "🗺️"),
    ("app_chat", "💬"),
    ("app_guide", "📖"),
    ("app_bag", "🎒"),
    # Places on the city map
    ("place_home", "🏠"),
    ("place_store", "🏪"),
    ("place_fastfood", "🍔"),
    ("place_bath", "🛁"),
    ("place_library", "📚"),
    ("place_mall", "🏬"),
    ("place_site", "🏗️"),
    ("place_nightmarket", "🏮"),
    ("place_park", "🌳"),
    ("place_cafe", "☕"),
    ("place_station", "🚉"),
    ("place_hospital", "🏥"),
    ("place_school", "🏫"),
    ("place_bridge", "🌉"),
    ("place_office", "🏢"),
    ("place_bank", "🏦"),
    ("place_lake", "🏞️"),
    ("place_temple", "⛩️"),
    # Travel
    ("player_marker", "🧍"),
    ("taxi", "🚕"),
    ("walk", "🚶"),
    ("bus", "🚌"),
    ("bike", "🚲"),
    # Notification and general icons
    ("icon_shop", "🛍️"),
    ("icon_food", "🍜"),
    ("icon_health", "❤️"),
    ("icon_money", "💰"),
    ("icon_map", "🗺️"),
    ("icon_weather", "🌤️"),
    ("icon_game", "🎮"),
    ("icon_chat", "💬"),
    ("icon_unknown", "❔"),
    ("icon_time", "⏰"),
    ("icon_energy", "⚡"),
    ("icon_water", "💧"),
    ("icon_heat", "🌡️"),
    ("icon_warning", "⚠️"),
    ("icon_rent", "🧾"),
    ("icon_sleep", "💤"),
    ("icon_work", "💼"),
    ("icon_bath", "🛁"),
    ("icon_book", "📖"),
    ("icon_gift", "🎁"),
    ("icon_quest", "📜"),
    ("icon_tower", "🗼"),
    ("icon_star", "⭐"),
    ("icon_sound", "🔊"),
    ("icon_mute", "🔇"),
    ("icon_music", "🎵"),
    ("icon_language", "🌐"),
    ("icon_check", "✅"),
    ("icon_cross", "❌"),
    ("icon_info", "ℹ️"),
    ("icon_trash", "🗑️"),
    ("icon_package", "📦"),
    ("icon_delivery", "🛵"),
    ("icon_handshake", "🤝"),
    ("icon_calendar", "📅"),
    ("icon_phone", "📱"),
    ("icon_bell", "🔔"),
    ("icon_mail", "✉️"),
    ("icon_pin", "📍"),
    ("icon_sos", "🆘"),
    ("icon_banknote", "💵"),
    ("icon_wallet", "👛"),
    ("icon_hourglass", "⏳"),
    ("icon_sparkle", "✨"),
    ("icon_trophy", "🏆"),
    ("icon_fire", "🔥"),
    ("icon_heart_love", "💕"),
    ("icon_tag", "🏷️"),
    ("icon_stall", "🛖"),
    ("icon_flyer", "📰"),
    ("icon_bricks", "🧱"),
    ("icon_cashier", "🏧"),
    ("icon_cook", "🍳"),
    ("icon_walk_lake", "🦆"),
    ("icon_bench", "🪑"),
    ("icon_hot_water", "♨️"),
    # Chat avatars
    ("avatar_player", "🧑"),
    ("avatar_landlord", "👴"),
    ("avatar_date", "👩"),
    ("avatar_system", "📢"),
    # Durable items
    ("fan", "🪭"),
    ("electric_fan", "🌀"),
    ("air_cooler", "🧊"),
    ("air_conditioner", "❄️"),
    ("shower", "🚿"),
    ("rice_cooker", "🍚"),
    ("bed", "🛏️"),
    ("umbrella", "☂️"),
    ("sunglasses", "🕶️"),
    ("sun_hat", "👒"),
    ("cap", "🧢"),
    ("sunscreen", "🧴"),
    ("radio", "📻"),
    ("tv", "📺"),
    ("lamp", "💡"),
    ("laptop", "💻"),
    ("headphones", "🎧"),
    ("kettle", "🫖"),
    ("plant", "🪴"),
    ("window", "🪟"),
    ("mosquito", "🦟"),
    ("basket", "🧺"),
    ("sofa", "🛋️"),
    ("bathtub", "🛁"),
    # Food and drink
    ("cola", "🥤"),
    ("ice_tea", "🧋"),
    ("watermelon", "🍉"),
    ("noodles", "🍜"),
    ("instant_noodles", "🥡"),
    ("bun", "🥟"),
    ("lunchbox", "🍱"),
    ("ice_cream", "🍦"),
    ("shaved_ice", "🍧"),
    ("water", "💧"),
    ("beer", "🍺"),
    ("coffee", "☕"),
    ("tea", "🍵"),
    ("juice", "🧃"),
    ("milk", "🥛"),
    ("bread", "🍞"),
    ("skewer", "🍢"),
    ("fried_chicken", "🍗"),
    ("mango", "🥭"),
    ("lemon", "🍋"),
    ("egg", "🍳"),
    ("hotpot", "🍲"),
    ("burger", "🍔"),
    ("fries", "🍟"),
    ("rice", "🍚"),
    ("mooncake", "🥮"),
    # Side game and controls
    ("stone", "💎"),
    ("stamina", "⚡"),
    ("coin", "🪙"),
    ("ticket", "🎫"),
    ("card_back", "🃏"),
    ("lock", "🔒"),
    ("unlock", "🔓"),
    ("arrow_up", "⬆️"),
    ("arrow_down", "⬇️"),
    ("arrow_left", "⬅️"),
    ("arrow_right", "➡️"),
    ("close", "✖️"),
    ("plus", "➕"),
    ("minus", "➖"),
    ("refresh", "🔄"),
    ("play", "▶️"),
    ("pause", "⏸️"),
    ("clock", "⏰"),
]

# Cards of the side game: id -> (emoji, rarity). The content's card list refers to
# card_<id>_icon and card_<id>_large.
CARDS = [
    ("cat", "🐱", "normal"),
    ("dog", "🐶", "normal"),
    ("panda", "🐼", "normal"),
    ("chef", "🧑‍🍳", "normal"),
    ("singer", "👩‍🎤", "normal"),
    ("robot", "🤖", "normal"),
    ("ghost", "👻", "normal"),
    ("ninja", "🥷", "normal"),
    ("wizard", "🧙", "rare"),
    ("vampire", "🧛", "rare"),
    ("merfolk", "🧜", "rare"),
    ("fairy", "🧚", "rare"),
    ("hero", "🦸", "ssr"),
    ("princess", "👸", "ssr"),
]

# Rarity looks: background gradient (top, bottom), frame colour, frame highlight.
RARITY = {
    "normal": {"top": (176, 196, 214), "bottom": (92, 112, 138), "frame": (200, 206, 214), "shine": (246, 248, 252)},
    "rare": {"top": (178, 140, 236), "bottom": (86, 48, 150), "frame": (150, 84, 214), "shine": (226, 196, 255)},
    "ssr": {"top": (255, 226, 130), "bottom": (214, 138, 26), "frame": (236, 178, 40), "shine": (255, 246, 196)},
}

# The web download must stay under 1.55 MB gzipped, and the atlas is most of it. Each page
# has a budget in bytes (PNG and JPEG do not shrink further under gzip), and the tool
# fails when a page outgrows it. The budgets hold today's pictures plus room for about
# ten more: the items page, where new icons land, has about 30 KB spare (an icon cell
# costs 2-3 KB), the others a few per cent for retuning. With the font subsets (about
# 230 KB), the content and the program (about 360 KB) that totals about 1.43 MB.
#
# Cell sizes by use: icons stay at the emoji font's own 136 px, because an upright phone
# at 3x draws a 64-pixel icon over about 160 screen pixels; card and ending pictures are
# 640 x 360 for the 560 x 315 ending panel and the single-draw reveal; the skies, smooth
# and always scaled up, are 480 x 270.
BUDGET = {
    "atlas.png": 205_000,
    "atlas_items.png": 230_000,
    "atlas_cards.jpg": 265_000,
    "atlas_scenes.jpg": 108_000,
    "atlas_skies.jpg": 33_000,
}

LARGE = (640, 360)   # card pictures and ending pictures, 16:9
SKY = (480, 270)     # weather backgrounds: smooth, so the renderer scales them up freely

# ---------------------------------------------------------------------------------------
# Emoji


class EmojiFont:
    def __init__(self):
        if not EMOJI_FONT.exists():
            sys.exit(f"error: {EMOJI_FONT} is missing; install fonts-noto-color-emoji")
        if not features.check("libimagequant"):
            sys.exit("error: this PIL has no libimagequant; use Debian's python3-pil")
        if not features.check("raqm"):
            # Without complex layout the joined emoji (🧑‍🍳) would come out as two glyphs.
            sys.exit("error: this PIL has no raqm layout; install libraqm0")
        self.font = ImageFont.truetype(str(EMOJI_FONT), EMOJI_SIZE)
        self.single_advance = self.font.getlength("🙂")
        self.cache = {}

    def glyph(self, text):
        """The emoji as a CELL x CELL RGBA image, centred."""
        if text in self.cache:
            return self.cache[text]
        # One emoji, however many code points, lays out as one advance; two advances mean
        # the font lacks the sequence and would show its parts side by side.
        if abs(self.font.getlength(text) - self.single_advance) > 0.5:
            sys.exit(f"error: the emoji font has no single glyph for {text!r}")
        canvas = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
        ImageDraw.Draw(canvas).text((0, (CELL - 128) // 2), text, font=self.font, embedded_color=True)
        box = canvas.getbbox()
        if box is None:
            sys.exit(f"error: the emoji font draws nothing for {text!r}")
        # The font's boxes are not always centred; centre the drawn pixels in the cell.
        w, h = box[2] - box[0], box[3] - box[1]
        cell = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
        cell.paste(canvas.crop(box), ((CELL - w) // 2, (CELL - h) // 2))
        self.cache[text] = cell
        return cell

    def scaled(self, text, size):
        """The emoji scaled so that its cell is `size` pixels wide."""
        g = self.glyph(text)
        if size == CELL:
            return g
        return g.resize((size, size), Image.LANCZOS)


# ---------------------------------------------------------------------------------------
# Drawing helpers (PIL only; shapes are drawn four times larger and scaled down so their
# edges are smooth)

SS = 4


def gradient(size, stops, direction="vertical"):
    """An RGB gradient through (position 0..1, colour) stops."""
    w, h = size
    length = h if direction == "vertical" else w
    ramp = Image.new("RGB", (1, length) if direction == "vertical" else (length, 1))
    px = ramp.load()
    for i in range(length):
        t = i / max(1, length - 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                k = 0.0 if p1 == p0 else (t - p0) / (p1 - p0)
                colour = tuple(round(a + (b - a) * k) for a, b in zip(c0, c1))
                break
        else:
            colour = stops[-1][1]
        if direction == "vertical":
            px[0, i] = colour
        else:
            px[i, 0] = colour
    return ramp.resize((w, h), Image.BILINEAR)


def radial_glow(size, centre, radius, colour, strength):
    """An RGBA layer: `colour` fading from `strength` alpha at `centre` to none at `radius`."""
    w, h = size
    spot = Image.radial_gradient("L").resize((radius * 2, radius * 2), Image.BILINEAR)
    spot = spot.point(lambda v: max(0, 255 - v * 2) if v < 128 else 0)
    spot = spot.point(lambda v: round(v * strength))
    mask = Image.new("L", (w, h), 0)
    mask.paste(spot, (centre[0] - radius, centre[1] - radius))
    layer = Image.new("RGBA", (w, h), colour + (0,))
    layer.putalpha(mask)
    return layer


def rounded_mask(size, radius, inset=0):
    w, h = size
    big = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(big).rounded_rectangle(
        (inset * SS, inset * SS, (w - inset) * SS - 1, (h - inset) * SS - 1), radius=radius * SS, fill=255)
    return big.resize((w, h), Image.LANCZOS)


def rounded_ring(size, radius, inset, width):
    """The mask of a rounded frame `width` pixels thick, `inset` from the edge."""
    w, h = size
    big = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(big).rounded_rectangle(
        (inset * SS, inset * SS, (w - inset) * SS - 1, (h - inset) * SS - 1),
        radius=radius * SS, outline=255, width=width * SS)
    return big.resize((w, h), Image.LANCZOS)


def paint(base, colour, mask, alpha=1.0):
    """Paints `colour` through `mask` onto the RGBA `base`."""
    if alpha != 1.0:
        mask = mask.point(lambda v: round(v * alpha))
    layer = Image.new("RGBA", base.size, colour + (0,))
    layer.putalpha(mask)
    base.alpha_composite(layer)


def soft_shadow(size, box, blur, strength):
    w, h = size
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).ellipse(box, fill=round(255 * strength))
    mask = mask.filter(ImageFilter.GaussianBlur(blur))
    layer = Image.new("RGBA", (w, h), (20, 20, 40, 0))
    layer.putalpha(mask)
    return layer


def light_sweep(size, strength):
    """A soft diagonal band of light across the picture (the SSR shine)."""
    w, h = size
    d = int((w * w + h * h) ** 0.5) + 4
    band = Image.linear_gradient("L").rotate(90).resize((d, d), Image.BILINEAR)
    # A peak in the middle of the ramp: bright at the band's centre, nothing at its sides.
    band = band.point(lambda v: max(0, 255 - abs(v - 118) * 9))
    band = band.rotate(-28, resample=Image.BILINEAR)
    left, top = (d - w) // 2, (d - h) // 2
    band = band.crop((left, top, left + w, top + h)).point(lambda v: round(v * strength))
    layer = Image.new("RGBA", (w, h), (255, 255, 240, 0))
    layer.putalpha(band)
    return layer


def place(base, sprite, centre):
    base.alpha_composite(sprite, (centre[0] - sprite.width // 2, centre[1] - sprite.height // 2))


def sparkles(base, emoji, rng, count, size_range, area):
    x0, y0, x1, y1 = area
    for _ in range(count):
        s = rng.randint(*size_range)
        spark = emoji.scaled("✨", s)
        place(base, spark, (rng.randint(x0, x1), rng.randint(y0, y1)))


# ---------------------------------------------------------------------------------------
# Cards


def card_icon(emoji, face, rarity):
    look = RARITY[rarity]
    size = (CELL, CELL)
    pic = Image.new("RGBA", size, (0, 0, 0, 0))
    back = gradient(size, [(0, look["top"]), (1, look["bottom"])]).convert("RGBA")
    back.putalpha(rounded_mask(size, 22, 2))
    pic.alpha_composite(back)
    if rarity == "ssr":
        sweep = light_sweep(size, 0.45)
        sweep.putalpha(ImageChops.multiply(sweep.getchannel("A"), rounded_mask(size, 22, 2)))
        pic.alpha_composite(sweep)
    pic.alpha_composite(soft_shadow(size, (30, 104, 106, 122), 4, 0.45))
    place(pic, emoji.scaled(face, 104), (CELL // 2, CELL // 2 + 2))
    paint(pic, look["frame"], rounded_ring(size, 22, 2, 6))
    paint(pic, look["shine"], rounded_ring(size, 19, 5, 1), 0.8)
    return pic


def card_unknown_icon(emoji):
    """The box entry of a card not collected yet: a grey tile with a question mark."""
    size = (CELL, CELL)
    pic = Image.new("RGBA", size, (0, 0, 0, 0))
    back = gradient(size, [(0, (206, 210, 218)), (1, (150, 156, 168))]).convert("RGBA")
    back.putalpha(rounded_mask(size, 22, 2))
    pic.alpha_composite(back)
    mark = emoji.scaled("❔", 84)
    place(pic, mark, (CELL // 2, CELL // 2))
    paint(pic, (188, 192, 200), rounded_ring(size, 22, 2, 6))
    return pic


def card_large(emoji, face, rarity, seed):
    look = RARITY[rarity]
    w, h = LARGE
    rng = random.Random(seed)
    pic = gradient(LARGE, [(0, look["top"]), (1, look["bottom"])]).convert("RGBA")
    pic.alpha_composite(radial_glow(LARGE, (w // 2, h // 2 - 10), 230, look["shine"], 0.55))
    if rarity != "normal":
        sparkles(pic, emoji, rng, 7 if rarity == "ssr" else 4, (26, 44), (40, 40, w - 40, h - 40))
    pic.alpha_composite(soft_shadow(LARGE, (w // 2 - 110, h - 92, w // 2 + 110, h - 56), 10, 0.5))
    place(pic, emoji.scaled(face, 236), (w // 2, h // 2 + 8))
    if rarity == "ssr":
        pic.alpha_composite(light_sweep(LARGE, 0.5))
    paint(pic, look["frame"], rounded_ring(LARGE, 26, 6, 10))
    paint(pic, look["shine"], rounded_ring(LARGE, 20, 14, 2), 0.85)
    return pic.convert("RGB").convert("RGBA")


# ---------------------------------------------------------------------------------------
# Weather skies


def sky_sunny():
    w, h = SKY
    pic = gradient(SKY, [(0, (38, 120, 214)), (0.6, (108, 184, 240)), (1, (196, 232, 250))]).convert("RGBA")
    pic.alpha_composite(radial_glow(SKY, (w - 90, 50), 260, (255, 250, 220), 0.85))
    pic.alpha_composite(radial_glow(SKY, (w - 90, 50), 70, (255, 255, 250), 1.0))
    return pic


def cloud_layer(size, rng, count, colour, alpha, y_range, r_range, blur):
    w, h = size
    mask = Image.new("L", size, 0)
    d = ImageDraw.Draw(mask)
    for _ in range(count):
        cx, cy = rng.randint(-40, w + 40), rng.randint(*y_range)
        rx = rng.randint(*r_range)
        ry = rx * rng.uniform(0.35, 0.6)
        d.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=255)
    mask = mask.filter(ImageFilter.GaussianBlur(blur)).point(lambda v: round(v * alpha))
    layer = Image.new("RGBA", size, colour + (0,))
    layer.putalpha(mask)
    return layer


def sky_cloudy():
    rng = random.Random(7)
    pic = gradient(SKY, [(0, (132, 142, 156)), (0.55, (172, 180, 190)), (1, (208, 212, 216))]).convert("RGBA")
    pic.alpha_composite(cloud_layer(SKY, rng, 14, (228, 230, 234), 0.55, (10, 120), (50, 110), 18))
    pic.alpha_composite(cloud_layer(SKY, rng, 10, (110, 118, 132), 0.35, (0, 70), (60, 120), 20))
    return pic


def sky_rain():
    rng = random.Random(11)
    w, h = SKY
    pic = gradient(SKY, [(0, (44, 56, 74)), (0.6, (72, 86, 104)), (1, (96, 108, 124))]).convert("RGBA")
    pic.alpha_composite(cloud_layer(SKY, rng, 12, (30, 38, 52), 0.5, (0, 80), (60, 130), 18))
    streaks = Image.new("L", (w * 2, h * 2), 0)
    d = ImageDraw.Draw(streaks)
    for _ in range(260):
        x, y = rng.randint(-60, w * 2), rng.randint(-40, h * 2)
        length = rng.randint(18, 46)
        d.line((x, y, x - length * 0.28, y + length), fill=rng.randint(70, 150), width=2)
    streaks = streaks.resize(SKY, Image.LANCZOS)
    layer = Image.new("RGBA", SKY, (200, 214, 232, 0))
    layer.putalpha(streaks)
    pic.alpha_composite(layer)
    return pic


# ---------------------------------------------------------------------------------------
# Ending pictures: one per ending, emoji on a soft gradient. Each is a list of
# (emoji, size, x, y) placed over the stops.

ENDINGS = [
    # 0: the air conditioner arrives
    ([(0, (196, 232, 250)), (1, (126, 190, 236))],
     [("❄️", 120, 150, 110), ("🛏️", 150, 300, 240), ("😌", 170, 470, 170), ("🧊", 60, 110, 280), ("❄️", 56, 560, 60)]),
    # 1: the thirtieth day reached
    ([(0, (255, 226, 168)), (1, (255, 170, 120))],
     [("🗓️", 150, 190, 170), ("😅", 170, 430, 180), ("☀️", 90, 570, 70), ("💧", 50, 510, 110)]),
    # 2: the fourth faint
    ([(0, (232, 214, 214)), (1, (176, 150, 160))],
     [("🏥", 150, 170, 160), ("😵", 150, 380, 200), ("🧾", 90, 530, 130), ("🌡️", 70, 560, 270)]),
    # 3: the whole card collection
    ([(0, (206, 184, 246)), (1, (130, 96, 200))],
     [("🏆", 150, 320, 150), ("🐱", 84, 110, 270), ("🧙", 84, 220, 290), ("🦸", 84, 420, 290),
      ("👸", 84, 530, 270), ("✨", 56, 180, 90), ("✨", 48, 470, 80)]),
    # 4: the lucky date
    ([(0, (255, 222, 228)), (1, (250, 170, 190))],
     [("☕", 120, 160, 230), ("💑", 180, 360, 170), ("💕", 70, 510, 90), ("☕", 80, 540, 260)]),
    # 5: the epilogue, the city cools down
    ([(0, (120, 140, 210)), (0.55, (250, 170, 140)), (1, (255, 214, 176))],
     [("🏪", 150, 190, 190), ("🚶", 130, 400, 210), ("🌙", 80, 545, 75), ("🏮", 70, 560, 250),
      ("🍃", 56, 320, 80)]),
]


def ending_picture(emoji, stops, parts, seed):
    w, h = LARGE
    pic = gradient(LARGE, stops).convert("RGBA")
    pic.alpha_composite(radial_glow(LARGE, (w // 2, h // 2), 300, (255, 255, 255), 0.4))
    for face, size, x, y in parts:
        pic.alpha_composite(soft_shadow(LARGE, (x - size * 0.4, y + size * 0.36, x + size * 0.4, y + size * 0.5),
                                        8, 0.22))
        place(pic, emoji.scaled(face, size), (x, y))
    return pic.convert("RGB").convert("RGBA")


# ---------------------------------------------------------------------------------------
# Packing


class Page:
    """One texture of the atlas, filled shelf by shelf.

    `kind` is "png" for pictures with transparency (a 256-colour palette) or "jpeg" for
    opaque pictures. A JPEG page puts every sprite in a cell whose corners sit on the
    16-pixel grid of the encoder's blocks (8 x 8 with colour at half resolution), and
    extrudes the sprite's edge to the cell's end, so no block ever mixes two sprites."""

    def __init__(self, file, height, kind, quality=None):
        self.file = file
        self.kind = kind
        self.quality = quality
        self.align = 16 if kind == "jpeg" else 1
        self.image = Image.new("RGBA" if kind == "png" else "RGB", (PAGE_W, height), (0, 0, 0, 0)[:4 if kind == "png" else 3])
        self.x = 0
        self.y = 0
        self.row = 0
        self.names = []

    def cell(self, picture):
        w, h = picture.size
        a = self.align
        return -(-(w + 2 * PAD) // a) * a, -(-(h + 2 * PAD) // a) * a

    def fits(self, picture):
        full_w, full_h = self.cell(picture)
        y = self.y + self.row if self.x + full_w > PAGE_W else self.y
        return y + full_h <= self.image.height

    def add(self, picture):
        """Places the picture on the next free spot of the shelf and returns its rect."""
        w, h = picture.size
        full_w, full_h = self.cell(picture)
        if not self.fits(picture):
            sys.exit(f"error: {self.file} is full; give it a taller page")
        if self.kind == "jpeg" and picture.getextrema()[3][0] < 255:
            sys.exit(f"error: a picture with transparency cannot go on the JPEG page {self.file}")
        if self.x + full_w > PAGE_W:
            self.x, self.y, self.row = 0, self.y + self.row, 0
        x, y = self.x + PAD, self.y + PAD
        cell = extruded(picture, full_w - w - PAD, full_h - h - PAD)
        self.image.paste(cell if self.kind == "png" else cell.convert("RGB"), (self.x, self.y))
        self.x += full_w
        self.row = max(self.row, full_h)
        return {"x": x, "y": y, "w": w, "h": h}


def extruded(picture, right=PAD, bottom=PAD):
    """The picture with its edge pixels repeated PAD pixels up and left, and `right` and
    `bottom` pixels the other ways."""
    w, h = picture.size
    out = Image.new("RGBA", (w + PAD + right, h + PAD + bottom), (0, 0, 0, 0))
    out.paste(picture, (PAD, PAD))
    out.paste(picture.crop((0, 0, w, 1)).resize((w, PAD)), (PAD, 0))
    out.paste(picture.crop((0, h - 1, w, h)).resize((w, bottom)), (PAD, h + PAD))
    side = out.crop((PAD, 0, PAD + 1, out.height))
    out.paste(side.resize((PAD, out.height)), (0, 0))
    side = out.crop((PAD + w - 1, 0, PAD + w, out.height))
    out.paste(side.resize((right, out.height)), (PAD + w, 0))
    return out


def save_page(page, path):
    if page.kind == "jpeg":
        # The opaque pictures are gradients with soft emoji on them, where a JPEG's loss
        # cannot be seen at the sizes the game draws them and a palette's dithering can.
        # 4:2:0 colour: the pictures have no fine coloured lines for it to smear.
        # Progressive scans come out smaller; stb_image reads them.
        page.image.save(path, "JPEG", quality=page.quality, subsampling=2, optimize=True, progressive=True)
        return
    # A 256-colour palette (with alpha) chosen by libimagequant is indistinguishable from
    # full colour at the sizes the game draws, and it halves the download. The emoji
    # font's own bitmaps are quantised the same way.
    image = page.image.quantize(256, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG)
    image.save(path, "PNG", optimize=True)
    # zopflipng packs the same pixels about 8 % tighter than zlib; the pixels are untouched.
    subprocess.run([ZOPFLIPNG, "-y", "--iterations=5", str(path), str(path)], check=True,
                   stdout=subprocess.DEVNULL)


def index_text(index):
    """atlas.json with one line per sprite, so a diff shows which sprites moved."""
    def one(value):
        return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    lines = ["{", f' "size": {one(index["size"])},', ' "pages": [']
    lines += [f"  {one(p)}," for p in index["pages"]]
    lines[-1] = lines[-1].rstrip(",")
    lines += [" ],", ' "sprites": {']
    lines += [f"  {one(name)}: {one(rect)}," for name, rect in index["sprites"].items()]
    lines[-1] = lines[-1].rstrip(",")
    lines += [" }", "}", ""]
    text = "\n".join(lines)
    assert json.loads(text) == index
    return text


def main():
    emoji = EmojiFont()
    names = [n for n, _ in ICONS] + [f"card_{c}_{k}" for c, _, _ in CARDS for k in ("icon", "large")]
    duplicates = sorted({n for n in names if names.count(n) > 1})
    if duplicates:
        sys.exit(f"error: sprite names used twice: {', '.join(duplicates)}")

    # The icons fill two pages: with half the glyphs to serve, each page's palette fits
    # them so closely that flat colours come out flat instead of dithered (and the files
    # come out smaller than one page would be).
    icons = Page("atlas.png", 1024, "png")
    items = Page("atlas_items.png", 1024, "png")
    cards = Page("atlas_cards.jpg", 2048, "jpeg", quality=76)
    scenes = Page("atlas_scenes.jpg", 1024, "jpeg", quality=76)
    skies = Page("atlas_skies.jpg", 512, "jpeg", quality=88)
    pages = [icons, items, cards, scenes, skies]
    sprites = {}

    def add(page, name, picture):
        rect = page.add(picture)
        rect["page"] = pages.index(page)
        sprites[name] = rect

    # Names that show the same glyph share one cell.
    cell_of = {}
    for name, face in ICONS:
        if face in cell_of:
            sprites[name] = dict(cell_of[face])
        else:
            glyph = emoji.glyph(face)
            add(icons if icons.fits(glyph) else items, name, glyph)
            cell_of[face] = sprites[name]
    for card, face, rarity in CARDS:
        add(items, f"card_{card}_icon", card_icon(emoji, face, rarity))
    add(items, "card_unknown_icon", card_unknown_icon(emoji))

    for i, (card, face, rarity) in enumerate(CARDS):
        add(cards, f"card_{card}_large", card_large(emoji, face, rarity, 100 + i))

    for i, (stops, parts) in enumerate(ENDINGS):
        add(scenes, f"end_{i}", ending_picture(emoji, stops, parts, 200 + i))

    # The skies are smooth gradients scaled up to the whole screen: on a page of their
    # own the palette holds only sky colours, so the dithering stays invisible.
    add(skies, "bg_sunny", sky_sunny())
    add(skies, "bg_cloudy", sky_cloudy())
    add(skies, "bg_rain", sky_rain())

    # Crop each page to the power of two that holds what was placed on it.
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    for stale in sorted(OUT_DIR.glob("atlas*.*")):
        if stale.name != "atlas.json" and stale.name not in {p.file for p in pages}:
            stale.unlink()
    index_pages = []
    for page in pages:
        used = page.y + page.row
        height = 1
        while height < used:
            height *= 2
        page.image = page.image.crop((0, 0, PAGE_W, height))
        save_page(page, OUT_DIR / page.file)
        index_pages.append({"file": page.file, "size": [PAGE_W, height]})

    index = {
        "size": index_pages[0]["size"],
        "pages": index_pages,
        "sprites": dict(sorted(sprites.items())),
    }
    (OUT_DIR / "atlas.json").write_text(index_text(index), encoding="utf-8")
    print(f"{len(sprites)} sprites on {len(pages)} pages")
    over = []
    for page in pages:
        size = (OUT_DIR / page.file).stat().st_size
        budget = BUDGET[page.file]
        print(f"  {page.file:18} {size:8d} bytes of {budget:8d}  ({page.kind}, {page.image.width}x{page.image.height})")
        if size > budget:
            over.append(page.file)
    total = sum((OUT_DIR / p.file).stat().st_size for p in pages)
    print(f"  {'total':18} {total:8d} bytes of {sum(BUDGET.values()):8d}")
    if over:
        sys.exit(f"error: over budget: {', '.join(over)}; make the pictures cheaper or move the budget "
                 "(and check that the web download stays under 1.55 MB)")


if __name__ == "__main__":
    main()
