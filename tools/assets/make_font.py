#!/usr/bin/python3
"""Builds the shipped font subset: assets/fonts/NotoSansSC-{Regular,Bold}.otf.

The full Noto Sans CJK collections are about 20 MB each, far too much for the web build,
so we keep only the characters the game can show: printable ASCII, the CJK and
full-width punctuation, and every character that appears in content/**/*.json or in a
string literal under game/, app/ and engine/ (and the text tests). Re-run this whenever
texts change; the engine test FontCoverageTest fails, naming the characters, when the
fonts fall behind.

Run it as tools/assets/make_font.py or with any python3: it needs Debian's fontTools
(python3-fonttools) and switches to /usr/bin/python3 by itself when the python3 on PATH
cannot see it.
The output depends only on the inputs, so re-running without changes leaves the files
byte-identical and git sees nothing.
"""

import io
import os
import pathlib
import re
import sys
import unicodedata

try:
    from fontTools import subset
    from fontTools.ttLib import TTCollection
except ImportError:
    # A python3 from pyenv or a venv earlier on PATH does not see Debian's fontTools;
    # hand over to the system interpreter rather than failing.
    SYSTEM_PYTHON = "/usr/bin/python3"
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    sys.exit("error: fontTools is missing; install python3-fonttools")

REPO = pathlib.Path(__file__).resolve().parents[2]
FONT_DIR = pathlib.Path("/usr/share/fonts/opentype/noto")
COPYRIGHT = pathlib.Path("/usr/share/doc/fonts-noto-cjk/copyright")
OUT_DIR = REPO / "assets" / "fonts"
FAMILY = "Noto Sans CJK SC"  # the Simplified Chinese face; the collection also holds JP/KR/TC/HK/Mono

# Punctuation the texts are written with, whether or not today's content uses it, so that
# a writer adding a sentence does not need a new font for a comma.
PUNCTUATION = "，。！？；：、“”‘’（）《》【】…—·～￥％＋－×÷°「」『』〈〉〔〕–‐"

# Source folders whose string literals may reach the screen. The text tests are included
# so that they can lay out real Chinese sentences.
CODE_DIRS = ("game", "app", "engine", "tests/engine/text", "sim")
CODE_SUFFIXES = (".h", ".cpp")


def wanted_character(ch):
    """Whether a character gathered from the sources needs a glyph.

    Control and format characters (line feeds, zero-width marks, byte-order marks) are
    never drawn, so they are not asked of the font."""
    return unicodedata.category(ch) not in ("Cc", "Cf", "Cs", "Zl", "Zp")


def _read_hex(text, i, count):
    digits = text[i:i + count]
    if len(digits) == count and re.fullmatch(r"[0-9A-Fa-f]+", digits):
        return int(digits, 16), i + count
    return None, i


def _append_code(out, code):
    if 0 <= code <= 0x10FFFF and not 0xD800 <= code <= 0xDFFF:
        out.append(chr(code))


def _scan_quoted(text, i, out):
    """Reads a "..." literal starting after its opening quote; returns the index after
    the closing quote. Escapes follow C++ and JSON (JSON's surrogate pairs included)."""
    n = len(text)
    while i < n:
        ch = text[i]
        if ch == '"':
            return i + 1
        if ch == "\n":  # an unterminated literal ends at the line
            return i + 1
        if ch != "\\":
            out.append(ch)
            i += 1
            continue
        i += 1
        if i >= n:
            return i
        esc = text[i]
        i += 1
        simple = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f",
                  "v": "\v", "\\": "\\", '"': '"', "'": "'", "?": "?", "/": "/"}
        if esc == "x":
            j = i
            while j < n and text[j] in "0123456789abcdefABCDEF":
                j += 1
            if j > i:
                _append_code(out, int(text[i:j], 16) & 0xFF)
            i = j
        elif esc == "u":
            code, i = _read_hex(text, i, 4)
            if code is None:
                continue
            if 0xD800 <= code <= 0xDBFF and text[i:i + 2] == "\\u":
                low, j = _read_hex(text, i + 2, 4)
                if low is not None and 0xDC00 <= low <= 0xDFFF:
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00)
                    i = j
            _append_code(out, code)
        elif esc == "U":
            code, i = _read_hex(text, i, 8)
            if code is not None:
                _append_code(out, code)
        elif esc in "01234567":
            j = i
            while j < n and j < i + 2 and text[j] in "01234567":
                j += 1
            _append_code(out, int(text[i - 1:j], 8))
            i = j
        elif esc == "\n":
            pass  # a line continuation
        else:
            out.append(simple.get(esc, esc))
    return i


def string_literal_characters(text):
    """Every character inside the string literals of a C++ (or JSON) source text.

    Comments and character literals are skipped; raw strings R"d(...)d" are read as they
    stand; encoding prefixes (u8, u, U, L) need no special care because the quote that
    follows them starts the literal either way."""
    out = []
    i, n = 0, len(text)
    while i < n:
        ch = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end + 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif ch == "R" and i + 1 < n and text[i + 1] == '"' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_") or text[i - 1] in "8uUL"):
            open_paren = text.find("(", i + 2)
            if open_paren < 0 or open_paren - (i + 2) > 16:
                i += 1
                continue
            delimiter = ")" + text[i + 2:open_paren] + '"'
            end = text.find(delimiter, open_paren + 1)
            stop = n if end < 0 else end
            out.extend(text[open_paren + 1:stop])
            i = n if end < 0 else end + len(delimiter)
        elif ch == '"':
            i = _scan_quoted(text, i + 1, out)
        elif ch == "'":
            # A character literal, or a digit separator (1'000) which has a digit on both
            # sides; either way skip to the closing quote on the same line.
            if i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] not in "'\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            i += 1
    return out


def gather_characters():
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(PUNCTUATION)
    chars.update(chr(c) for c in range(0x3000, 0x3040))   # CJK symbols and punctuation
    chars.update(chr(c) for c in range(0xFF01, 0xFF5F))   # full-width forms of ASCII
    sources = []
    content = REPO / "content"
    if content.is_dir():
        sources += sorted(content.rglob("*.json"))
    for folder in CODE_DIRS:
        root = REPO / folder
        if root.is_dir():
            sources += sorted(p for p in root.rglob("*") if p.suffix in CODE_SUFFIXES)
    for path in sources:
        try:
            text = path.read_text(encoding="utf-8")
        except (OSError, UnicodeDecodeError) as error:
            print(f"warning: skipping {path.relative_to(REPO)}: {error}", file=sys.stderr)
            continue
        chars.update(string_literal_characters(text))
    return sorted(ch for ch in chars if wanted_character(ch)), len(sources)


def load_face(path):
    collection = TTCollection(str(path), lazy=False, recalcTimestamp=False)
    for font in collection.fonts:
        if font["name"].getDebugName(1) == FAMILY:
            return font
    sys.exit(f"error: {path} has no face named {FAMILY!r}")


def make_subset(source, out_path, chars):
    font = load_face(source)
    cmap = font.getBestCmap()
    missing = [ch for ch in chars if ord(ch) not in cmap]
    options = subset.Options()
    options.hinting = False              # we rasterise unhinted at the sizes we need
    options.desubroutinize = False       # subroutines keep the CFF small
    options.layout_features = ["kern"]   # pair kerning only; we do no shaping
    options.drop_tables += ["BASE", "VORG", "vhea", "vmtx", "GSUB", "DSIG", "meta"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]  # keep copyright and licence
    options.name_languages = [0x409]
    options.notdef_outline = True
    options.glyph_names = False
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(ch) for ch in chars if ord(ch) in cmap])
    subsetter.subset(font)
    buffer = io.BytesIO()
    font.save(buffer)
    data = buffer.getvalue()
    if not out_path.exists() or out_path.read_bytes() != data:
        out_path.write_bytes(data)
    return len(data), missing


def write_licence(copyright_notice):
    """OFL.txt: the notice and licence the fonts are distributed under, taken from the
    Debian package so it matches the fonts we subset."""
    text = COPYRIGHT.read_text(encoding="utf-8")
    match = re.search(r"^License: SIL-1\.1\n((?: .*\n?)+)", text, re.MULTILINE)
    if not match:
        sys.exit(f"error: no SIL-1.1 licence text in {COPYRIGHT}")
    body = []
    for line in match.group(1).splitlines():
        line = line[1:]
        body.append("" if line == "." else line)
    notice = (f"{FAMILY}, subset as NotoSansSC-Regular.otf and NotoSansSC-Bold.otf\n"
              f"{copyright_notice}\n"
              "Copyright 2010-2012, Google Corporation.\n\n"
              "This Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n")
    (OUT_DIR / "OFL.txt").write_text(notice + "\n".join(body).strip("\n") + "\n", encoding="utf-8")


def main():
    OUT_DIR.mkdir(parents=True, exist_ok=True)
    chars, file_count = gather_characters()
    copyright_notice = load_face(FONT_DIR / "NotoSansCJK-Regular.ttc")["name"].getDebugName(0)
    print(f"{len(chars)} characters from {file_count} source files")
    for weight in ("Regular", "Bold"):
        source = FONT_DIR / f"NotoSansCJK-{weight}.ttc"
        out_path = OUT_DIR / f"NotoSansSC-{weight}.otf"
        size, missing = make_subset(source, out_path, chars)
        print(f"{out_path.relative_to(REPO)}: {size} bytes")
        if missing:
            listing = " ".join(f"{ch} (U+{ord(ch):04X})" for ch in missing)
            print(f"warning: {FAMILY} {weight} has no glyph for: {listing}", file=sys.stderr)
    write_licence(copyright_notice)


if __name__ == "__main__":
    main()
