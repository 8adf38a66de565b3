// Leaving the page keeps the moment: a page hidden has already written where the player
// is into localStorage by the time its handler returns, and a page reloaded in the
// middle of the day continues from that minute, without the introduction, with the
// settings the player chose.
//
//   node --test resume.test.mjs      (tools/web/test.sh runs it with the other browser tests)
//
// HEATWAVE_SITE overrides the site folder (default build/web/site), CHROMIUM the browser.
// All traffic stays on 127.0.0.1: the site is served by a small server inside this test.
import { test } from "node:test";
import assert from "node:assert/strict";
import { command, gameRunning, servedSite } from "./harness.mjs";

const session = servedSite();

async function run(page, line) {
  const r = await command(page, line);
  assert.equal(r.ok, true, `${line}: ${JSON.stringify(r)}`);
  return r;
}

const SETTINGS = "Phone/Screen/Pages/SettingPage/";
const MAP = "Play/TravelPanel/Scroll/Content/Map/";

test("a page hidden keeps the moment at once, and reloaded continues from that minute", async () => {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  await page.route("**/*", (route) =>
    route.request().url().startsWith(session.origin) ? route.continue() : route.abort());
  try {
    await page.goto(`${session.origin}/`);
    await gameRunning(page);
    assert.notEqual((await run(page, "state")).intro, null, "a new game opens with its introduction");
    await run(page, "tap Intro/SkipButton");

    // A walk to the store, on through the morning: the panel is flipped from the cards
    // to the map first (its arrow points down while it shows the cards).
    const arrow = await run(page, "tree Play/TravelPanel/Map/ScrollButton/Arrow");
    if (arrow.tree.sprite === "arrow_down") await run(page, "tap Play/TravelPanel/Map/ScrollButton");
    await run(page, "frames 20");
    await run(page, `tap ${MAP}Point_store`);
    for (let i = 0; i < 600 && (await run(page, "state")).moving; ++i) await run(page, "frames 10");
    await run(page, "seconds 1");

    // Time passing switched off, so that the clock stands still from here on and the
    // minute can be compared exactly; the switch is the player's and comes back too.
    await run(page, "tap Phone/Screen/Apps/SettingButton");
    await run(page, "seconds 0.5");
    await run(page, `tap ${SETTINGS}TimeSwitch`);
    await run(page, `tap ${SETTINGS}CloseButton`);
    await run(page, "seconds 1");
    const before = await run(page, "state");
    assert.equal(before.point.name, "便利店");  // the store
    assert.equal(before.naturalPass, false);
    assert.ok(before.time.hours * 60 + before.time.minutes > 5 * 60 + 10, JSON.stringify(before.time));

    // The page goes to the background (another tab, the phone's home screen): by the
    // time the event's handlers have run, the record is in localStorage.
    const kept = await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
      const text = localStorage.getItem("heatwave.Resume");
      delete document.visibilityState;
      return text;
    });
    assert.ok(kept, "nothing was written when the page was hidden");
    const record = JSON.parse(kept);
    assert.equal(record.IsSaved, true);
    assert.equal(record.IsFirstIntro, false);
    assert.deepEqual(
      { days: record._cTime._days, hours: record._cTime._hours, minutes: record._cTime._minutes }, before.time);
    assert.equal(record.resumeAfter, "none");  // no night slept yet: no autosave beside it
    assert.equal(await page.evaluate(() => localStorage.getItem("heatwave.AutoSave")), null);

    // Reloaded: the same minute at the same place, the same purse, no introduction.
    await page.reload();
    await gameRunning(page);
    await run(page, "frames 2");
    const after = await run(page, "state");
    assert.equal(after.intro, null);
    assert.deepEqual(after.time, before.time);
    assert.deepEqual(after.point, before.point);
    assert.equal(after.statues.Money, before.statues.Money);
    assert.deepEqual(after.weatherList, before.weatherList);
    assert.equal(after.naturalPass, false);
    assert.deepEqual(after.settings, before.settings);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
