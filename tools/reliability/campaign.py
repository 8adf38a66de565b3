#!/usr/bin/env python3
"""Plays the real game against damaged input and counts what it survives.

    python3 tools/reliability/campaign.py [--binary build/release/app/heatwave] [--jobs N]
                                          [--only records,kills,store,content,driver] [--quick]

Five families of trouble, each through the headless driver (docs/driver.md) on a data
folder of its own, so no saves of yours are touched:

  records  a real record, damaged by kind (cut short, bytes flipped, a member deleted or
           retyped, a number pushed out of range or made huge, a list reversed, IsSaved
           missing or false, not a record at all), stored as the automatic save; the game
           starts on it.
  kills    a game saving to a slot again and again, killed (SIGKILL) at a random moment;
           the store is then read back.
  store    the store held by another program, unreadable, not a database, a folder, or a
           folder that is a file; the game starts, saves and is timed.
  content  every member of every shipped content file deleted in turn; the game starts.
  driver   bad command lines (numbers out of range, odd paths, garbage, a 10 MB line).

For each case it records whether the game survived (answered, exit 0, no hang), whether a
saved text was lost (not kept under any key), and whether the player was told (a banner,
a notice in the feed, or an error on stderr for content). The table it prints is what the
reliability notes quote; it changes nothing in the tree.
"""

from __future__ import annotations

import argparse
import concurrent.futures as futures
import copy
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TIMEOUT = 60.0


@dataclass
class Outcome:
    family: str
    kind: str
    survived: bool = True
    hung: bool = False
    lost: bool = False
    told: bool = False
    changed: bool = False  # the game went on from something other than what was stored
    detail: str = ""
    seconds: float = 0.0


@dataclass
class Tally:
    tried: int = 0
    survived: int = 0
    lost: int = 0
    told: int = 0
    silent_change: int = 0
    worst: float = 0.0
    notes: list[str] = field(default_factory=list)

    def add(self, o: Outcome) -> None:
        self.tried += 1
        self.survived += o.survived and not o.hung
        self.lost += o.lost
        self.told += o.told
        self.silent_change += o.changed and not o.told
        self.worst = max(self.worst, o.seconds)
        if (not o.survived or o.hung or o.lost or (o.changed and not o.told)) and len(self.notes) < 4:
            self.notes.append(o.detail[:160])


def run_game(binary: str, data: Path, commands: list[str], env_extra: dict | None = None,
             timeout: float = TIMEOUT, stdin_text: str | None = None):
    env = dict(os.environ)
    env["HEATWAVE_DATA_DIR"] = str(data)
    env.pop("DISPLAY", None)
    if env_extra:
        env.update(env_extra)
    text = stdin_text if stdin_text is not None else "\n".join(commands) + "\n"
    start = time.monotonic()
    try:
        p = subprocess.run([binary, "--headless", "--seed", "1"], input=text.encode(), capture_output=True,
                           env=env, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, [], "", time.monotonic() - start
    answers = []
    for line in p.stdout.decode(errors="replace").splitlines():
        try:
            answers.append(json.loads(line))
        except json.JSONDecodeError:
            answers.append({"unparsed": line[:200]})
    return p.returncode, answers, p.stderr.decode(errors="replace"), time.monotonic() - start


def store_path(data: Path) -> Path:
    return data / "heatwave.db"


def write_store(data: Path, records: dict[str, str]) -> None:
    data.mkdir(parents=True, exist_ok=True)
    db = sqlite3.connect(store_path(data))
    db.execute("CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")
    for k, v in records.items():
        db.execute("INSERT INTO store (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   (k, v))
    db.commit()
    db.close()


def read_store(data: Path) -> dict[str, str]:
    if not store_path(data).exists():
        return {}
    for attempt in range(3):
        db = sqlite3.connect(store_path(data))
        db.text_factory = lambda b: b.decode(errors="replace")
        try:
            return dict(db.execute("SELECT key, value FROM store"))
        except sqlite3.OperationalError:
            if attempt == 2:
                raise
            time.sleep(0.3)
        finally:
            db.close()
    return {}


def states(answers):
    return [a for a in answers if isinstance(a, dict) and "scene" in a]


def told_in(answers) -> bool:
    for s in states(answers):
        if s.get("notice"):
            return True
        for m in s.get("messages", []) or []:
            if "存档" in str(m.get("text", "")) or "content" in str(m.get("text", "")):
                return True
    return False


# ---- records ----

SAVE_SLOT = "Phone/Screen/Pages/SavePage/Slots/Slot_Save1"


def base_record(binary: str, work: Path) -> str:
    data = work / "base"
    work.mkdir(parents=True, exist_ok=True)
    cmds = ["frames 5", "tap Intro/SkipButton", "seconds 2", "tap Phone/Screen/Apps/SavesButton", "frames 40",
            f"tap {SAVE_SLOT}", "frames 40", f"tap {SAVE_SLOT}/SaveButton", "frames 40", "state"]
    rc, answers, err, _ = run_game(binary, data, cmds)
    record = read_store(data).get("Save1")
    if rc != 0 or not record:
        sys.exit(f"could not make a base record (rc {rc}): {err[:400]} {answers[-3:]}")
    return record


def leaves(value, path=()):
    if isinstance(value, dict):
        for k, v in value.items():
            yield from leaves(v, path + (k,))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from leaves(v, path + (i,))
    else:
        yield path, value


def set_at(obj, path, value):
    target = obj
    for p in path[:-1]:
        target = target[p]
    target[path[-1]] = value


def record_variants(base: str, quick: bool):
    rng = random.Random(7)
    rec = json.loads(base)
    out: list[tuple[str, str, str]] = []
    for cut in sorted(rng.sample(range(1, len(base)), 6 if quick else 24)):
        out.append(("cut short", f"at {cut}", base[:cut]))
    for _ in range(8 if quick else 40):
        b = bytearray(base.encode())
        i = rng.randrange(len(b))
        b[i] = rng.randrange(32, 127)
        out.append(("a byte changed", f"byte {i}", b.decode(errors="replace")))
    for key in rec:
        r = copy.deepcopy(rec)
        del r[key]
        out.append(("a member deleted", key, json.dumps(r, ensure_ascii=False)))
        for bad in ("x", [], {}, None, True):
            r = copy.deepcopy(rec)
            r[key] = bad
            out.append(("a member retyped", f"{key}={json.dumps(bad)}", json.dumps(r, ensure_ascii=False)))
    numeric = [(p, v) for p, v in leaves(rec) if isinstance(v, (int, float)) and not isinstance(v, bool)]
    if quick:
        numeric = numeric[:12]
    for path, _ in numeric:
        for bad in (-1, 3.4e38, -3.4e38, 1e308, 101):
            r = copy.deepcopy(rec)
            set_at(r, path, bad)
            out.append(("a number out of range", f"{'/'.join(map(str, path))}={bad}", json.dumps(r, ensure_ascii=False)))
    for key, value in rec.items():
        if isinstance(value, list) and len(value) > 1:
            r = copy.deepcopy(rec)
            r[key] = list(reversed(value))
            out.append(("a list reversed", key, json.dumps(r, ensure_ascii=False)))
    for how in ("missing", "false", "misspelt"):
        r = copy.deepcopy(rec)
        v = r.pop("IsSaved", True)
        if how == "false":
            r["IsSaved"] = False
        if how == "misspelt":
            r["IsSavd"] = v
        out.append(("IsSaved " + how, how, json.dumps(r, ensure_ascii=False)))
    for text in ("", "null", "[]", "42", "\"AutoSave\"", "{}", "\x00\x01\x02garbage"):
        out.append(("not a record", repr(text[:12]), text))
    for megabytes in (5,) if quick else (5, 50):
        r = json.dumps(rec, ensure_ascii=False)
        out.append((f"a {megabytes} MB number", "moneySum", r[:-1] + ', "moneySum": ' + "9" * (megabytes << 20) + "}"))
    return out


def one_record(binary: str, work: Path, n: int, kind: str, label: str, text: str, base: dict) -> Outcome:
    data = work / f"rec{n}"
    o = Outcome("records", kind)
    try:
        write_store(data, {"AutoSave": text})
    except (sqlite3.Error, ValueError) as e:  # text with NUL: store it as the bytes it is
        o.detail = f"could not store: {e}"
        write_store(data, {"AutoSave": text.replace("\x00", "")})
        text = text.replace("\x00", "")
    rc, answers, err, secs = run_game(binary, data, ["frames 2", "state", "frames 90", "state"])
    o.seconds = secs
    if rc is None:
        o.hung, o.survived = True, False
        o.detail = f"{kind}: hung"
        return o
    st = states(answers)
    o.survived = rc == 0 and len(st) == 2
    o.told = told_in(answers)
    stored = read_store(data)
    kept = stored.get("AutoSave") == text or any(k.startswith("AutoSave.damaged-") and v == text
                                                  for k, v in stored.items())
    copied = any(k.startswith("AutoSave.damaged-") and v == text for k, v in stored.items())
    first = st[0] if st else {}
    # A new game: the introduction over the start of the month with the start's purse.
    new_game = (first.get("intro") is not None and first.get("time") == {"days": 0, "hours": 5, "minutes": 0}
                and first.get("statues", {}).get("Money") == 200.0)
    try:
        parsed = json.loads(text)
    except (json.JSONDecodeError, ValueError):
        parsed = None
    same_as_stored = (isinstance(parsed, dict) and first.get("time") is not None and not new_game)
    if isinstance(parsed, dict) and same_as_stored:
        # A loaded game: did it start from what was stored?
        try:
            t = parsed["_cTime"]
            shown = first["statues"]
            # Two frames run before the first answer: a fast clock may be a few minutes on
            # (TimeMulti game minutes a second, up to four frames of a sixtieth).
            fast = float(parsed.get("TimeMulti", 15)) if isinstance(parsed.get("TimeMulti"), (int, float)) else 15.0
            slack = max(5, int(fast * 4 / 60) + 2) if 0.01 <= fast <= 10000 else 5
            stored_minute = (t["_days"] * 24 + t["_hours"]) * 60 + t["_minutes"]
            shown_minute = (first["time"]["days"] * 24 + first["time"]["hours"]) * 60 + first["time"]["minutes"]
            o.changed = (not 0 <= shown_minute - stored_minute <= slack
                         or abs(float(shown["Money"]) - float(parsed["statues"]["Money"])) > 0.005
                         # The body drifts a little in the minutes that pass; a clamp is far more.
                         or any(abs(float(shown[k]) - float(parsed["statues"][k])) > 1.0
                                for k in ("Hotness", "Energy", "Water")))
        except (KeyError, TypeError):
            o.changed = True
    else:
        # Not a record at all, or a record the game did not take up: a new game is only a
        # change when the text was meant to be a game.
        o.changed = new_game and isinstance(parsed, dict) and "_cTime" in parsed
    # The next night's sleep writes over AutoSave: the text is lost unless a copy was kept or
    # the game was played from it unchanged.
    o.lost = (not kept) or (o.changed and not copied)
    o.detail = f"{label}: new game={new_game} changed={o.changed} told={o.told} copied={copied} err={err.strip()[:60]}"
    return o


def campaign_records(binary, work, jobs, quick, tallies):
    base_text = base_record(binary, work)
    base = json.loads(base_text)
    variants = record_variants(base_text, quick)
    with futures.ThreadPoolExecutor(jobs) as pool:
        done = [pool.submit(one_record, binary, work, n, k, lab, t, base) for n, (k, lab, t) in enumerate(variants)]
        for f in done:
            o = f.result()
            # An edit the reader is right to take as it is (a member an older build did not
            # write, a number still in range) is no damage: count it as told when nothing changed.
            tallies.setdefault(("records", o.kind), Tally()).add(o)


# ---- kills ----

def one_kill(binary: str, work: Path, n: int, delay: float) -> Outcome:
    data = work / f"kill{n}"
    o = Outcome("kills", "killed while saving")
    env = dict(os.environ, HEATWAVE_DATA_DIR=str(data))
    env.pop("DISPLAY", None)
    lines = ["frames 5", "tap Intro/SkipButton", "tap Phone/Screen/Apps/SavesButton", "frames 30", f"tap {SAVE_SLOT}", "frames 30"]
    lines += [f"tap {SAVE_SLOT}/SaveButton\nframes 2"] * 400
    p = subprocess.Popen([binary, "--headless", "--seed", str(n)], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, env=env)
    try:
        p.stdin.write(("\n".join(lines) + "\n").encode())
        p.stdin.flush()
    except BrokenPipeError:
        pass
    time.sleep(delay)
    p.send_signal(signal.SIGKILL)
    p.wait()
    try:
        stored = read_store(data)
    except sqlite3.OperationalError as e:
        if "no such table" not in str(e):
            raise
        stored = {}  # killed while the store was being made: nothing was saved yet
    except sqlite3.DatabaseError as e:
        o.lost, o.survived, o.detail = True, False, f"store unreadable after a kill: {e}"
        return o
    for key, value in stored.items():
        try:
            if not isinstance(json.loads(value), dict):
                raise ValueError
        except ValueError:
            o.lost, o.detail = True, f"{key} not whole after a kill at {delay:.2f}s"
    # The next start reads it back.
    rc, answers, err, secs = run_game(binary, data, ["frames 2", "state"])
    o.survived = rc == 0 and bool(states(answers))
    o.seconds = secs
    o.told = True  # nothing to tell: a whole record is the old one or the new one
    return o


def campaign_kills(binary, work, jobs, quick, tallies):
    rng = random.Random(11)
    delays = [rng.uniform(0.3, 3.0) for _ in range(24 if quick else 120)]
    with futures.ThreadPoolExecutor(jobs) as pool:
        for f in [pool.submit(one_kill, binary, work, n, d) for n, d in enumerate(delays)]:
            tallies.setdefault(("kills", "killed while saving"), Tally()).add(f.result())


# ---- store faults ----

def save_commands():
    return ["frames 5", "tap Intro/SkipButton", "frames 2", "state", "tap Phone/Screen/Apps/SavesButton", "frames 30",
            f"tap {SAVE_SLOT}", "frames 30", f"tap {SAVE_SLOT}/SaveButton", "frames 30", "state"]


def snapshot(path: Path):
    if not path.exists():
        return None
    if path.is_file():
        return path.read_bytes()
    return {p.name: snapshot(p) for p in sorted(path.iterdir())}


def one_store(binary, work, name, setup, hold=None) -> Outcome:
    data = work / ("store-" + name.replace(" ", "-"))
    o = Outcome("store", name)
    setup(data)
    records_before = read_store(data) if hold else None
    # Before the lock: closing any handle of the file in this process drops its locks.
    before = snapshot(data)
    holder = None
    if hold:
        # The lock is taken for real only once the other program writes inside it.
        holder = sqlite3.connect(store_path(data), isolation_level=None, timeout=0)
        for statement in hold:
            holder.execute(statement)
    rc, answers, err, secs = run_game(binary, data, save_commands())
    if holder:
        holder.execute("ROLLBACK")
        holder.close()
    after = snapshot(data)
    o.seconds = secs
    if rc is None:
        o.hung, o.survived, o.detail = True, False, name + ": hung"
        return o
    st = states(answers)
    o.survived = rc == 0 and len(st) == 2
    o.told = told_in(answers) or any("CantTip" in (s.get("sounds") or []) for s in st)
    said_ok = any("Ok" in (s.get("sounds") or []) for s in st[1:])
    if hold:
        # Every record there before is there after, as it was.
        records_after = read_store(data)
        o.lost = any(records_after.get(k) != v for k, v in records_before.items())
    elif name in ("not a database", "the store is a folder"):
        # Moved aside by rule: its bytes must still be somewhere in the folder.
        o.lost = not isinstance(after, dict) or before["heatwave.db"] not in after.values()
    else:
        o.lost = before != after
    o.changed = said_ok and name not in ("not a database",)
    o.detail = f"{name}: {secs:.1f}s told={o.told} said Ok={said_ok} notice={[s.get('notice') for s in st]}"
    return o


def campaign_store(binary, work, jobs, quick, tallies):
    good = base_record(binary, work / "store-base")

    def with_save(data):
        # A store the game made itself (its journal mode set), holding a real record.
        write_store(data, {"Save2": good})
        run_game(binary, data, ["frames 3"])

    def not_db(data):
        data.mkdir(parents=True)
        store_path(data).write_bytes(b"this is not a database" * 100)

    def a_folder(data):
        store_path(data).mkdir(parents=True)

    def file_as_folder(data):
        data.parent.mkdir(parents=True, exist_ok=True)
        data.write_text("a file where the folder should be")

    cases = [
        ("write lock held by another program", with_save,
         ["BEGIN IMMEDIATE", "INSERT INTO store VALUES ('other', '1') ON CONFLICT(key) DO NOTHING"]),
        ("exclusive lock held by another program", with_save,
         ["PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
          "INSERT INTO store VALUES ('other', '1') ON CONFLICT(key) DO NOTHING"]),
        ("not a database", not_db, None),
        ("the store is a folder", a_folder, None),
        ("the data folder is a file", file_as_folder, None),
    ]
    for name, setup, hold in cases:
        tallies.setdefault(("store", name), Tally()).add(one_store(binary, work, name, setup, hold))


# ---- content ----

def member_paths(value, path=()):
    if isinstance(value, dict):
        for k, v in value.items():
            yield path + (k,)
            yield from member_paths(v, path + (k,))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from member_paths(v, path + (i,))


def delete_at(obj, path):
    target = obj
    for p in path[:-1]:
        target = target[p]
    del target[path[-1]]


def one_content(binary, work, n, file: str, path, baseline) -> Outcome:
    folder = work / f"content{n}"
    shutil.copytree(ROOT / "content", folder)
    doc = json.loads((ROOT / "content" / file).read_text())
    delete_at(doc, path)
    (folder / file).write_text(json.dumps(doc, ensure_ascii=False))
    o = Outcome("content", file)
    rc, answers, err, secs = run_game(binary, work / f"cdata{n}", ["frames 3", "state"],
                                      env_extra={"HEATWAVE_CONTENT": str(folder)})
    shutil.rmtree(folder, ignore_errors=True)
    o.seconds = secs
    if rc is None:
        o.hung, o.survived = True, False
        return o
    st = states(answers)
    o.survived = rc is not None and rc >= 0  # a refusal to start is survival, a signal is not
    o.told = bool(err.strip()) or rc != 0 or told_in(answers)
    o.changed = True  # a deleted member always changes the game unless it had a documented default
    o.detail = f"{file} {'/'.join(map(str, path))}: rc {rc} {err.strip()[:60]}"
    return o


SOUND_REQUIRED = {"sounds", "sounds[].name", "sounds[].voices", "sounds[].music", "sounds[].length"}


def documented_rules() -> dict[str, dict[str, str]]:
    """docs/content.md's tables: per file, each member pattern and what leaving it out means."""
    rules: dict[str, dict[str, str]] = {}
    current = None
    for line in (ROOT / "docs" / "content.md").read_text().splitlines():
        if line.startswith("## ") and line.endswith(".json"):
            current = rules.setdefault(line[3:].strip(), {})
        elif current is not None and line.startswith("| `"):
            cells = [c.strip() for c in line.strip("|").split("|")]
            current[cells[0].strip("`")] = cells[2]
    return rules


def patterns(path):
    """The rule patterns a concrete member path may fall under: "actions[].id", "places.*.open"."""
    found = [""]
    for part in path:
        if isinstance(part, int):
            found = [f + "[]" for f in found]
        else:
            found = [f + ("." if f else "") + part for f in found] + [f + ("." if f else "") + "*" for f in found]
    return found


def campaign_content(binary, work, jobs, quick, tallies):
    documented = documented_rules()
    cases = []
    for f in sorted((ROOT / "content").glob("*.json")):
        doc = json.loads(f.read_text())
        # Members named with a leading "_" are the files' own comments.
        paths = [p for p in member_paths(doc) if not any(isinstance(k, str) and k.startswith("_") for k in p)]
        if quick:
            paths = paths[:: max(1, len(paths) // 20)]
        cases += [(f.name, p) for p in paths]
    with futures.ThreadPoolExecutor(jobs) as pool:
        done = [pool.submit(one_content, binary, work, n, f, p, None) for n, (f, p) in enumerate(cases)]
        for f in done:
            o = f.result()
            # A member with a documented default (or a documented meaning when absent) may
            # well be left out in silence: the game is what docs/content.md says it is.
            file, path = cases[done.index(f)]
            if file == "sounds.json":
                # Its page is prose with a short table: every member but these keeps the
                # default written beside it in engine/audio/SoundRecipe.h.
                optional = not any(p in SOUND_REQUIRED for p in patterns(path))
            else:
                said = next((documented.get(file, {}).get(p) for p in patterns(path) if p in documented.get(file, {})),
                            None)
                optional = said is not None and said != "required"
            if optional:
                o.changed = False
            kind = f"{file}: " + ("an optional member deleted (documented default)" if optional
                                  else "a required member deleted")
            tallies.setdefault(("content", kind), Tally()).add(o)


# ---- driver ----

def campaign_driver(binary, work, jobs, quick, tallies):
    bad = ["scroll Phone/Screen 1e308", "scroll Phone/Screen -99999999999", "frames 1e308", "frames -1",
           "frames 99999999999", "seconds 1e308", "seconds nan", "seconds inf", "resize 0 0", "resize 99999 1",
           "tree ////", "tap ////", "tap /", "tree /", "tap Phone//Screen", "tap ", "tap", "state now",
           "\x00\x01", "frames 1 2 3", "resize 10 10 a,b,c,d", "tap " + "A/" * 5000]
    rng = random.Random(5)
    for _ in range(40 if quick else 180):
        bad.append("".join(chr(rng.randrange(32, 0x3000)) for _ in range(rng.randrange(1, 60))))
    long_line = "tap " + "x" * (10 << 20)
    for line in bad + [long_line]:
        o = Outcome("driver", "a bad line" if line is not long_line else "a 10 MB line")
        rc, answers, err, secs = run_game(binary, work / "driver", [], stdin_text=line + "\nstate\n")
        o.seconds = secs
        o.survived = rc == 0 and bool(states(answers))
        longest = max((len(json.dumps(a)) for a in answers), default=0)
        o.told = any(a.get("ok") is False for a in answers if isinstance(a, dict)) or "ok" in json.dumps(answers[:1])
        o.changed = longest > 4096
        o.detail = f"{line[:40]!r}: rc {rc}, longest answer {longest} bytes"
        tallies.setdefault(("driver", o.kind), Tally()).add(o)


FAMILIES = {"records": campaign_records, "kills": campaign_kills, "store": campaign_store,
            "content": campaign_content, "driver": campaign_driver}


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=str(ROOT / "build/release/app/heatwave"))
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--only", default=",".join(FAMILIES))
    ap.add_argument("--quick", action="store_true", help="a sample of each family")
    args = ap.parse_args()
    if not Path(args.binary).exists():
        print(f"no game at {args.binary}: build it first (make release)", file=sys.stderr)
        return 2
    tallies: dict[tuple[str, str], Tally] = {}
    with tempfile.TemporaryDirectory(prefix="heatwave-campaign-") as tmp:
        for name in args.only.split(","):
            started = time.monotonic()
            FAMILIES[name](args.binary, Path(tmp), args.jobs, args.quick, tallies)
            print(f"# {name}: {time.monotonic() - started:.0f} s", file=sys.stderr)
    print(f"| family | kind | tried | survived | lost | told | changed in silence | slowest run (s) |")
    print(f"|---|---|---|---|---|---|---|---|")
    for (family, kind), t in tallies.items():
        print(f"| {family} | {kind} | {t.tried} | {t.survived} | {t.lost} | {t.told} | {t.silent_change} | {t.worst:.1f} |")
    for (family, kind), t in tallies.items():
        for note in t.notes:
            print(f"- {family} / {kind}: {note}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
