// Saving in the browser: the game writes its records into the page's localStorage, and
// they survive a reload of the page. A night's sleep writes the automatic save, which the
// reloaded page plays on from (no introduction again); a manual slot written before the
// reload still shows its record on the save page and loads it.
//
//   node --test saves.test.mjs      (tools/web/test.sh runs it with the other browser test)
//
// HEATWAVE_SITE overrides the site folder (default build/web/site), CHROMIUM the browser.
// All traffic stays on 127.0.0.1: the site is served by a small server inside this test.
import { test } from "node:test";
import assert from "node:assert/strict";
import { command, gameRunning, servedSite } from "./harness.mjs";


const session = servedSite();

async function tap(page, path) {
  const r = await command(page, `tap ${path}`);
  assert.equal(r.ok, true, `${path}: ${JSON.stringify(r)}`);
}

const minutes = (t) => (t.days * 24 + t.hours) * 60 + t.minutes;
const SLOTS = "Phone/Screen/Pages/SavePage/Slots/";
const CARDS = "Play/TravelPanel/Scroll/Content/Cards/ActionList/";

test("a night's autosave and a slot survive a reload of the page", async () => {
  const context = await session.browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  await page.route("**/*", (route) =>
    route.request().url().startsWith(session.origin) ? route.continue() : route.abort());
  try {
    await page.goto(`${session.origin}/`);
    await gameRunning(page);
    let s = await command(page, "state");
    assert.notEqual(s.intro, null, "a new game opens with its introduction");
    await tap(page, "Intro/SkipButton");

    // A slot first, on the first morning.
    await tap(page, "Phone/Screen/Apps/SavesButton");
    await command(page, "seconds 1");
    await tap(page, `${SLOTS}Slot_Save3`);
    await tap(page, `${SLOTS}Slot_Save3/SaveButton`);
    s = await command(page, "state");
    assert.deepEqual(s.saves.map((x) => x.key), ["Save3"]);
    const slotMoney = s.saves[0].money;
    await tap(page, "Phone/Screen/QuitButton");
    await command(page, "seconds 1");

    // Idle until the evening (long frames), then a night's sleep at home.
    for (let i = 0; i < 200 && minutes((await command(page, "state")).time) < 19 * 60 + 10; ++i) {
      await command(page, "frames 4 0.5");
    }
    await tap(page, `${CARDS}Card_HomeSleep`);
    await tap(page, `${CARDS}Card_HomeSleep/ConfirmButton`);
    for (let i = 0; i < 2000 && (await command(page, "state")).busy; ++i) await command(page, "frames 10");
    s = await command(page, "state");
    assert.equal(s.busy, false);
    assert.ok(s.saves.some((x) => x.key === "AutoSave"), JSON.stringify(s.saves));
    const woke = s.saves.find((x) => x.key === "AutoSave");
    const stored = await page.evaluate(() => localStorage.getItem("heatwave.AutoSave"));
    assert.ok(stored, "no autosave in localStorage");
    const record = JSON.parse(stored);
    assert.equal(record.IsSaved, true);
    assert.equal(record.IsFirstIntro, false);

    // The page is reloaded: the game plays on from the autosave, without the introduction.
    await page.reload();
    await gameRunning(page);
    s = await command(page, "state");
    assert.equal(s.intro, null);
    // The page runs frames of its own while the test looks: the clock may have moved on
    // a little from the record's moment, never back.
    const savedAt = minutes({ days: record._cTime._days, hours: record._cTime._hours, minutes: record._cTime._minutes });
    assert.ok(minutes(s.time) >= savedAt && minutes(s.time) <= savedAt + 30, `${JSON.stringify(s.time)} vs ${savedAt}`);
    assert.equal(s.time.days, woke.day);
    assert.ok(Math.abs(s.statues.Money - record.statues.Money) < 0.01);
    assert.deepEqual(s.saves.map((x) => x.key).sort(), ["AutoSave", "Save3"]);

    // The slot written before the reload still loads its morning.
    await tap(page, "Phone/Screen/Apps/SavesButton");
    await command(page, "seconds 1");
    await tap(page, `${SLOTS}Slot_Save3`);
    await tap(page, `${SLOTS}Slot_Save3/LoadButton`);
    await command(page, "frames 2");
    s = await command(page, "state");
    assert.equal(s.time.days, 0);
    assert.ok(minutes(s.time) < 6 * 60, JSON.stringify(s.time));
    assert.ok(Math.abs(s.statues.Money - slotMoney) < 0.01);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
