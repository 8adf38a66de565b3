#!/usr/bin/env python3
"""Serves the built web site the way a production host should (see the README):

- NAME.br or NAME.gz instead of NAME when the browser accepts that encoding, with
  Content-Encoding and the type of NAME (tools/web/pack_site.py writes them);
- application/wasm for the module (streaming compilation needs it) and
  application/manifest+json for the app manifest;
- "no-cache" with an ETag, so that a browser always asks and a returning visitor gets
  "304 Not Modified" for what has not changed; the service worker's install relies on
  that being cheap.

    tools/web/serve.py SITE [--port N] [--bind ADDRESS]

Port 0 picks a free port; the first line printed names the address. Only files inside
SITE are served: paths are resolved and anything outside (through .. or a link) is "404".
Only the Python standard library is needed.
"""

import argparse
import http.server
import os
import pathlib
import posixpath
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".otf": "font/otf",
    ".txt": "text/plain; charset=utf-8",
}
# Preferred first: brotli is the smaller of the two.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The codings an Accept-Encoding header allows (a q of 0 refuses one)."""
    accepted = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        name = name.strip().lower()
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            accepted.add(name)
    return accepted


class SiteHandler(http.server.BaseHTTPRequestHandler):
    server_version = "HeatwaveServe"
    protocol_version = "HTTP/1.1"  # every answer has a length, so connections can be kept
    root = pathlib.Path(".")

    def handle(self):
        # A browser that drops a connection (a reload, a closed tab) is no server fault.
        try:
            super().handle()
        except (ConnectionResetError, BrokenPipeError):
            pass

    def do_GET(self):
        self.respond(send_body=True)

    def do_HEAD(self):
        self.respond(send_body=False)

    def resolve(self):
        """The file the request names, or None when it names nothing inside the site."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if "\0" in path:
            return None
        path = posixpath.normpath("/" + path.lstrip("/"))
        target = self.root / path.lstrip("/")
        if path.endswith("/") or path == "/" or target.is_dir():
            target = target / "index.html"
        try:
            resolved = target.resolve(strict=True)
        except (OSError, RuntimeError):
            return None
        if self.root != resolved and self.root not in resolved.parents:
            return None
        return resolved if resolved.is_file() else None

    def respond(self, send_body):
        file = self.resolve()
        if file is None:
            self.send_error(404, "not found")
            return
        content_type = TYPES.get(file.suffix, "application/octet-stream")
        body_path, coding = file, None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            variant = file.with_name(file.name + suffix)
            if name in accepted and variant.is_file() and variant.stat().st_size < body_path.stat().st_size:
                body_path, coding = variant, name
                break
        stat = body_path.stat()
        # The validator names this very body: its variant, nanosecond time and size. A
        # time in whole seconds (Last-Modified) would miss a rebuild within the same
        # second, and a browser would keep the old version's sw.js.
        tag = f'"{coding or "identity"}-{stat.st_mtime_ns:x}-{stat.st_size:x}"'
        wanted = [t.strip() for t in self.headers.get("If-None-Match", "").split(",") if t.strip()]
        if tag in wanted or "*" in wanted:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(stat.st_size))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if send_body:
            with open(body_path, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def log_message(self, format, *args):
        if os.environ.get("HEATWAVE_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description="Serves the built Heatwave site.")
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    root = pathlib.Path(args.site).resolve()
    if not (root / "index.html").is_file():
        sys.exit(f"serve.py: no site in {root}; run tools/web/build.sh")
    SiteHandler.root = root
    server = http.server.ThreadingHTTPServer((args.bind, args.port), SiteHandler)
    host, port = server.server_address[:2]
    print(f"Heatwave on http://{host}:{port}/  (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
