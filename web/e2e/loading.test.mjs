// The loading page when the game cannot start, in headless Chromium: WebGL switched off,
// a game file that never arrives (the data package, the program, the script), a program
// this browser cannot compile, the graphics lost before the first frame. Each shows its
// own message, which says what to do; three seconds later it still shows only that
// message, with no progress bar and no later status put over it.
//
//   node --test loading.test.mjs    (tools/web/test.sh runs it with the other browser tests)
//
// HEATWAVE_SITE overrides the site folder (default build/web/site), CHROMIUM the browser.
// Screenshots of every message, on a phone and on a desktop, land in build/web/screenshots/.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { chromiumFlags, findChromium, repo, serveStatic, site } from "./harness.mjs";

const shots = join(repo, "build", "web", "screenshots");

const SIZES = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  desktop: { viewport: { width: 1920, height: 1080 } },
};

// Watches the status line from the page's first moment: every text it shows, in order,
// and whether the progress bar is on screen at each.
function watchStatus() {
  window.__statusSeen = [];
  const note = () => {
    const status = document.getElementById("status");
    const bar = document.getElementById("bar");
    if (!status || !bar) return;
    const entry = { text: status.textContent, error: status.classList.contains("error"),
                    bar: getComputedStyle(bar).display !== "none" };
    const last = window.__statusSeen[window.__statusSeen.length - 1];
    if (!last || last.text !== entry.text || last.error !== entry.error || last.bar !== entry.bar) {
      window.__statusSeen.push(entry);
    }
  };
  new MutationObserver(note).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
}

// Loses the game's WebGL context as soon as the game has made it: before its first frame.
function loseTheContextAtOnce() {
  const make = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    const gl = make.call(this, kind, ...rest);
    if (gl && this.id === "canvas" && String(kind).includes("webgl") && !this.__lost) {
      this.__lost = true;
      gl.getExtension("WEBGL_lose_context")?.loseContext();
    }
    return gl;
  };
}

// Every failure the page tells apart: how it is brought about, and the words its message
// must hold (what went wrong, what to do). `reload`: the page offers its reload button.
const FAILURES = [
  { name: "webgl-off", webgl: false, says: ["WebGL", "硬件加速", "Chrome"], reload: false },
  { name: "data-404", missing: "heatwave.data", says: ["没能下载", "检查网络", "刷新页面"], reload: true },
  { name: "wasm-404", missing: "heatwave.wasm", says: ["没能下载", "检查网络", "刷新页面"], reload: true },
  { name: "script-404", missing: "heatwave.js", says: ["没能下载", "检查网络", "刷新页面"], reload: true },
  { name: "wasm-broken", broken: "heatwave.wasm", says: ["程序", "刷新页面", "Chrome"], reload: true },
  { name: "context-lost", init: loseTheContextAtOnce, says: ["图形", "刷新页面"], reload: true },
];

let server;
let origin;
const browsers = {};

before(async () => {
  assert.ok(existsSync(join(site, "index.html")), `no site in ${site}; run tools/web/build.sh`);
  mkdirSync(shots, { recursive: true });
  server = await serveStatic(site);
  origin = `http://127.0.0.1:${server.address().port}`;
  browsers.on = await chromium.launch({ executablePath: findChromium(), args: chromiumFlags() });
  browsers.off = await chromium.launch({ executablePath: findChromium(), args: [...chromiumFlags(), "--disable-webgl"] });
});

after(async () => {
  await browsers.on?.close();
  await browsers.off?.close();
  await new Promise((ok) => (server ? server.close(ok) : ok()));
});

async function openFailing(failure, size) {
  const context = await browsers[failure.webgl === false ? "off" : "on"].newContext(SIZES[size]);
  const page = await context.newPage();
  const requested = [];
  await page.addInitScript(watchStatus);
  if (failure.init) await page.addInitScript(failure.init);
  await page.route("**/*", (route) => {
    const url = route.request().url();
    if (!url.startsWith(origin)) return route.abort();
    requested.push(new URL(url).pathname);
    if (failure.missing && url.endsWith(`/${failure.missing}`)) {
      return route.fulfill({ status: 404, contentType: "text/plain", body: "not found" });
    }
    if (failure.broken && url.endsWith(`/${failure.broken}`)) {
      return route.fulfill({ status: 200, contentType: "application/wasm", body: Buffer.from("\0asm\x01\0\0\0 this is no program") });
    }
    return route.continue();
  });
  await page.goto(`${origin}/`);
  return { context, page, requested };
}

for (const failure of FAILURES) {
  test(`${failure.name}: its message shows, says what to do, and stays`, async () => {
    for (const size of Object.keys(SIZES)) {
      const { context, page, requested } = await openFailing(failure, size);
      try {
        await page.waitForFunction(() => document.getElementById("status").classList.contains("error"),
                                   null, { timeout: 60_000, polling: 50 });
        const message = await page.textContent("#status");
        for (const words of failure.says) assert.ok(message.includes(words), `${failure.name}: "${message}" lacks ${words}`);
        assert.ok(!message.includes("保存"), `${failure.name}: "${message}" promises a save`);

        // Three seconds on, the page still shows that one message and nothing else.
        await page.waitForTimeout(3000);
        const seen = await page.evaluate(() => window.__statusSeen);
        const first = seen.findIndex((s) => s.error);
        assert.ok(first >= 0, JSON.stringify(seen));
        assert.deepEqual(seen.slice(first), [{ text: message, error: true, bar: false }],
                         `${failure.name} on the ${size}: after the message the page showed ${JSON.stringify(seen.slice(first))}`);
        const shown = await page.evaluate(() => {
          const loader = document.getElementById("loader");
          const style = getComputedStyle(loader);
          return { display: style.display, opacity: style.opacity, done: loader.classList.contains("done"),
                   reload: !document.getElementById("reload").hidden };
        });
        assert.deepEqual(shown, { display: "flex", opacity: "1", done: false, reload: failure.reload }, failure.name);
        // A browser without WebGL is not made to download a game it cannot run.
        if (failure.webgl === false) {
          assert.deepEqual(requested.filter((p) => /heatwave\.(js|wasm|data)$/.test(p)), [], failure.name);
        }
        await page.screenshot({ path: join(shots, `loading-${failure.name}-${size}.png`) });
      } finally {
        await context.close();
      }
    }
  });
}

test("the reload button loads the page again", async () => {
  const failure = FAILURES.find((f) => f.name === "data-404");
  const { context, page } = await openFailing(failure, "phone");
  try {
    await page.waitForSelector("#reload:not([hidden])", { timeout: 60_000 });
    await page.waitForLoadState("load");
    await page.evaluate(() => { window.__beforeReload = true; });
    await Promise.all([page.waitForEvent("framenavigated"), page.tap("#reload")]);
    await page.waitForLoadState("load");
    assert.deepEqual(await page.evaluate(() => [performance.getEntriesByType("navigation")[0].type, window.__beforeReload]),
                     ["reload", undefined]);
  } finally {
    await context.close();
  }
});

// Lost in play the graphics bring the page back over the game, with the same message;
// the game may or may not have saved by then, and the message promises nothing of it.
test("graphics lost in play: the message comes over the game and stays", async () => {
  const { context, page } = await openFailing({}, "desktop");
  try {
    await page.waitForFunction(
      () => typeof Module !== "undefined" && typeof Module.heatwave === "function" &&
        JSON.parse(Module.heatwave("state")).frame > 0,
      null, { timeout: 90_000, polling: 100 });
    await page.waitForSelector("#loader", { state: "hidden", timeout: 10_000 });
    await page.evaluate(() => document.getElementById("canvas").getContext("webgl")
      .getExtension("WEBGL_lose_context").loseContext());
    await page.waitForSelector("#loader", { state: "visible", timeout: 5_000 });
    await page.waitForTimeout(3000);
    const shown = await page.evaluate(() => ({
      text: document.getElementById("status").textContent,
      bar: getComputedStyle(document.getElementById("bar")).display,
      opacity: getComputedStyle(document.getElementById("loader")).opacity,
    }));
    assert.deepEqual(shown, { text: "图形设备断开了，热浪停了下来。请刷新页面，重新打开游戏。", bar: "none", opacity: "1" });
    await page.screenshot({ path: join(shots, "loading-context-lost-in-play-desktop.png") });
  } finally {
    await context.close();
  }
});
