/*
 * Turns the text of sidegame.json into a SideGameContent, with built-in quests and cards standing
 * in where the file gives none that can be used. Load fetches the text and checks it against
 * Rules, Parse makes a JSON document of it, and Read takes the members out and judges them. Only
 * Load runs the schema check; Parse and Read can also be entered directly. Read depends on its own
 * order: the stamina cap is settled before the quests, whose cost is measured against it. Problems
 * are appended to the caller's list, and content is returned either way.
 */
#include "game/sidegame/SideGameContent.h"

#include <algorithm>

#include "engine/core/DataFiles.h"
#include "engine/core/JsonReader.h"

namespace game {

namespace {

// The caller picks the hour limit: 23 for a time of day such as SignInReSetTime, 24 for a length
// such as CostTime.
void ReadSchedule(engine::JsonReader& r, std::string_view key, TimeSchedule& out, int maxHours) {
    r.Object(key, [&](engine::JsonReader& t) {
        t.Read("hours", out.hours, 0, maxHours);
        t.Read("minutes", out.minutes, 0, 59);
    });
}

// An offer may cost 0 money but must give at least 1 stone.
void ReadOffer(engine::JsonReader& r, std::string_view key, StoneOffer& out) {
    r.Object(key, [&](engine::JsonReader& o) {
        o.Read("money", out.money, 0, 100000);
        o.Read("stone", out.stone, 1, 1000000);
    });
}

// Used by Fallback and also by Read when every quest of the file was left out, so both end with at
// least one quest.
std::vector<QuestContent> FallbackQuests() {
    QuestContent q;
    q.id = "Daily";
    q.name = "每日委托";
    q.detail = "帮大爷找回走丢的鸡";
    q.CostTime = {0, 30};
    q.costStrength = 20;
    q.stoneReceive = 80;
    return {q};
}

// Both picture names are built from the one word: "cat" gives card_cat_icon and card_cat_large.
Character Card(int id, const std::string& card, const std::string& name, CardType type) {
    Character c;
    c.id = id;
    c.icon = "card_" + card + "_icon";
    c.BackImage = "card_" + card + "_large";
    c.type = type;
    c.name = name;
    return c;
}

// One card of each rarity, with ids equal to their positions, the same rule Read follows for the
// file's cards.
std::vector<Character> FallbackCards() {
    return {Card(0, "cat", "招财橘座", CardType::normal), Card(1, "wizard", "冰霜法师", CardType::rare),
            Card(2, "hero", "降温超人", CardType::ssr)};
}

// Slide entries name a slot and its neighbour, so each must leave room for the other.
void ReadSlide(engine::JsonReader& r, std::string_view key, int lo, int hi, std::vector<int>& out,
               const std::string& file, std::vector<std::string>& problems) {
    // Entries land in a list of their own first, so out keeps what it held when the array can't be
    // read.
    std::vector<int> raw;
    if (!r.Array(key, raw, -1)) return;
    out.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // For leftToRight the range is 1..9, since entry 0 would need slot -1 as its neighbour.
        // With entries 0, 3, 12 only 3 is kept, and the problems name [0] and [2], the positions
        // in the file.
        if (raw[i] < lo || raw[i] > hi) {
            problems.push_back(file + ": draw." + std::string(key) + "[" + std::to_string(i) + "]: must lie in " +
                               std::to_string(lo) + ".." + std::to_string(hi) + "; left out");
            continue;
        }
        out.push_back(raw[i]);
    }
}

}  // namespace

// Only the quests and cards are filled in; the numbers are the defaults of the struct's members,
// and both slide lists stay empty.
SideGameContent SideGameContent::Fallback() {
    SideGameContent c;
    c.quests = FallbackQuests();
    c.cards = FallbackCards();
    return c;
}

// The ranges repeat by hand the limits Read passes to its readers. Change both together, or the
// check and the reading will disagree about the same value.
const ContentSchema& SideGameContent::Rules() {
    using rule::Required;
    using T = ContentType;
    // Built on the first call and kept, so the returned reference stays valid. Types and ranges
    // are judged here; rules that compare entries or members, such as unique ids or a cost within
    // the cap, and the words allowed for rarity are left to Read.
    static const ContentSchema schema("sidegame.json", {
        Required("stones", T::Object),
        Required("stones.startStone", T::Int, 0, 1000000),
        Required("stones.SignInReSetTime", T::Object),
        Required("stones.SignInReSetTime.hours", T::Int, 0, 23),
        Required("stones.SignInReSetTime.minutes", T::Int, 0, 59),
        Required("stones.signIn", T::Int, 1, 100000),
        Required("stones.monthCardSignIn", T::Int, 1, 100000),
        Required("stones.offers", T::Object),
        Required("stones.offers.firstCharge", T::Object),
        Required("stones.offers.firstCharge.money", T::Int, 0, 100000),
        Required("stones.offers.firstCharge.stone", T::Int, 1, 1000000),
        Required("stones.offers.monthCard", T::Object),
        Required("stones.offers.monthCard.money", T::Int, 0, 100000),
        Required("stones.offers.monthCard.stone", T::Int, 1, 1000000),
        Required("stones.offers.little", T::Object),
        Required("stones.offers.little.money", T::Int, 0, 100000),
        Required("stones.offers.little.stone", T::Int, 1, 1000000),
        Required("stones.offers.middle", T::Object),
        Required("stones.offers.middle.money", T::Int, 0, 100000),
        Required("stones.offers.middle.stone", T::Int, 1, 1000000),
        Required("stones.offers.big", T::Object),
        Required("stones.offers.big.money", T::Int, 0, 100000),
        Required("stones.offers.big.stone", T::Int, 1, 1000000),
        Required("stamina", T::Object),
        Required("stamina.start", T::Number, 0, 10000),
        Required("stamina.MaxStrengthValue", T::Number, 1, 10000),
        Required("stamina.IncreasePerHour", T::Number, 0, 10000),
        Required("quests", T::Array, 1),
        Required("quests[]", T::Object),
        Required("quests[].id", T::Text),
        Required("quests[].name", T::Text),
        Required("quests[].detail", T::Text),
        Required("quests[].CostTime", T::Object),
        Required("quests[].CostTime.hours", T::Int, 0, 24),
        Required("quests[].CostTime.minutes", T::Int, 0, 59),
        Required("quests[].costStrength", T::Int, 0, 10000),
        Required("quests[].stoneReceive", T::Int, 0, 1000000),
        Required("tower", T::Object),
        Required("tower.CostTime", T::Object),
        Required("tower.CostTime.hours", T::Int, 0, 24),
        Required("tower.CostTime.minutes", T::Int, 0, 59),
        Required("tower.stoneReceive", T::Int, 0, 1000000),
        Required("draw", T::Object),
        Required("draw.EffectTime", T::Number, 0.05, 10),
        Required("draw.leftToRight", T::Array),
        Required("draw.leftToRight[]", T::Int, 1, 9),
        Required("draw.rightToLeft", T::Array),
        Required("draw.rightToLeft[]", T::Int, 0, 8),
        Required("cards", T::Array, 1),
        Required("cards[]", T::Object),
        Required("cards[].card", T::Text),
        Required("cards[].name", T::Text),
        Required("cards[].rarity", T::Text),
    });
    return schema;
}

SideGameContent SideGameContent::Load(const std::string& contentDir, std::vector<std::string>& problems) {
    const auto text = engine::DataFiles::ReadContent(contentDir, "sidegame.json",
                                                     "the side game has one quest and three cards", problems);
    if (!text) return Fallback();
    // The check only adds to problems. Parse gets the same text whatever was found, so a file that
    // breaks one rule still supplies its good members.
    Rules().CheckText(*text, problems);
    return Parse(*text, "sidegame.json", problems);
}

SideGameContent SideGameContent::Parse(const std::string& text, const std::string& file, std::vector<std::string>& problems) {
    const engine::JsonReader parsed = engine::JsonReader::Parse(text);
    // Text that isn't JSON gives up the whole file, so the numbers fall back to their defaults
    // along with the quests and cards.
    if (!parsed.Ok()) {
        problems.push_back(file + ": " + parsed.Error() + "; the side game has one quest and three cards");
        return Fallback();
    }
    return Read(parsed.Json(), file, problems);
}

SideGameContent SideGameContent::Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems) {
    SideGameContent c;
    engine::JsonReader r(doc);

    r.Object("stones", [&](engine::JsonReader& s) {
        s.Read("startStone", c.startStone, 0, 1000000);
        ReadSchedule(s, "SignInReSetTime", c.SignInReSetTime, 23);
        s.Read("signIn", c.signIn, 1, 100000);
        s.Read("monthCardSignIn", c.monthCardSignIn, 1, 100000);
        s.Object("offers", [&](engine::JsonReader& o) {
            ReadOffer(o, "firstCharge", c.firstCharge);
            ReadOffer(o, "monthCard", c.monthCard);
            ReadOffer(o, "little", c.little);
            ReadOffer(o, "middle", c.middle);
            ReadOffer(o, "big", c.big);
        });
    });

    r.Object("stamina", [&](engine::JsonReader& s) {
        s.Read("MaxStrengthValue", c.MaxStrengthValue, 1.0f, 10000.0f);
        // The start follows the cap just read until the file names its own: a cap of 200 with no
        // start begins at 200, not at the struct's 160. The cap must therefore be read first.
        c.startStrength = c.MaxStrengthValue;
        s.Read("start", c.startStrength, 0.0f, 10000.0f);
        s.Read("IncreasePerHour", c.IncreasePerHour, 0.0f, 10000.0f);
    });
    // Both values can be within their own ranges and still clash: cap 100 with start 120 passes
    // the two reads and is lowered to 100 here.
    if (c.startStrength > c.MaxStrengthValue) {
        problems.push_back(file + ": stamina.start is above MaxStrengthValue; a new game starts at the cap");
        c.startStrength = c.MaxStrengthValue;
    }

    struct RawQuest {
        QuestContent q;
        bool timeGiven = false;
    };
    std::vector<RawQuest> rawQuests;
    r.Array("quests", rawQuests, [](engine::JsonReader& e, RawQuest& out) {
        e.Read("id", out.q.id);
        e.Read("name", out.q.name);
        e.Read("detail", out.q.detail);
        out.timeGiven = e.Has("CostTime");
        ReadSchedule(e, "CostTime", out.q.CostTime, 24);
        e.Read("costStrength", out.q.costStrength, 0, 10000);
        e.Read("stoneReceive", out.q.stoneReceive, 0, 1000000);
    });
    for (std::size_t i = 0; i < rawQuests.size(); ++i) {
        QuestContent& q = rawQuests[i].q;
        // Gives every message of this entry the same opening, such as sidegame.json: quests[2]
        // "Daily". The index is the position in the file, not in c.quests.
        const std::string where = file + ": quests[" + std::to_string(i) + "]" + (q.id.empty() ? "" : " \"" + q.id + "\"");
        if (q.id.empty()) {
            problems.push_back(where + ": has no id; left out");
            continue;
        }
        // Compares with accepted quests only. The first good holder of an id wins, and an id whose
        // earlier holder was left out is still free.
        if (std::any_of(c.quests.begin(), c.quests.end(), [&](const QuestContent& o) { return o.id == q.id; })) {
            problems.push_back(where + ": the id is already used by an earlier quest; left out");
            continue;
        }
        // 0 hours and 0 minutes each lie within their range, so only the sum can rule out a quest
        // that takes no time.
        if (q.CostTime.TransToMinutes() <= 0) {
            problems.push_back(where + ": CostTime must be at least one minute; left out");
            continue;
        }
        // A cost equal to the cap is allowed: with a cap of 160, 160 passes and 161 is left out.
        if (static_cast<float>(q.costStrength) > c.MaxStrengthValue) {
            problems.push_back(where + ": costStrength is above the stamina cap and could never start; left out");
            continue;
        }
        // The id is known to be non-empty by now, so it can stand in for the name.
        if (q.name.empty()) {
            problems.push_back(where + ": has no name; shown by its id");
            q.name = q.id;
        }
        c.quests.push_back(q);
    }
    if (c.quests.empty()) {
        problems.push_back(file + ": quests: no usable quest; using the built-in one");
        c.quests = FallbackQuests();
    }

    r.Object("tower", [&](engine::JsonReader& t) {
        ReadSchedule(t, "CostTime", c.towerTime, 24);
        t.Read("stoneReceive", c.towerStone, 0, 1000000);
    });
    // There is a single tower, so a zero time is replaced rather than the entry being left out as
    // with quests.
    if (c.towerTime.TransToMinutes() <= 0) {
        problems.push_back(file + ": tower.CostTime must be at least one minute; using 1 hour");
        c.towerTime = {1, 0};
    }

    r.Object("draw", [&](engine::JsonReader& d) {
        d.Read("EffectTime", c.EffectTime, 0.05f, 10.0f);
        ReadSlide(d, "leftToRight", 1, 9, c.leftToRight, file, problems);
        ReadSlide(d, "rightToLeft", 0, 8, c.rightToLeft, file, problems);
    });

    struct RawCard {
        std::string card;
        std::string name;
        std::string rarity;
    };
    std::vector<RawCard> rawCards;
    r.Array("cards", rawCards, [](engine::JsonReader& e, RawCard& out) {
        e.Read("card", out.card);
        e.Read("name", out.name);
        e.Read("rarity", out.rarity);
    });
    // Holds the picture names of accepted cards, because a Character keeps only the longer names
    // built from them.
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < rawCards.size(); ++i) {
        const RawCard& raw = rawCards[i];
        const std::string where = file + ": cards[" + std::to_string(i) + "]" +
                                  (raw.card.empty() ? "" : " \"" + raw.card + "\"");
        if (raw.card.empty()) {
            problems.push_back(where + ": has no card picture name; left out");
            continue;
        }
        if (std::find(seen.begin(), seen.end(), raw.card) != seen.end()) {
            problems.push_back(where + ": the card is already in the list; left out");
            continue;
        }
        // Stays normal unless the word matches exactly; "SSR" in capitals is reported and counted
        // normal.
        CardType type = CardType::normal;
        if (raw.rarity == "rare") {
            type = CardType::rare;
        } else if (raw.rarity == "ssr") {
            type = CardType::ssr;
        } else if (raw.rarity != "normal") {
            problems.push_back(where + ": rarity \"" + raw.rarity + "\" is none of normal, rare, ssr; counted normal");
        }
        seen.push_back(raw.card);
        // The id is the list's size before the push, so ids have no gaps: if entry 1 is left out,
        // entries 0 and 2 get ids 0 and 1.
        Character cha = Card(static_cast<int>(c.cards.size()), raw.card, raw.name.empty() ? raw.card : raw.name, type);
        if (raw.name.empty()) problems.push_back(where + ": has no name; shown by its picture name");
        c.cards.push_back(cha);
    }
    if (c.cards.empty()) {
        problems.push_back(file + ": cards: no usable card; using three built-in cards");
        c.cards = FallbackCards();
    }
    // t serves both as the CardType value and as the index here, so the names must keep the order
    // of the enum's values.
    const char* rarityNames[3] = {"normal", "rare", "ssr"};
    for (int t = 0; t < 3; ++t) {
        // Runs after the built-in cards may have been put in, so it judges the final list. It only
        // reports; no card is added for a rarity that has none.
        if (std::none_of(c.cards.begin(), c.cards.end(), [&](const Character& k) { return static_cast<int>(k.type) == t; })) {
            problems.push_back(file + ": cards: no " + std::string(rarityNames[t]) +
                               " card; draws of that rarity give a card of another");
        }
    }

    // The reader's messages don't carry the file name, so it is put in front here. They follow the
    // messages Read wrote itself, so the list isn't in document order.
    for (const std::string& p : r.Problems()) problems.push_back(file + ": " + p);
    return c;
}

}  // namespace game
