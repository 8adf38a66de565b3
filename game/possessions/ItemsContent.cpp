/*
 * Reads items.json into the content of the shop, the market, the home and the rent. Load fetches
 * the text, has it checked against Rules, and passes it to Parse, which hands the parsed document
 * to Read. Read goes section by section and gives each list entry its own reader. A bad entry is
 * reported and left out while the others are kept, so loading goes on with whatever is usable.
 * Messages from all stages gather in the caller's problems list.
 */
#include "game/possessions/ItemsContent.h"

#include <algorithm>
#include <set>

#include "engine/core/DataFiles.h"
#include "engine/core/JsonReader.h"

namespace game {

namespace {

using engine::JsonReader;

// Holds a reference to the caller's list, so it must not outlive that list. The reference is also
// why the const methods can append to it.
struct Problems {
    std::vector<std::string>& out;
    std::string file;

    void Add(const std::string& where, const std::string& text) const { out.push_back(file + ": " + where + ": " + text); }
    // Copies what a reader has recorded so far, so it belongs after the last read from that
    // reader.
    void Take(const JsonReader& r, const std::string& where) const {
        for (const std::string& p : r.Problems()) Add(where, p);
    }
};

// If the key can't be read or the text is not a colour, out keeps the value it came with, which is
// the default.
void ReadColor(JsonReader& r, std::string_view key, engine::Color& out, const Problems& p, const std::string& where) {
    std::string text;
    if (!r.Read(key, text)) return;
    if (const auto c = engine::Color::Parse(text)) {
        out = *c;
    } else {
        p.Add(where, std::string(key) + ": \"" + text + "\" is not a colour like #RRGGBB; the default is used");
    }
}

// Compares explicit ranges instead of using isalnum, so the locale has no say and the bytes of a
// non-ASCII letter are refused. An empty key fails too.
bool IsKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Every element of a JSON array, each with its own reader (so problems name the entry).
template <class Fn>
void EachEntry(JsonReader& r, const char* key, const Problems& p, Fn&& fn) {
    // A missing list and a value of the wrong kind both end here with one message and no call of
    // fn.
    const nlohmann::json& all = r.Json();
    const auto list = all.find(key);
    if (list == all.end()) {
        p.Add(key, "missing; none");
        return;
    }
    if (!list->is_array()) {
        p.Add(key, "not a list; none");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The index is the position in the file, counted from 0, so the third item is reported as
        // "items[2]" even if an earlier one was left out.
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            p.Add(where, "expected an object; left out");
            continue;
        }
        JsonReader e((*list)[i]);
        fn(e, where);
        // Runs after fn even when fn gave the entry up, so the reader's own findings are reported
        // besides the reason for leaving it out.
        p.Take(e, where);
    }
}

// Adds one item to c.items, or reports why not. The id, key, name and price are required and each
// failure returns at once; the fields after them keep their defaults when they can't be read. The
// item is built in d and moved into c at the end, so a rejected entry leaves nothing in the list.
void ReadItem(JsonReader& e, const std::string& where, const Problems& p, std::set<int>& ids, std::set<std::string>& keys,
              ItemsContent& c) {
    DurableItemData d;
    if (!e.Read("id", d.id, 0, 1000)) {
        p.Add(where, "\"id\" must be a whole number 0..1000; left out");
        return;
    }
    // The id is claimed here, before the other fields are checked. If the first entry with id 7 is
    // then dropped for want of a name, a second entry with id 7 still counts as a repeat.
    if (!ids.insert(d.id).second) {
        p.Add(where, "id " + std::to_string(d.id) + " is used twice; left out");
        return;
    }
    e.Read("key", d.key);
    // IsKey comes first, so a malformed key does not enter the set.
    if (!IsKey(d.key) || !keys.insert(d.key).second) {
        p.Add(where, "\"key\" must be a unique English name of letters and digits; left out");
        return;
    }
    e.Read("name", d.name);
    if (d.name.empty()) {
        p.Add(where, "\"name\" is missing; left out");
        return;
    }
    if (!e.Read("price", d.price, 0.0f, static_cast<float>(ItemsContent::kMaxPrice))) {
        p.Add(where, "\"price\" must be 0..100000; left out");
        return;
    }
    e.Read("sprite", d.sprite);
    e.Read("detail", d.detail);
    e.Read("type", d.type, ItemType::unpossessed, ItemType::sold);
    e.Read("minutes", d.minutes, 0, ItemsContent::kMaxMinutes);
    e.Read("action", d.action);
    // The callback fills a fresh cell, and d.market is replaced only at its end. An item without a
    // market object keeps the default cell.
    e.Object("market", [&](JsonReader& m) {
        MarketCellData cell;
        cell.resellable = true;
        m.Read("low", cell.lowPrice, 0.0f, static_cast<float>(ItemsContent::kMaxPrice));
        m.Read("high", cell.highPrice, 0.0f, static_cast<float>(ItemsContent::kMaxPrice));
        // The upper bound is 720 hours, that is 30 days.
        m.Read("hours", cell.standardSellHours, 1, 24 * 30);
        m.Array("tags", cell.tags);
        // Ensures low is not above high for whoever uses the range: 80 and 50 are stored as 50 and
        // 80.
        if (cell.lowPrice > cell.highPrice) {
            p.Add(where, "market \"low\" is above \"high\"; the two are swapped");
            std::swap(cell.lowPrice, cell.highPrice);
        }
        d.market = std::move(cell);
    });
    c.items.push_back(std::move(d));
}

// Works like ReadItem but without an id. Its key set is separate from the items' one, so a food
// and an item may share a key.
void ReadFood(JsonReader& e, const std::string& where, const Problems& p, std::set<std::string>& keys, ItemsContent& c) {
    FoodData f;
    e.Read("key", f.key);
    if (!IsKey(f.key) || !keys.insert(f.key).second) {
        p.Add(where, "\"key\" must be a unique English name of letters and digits; left out");
        return;
    }
    e.Read("name", f.name);
    if (f.name.empty()) {
        p.Add(where, "\"name\" is missing; left out");
        return;
    }
    // Read as a positive price first, so the range check refuses a negative number in the file;
    // the sign is turned just below, and 12.5 is stored as -12.5.
    if (!e.Read("price", f.change.Money, 0.0f, static_cast<float>(ItemsContent::kMaxPrice))) {
        p.Add(where, "\"price\" must be 0..100000; left out");
        return;
    }
    f.change.Money = -f.change.Money;  // a price is what the order costs
    e.Read("sprite", f.sprite);
    e.Read("verb", f.verb);
    // An empty verb would count as a drink in FoodItem::BuyThis, which plays the eating sound only
    // for this exact word.
    if (f.verb.empty()) f.verb = "吃";
    e.Read("minutes", f.minutes, 0, ItemsContent::kMaxMinutes);
    e.Object("change", [&](JsonReader& s) {
        s.Read("Hotness", f.change.Hotness, -40.0f, 40.0f);
        s.Read("Energy", f.change.Energy, -100.0f, 100.0f);
        s.Read("Water", f.change.Water, -100.0f, 100.0f);
    });
    c.foods.push_back(std::move(f));
}

}  // namespace

// Returns a pointer into items, good only until that vector changes, or null for an unknown id.
// The home levels rely on the null to detect a wrong item.
const DurableItemData* ItemsContent::FindItem(int id) const {
    for (const DurableItemData& d : items) {
        if (d.id == id) return &d;
    }
    return nullptr;
}

// The schema is built on the first call and shared afterwards. It serves the check in Load; the
// reading code has its own bounds, so a changed range must be changed in both places.
const ContentSchema& ItemsContent::Rules() {
    using rule::Absent;
    using rule::Default;
    using rule::Required;
    using T = ContentType;
    constexpr double kPrice = kMaxPrice;
    // Paths use dots for nested objects and [] for list elements, so "items[].market.low" means
    // the low price in the market object of an item.
    static const ContentSchema schema("items.json", {
        Required("colors", T::Object),
        Required("colors.plus", T::Color),
        Required("colors.minus", T::Color),
        Required("colors.tag", T::Color),
        Required("items", T::Array, 1),
        Required("items[]", T::Object),
        Required("items[].id", T::Int, 0, 1000),
        Required("items[].key", T::Text),
        Required("items[].name", T::Text),
        Required("items[].sprite", T::Text),
        Required("items[].detail", T::Text),
        Required("items[].price", T::Number, 0, kPrice),
        Required("items[].minutes", T::Int, 0, kMaxMinutes),
        Default("items[].type", T::Int, "0", static_cast<int>(ItemType::unpossessed), static_cast<int>(ItemType::sold)),
        Default("items[].action", T::String, "\"\""),
        Absent("items[].market", T::Object, "the item cannot be resold"),
        Required("items[].market.low", T::Number, 0, kPrice),
        Required("items[].market.high", T::Number, 0, kPrice),
        Required("items[].market.hours", T::Int, 1, 24 * 30),
        Required("items[].market.tags", T::Array),
        Required("items[].market.tags[]", T::Text),
        Required("foods", T::Array, 1),
        Required("foods[]", T::Object),
        Required("foods[].key", T::Text),
        Required("foods[].name", T::Text),
        Required("foods[].sprite", T::Text),
        Required("foods[].price", T::Number, 0, kPrice),
        Required("foods[].minutes", T::Int, 0, kMaxMinutes),
        Default("foods[].verb", T::Text, "\"吃\""),
        Required("foods[].change", T::Object),
        Required("foods[].change.Hotness", T::Number, -40, 40),
        Required("foods[].change.Energy", T::Number, -100, 100),
        Required("foods[].change.Water", T::Number, -100, 100),
        Required("market", T::Object),
        Required("market.tags", T::Array),
        Required("market.tags[]", T::Text),
        Required("home", T::Object),
        Required("home.place", T::Text),
        Required("home.sleepAction", T::Text),
        Required("home.levels", T::Array, 1),
        Required("home.levels[]", T::Object),
        Required("home.levels[].item", T::Int, -1, 1000),
        Required("home.levels[].max", T::Int, -20, 20),
        Required("home.levels[].basic", T::Int, -20, 20),
        Required("home.levels[].energy", T::Int, -100, 100),
        Required("rent", T::Object),
        Required("rent.checkTime", T::Object),
        Required("rent.checkTime.hours", T::Int, 0, 23),
        Required("rent.checkTime.minutes", T::Int, 0, 59),
        Required("rent.appearTime", T::Number, 0.05, 5),
        Required("rent.paid", T::Array, 1),
        Required("rent.paid[]", T::Text),
        Required("rent.cantPay", T::Array, 1),
        Required("rent.cantPay[]", T::Text),
    });
    return schema;
}

// Without the file the result is a default ItemsContent. The schema check only adds to problems:
// Load does not look at its outcome and parses the text regardless.
ItemsContent ItemsContent::Load(const std::string& contentDir, std::vector<std::string>& problems) {
    const auto text = engine::DataFiles::ReadContent(contentDir, "items.json", "no shop, market or home upgrades",
                                                     problems);
    if (!text) return ItemsContent();
    Rules().CheckText(*text, problems);
    return Parse(*text, "items.json", problems);
}

// Text that is not valid JSON gives one problem and default content; nothing is read from the part
// before the error.
ItemsContent ItemsContent::Parse(const std::string& text, const std::string& file, std::vector<std::string>& problems) {
    const JsonReader parsed = JsonReader::Parse(text);
    if (!parsed.Ok()) {
        problems.push_back(file + ": " + parsed.Error() + "; no shop, market or home upgrades");
        return ItemsContent();
    }
    return Read(parsed.Json(), file, problems);
}

// Works on an already parsed document, so file serves only as the name in front of the messages.
ItemsContent ItemsContent::Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems) {
    ItemsContent c;
    JsonReader r(doc);
    const Problems p{problems, file};
    r.Object("colors", [&](JsonReader& k) {
        ReadColor(k, "plus", c.pluscolor, p, "colors");
        ReadColor(k, "minus", c.minuscolor, p, "colors");
        ReadColor(k, "tag", c.toggleColor, p, "colors");
    });

    // These sets live across the whole list, as uniqueness is judged between entries.
    std::set<int> ids;
    std::set<std::string> keys;
    // Items must be read before the home section, because its levels are looked up among them with
    // FindItem.
    EachEntry(r, "items", p, [&](JsonReader& e, const std::string& where) { ReadItem(e, where, p, ids, keys, c); });
    std::set<std::string> foodKeys;
    EachEntry(r, "foods", p, [&](JsonReader& e, const std::string& where) { ReadFood(e, where, p, foodKeys, c); });

    r.Object("market", [&](JsonReader& m) {
        m.Array("tags", c.generalTags);
    });

    r.Object("home", [&](JsonReader& h) {
        h.Read("place", c.homePlace);
        h.Read("sleepAction", c.sleepAction);
        // Levels are gathered in a temporary list first, since some may be dropped before they
        // reach c.homeLevels.
        std::vector<HomeLevel> levels;
        h.Array("levels", levels, [](JsonReader& l, HomeLevel& out) {
            l.Read("item", out.itemId, -1, 1000);
            l.Read("max", out.max, -20, 20);
            l.Read("basic", out.basic, -20, 20);
            l.Read("energy", out.energy, -100, 100);
        });
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const HomeLevel& level = levels[i];
            const std::string where = "home.levels[" + std::to_string(i) + "]";
            // A wrong item on level 0 is reported but the level stays, because its numbers are the
            // base the others are compared with.
            if (i == 0 && level.itemId != -1) {
                p.Add(where, "level 0 is the bare home and takes no item; \"item\" ignored");
            } else if (i > 0 && !c.FindItem(level.itemId)) {
                // Dropping a level moves the later ones down: if entry 2 is left out, entry 3
                // becomes level 2. An item of -1 also ends here for a level above 0, since item
                // ids start at 0.
                p.Add(where, "item " + std::to_string(level.itemId) + " is not an item of this file; left out");
                continue;
            }
            c.homeLevels.push_back(level);
            // Clears the ignored item, so no ownership change can match the bare home.
            if (i == 0) c.homeLevels.back().itemId = -1;
        }
    });

    r.Object("rent", [&](JsonReader& rent) {
        rent.Object("checkTime", [&](JsonReader& t) {
            t.Read("hours", c.rent.checkTime.hours, 0, 23);
            t.Read("minutes", c.rent.checkTime.minutes, 0, 59);
        });
        rent.Read("appearTime", c.rent.appearTime, 0.05f, 5.0f);
        rent.Array("paid", c.rent.paid);
        rent.Array("cantPay", c.rent.cantPay);
    });
    // Comes last, once the sections have been read through r.
    p.Take(r, "top level");
    return c;
}

}  // namespace game
