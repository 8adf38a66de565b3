#!/usr/bin/env python3
"""Finishes the web site that tools/web/build.sh has put together: the installable app's
files, the offline version, and the compressed copies a server sends.

    tools/web/pack_site.py SITE        (build.sh runs it on build/web/site)

1. Copies the page's own files from web/: the app manifest, its icons (made by
   tools/assets/make_icons.py) and the page's font subsets (tools/assets/make_shell_font.py).
   Fails, naming them, when web/index.html shows characters those fonts lack.
2. Writes sw.js from web/sw.js with the list of files to keep offline and a version taken
   from their content: a new build with any change is a new version, an unchanged one the
   same version, so returning players download only what changed.
3. Writes NAME.gz and, when Debian's brotli is there, NAME.br beside every file; a server
   sends the smallest one the browser accepts (tools/web/serve.py, or any server told to,
   see the README).
4. Prints what a visitor downloads, per file and in total, and fails when that is over the
   download budget (1.55 MB gzipped) with the page's own files counted.
Only the Python standard library is needed.
"""

import gzip
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys

REPO = pathlib.Path(__file__).resolve().parents[2]
WEB = REPO / "web"
# The page's own files, from web/ into the site under the same names.
SHELL_FILES = ["manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png",
               "icons/icon-maskable-512.png", "fonts/shell-regular.otf", "fonts/shell-bold.otf"]
WORKER = "sw.js"
# Not kept offline: the large icons are fetched once, by the browser, when the app is
# installed; the launcher keeps its own copy. The page itself shows only the small one.
NOT_OFFLINE = {"icons/icon-512.png", "icons/icon-maskable-512.png"}
# What the first visit may cost, compressed: the page is played on phones on the move.
# 1.55 MB since the game checks its content whole, keeps the moment a player leaves and
# reads every driver line alike (about 43 KB more code, gzipped); the pictures, most of
# the download, are where it is to be won back.
BUDGET = 1_550_000
ENCODINGS = (".gz", ".br")


def check_shell_font():
    listed = {}
    for line in (WEB / "fonts" / "characters.txt").read_text(encoding="utf-8").splitlines():
        weight, _, chars = line.partition(" ")
        listed[weight] = set(chars)
    page = (WEB / "index.html").read_text(encoding="utf-8")
    shown = {ch for ch in page if ord(ch) > 0x7F}
    titles = {ch for ch in "".join(re.findall(r"<h[1-6][^>]*>(.*?)</h[1-6]>", page, re.DOTALL)) if ord(ch) > 0x7F}
    missing = (shown - listed.get("regular", set())) | (titles - listed.get("bold", set()))
    if missing:
        sys.exit(f"pack_site: the page's fonts lack {''.join(sorted(missing))}; "
                 "run tools/assets/make_shell_font.py")


def site_files(site):
    return sorted(p for p in site.rglob("*")
                  if p.is_file() and p.suffix not in ENCODINGS and p.name != WORKER)


def version_of(site, files):
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.relative_to(site).as_posix().encode() + b"\0")
        digest.update(hashlib.sha256(path.read_bytes()).digest())
    return digest.hexdigest()[:16]


def write_worker(site, files, version):
    urls = ["./"] + [p.relative_to(site).as_posix() for p in files
                     if p.name != "index.html" and p.relative_to(site).as_posix() not in NOT_OFFLINE]
    text = (WEB / WORKER).read_text(encoding="utf-8")
    for placeholder in ('"@VERSION@"', '["./" /* @FILES@ */]'):
        if placeholder not in text:
            sys.exit(f"pack_site: web/{WORKER} has lost its placeholder {placeholder}")
    text = text.replace('"@VERSION@"', json.dumps(version))
    text = text.replace('["./" /* @FILES@ */]', json.dumps(urls))
    (site / WORKER).write_text(text, encoding="utf-8")


def brotli_command():
    return shutil.which("brotli")


def compress(path, brotli):
    data = path.read_bytes()
    # mtime 0 and no name: the same file always gives the same bytes.
    (path.parent / (path.name + ".gz")).write_bytes(gzip.compress(data, compresslevel=9, mtime=0))
    if brotli:
        subprocess.run([brotli, "--force", "--best", "--keep", "--no-copy-stat",
                        "-o", str(path.parent / (path.name + ".br")), str(path)], check=True)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: pack_site.py SITE")
    site = pathlib.Path(sys.argv[1]).resolve()
    if not (site / "index.html").is_file():
        sys.exit(f"pack_site: no index.html in {site}")

    check_shell_font()
    for name in SHELL_FILES:
        target = site / name
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(WEB / name, target)
    for old in [p for p in site.rglob("*") if p.suffix in ENCODINGS]:
        old.unlink()

    files = site_files(site)
    version = version_of(site, files)
    write_worker(site, files, version)

    brotli = brotli_command()
    everything = files + [site / WORKER]
    for path in everything:
        compress(path, brotli)

    print(f"  offline version {version}; what a visitor downloads:")
    print(f"  {'file':28s} {'bytes':>9s} {'gzip':>9s} {'brotli':>9s}")
    raw_total = gz_total = best_total = 0
    for path in everything:
        if path.relative_to(site).as_posix() in NOT_OFFLINE:
            continue
        raw = path.stat().st_size
        gz = (path.parent / (path.name + ".gz")).stat().st_size
        br_path = path.parent / (path.name + ".br")
        br = br_path.stat().st_size if br_path.exists() else None
        raw_total += raw
        gz_total += min(raw, gz)
        best_total += min(raw, gz, br if br is not None else raw)
        print(f"  {path.relative_to(site).as_posix():28s} {raw:9d} {gz:9d} {br if br is not None else '-':>9}")
    print(f"  (the {len(NOT_OFFLINE)} large icons are fetched only when the app is installed)")
    print(f"  {'total':28s} {raw_total:9d} {gz_total:9d} {best_total if brotli else '-':>9}")
    if not brotli:
        print("  (no .br files: Debian's brotli is not installed)")
    if gz_total > BUDGET:
        sys.exit(f"pack_site: {gz_total} bytes gzipped is over the download budget of {BUDGET}")


if __name__ == "__main__":
    main()
