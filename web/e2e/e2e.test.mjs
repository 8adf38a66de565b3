// Plays the web build in headless Chromium: the page loads, the game draws, a real mouse
// click and a real finger tap reach the game's controls, and the picture on screen is a
// game screen rather than a blank canvas.
//
//   node --test e2e.test.mjs        (tools/web/test.sh runs it after building the site)
//
// HEATWAVE_SITE overrides the site folder (default build/web/site), CHROMIUM the browser.
// All traffic stays on 127.0.0.1: the site is served by a small server inside this test.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { chromium } from "playwright-core";
import { chromiumFlags, findChromium, repo, serveStatic, site } from "./harness.mjs";

const screenshotPath = join(repo, "build", "web", "e2e-screenshot.png");

let server;
let browser;
let origin;

before(async () => {
  assert.ok(existsSync(join(site, "index.html")), `no site in ${site}; run tools/web/build.sh`);
  server = await serveStatic(site);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({ executablePath: findChromium(), args: chromiumFlags() });
});

after(async () => {
  await browser?.close();
  await new Promise((ok) => (server ? server.close(ok) : ok()));
});

// Opens the game and waits until it has drawn; returns the page and what went wrong in it.
async function openGame(contextOptions, query = "") {
  const context = await browser.newContext(contextOptions);
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`console error: ${m.text()}`);
  });
  page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()}`));
  // Nothing may leave this machine.
  await page.route("**/*", (route) =>
    route.request().url().startsWith(origin) ? route.continue() : route.abort());
  await page.goto(`${origin}/${query}`);
  await page.waitForFunction(
    () => typeof Module !== "undefined" && typeof Module.heatwave === "function" &&
      JSON.parse(Module.heatwave("state")).frame > 0,
    null, { timeout: 90_000, polling: 100 });
  // A new game opens with its introduction over the controls these tests tap.
  await page.evaluate(() => Module.heatwave("tap Intro/SkipButton"));
  return { context, page, problems };
}

const command = (page, line) => page.evaluate((l) => JSON.parse(Module.heatwave(l)), line);

// How many different colours a PNG shows: a blank or single-colour canvas has one or two.
async function distinctColours(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const data = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4 * 7) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return seen.size;
  }, png.toString("base64"));
}

// The control the tests tap, and how the game's state shows that the tap arrived: the
// weather app's icon on the phone, which opens the weather page (state.page).
const CONTROL = {
  path: "Phone/Screen/Apps/WeatherButton",
  arrived: (before, now) => now.page !== null && now.page !== before.page,
};

// Finds the control on the page through the debug hook, taps it the way `tap` does (a
// real browser event at that spot) and waits for the game to react.
async function tapControl(page, tap) {
  const before = await command(page, "state");
  const where = await command(page, `where ${CONTROL.path}`);
  assert.equal(where.ok, true, JSON.stringify(where));
  assert.ok(where.width > 0 && where.height > 0, `${CONTROL.path} has no size on the page`);
  await tap(where.centerX, where.centerY);
  const deadline = Date.now() + 5_000;
  let now = before;
  while (Date.now() < deadline) {
    now = await command(page, "state");
    if (CONTROL.arrived(before, now)) return now;
    await page.waitForTimeout(50);
  }
  assert.fail(`tapping ${CONTROL.path} changed nothing: ${JSON.stringify(now)}`);
}

test("the page loads, draws and keeps running frames", async () => {
  const { context, page, problems } = await openGame({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 2 });
  try {
    // The loading screen gives way once the first frame is on the canvas.
    await page.waitForSelector("#loader", { state: "hidden", timeout: 10_000 });

    // The drawing buffer follows the page and the pixel ratio: crisp on high-DPI screens.
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
    });
    assert.deepEqual(size, { width: 2560, height: 1440, cssWidth: 1280, cssHeight: 720 });

    const first = await command(page, "state");
    assert.equal(first.ok, true);
    await page.waitForTimeout(500);
    const later = await command(page, "state");
    assert.ok(later.frame > first.frame, `frames stopped at ${first.frame}`);
    assert.ok(later.elapsed > first.elapsed);

    // The page follows a window resize.
    await page.setViewportSize({ width: 900, height: 1000 });
    await page.waitForFunction(() => document.getElementById("canvas").width === 1800, null, { timeout: 5_000 });

    // A bad command is an answer, never an exception in the page.
    const bad = await command(page, "no-such-command");
    assert.equal(bad.ok, false);

    // The page's own `where` reads its path as every driver command does: empty names
    // are dropped, slashes alone name the scene root, which it refuses like `tap`.
    const where = await command(page, `where ${CONTROL.path}`);
    assert.equal(where.ok, true, JSON.stringify(where));
    assert.deepEqual(await command(page, `where /${CONTROL.path.replaceAll("/", "//")}/`), where);
    for (const [line, error] of [
      ["where ////", "where ////: the path names the scene root, which is no node on screen"],
      ["tap ////", "tap ////: the path names the scene root, which is no node on screen"],
      ["where Phone/Nope", "where Phone/Nope: missing (Phone has no Nope)"],
      ["where Phone Screen", "usage: where PATH"],
      ["device now", "usage: device"],
    ]) {
      assert.deepEqual(await command(page, line), { ok: false, error }, line);
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("a mouse click on a control reaches the game", async () => {
  const { context, page, problems } = await openGame({ viewport: { width: 1280, height: 720 } });
  try {
    await page.waitForSelector("#loader", { state: "hidden", timeout: 10_000 });
    await tapControl(page, (x, y) => page.mouse.click(x, y));
    await page.waitForTimeout(600);  // let the page's opening animation finish
    const png = await page.screenshot({ type: "png" });
    mkdirSync(dirname(screenshotPath), { recursive: true });
    writeFileSync(screenshotPath, png);
    const colours = await distinctColours(page, png);
    assert.ok(colours > 200, `the screen shows only ${colours} colours: is anything drawn?`);

    // Esc is the shared quit button: the page closes again. A page still opening ignores
    // its quit button, so on a slow machine the key is pressed again until it takes.
    const deadline = Date.now() + 15_000;
    let closed = false;
    while (!closed && Date.now() < deadline) {
      await page.keyboard.press("Escape");
      await page.waitForTimeout(300);
      closed = (await command(page, "state")).page === null;
    }
    assert.ok(closed, "Esc never closed the page");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("a finger tap on a phone reaches the game and unlocks sound", async () => {
  const { context, page, problems } = await openGame(
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  try {
    // The upright phone gets the portrait layout from the browser's facts.
    const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    assert.deepEqual(size, [1170, 2532]);
    await tapControl(page, (x, y) => page.touchscreen.tap(x, y));
    // The game's sound context, held back by the browser until a gesture, runs once the
    // visitor has touched the page.
    await page.waitForFunction(() => {
      if (typeof AL === "undefined" || !AL.contexts) return false;
      const contexts = Object.values(AL.contexts).filter((c) => c && c.audioCtx);
      return contexts.length > 0 && contexts.every((c) => c.audioCtx.state === "running");
    }, null, { timeout: 5_000 });
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
