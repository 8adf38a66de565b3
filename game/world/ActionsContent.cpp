/*
 * Turns the cards' JSON into an ActionsContent, repairing or dropping what it can't use and
 * reporting through the problems list. Load reads the file and checks it against the schema, Parse
 * turns the text into JSON, and Read fills the result through ParseInto; a failure to read, to
 * parse or to get one usable card ends in BuiltIn. ParseInto takes the cards before the staff
 * lounge and the date, since both are looked up among the cards already kept.
 */
#include "game/world/ActionsContent.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/DataFiles.h"
#include "engine/core/JsonReader.h"
#include "game/core/ContentReader.h"
#include "game/feedback/AudioManager.h"
#include "game/world/MapContent.h"

namespace game {

namespace {

using engine::JsonReader;

// Limits a card may take; outside them a number is a typing slip, not a design.
constexpr int kMaxDurationMinutes = 24 * 60;
// 72 * 60 = 4320 minutes. ActionRules divides this and the duration limit by 60 for its hours
// ranges, so both should stay whole multiples of 60.
constexpr int kMaxCooldownMinutes = 72 * 60;
constexpr float kMaxMoney = 5000.0f;
constexpr float kMaxBody = 100.0f;
constexpr float kMaxOffset = 20.0f;
// Both lengths count code points, not bytes. A name below the minimum is reported but kept; one
// above the maximum is cut to it.
constexpr std::size_t kMinNameLength = 2;
constexpr std::size_t kMaxNameLength = 6;

// Counts the bytes that start a UTF-8 character: continuation bytes look like 10xxxxxx, so the
// mask gives 0x80 for them and they add nothing. "喝热水" is nine bytes and counts as 3.
std::size_t CodePoints(const std::string& text) {
    std::size_t n = 0;
    for (const unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// Cuts just before the start byte of the first character too many, so no character is split. With
// count 2, "喝热水" has start bytes at 0, 3 and 6; at 6, n is already 2 and the first six bytes are
// returned. A shorter text comes back whole.
std::string FirstCodePoints(const std::string& text, std::size_t count) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (n == count) return text.substr(0, i);
            ++n;
        }
    }
    return text;
}

// "HomeSleep" passes, "homeSleep" and "Home_Sleep" do not. The casts are needed because a byte of
// a UTF-8 character can be a negative char, and passing that to isupper or isalnum is undefined.
bool IsPascalId(const std::string& id) {
    if (id.empty() || !std::isupper(static_cast<unsigned char>(id[0]))) return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Status changes of a card: money within a few thousand yuan, body changes within a
// full bar.
constexpr FourStatuses kLowChange{-kMaxMoney, -kMaxBody, -kMaxBody, -kMaxBody};
constexpr FourStatuses kHighChange{kMaxMoney, kMaxBody, kMaxBody, kMaxBody};

// Opening hours: both ends or neither. A daytime period that opens and closes at the
// same minute would never open, so it is refused.
PlaceHours ReadHours(JsonReader& r, const ContentReader& p, const std::string& where) {
    // hasHours decides whether the times count. It is set on the last path only, so an early
    // return leaves the hours round the clock but keeps the texts and, once read, closeByRain.
    PlaceHours h;
    const bool hasOpen = r.Has("open");
    const bool hasClose = r.Has("close");
    r.Read("overDay", h.overDay);
    r.Read("beforeOpen", h.beforeOpen);
    r.Read("afterClose", h.afterClose);
    // The older key fills only a text that is still empty, so it has to come after beforeOpen and
    // afterClose are read.
    if (r.Has("refuse")) {
        p.Add(where, "\"refuse\" is now two texts, \"beforeOpen\" and \"afterClose\"; it is used for both");
        std::string both;
        r.Read("refuse", both);
        if (h.beforeOpen.empty()) h.beforeOpen = both;
        if (h.afterClose.empty()) h.afterClose = both;
    }
    r.Read("closeByRain", h.closeByRain);
    if (hasOpen != hasClose) {
        p.Add(where, "opening hours need both \"open\" and \"close\"; open round the clock");
        return h;
    }
    if (!hasOpen) return h;
    const bool openOk = ContentReader::Schedule(r, "open", h.open, ContentReader::kLastMinuteOfDay);
    const bool closeOk = ContentReader::Schedule(r, "close", h.close, ContentReader::kLastMinuteOfDay);
    if (!openOk || !closeOk) {
        p.Add(where, "\"open\" and \"close\" must be times of day {\"hours\": 0..23, \"minutes\": 0..59}; open "
                     "round the clock");
        return h;
    }
    // Compared as minutes of the day: 22:00 to 6:00 gives 1320 >= 360 and is refused unless
    // overDay is set. With overDay the order isn't tested, so equal times pass there.
    if (!h.overDay && h.open.TransToMinutes() >= h.close.TransToMinutes()) {
        p.Add(where, "opens at " + h.open.TransToString() + " and closes at " + h.close.TransToString() +
                         " on the same day, so it would never open; set \"overDay\" for hours across midnight. Open "
                         "round the clock");
        return h;
    }
    h.hasHours = true;
    return h;
}

// One entry; false when it cannot become a card at all.
bool ReadAction(const nlohmann::json& json, const std::string& where, const ContentReader& p,
                const std::vector<std::string>& placeIds, ActionCardData& a) {
    // The checks down to the duration can reject the entry; those after it only repair a value and
    // report it. On false, a may be partly filled, so the caller must drop it.
    JsonReader r(json);
    if (!json.is_object()) {
        p.Add(where, "expected an object; entry left out");
        return false;
    }
    r.Read("id", a.id);
    // Later reports carry the id as well as the position, as in actions[3] "HomeSleep".
    const std::string named = where + (a.id.empty() ? "" : " \"" + a.id + "\"");
    if (!IsPascalId(a.id)) {
        p.Add(named, "\"id\" must be an English PascalCase name such as \"HomeSleep\"; entry left out");
        return false;
    }
    r.Read("place", a.place);
    if (std::find(placeIds.begin(), placeIds.end(), a.place) == placeIds.end()) {
        p.Add(named, "\"place\" \"" + a.place + "\" is not a place of the map; entry left out");
        return false;
    }
    r.Read("name", a.name);
    if (a.name.empty()) {
        p.Add(named, "\"name\" is missing; entry left out");
        return false;
    }
    if (!ContentReader::Schedule(r, "duration", a.duration, kMaxDurationMinutes) || a.duration.TransToMinutes() < 1) {
        p.Add(named, "\"duration\" must be {\"hours\", \"minutes\"} from 1 minute to 24 hours; entry left out");
        return false;
    }
    const std::size_t length = CodePoints(a.name);
    if (length < kMinNameLength || length > kMaxNameLength) {
        p.Add(named, "\"name\" \"" + a.name + "\" should have 2 to 6 characters" +
                         (length > kMaxNameLength ? "; shortened" : ""));
        if (length > kMaxNameLength) a.name = FirstCodePoints(a.name, kMaxNameLength);
    }
    r.Read("detail", a.detail);
    if (a.detail.empty()) p.Add(named, "\"detail\" is missing; the card's description is empty");
    r.Read("icon", a.icon);
    if (r.Has("cooldown") && !ContentReader::Schedule(r, "cooldown", a.cooldown, kMaxCooldownMinutes)) {
        p.Add(named, "\"cooldown\" must be {\"hours\", \"minutes\"} up to 72 hours; no cooldown");
    }
    ContentReader::Statuses(r, "change", a.change, kLowChange, kHighChange);
    // A "Money" of 20 in the file becomes -20 here. The limits are symmetric, so the flipped value
    // stays within them. The stall amounts below keep the file's sign.
    a.change.Money = -a.change.Money;  // the file writes a cost as positive (its "_why")
    r.Read("plusBasicHotness", a.plusBasicHotness, -kMaxOffset, kMaxOffset);
    r.Read("plusMaxHotness", a.plusMaxHotness, -kMaxOffset, kMaxOffset);
    r.Read("airConditioned", a.airConditioned);
    r.Object("stall", [&](JsonReader& s) {
        a.stall = true;
        s.Read("minMoney", a.minMoney, -kMaxMoney, kMaxMoney);
        s.Read("maxMoney", a.maxMoney, -kMaxMoney, kMaxMoney);
        // Swapping keeps minMoney <= maxMoney for whoever uses the range: 80 and 30 become 30 and
        // 80.
        if (a.minMoney > a.maxMoney) {
            p.Add(named, "stall \"minMoney\" is above \"maxMoney\"; the two are swapped");
            std::swap(a.minMoney, a.maxMoney);
        }
    });
    r.Read("sleep", a.sleep);
    // The default depends on sleep, so it is set after sleep is read and before the file's own
    // value may replace it. A work card gets true and a bed false; a bed whose entry says true is
    // brought back to false below.
    a.guardBedtime = !a.sleep;
    r.Read("guardBedtime", a.guardBedtime);
    if (a.sleep && a.guardBedtime) {
        p.Add(named, "a sleep action is never guarded against the bedtime; \"guardBedtime\" ignored");
        a.guardBedtime = false;
    }
    r.Read("startSound", a.startSound);
    if (r.Has("sound")) {
        // The older form named three kinds of start; it still sounds, under its new name.
        std::string kind;
        r.Read("sound", kind);
        const std::string sound = kind == "bath" ? "Bath" : kind == "drink" ? "Drink" : kind == "meal" ? "Eat" : "";
        p.Add(named, "\"sound\" is now \"startSound\" with the sound's own name" +
                         (sound.empty() ? std::string("; no start sound") : " (\"" + sound + "\"); that sound is used"));
        if (a.startSound.empty()) a.startSound = sound;
    }
    if (!a.startSound.empty()) {
        // Runs after the older form is mapped, so a name from either key has to be in the list of
        // effects.
        const std::vector<std::string>& sounds = AudioManager::EffectNames();
        if (std::find(sounds.begin(), sounds.end(), a.startSound) == sounds.end()) {
            p.Add(named, "\"startSound\" \"" + a.startSound + "\" is not a sound effect of the game (such as \"Bath\", "
                         "\"Drink\", \"Eat\"); no start sound");
            a.startSound.clear();
        }
    }
    r.Read("locked", a.locked);
    r.Object("hours", [&](JsonReader& h) {
        a.hours = ReadHours(h, p, named + " hours");
        // Set whatever ReadHours returns, so a card whose times were unusable still has ownHours
        // true beside hasHours false.
        a.ownHours = true;
    });
    p.Take(r, named);
    return true;
}

void ParseInto(JsonReader& r, const ContentReader& p, const std::vector<std::string>& placeIds, ActionsContent& c) {
    r.Object("colors", [&](JsonReader& k) {
        p.Color(k, "plus", c.pluscolor, "colors");
        p.Color(k, "minus", c.minuscolor, "colors");
        p.Color(k, "time", c.timeColor, "colors");
        p.Color(k, "price", c.priceColor, "colors");
    });

    r.Object("places", [&](JsonReader& places) {
        for (const auto& [key, value] : places.Json().items()) {
            // Starting the backward search at 0 makes rfind match at the first character only:
            // "_why" is skipped, "night_market" is not.
            if (key.rfind('_', 0) == 0) continue;  // notes
            const std::string where = "places." + key;
            if (std::find(placeIds.begin(), placeIds.end(), key) == placeIds.end()) {
                p.Add(where, "not a place of the map; ignored");
                continue;
            }
            if (!value.is_object()) {
                p.Add(where, "expected an object; open round the clock");
                continue;
            }
            JsonReader h(value);
            c.places[key] = ReadHours(h, p, where);
            p.Take(h, where);
        }
    });

    const nlohmann::json& all = r.Json();
    const auto list = all.find("actions");
    // find gives end() both for a missing key and for a document that is no object, so a top-level
    // array lands here too. The || keeps the iterator from being read in that case.
    if (list == all.end() || !list->is_array()) {
        p.Add("actions", "missing or not a list; no cards");
    } else {
        std::set<std::string> seen;
        for (std::size_t i = 0; i < list->size(); ++i) {
            ActionCardData a;
            const std::string where = "actions[" + std::to_string(i) + "]";
            if (!ReadAction((*list)[i], where, p, placeIds, a)) continue;
            // The id is recorded only after ReadAction accepts the entry. If actions[0] is dropped
            // for a bad duration, actions[1] with the same id is still taken.
            if (!seen.insert(a.id).second) {
                p.Add(where, "id \"" + a.id + "\" is used twice; the second one is left out");
                continue;
            }
            c.actions.push_back(std::move(a));
        }
    }

    r.Object("staffLounge", [&](JsonReader& s) {
        s.Read("sleepAction", c.loungeSleepAction);
        s.Read("workAction", c.loungeWorkAction);
        s.Read("MoneyThreshold", c.MoneyThreshold, 0.0f, 100000.0f);
    });
    // Two empty names mean no lounge and no report. A single empty name goes into the test, where
    // IndexOf gives -1 for it and both names are cleared, so the lounge has either two distinct
    // cards or none.
    if (!c.loungeSleepAction.empty() || !c.loungeWorkAction.empty()) {
        const int sleep = c.IndexOf(c.loungeSleepAction);
        const int work = c.IndexOf(c.loungeWorkAction);
        if (sleep < 0 || work < 0 || sleep == work) {
            p.Add("staffLounge", "\"sleepAction\" and \"workAction\" must name two cards; no staff lounge");
            c.loungeSleepAction.clear();
            c.loungeWorkAction.clear();
        } else {
            // The lounge opens only through the work, whatever the entry says.
            c.actions[static_cast<std::size_t>(sleep)].locked = true;
            if (!c.actions[static_cast<std::size_t>(sleep)].sleep) {
                p.Add("staffLounge", "\"sleepAction\" \"" + c.loungeSleepAction +
                                         "\" is no sleep action (\"sleep\": true); a night there would not count as sleep");
            }
        }
    }

    r.Read("dateAction", c.dateAction);
    // The empty name is let through first, since IndexOf gives -1 for it and a file without a date
    // would be reported.
    if (!c.dateAction.empty() && c.IndexOf(c.dateAction) < 0) {
        p.Add("dateAction", "\"" + c.dateAction + "\" is not a card; no date ending");
        c.dateAction.clear();
    }

    r.Object("sleepSchedule", [&](JsonReader& s) {
        ContentReader::Clock(s, "firstBedtime", c.firstBedtime);
        if (s.Has("SleepCost") && (!ContentReader::Schedule(s, "SleepCost", c.SleepCost, 24 * 60) || c.SleepCost.TransToMinutes() < 1)) {
            p.Add("sleepSchedule", "\"SleepCost\" must be 1 minute to 24 hours; 6 hours");
            c.SleepCost = {6, 0};
        }
        ContentReader::Statuses(s, "FourStatues", c.forcedSleep, kLowChange, kHighChange);
        c.forcedSleep.Money = -c.forcedSleep.Money;  // a cost written as positive, as for the cards
    });
    // The game starts at day 0, 5:00; a first bedtime at or before it would put the
    // player to sleep on the first step.
    if (c.firstBedtime.TransToMinutes() <= ClockTime(0, 5, 0).TransToMinutes()) {
        // Tested outside the sleepSchedule callback, so it also holds for a file without that
        // section. Day 0, 5:00 is replaced, day 0, 5:01 is kept.
        p.Add("sleepSchedule", "\"firstBedtime\" must lie after the start of the game (day 0, 5:00); day 1, 2:00");
        c.firstBedtime = ClockTime(1, 2, 0);
    }
    p.Take(r, "top level");
}

}  // namespace


// Gives the position of the first card with this id, or -1. The empty id is answered first, so an
// unset name never matches. A position holds only while the list isn't reordered or shortened.
int ActionsContent::IndexOf(std::string_view id) const {
    if (id.empty()) return -1;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// These cards skip ReadAction, so its rules have to be kept by hand: a PascalCase id, a name of 2
// to 6 characters, a known sound, and Money already signed as a gain or loss. home isn't checked,
// and Load passes an empty one when the map has no places.
ActionsContent ActionsContent::BuiltIn(const std::string& home) {
    ActionsContent c;
    ActionCardData bed;
    bed.id = "HomeSleep";
    bed.place = home;
    bed.name = "睡觉";
    bed.detail = "阁楼闷得像蒸笼，但床总归是床。";
    bed.icon = "icon_sleep";
    bed.duration = {8, 0};
    bed.cooldown = {12, 0};
    bed.change = {0.0f, 0.0f, 70.0f, -12.0f};
    bed.sleep = true;
    bed.guardBedtime = false;
    c.actions.push_back(bed);
    ActionCardData water;
    water.id = "HomeHotWater";
    water.place = home;
    water.name = "喝热水";
    water.detail = "多喝热水，包治百病。";
    water.icon = "icon_hot_water";
    water.duration = {0, 10};
    water.cooldown = {0, 30};
    water.change = {0.0f, 1.0f, 0.0f, 25.0f};
    water.startSound = "Drink";
    c.actions.push_back(water);
    return c;
}

namespace {

// Opening hours, of a place or of a card that keeps its own.
void HoursRules(std::vector<ContentRule>& rules, const std::string& at) {
    using rule::Absent;
    using rule::Default;
    using rule::Required;
    using T = ContentType;
    // at is the path of the object that holds the hours, so one set of rules serves both
    // "places.*" and "actions[].hours"; the loop makes places.*.open, places.*.open.hours and so
    // on.
    for (const char* end : {"open", "close"}) {
        rules.push_back(Absent(at + "." + end, T::Object, "open round the clock (both ends or neither)"));
        rules.push_back(Required(at + "." + end + ".hours", T::Int, 0, 23));
        rules.push_back(Required(at + "." + end + ".minutes", T::Int, 0, 59));
    }
    rules.push_back(Default(at + ".overDay", T::Bool, "false"));
    rules.push_back(Default(at + ".beforeOpen", T::String, "\"\""));
    rules.push_back(Default(at + ".afterClose", T::String, "\"\""));
    rules.push_back(Default(at + ".closeByRain", T::Bool, "false"));
    rules.push_back(Absent(at + ".refuse", T::String, "the older form of beforeOpen and afterClose, used for both"));
}

std::vector<ContentRule> ActionRules() {
    using rule::Absent;
    using rule::Default;
    using rule::Required;
    using T = ContentType;
    // Built in three runs because HoursRules appends to r: each hours block then follows directly
    // on the rules of the object it belongs to.
    std::vector<ContentRule> r = {
        Required("colors", T::Object),
        Required("colors.plus", T::Color),
        Required("colors.minus", T::Color),
        Required("colors.time", T::Color),
        Required("colors.price", T::Color),
        Required("places", T::Object),
        Absent("places.*", T::Object, "a place not named keeps no hours: open round the clock"),
    };
    HoursRules(r, "places.*");
    // Stricter than ReadAction: icon, detail and cooldown are required here, yet a card without
    // them is still read. Hours and minutes are bounded separately, so a duration of 24 hours 30
    // minutes fits both ranges, and it is the 1440-minute limit in ReadAction that refuses it.
    const std::vector<ContentRule> cards = {
        Required("actions", T::Array, 1),
        Required("actions[]", T::Object),
        Required("actions[].id", T::Text),
        Required("actions[].place", T::Text),
        Required("actions[].name", T::Text),
        Required("actions[].detail", T::Text),
        Required("actions[].icon", T::Text),
        Required("actions[].duration", T::Object),
        Required("actions[].duration.hours", T::Int, 0, kMaxDurationMinutes / 60),
        Required("actions[].duration.minutes", T::Int, 0, 59),
        Required("actions[].cooldown", T::Object),
        Required("actions[].cooldown.hours", T::Int, 0, kMaxCooldownMinutes / 60),
        Required("actions[].cooldown.minutes", T::Int, 0, 59),
        Required("actions[].change", T::Object),
        Required("actions[].change.Money", T::Number, -kMaxMoney, kMaxMoney),
        Required("actions[].change.Hotness", T::Number, -kMaxBody, kMaxBody),
        Required("actions[].change.Energy", T::Number, -kMaxBody, kMaxBody),
        Required("actions[].change.Water", T::Number, -kMaxBody, kMaxBody),
        Default("actions[].plusBasicHotness", T::Number, "0", -kMaxOffset, kMaxOffset),
        Default("actions[].plusMaxHotness", T::Number, "0", -kMaxOffset, kMaxOffset),
        Default("actions[].airConditioned", T::Bool, "false"),
        Absent("actions[].stall", T::Object, "a card with the fixed income of its change"),
        Required("actions[].stall.minMoney", T::Number, -kMaxMoney, kMaxMoney),
        Required("actions[].stall.maxMoney", T::Number, -kMaxMoney, kMaxMoney),
        Default("actions[].sleep", T::Bool, "false"),
        Absent("actions[].guardBedtime", T::Bool, "true for a card that is no sleep action, false for one that is"),
        Default("actions[].startSound", T::String, "\"\""),
        Absent("actions[].sound", T::String, "the older form of startSound"),
        Default("actions[].locked", T::Bool, "false"),
        Absent("actions[].hours", T::Object, "the card keeps its place's hours"),
    };
    r.insert(r.end(), cards.begin(), cards.end());
    HoursRules(r, "actions[].hours");
    // The names in staffLounge and dateAction are only typed as text here; whether they name
    // existing cards is checked in ParseInto.
    const std::vector<ContentRule> rest = {
        Required("staffLounge", T::Object),
        Required("staffLounge.sleepAction", T::Text),
        Required("staffLounge.workAction", T::Text),
        Required("staffLounge.MoneyThreshold", T::Number, 0, 100000),
        Required("dateAction", T::Text),
        Required("sleepSchedule", T::Object),
        Required("sleepSchedule.firstBedtime", T::Object),
        Required("sleepSchedule.firstBedtime._days", T::Int, 0, 29),
        Required("sleepSchedule.firstBedtime._hours", T::Int, 0, 23),
        Required("sleepSchedule.firstBedtime._minutes", T::Int, 0, 59),
        Required("sleepSchedule.SleepCost", T::Object),
        Required("sleepSchedule.SleepCost.hours", T::Int, 0, 24),
        Required("sleepSchedule.SleepCost.minutes", T::Int, 0, 59),
        Required("sleepSchedule.FourStatues", T::Object),
        Required("sleepSchedule.FourStatues.Money", T::Number, -kMaxMoney, kMaxMoney),
        Required("sleepSchedule.FourStatues.Hotness", T::Number, -kMaxBody, kMaxBody),
        Required("sleepSchedule.FourStatues.Energy", T::Number, -kMaxBody, kMaxBody),
        Required("sleepSchedule.FourStatues.Water", T::Number, -kMaxBody, kMaxBody),
    };
    r.insert(r.end(), rest.begin(), rest.end());
    return r;
}

}  // namespace

const ContentSchema& ActionsContent::Rules() {
    // Built on the first call, once even with several threads, and kept until the program ends, so
    // the returned reference stays valid.
    static const ContentSchema schema(kFile, ActionRules());
    return schema;
}

ActionsContent ActionsContent::Load(const std::string& contentDir, std::vector<std::string>& problems,
                                    const MapContent& city) {
    std::vector<std::string> placeIds;
    for (const MapPlace& place : city.places) placeIds.push_back(place.id);
    // A map with places must have a startIndex inside them, as the index isn't checked here.
    const std::string home = city.places.empty() ? std::string() : city.places[static_cast<std::size_t>(city.startIndex)].id;
    const auto text = engine::DataFiles::ReadContent(contentDir, kFile, "only the built-in bed and hot water", problems);
    if (!text) return BuiltIn(home);
    // Nothing here stops on what the check finds: the text is parsed either way, and the reader
    // makes its own repairs.
    Rules().CheckText(*text, problems);
    return Parse(*text, kFile, problems, placeIds, home);
}

ActionsContent ActionsContent::Parse(const std::string& text, const std::string& file,
                                     std::vector<std::string>& problems, const std::vector<std::string>& placeIds,
                                     const std::string& home) {
    const JsonReader parsed = JsonReader::Parse(text);
    if (!parsed.Ok()) {
        problems.push_back(file + ": " + parsed.Error() + "; only the built-in bed and hot water");
        return BuiltIn(home);
    }
    return Read(parsed.Json(), file, problems, placeIds, home);
}

ActionsContent ActionsContent::Read(const nlohmann::json& doc, const std::string& file,
                                    std::vector<std::string>& problems, const std::vector<std::string>& placeIds,
                                    const std::string& home) {
    JsonReader r(doc);
    ActionsContent c;
    const ContentReader p(problems, file);
    ParseInto(r, p, placeIds, c);
    // One kept card is enough to avoid this. The fallback takes over the colours only; hours and
    // sleep schedule read from the file give way to the defaults, and the lounge and date names
    // were already cleared for want of a card.
    if (c.actions.empty()) {
        problems.push_back(file + ": no usable card; only the built-in bed and hot water");
        ActionsContent fallback = BuiltIn(home);
        fallback.pluscolor = c.pluscolor;
        fallback.minuscolor = c.minuscolor;
        fallback.timeColor = c.timeColor;
        fallback.priceColor = c.priceColor;
        return fallback;
    }
    return c;
}

}  // namespace game
