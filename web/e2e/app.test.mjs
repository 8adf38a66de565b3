// The web build as an installed app, in headless Chromium, served by the project's own
// server (tools/web/serve.py, what `make serve` runs): the server sends the compressed
// copies and nothing outside the site; the page is installable; once loaded the game plays
// with the server gone and the network off; a new build waits for the next start, says so
// quietly, and never touches the saves; a notch's insets reach the game; the page's own
// texts are drawn with its own font.
//
//   node --test app.test.mjs       (tools/web/test.sh runs it after building the site)
//
// HEATWAVE_SITE overrides the site folder (default build/web/site), CHROMIUM the browser.
// Screenshots land in build/web/screenshots/.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import http from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import zlib from "node:zlib";
import { chromium } from "playwright-core";
import { chromiumFlags, command, findChromium, repo, site } from "./harness.mjs";

const shots = join(repo, "build", "web", "screenshots");
const servePy = join(repo, "tools", "web", "serve.py");
const packSite = join(repo, "tools", "web", "pack_site.py");

// Unlike the other browser tests, no --disable-gpu: with it this Chromium never finishes a
// service worker's update check, so a new version would never be found.
const CHROMIUM_FLAGS = chromiumFlags({ disableGpu: false });
if (process.getuid?.() === 0) CHROMIUM_FLAGS.push("--no-sandbox");

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Starts tools/web/serve.py for `root` on `port` (0: any free one).
function startServer(root, port = 0) {
  const child = spawn("python3", [servePy, root, "--port", String(port)], {
    env: { ...process.env, HEATWAVE_SERVE_QUIET: "1" },
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((ok, fail) => {
    let text = "";
    child.stdout.on("data", (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) {
        ok({
          origin: `http://127.0.0.1:${m[1]}`,
          port: Number(m[1]),
          stop: () => new Promise((done) => {
            if (child.exitCode !== null || child.signalCode !== null) return done();
            child.once("exit", done);
            child.kill("SIGTERM");
          }),
        });
      }
    });
    child.once("exit", (code) => fail(new Error(`serve.py exited with ${code} before serving`)));
  });
}

// One raw request, so that encodings and odd paths reach the server as written.
function request(origin, path, headers = {}) {
  const { hostname, port } = new URL(origin);
  return new Promise((ok, fail) => {
    const req = http.request({ hostname, port, path, headers, method: "GET" }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", fail);
    req.end();
  });
}

function decode(response) {
  const coding = response.headers["content-encoding"];
  if (coding === "br") return zlib.brotliDecompressSync(response.body);
  if (coding === "gzip") return zlib.gunzipSync(response.body);
  return response.body;
}

// A copy of the site to serve and change, so that the build's own stays as built.
function copySite() {
  const dir = mkdtempSync(join(tmpdir(), "heatwave-site-"));
  cpSync(site, dir, { recursive: true });
  return dir;
}

let browser;
const scratch = [];

before(async () => {
  assert.ok(existsSync(join(site, "sw.js")), `no finished site in ${site}; run tools/web/build.sh`);
  browser = await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_FLAGS });
});

after(async () => {
  await browser?.close();
  for (const dir of scratch) rmSync(dir, { recursive: true, force: true });
});


async function waitForGame(page) {
  await page.waitForFunction(
    () => typeof Module !== "undefined" && typeof Module.heatwave === "function" &&
      JSON.parse(Module.heatwave("state")).frame > 0,
    null, { timeout: 90_000, polling: 100 });
}

// A new game opens with its introduction over the controls: it is skipped through the
// driver, as the other browser tests do.
async function skipIntro(page) {
  if ((await command(page, "state")).intro !== null) {
    const r = await command(page, "tap Intro/SkipButton");
    assert.equal(r.ok, true, JSON.stringify(r));
  }
}

// Taps the weather app with a finger and waits for its page: a tap that changes the state.
async function tapWeather(page) {
  await skipIntro(page);
  const before = await command(page, "state");
  const where = await command(page, "where Phone/Screen/Apps/WeatherButton");
  assert.equal(where.ok, true, JSON.stringify(where));
  await page.touchscreen.tap(where.centerX, where.centerY);
  await page.waitForFunction((was) => {
    const now = JSON.parse(Module.heatwave("state"));
    return now.page !== null && now.page !== was;
  }, before.page, { timeout: 10_000, polling: 50 });
}

// The page's offline state: the worker in charge and the caches it keeps.
function offlineState(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const kept = {};
    for (const name of names) kept[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname);
    return { controlled: !!navigator.serviceWorker.controller, caches: kept };
  });
}

const SLOT = "Phone/Screen/Pages/SavePage/Slots/Slot_Save3";

function workerVersion(root) {
  return /const VERSION = "([0-9a-f]+)"/.exec(readFileSync(join(root, "sw.js"), "utf8"))[1];
}

test("the server sends each file compressed, with its type, and nothing outside the site", async () => {
  const root = copySite();
  scratch.push(root);
  // A link out of the site must not be a way out.
  symlinkSync("/etc", join(root, "outside"));
  const server = await startServer(root);
  try {
    const hasBrotli = existsSync(join(root, "heatwave.wasm.br"));
    const cases = [
      { path: "/", accept: "gzip, deflate, br", file: "index.html", type: "text/html; charset=utf-8", coding: hasBrotli ? "br" : "gzip" },
      { path: "/heatwave.wasm", accept: "gzip", file: "heatwave.wasm", type: "application/wasm", coding: "gzip" },
      { path: "/heatwave.wasm", accept: "", file: "heatwave.wasm", type: "application/wasm", coding: undefined },
      { path: "/heatwave.wasm", accept: "br;q=0, gzip;q=0", file: "heatwave.wasm", type: "application/wasm", coding: undefined },
      { path: "/heatwave.data?v=1", accept: "gzip, br", file: "heatwave.data", type: "application/octet-stream", coding: hasBrotli ? "br" : "gzip" },
      { path: "/heatwave.js", accept: "gzip", file: "heatwave.js", type: "text/javascript; charset=utf-8", coding: "gzip" },
      { path: "/manifest.webmanifest", accept: "gzip", file: "manifest.webmanifest", type: "application/manifest+json", coding: "gzip" },
      { path: "/sw.js", accept: "gzip", file: "sw.js", type: "text/javascript; charset=utf-8", coding: "gzip" },
      { path: "/fonts/shell-bold.otf", accept: "gzip", file: "fonts/shell-bold.otf", type: "font/otf", coding: "gzip" },
    ];
    for (const c of cases) {
      const r = await request(server.origin, c.path, c.accept ? { "Accept-Encoding": c.accept } : {});
      const what = `${c.path} (${c.accept || "no encoding"})`;
      assert.equal(r.status, 200, what);
      assert.equal(r.headers["content-type"], c.type, what);
      assert.equal(r.headers["content-encoding"], c.coding, what);
      assert.equal(Number(r.headers["content-length"]), r.body.length, what);
      assert.ok(decode(r).equals(readFileSync(join(root, c.file))), `${what}: the body is not the file`);
    }
    for (const path of ["/../../../../etc/passwd", "/%2e%2e/%2e%2e/%2e%2e/etc/passwd", "/fonts/..%2f..%2f..%2fetc%2fpasswd",
                        "/outside/passwd", "/missing.js", "/heatwave.js%00.png", "//etc/passwd"]) {
      const r = await request(server.origin, path);
      assert.equal(r.status, 404, path);
      assert.ok(!r.body.toString().includes("root:"), path);
    }
    // What has not changed costs a "not modified".
    const first = await request(server.origin, "/heatwave.data");
    const again = await request(server.origin, "/heatwave.data", { "If-None-Match": first.headers.etag });
    assert.equal(again.status, 304);
    // A file rebuilt within the same second is a changed file.
    writeFileSync(join(root, "heatwave.data"), Buffer.concat([readFileSync(join(root, "heatwave.data")), Buffer.from([0])]));
    const rebuilt = await request(server.origin, "/heatwave.data", { "If-None-Match": first.headers.etag });
    assert.equal(rebuilt.status, 200);
  } finally {
    await server.stop();
  }
});

test("the page is an installable app whose texts come in its own font", async () => {
  const server = await startServer(site);
  // A profile of its own: Chromium installs nothing from an incognito window, which is
  // what a fresh context is.
  const profile = mkdtempSync(join(tmpdir(), "heatwave-profile-"));
  scratch.push(profile);
  const context = await chromium.launchPersistentContext(profile,
    { executablePath: findChromium(), args: CHROMIUM_FLAGS, ...PHONE });
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    // A slow line, so that the launch screen can be seen while the game downloads.
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions",
      { offline: false, latency: 40, downloadThroughput: 400 * 1024, uploadThroughput: 100 * 1024 });
    await page.goto(`${server.origin}/`);
    await page.evaluate(() => document.fonts.ready);
    await page.waitForTimeout(800);
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, "app-launch.png") });

    // Every character of the title, the status line and the update notice is drawn from
    // the page's font, none from whatever the machine has (which may have no CJK at all).
    await cdp.send("DOM.enable");
    await cdp.send("CSS.enable");
    const { root } = await cdp.send("DOM.getDocument");
    for (const selector of ["#loader h1", "#status", "#update"]) {
      // The status line changes as the download goes on; a text just replaced is laid out
      // on the next frame.
      let fonts = [];
      for (let tries = 0; tries < 20 && fonts.length === 0; tries++) {
        const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector });
        ({ fonts } = await cdp.send("CSS.getPlatformFontsForNode", { nodeId }));
        if (fonts.length === 0) await page.waitForTimeout(100);
      }
      assert.ok(fonts.length > 0, `${selector} draws nothing`);
      for (const f of fonts) assert.equal(f.isCustomFont, true, `${selector} falls back to ${f.familyName}`);
    }
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await waitForGame(page);

    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.name, "热浪 Heatwave");
    assert.equal(manifest.short_name, "热浪");
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.theme_color, "#FFD6B0");
    assert.equal(manifest.background_color, "#FFF4E0");
    for (const icon of manifest.icons) {
      const r = await request(server.origin, `/${icon.src}`);
      assert.equal(r.status, 200, icon.src);
      assert.equal(r.headers["content-type"], "image/png", icon.src);
      // The PNG header's size is what the manifest promises.
      assert.equal(`${r.body.readUInt32BE(16)}x${r.body.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    assert.ok(manifest.icons.some((i) => i.purpose === "maskable"), "no maskable icon");

    // Chromium's own verdict, the one behind its install prompt, once the worker runs.
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 30_000 });
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
  } finally {
    await context.close();
    await server.stop();
  }
});

test("once loaded the game plays offline, and a new version waits for the next start without touching the saves", async () => {
  const v1 = copySite();
  const v2 = copySite();
  scratch.push(v1, v2);
  // The next build: another page text, so another version.
  const index = join(v2, "index.html");
  writeFileSync(index, readFileSync(index, "utf8").replace("<title>热浪 Heatwave</title>", "<title>热浪 Heatwave 2</title>"));
  execFileSync("python3", [packSite, v2], { stdio: "ignore" });
  assert.notEqual(workerVersion(v1), workerVersion(v2));

  let server = await startServer(v1);
  const port = server.port;
  const context = await browser.newContext(PHONE);
  const problems = [];
  const watch = (page) => page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  try {
    let page = await context.newPage();
    watch(page);
    await page.goto(`${server.origin}/`);
    await waitForGame(page);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 30_000 });
    const installed = await offlineState(page);
    const cacheV1 = `heatwave-${workerVersion(v1)}`;
    assert.deepEqual(Object.keys(installed.caches), [cacheV1]);
    for (const file of ["/", "/heatwave.js", "/heatwave.wasm", "/heatwave.data", "/fonts/shell-bold.otf"]) {
      assert.ok(installed.caches[cacheV1].includes(file), `${file} is not kept offline`);
    }

    // A save in a manual slot: the record the rest of this test must find untouched.
    await skipIntro(page);
    for (const line of ["tap Phone/Screen/Apps/SavesButton", "seconds 1", `tap ${SLOT}`, `tap ${SLOT}/SaveButton`,
                        "tap Phone/Screen/QuitButton", "seconds 1"]) {
      const r = await command(page, line);
      assert.equal(r.ok, true, `${line}: ${JSON.stringify(r)}`);
    }
    const saves = await page.evaluate(() => ({ ...localStorage }));
    assert.ok(saves["heatwave.Save3"], `no slot record in localStorage: ${Object.keys(saves)}`);
    const untouched = async (page) => {
      const now = await page.evaluate(() => ({ ...localStorage }));
      for (const key of Object.keys(saves)) assert.equal(now[key], saves[key], `${key} was touched`);
    };

    // No server and no network: a reload comes entirely from the phone.
    await server.stop();
    await context.setOffline(true);
    await page.reload();
    await waitForGame(page);
    await tapWeather(page);
    await page.waitForTimeout(600);  // the page's opening animation
    await page.screenshot({ path: join(shots, "offline.png") });
    assert.equal(await page.title(), "热浪 Heatwave");

    // The next build goes up. The running game carries on as it is and, once the new
    // version has arrived, says so.
    await context.setOffline(false);
    server = await startServer(v2, port);
    await page.reload();
    await waitForGame(page);
    await page.waitForSelector("#update.shown", { timeout: 30_000 });
    assert.equal(await page.title(), "热浪 Heatwave", "the new version took over a running game");
    await skipIntro(page);
    await page.waitForTimeout(300);
    await page.screenshot({ path: join(shots, "update-ready.png") });
    await untouched(page);

    // The next start: every page of the old version closed, the game opened again.
    await page.close();
    page = await context.newPage();
    watch(page);
    const deadline = Date.now() + 30_000;
    for (;;) {
      await page.goto(`${server.origin}/`);
      if (await page.title() === "热浪 Heatwave 2") break;
      assert.ok(Date.now() < deadline, "the new version never took over");
      await page.waitForTimeout(300);
    }
    await waitForGame(page);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: 30_000 });
    const updated = await offlineState(page);
    assert.deepEqual(Object.keys(updated.caches), [`heatwave-${workerVersion(v2)}`], "the old version's cache is left");
    await untouched(page);
    // The new version reads the slot the old one wrote.
    const slots = (await command(page, "state")).saves.map((x) => x.key);
    assert.ok(slots.includes("Save3"), JSON.stringify(slots));
    assert.equal(await page.locator("#update.shown").count(), 0, "the notice shows on the new version");

    // And the new version plays with the network off.
    await server.stop();
    await context.setOffline(true);
    await page.reload();
    await waitForGame(page);
    await tapWeather(page);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await server.stop();
  }
});

test("a notch's and a home bar's insets reach the game in canvas pixels, and follow a turn", async () => {
  const server = await startServer(site);
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    // Chromium has no notch to emulate: the insets the page measures are given by CSS,
    // as an iPhone's Safari reports them (47 px notch, 34 px home bar).
    await page.addInitScript(() => {
      const style = document.createElement("style");
      style.id = "test-insets";
      style.textContent = "#safe-area { padding: 47px 0 34px 0 !important; }";
      document.addEventListener("DOMContentLoaded", () => document.head.appendChild(style));
    });
    await page.goto(`${server.origin}/`);
    await waitForGame(page);
    await page.evaluate(() => window.dispatchEvent(new Event("resize")));
    await page.waitForFunction(() => JSON.parse(Module.heatwave("device")).safeArea.top > 0, null, { timeout: 5_000 });
    const upright = await command(page, "device");
    assert.deepEqual(upright.safeArea, { top: 141, right: 0, bottom: 102, left: 0 });
    assert.deepEqual([upright.screenWidth, upright.screenHeight], [1170, 2532]);
    await skipIntro(page);
    // For the picture only: the notch and the home bar drawn over the margins they take.
    await page.evaluate(() => {
      const marks = document.createElement("div");
      marks.id = "test-marks";
      marks.innerHTML =
        '<div style="position:fixed;left:0;right:0;top:0;height:47px;background:rgba(0,0,0,.18)"></div>' +
        '<div style="position:fixed;left:50%;top:0;width:160px;height:32px;margin-left:-80px;border-radius:0 0 18px 18px;background:#000"></div>' +
        '<div style="position:fixed;left:0;right:0;bottom:0;height:34px;background:rgba(0,0,0,.18)"></div>' +
        '<div style="position:fixed;left:50%;bottom:9px;width:134px;height:5px;margin-left:-67px;border-radius:3px;background:#000"></div>';
      marks.style.pointerEvents = "none";
      document.body.appendChild(marks);
    });
    await page.waitForTimeout(300);
    await page.screenshot({ path: join(shots, "phone-safe-area.png") });
    await page.evaluate(() => document.getElementById("test-marks").remove());

    // Sideways the notch sits at a side; the game hears of it with the new shape.
    await page.evaluate(() => {
      document.getElementById("test-insets").textContent = "#safe-area { padding: 0 47px 21px 47px !important; }";
    });
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => JSON.parse(Module.heatwave("device")).safeArea.left > 0, null, { timeout: 5_000 });
    const sideways = await command(page, "device");
    assert.deepEqual(sideways.safeArea, { top: 0, right: 141, bottom: 63, left: 141 });
    assert.deepEqual([sideways.screenWidth, sideways.screenHeight], [2532, 1170]);
  } finally {
    await context.close();
    await server.stop();
  }
});
