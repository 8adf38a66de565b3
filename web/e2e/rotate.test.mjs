// A phone turned in the middle of play: the page of an upright phone (390 × 844 CSS
// pixels at 3 device pixels each, touch) lets the day go by and goes to bed; the page
// turns sideways (844 × 390) while the night's sleep runs and back again. Each turn the
// game takes the other layout at once — the travel panel moves beside the phone and back
// inside it — and goes on where it was: the same place, the same sleep with its
// remaining time counting down from where it stood, the feed's notices kept. A turn
// writes nothing to localStorage.
//
//   node --test rotate.test.mjs      (tools/web/test.sh runs it with the other browser tests)
//
// HEATWAVE_SITE overrides the site folder (default build/web/site), CHROMIUM the browser.
// All traffic stays on 127.0.0.1. Pictures of each moment land in build/web/screenshots/.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { chromiumFlags, command, findChromium, repo, serveStatic, site } from "./harness.mjs";

const shots = join(repo, "build", "web", "screenshots");
const UPRIGHT = { width: 390, height: 844 };
const SIDEWAYS = { width: 844, height: 390 };

let server;
let browser;
let origin;

before(async () => {
  assert.ok(existsSync(join(site, "index.html")), `no site in ${site}; run tools/web/build.sh`);
  mkdirSync(shots, { recursive: true });
  server = await serveStatic(site);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({ executablePath: findChromium(), args: chromiumFlags() });
});

after(async () => {
  await browser?.close();
  await new Promise((ok) => (server ? server.close(ok) : ok()));
});

const minutes = (t) => (t.days * 24 + t.hours) * 60 + t.minutes;

async function tap(page, path) {
  const r = await command(page, `tap ${path}`);
  assert.equal(r.ok, true, `${path}: ${JSON.stringify(r)}`);
}

// Where the travel panel hangs in the layout the game is in.
const panelOf = (s) => (s.layout.portrait ? "Phone/Screen/Travel/TravelPanel/" : "Play/TravelPanel/");

// The texts of the feed's rows, in order.
async function feedRows(page) {
  const r = await command(page, "tree Phone/Screen/Feed/Content");
  assert.equal(r.ok, true, JSON.stringify(r));
  const texts = [];
  const walk = (n) => {
    if (!n.active) return;
    if (typeof n.text === "string") texts.push(n.text);
    for (const c of n.children || []) walk(c);
  };
  walk(r.tree);
  return texts;
}

// Every key the page's localStorage holds, with its value.
const storage = (page) => page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));

// Turns the page and waits for the frame in which the game has taken the new shape.
async function turn(page, size, portrait) {
  await page.setViewportSize(size);
  await page.waitForFunction((p) => JSON.parse(Module.heatwave("state")).layout.portrait === p, portrait,
    { timeout: 10_000, polling: 20 });
  const s = await command(page, "state");
  return s;
}

// The moment after a turn is the moment before it, a few of the page's own frames on.
function expectSameMoment(was, now, feedWas, feedNow, what) {
  assert.equal(now.busy, true, `${what}: the sleep stopped`);
  assert.deepEqual(now.point, was.point, what);
  assert.equal(now.page, was.page, what);
  assert.equal(now.moving, false, what);
  assert.deepEqual(now.cards.map((c) => [c.name, c.running]), was.cards.map((c) => [c.name, c.running]), what);
  // The clock went on, the shift's remainder went down by the same minutes: it was
  // neither started again nor dropped.
  const passed = minutes(now.time) - minutes(was.time);
  assert.ok(passed >= 0 && passed < 150, `${what}: ${passed} minutes passed`);
  const used = was.passingMinutes - now.passingMinutes;
  assert.ok(Math.abs(used - passed) <= 2, `${what}: the remainder went from ${was.passingMinutes} to ${now.passingMinutes} in ${passed} minutes`);
  assert.ok(now.statues.Energy >= was.statues.Energy, `${what}: the rest went back`);
  // The page's frames go on during a turn, and a warning may come in meanwhile: what the
  // feed held is still there, in its order.
  assert.deepEqual(feedNow.slice(0, feedWas.length), feedWas, `${what}: the feed lost rows`);
}

// The box of a node on the page, in CSS pixels.
async function box(page, path) {
  const r = await command(page, `where ${path}`);
  assert.equal(r.ok, true, `${path}: ${JSON.stringify(r)}`);
  return r;
}

test("a phone turned sideways and back mid-sleep keeps the game and takes the other layout", async () => {
  const context = await browser.newContext({ viewport: UPRIGHT, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("console", (m) => {
    if (m.type() === "error") problems.push(`console error: ${m.text()}`);
  });
  await page.route("**/*", (route) =>
    route.request().url().startsWith(origin) ? route.continue() : route.abort());
  // Every write to localStorage, counted from the page's first script on.
  await page.addInitScript(() => {
    window.storageWrites = 0;
    const set = Storage.prototype.setItem;
    const remove = Storage.prototype.removeItem;
    Storage.prototype.setItem = function (...args) { window.storageWrites += 1; return set.apply(this, args); };
    Storage.prototype.removeItem = function (...args) { window.storageWrites += 1; return remove.apply(this, args); };
  });
  try {
    await page.goto(`${origin}/`);
    await page.waitForFunction(
      () => typeof Module !== "undefined" && typeof Module.heatwave === "function" &&
        JSON.parse(Module.heatwave("state")).scene === "GameScene",
      null, { timeout: 90_000, polling: 100 });
    await tap(page, "Intro/SkipButton");
    let s = await command(page, "state");
    assert.equal(s.layout.portrait, true, JSON.stringify(s.layout));
    assert.deepEqual([s.layout.width, s.layout.height], [1170, 2532]);

    // The day goes by (long frames) to the evening, and the player goes to bed: a night's
    // sleep is eight hours of the game, long enough for two turns in the page's own frames.
    let panel = panelOf(s);
    for (let i = 0; i < 200 && minutes((await command(page, "state")).time) < 19 * 60 + 10; ++i) {
      await command(page, "frames 4 0.5");
    }
    await command(page, "frames 120");
    await tap(page, `${panel}Scroll/Content/Cards/ActionList/Card_HomeSleep`);
    await tap(page, `${panel}Scroll/Content/Cards/ActionList/Card_HomeSleep/ConfirmButton`);

    const stored = await storage(page);
    const writes = await page.evaluate(() => window.storageWrites);
    const upright = await command(page, "state");
    const uprightFeed = await feedRows(page);
    assert.equal(upright.busy, true);
    assert.ok(upright.passingMinutes > 400, JSON.stringify(upright.passingMinutes));
    assert.ok(uprightFeed.length > 0, "the day posted no notices");
    // Upright, the panel is inside the phone's screen.
    const screenBox = await box(page, "Phone/Screen");
    const panelBox = await box(page, "Phone/Screen/Travel/TravelPanel");
    assert.ok(panelBox.x >= screenBox.x - 1 && panelBox.x + panelBox.width <= screenBox.x + screenBox.width + 1,
      `${JSON.stringify(panelBox)} in ${JSON.stringify(screenBox)}`);

    const sideways = await turn(page, SIDEWAYS, false);
    const sidewaysFeed = await feedRows(page);
    expectSameMoment(upright, sideways, uprightFeed, sidewaysFeed, "turned sideways");
    assert.deepEqual([sideways.layout.width, sideways.layout.height], [2532, 1170]);
    // Sideways, the same panel stands beside the phone, left of it, and the upright home
    // is gone from the tree.
    panel = panelOf(sideways);
    const beside = await box(page, "Play/TravelPanel");
    const phone = await box(page, "Phone/Screen");
    assert.equal(beside.visible, true);
    assert.ok(beside.x + beside.width <= phone.x + 1, `${JSON.stringify(beside)} left of ${JSON.stringify(phone)}`);
    assert.equal((await command(page, "tree Phone/Screen/Travel/TravelPanel")).ok, false);
    assert.ok(sideways.cards.every((c) => c.path.startsWith(panel)), JSON.stringify(sideways.cards));

    const back = await turn(page, UPRIGHT, true);
    expectSameMoment(sideways, back, sidewaysFeed, await feedRows(page), "turned upright again");
    assert.deepEqual([back.layout.width, back.layout.height], [1170, 2532]);
    const again = await box(page, "Phone/Screen/Travel/TravelPanel");
    for (const k of ["x", "y", "width", "height"]) {
      assert.ok(Math.abs(again[k] - panelBox[k]) < 0.5, `${k}: ${JSON.stringify(again)} vs ${JSON.stringify(panelBox)}`);
    }

    // Nothing was written by the turns.
    assert.equal(await page.evaluate(() => window.storageWrites), writes);
    assert.deepEqual(await storage(page), stored);

    // The sleep runs to its end, rested, and its autosave is written then.
    for (let i = 0; i < 500 && (await command(page, "state")).busy; ++i) await command(page, "frames 10");
    s = await command(page, "state");
    assert.equal(s.busy, false);
    assert.ok(s.statues.Energy > upright.statues.Energy, JSON.stringify(s.statues));
    assert.ok(s.saves.some((x) => x.key === "AutoSave"), JSON.stringify(s.saves));

    // Pictures of both layouts of the page the next morning (a picture takes longer than
    // the page's own frames leave an activity running).
    await page.screenshot({ path: join(shots, "rotation-upright.png") });
    await turn(page, SIDEWAYS, false);
    await page.screenshot({ path: join(shots, "rotation-sideways.png") });
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
