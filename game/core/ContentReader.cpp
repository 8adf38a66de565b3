/*
 * Moves values from JSON objects into game types and gathers complaints in one list shared with
 * the caller. Callers pass in fields that already hold defaults, and the readers overwrite them
 * with what the content supplies. Color words its own complaint through Member and Add, while Take
 * carries over those a JsonReader has gathered.
 */
#include "game/core/ContentReader.h"

#include "engine/core/JsonReader.h"

namespace game {

namespace {

// The game lasts 30 days; a moment beyond them is a slip of the keyboard.
constexpr int kLastDay = 29;
constexpr int kMaxHours = 1000;

}  // namespace

// The caller's list is held by reference, so it must outlive this reader.
ContentReader::ContentReader(std::vector<std::string>& problems, std::string file)
    : problems_(problems), file_(std::move(file)) {}

// With where "places" and key "tint" this gives "places.tint"; at the top level, just "tint".
std::string ContentReader::Member(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

void ContentReader::Add(const std::string& where, const std::string& text) const {
    problems_.push_back(file_ + ": " + (where.empty() ? text : where + ": " + text));
}

// Copies only what r holds at this moment, so call it after the reads.
void ContentReader::Take(const engine::JsonReader& r, const std::string& where) const {
    for (const std::string& p : r.Problems()) Add(where, p);
}

bool ContentReader::Color(engine::JsonReader& r, std::string_view key, engine::Color& out,
                          const std::string& where) const {
    std::string text;
    if (!r.Read(key, text)) return false;
    if (const auto c = engine::Color::Parse(text)) {
        out = *c;
        return true;
    }
    Add(Member(where, key), "\"" + text + "\" is not a colour like #RRGGBB; the default is kept");
    return false;
}

bool ContentReader::Clock(engine::JsonReader& r, std::string_view key, ClockTime& out) {
    return r.Object(key, [&](engine::JsonReader& t) {
        // Starting from the current moment lets {"_hours": 9} turn day 2, 08:15 into day 2, 09:15.
        int d = out.Days(), h = out.Hours(), m = out.Minutes();
        t.Read("_days", d, 0, kLastDay);
        t.Read("_hours", h, 0, 23);
        t.Read("_minutes", m, 0, 59);
        out = ClockTime(d, h, m);
    });
}

bool ContentReader::Schedule(engine::JsonReader& r, std::string_view key, TimeSchedule& out, int maxMinutes) {
    bool ok = false;
    r.Object(key, [&](engine::JsonReader& t) {
        // Works on a copy, so a length over maxMinutes leaves out untouched.
        TimeSchedule v = out;
        const bool hasHours = t.Has("hours");
        const bool hasMinutes = t.Has("minutes");
        // The length as a whole decides; a wild hour count only has to fit an int.
        if (hasHours) t.Read("hours", v.hours, 0, kMaxHours);
        if (hasMinutes) t.Read("minutes", v.minutes, 0, 59);
        if (!hasHours && !hasMinutes) return;
        if (v.TransToMinutes() > maxMinutes) return;
        out = v;
        ok = true;
    });
    return ok;
}
bool ContentReader::Statuses(engine::JsonReader& r, std::string_view key, FourStatuses& out, const FourStatuses& low,
                            const FourStatuses& high) {
    // Writes straight into out, field by field, with no rollback as in Schedule.
    return r.Object(key, [&](engine::JsonReader& s) {
        s.Read("Money", out.Money, low.Money, high.Money);
        s.Read("Hotness", out.Hotness, low.Hotness, high.Hotness);
        s.Read("Energy", out.Energy, low.Energy, high.Energy);
        s.Read("Water", out.Water, low.Water, high.Water);
    });
}

}  // namespace game
