// What every browser test of the game needs: where the site is, a Chromium found on this
// machine with the flags that keep it off the network, a small static server for the site
// on 127.0.0.1, and the page's driver hook.
//
// HEATWAVE_SITE overrides the site folder (default build/web/site), CHROMIUM the browser.
import assert from "node:assert/strict";
import { existsSync, readFileSync, statSync } from "node:fs";
import http from "node:http";
import { delimiter, dirname, extname, join, normalize, resolve, sep } from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, "..", "..");
export const site = resolve(process.env.HEATWAVE_SITE || join(repo, "build", "web", "site"));

const MIME = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
};

// Headless, software GL, and nothing that would reach for the network on its own.
// disableGpu: false for a test of the service worker, whose update check never finishes
// in this Chromium with the GPU off.
export function chromiumFlags({ disableGpu = true } = {}) {
  return [
    "--headless",
    ...(disableGpu ? ["--disable-gpu"] : []),
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
  ];
}

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(folder, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH (Debian package chromium)");
}

// Serves the files below `root` (nothing outside it) on a free port of 127.0.0.1.
export function serveStatic(root) {
  const server = http.createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
    const file = normalize(join(root, path === "/" ? "index.html" : path));
    if ((req.method !== "GET" && req.method !== "HEAD") || !file.startsWith(root + sep) ||
        !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
      return;
    }
    const body = readFileSync(file);
    res.writeHead(200, {
      "Content-Type": MIME[extname(file)] || "application/octet-stream",
      "Content-Length": body.length,
      "Cache-Control": "no-store",
    });
    res.end(req.method === "HEAD" ? undefined : body);
  });
  return new Promise((ok) => server.listen(0, "127.0.0.1", () => ok(server)));
}

// One driver command on the page, answered as JSON.
export const command = (page, line) => page.evaluate((l) => JSON.parse(Module.heatwave(l)), line);

// The site served and one Chromium launched for the tests of a file: set up before its
// first test and closed after its last. The fields are filled once the setup has run.
export function servedSite() {
  const session = { origin: "", browser: null, server: null };
  before(async () => {
    assert.ok(existsSync(join(site, "index.html")), `no site in ${site}; run tools/web/build.sh`);
    session.server = await serveStatic(site);
    session.origin = `http://127.0.0.1:${session.server.address().port}`;
    session.browser = await chromium.launch({ executablePath: findChromium(), args: chromiumFlags() });
  });
  after(async () => {
    await session.browser?.close();
    await new Promise((ok) => (session.server ? session.server.close(ok) : ok()));
  });
  return session;
}

// Waits until the game scene runs on the page (after a first load or a reload).
export async function gameRunning(page) {
  await page.waitForFunction(
    () => typeof Module !== "undefined" && typeof Module.heatwave === "function" &&
      JSON.parse(Module.heatwave("state")).scene === "GameScene",
    null, { timeout: 90_000, polling: 100 });
}
