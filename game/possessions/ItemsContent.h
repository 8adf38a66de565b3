// game/possessions/ItemsContent.h — content/items.json: the durable items (with their
// shop entries and market cells), the food and drink deliveries, the market's general
// tags, the home levels and the rent's check time and conversations.
//
// The file is outside input. Load checks it against Rules() first. Reading never fails: an entry without a usable id, name or
// price is left out, any other bad member keeps its default, and every problem is one
// line naming the file and the entry. Without a usable file the game gets no shop at all
// (the phone still works; the rent still falls due).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/ContentSchema.h"
#include "game/state/FourStatuses.h"
#include "game/state/TimeSchedule.h"
#include "game/possessions/HomeLevel.h"
#include "game/state/ItemType.h"

namespace game {

struct MarketCellData {
    bool resellable = false;
    float lowPrice = 0.0f;
    float highPrice = 0.0f;
    int standardSellHours = 12;
    std::vector<std::string> tags;
};

struct DurableItemData {
    int id = -1;
    std::string key;  // English PascalCase; node names are "Item_<key>", "Cell_<key>"
    std::string name;
    std::string sprite;
    std::string detail;
    ItemType type = ItemType::unpossessed;  // the state of a new game
    float price = 0.0f;
    int minutes = 30;
    std::string action;  // the id of the place action owning it unlocks, or empty
    MarketCellData market;
};

struct FoodData {
    std::string key;  // node name "Food_<key>"
    std::string name;
    std::string sprite;
    std::string verb = "吃";
    int minutes = 30;
    FourStatuses change;  // Money is the price
};

struct RentData {
    TimeSchedule checkTime{12, 0};
    float appearTime = 0.6f;
    std::vector<std::string> paid;     // bubbles, the landlord first, then alternating
    std::vector<std::string> cantPay;
};

struct ItemsContent {
    std::vector<DurableItemData> items;  // registry order: saves match by position
    std::vector<FoodData> foods;
    std::vector<std::string> generalTags;
    engine::Color toggleColor = engine::Color::Hex(0x8FCBF7);
    engine::Color pluscolor = engine::Color::Hex(0x178350);
    engine::Color minuscolor = engine::Color::Hex(0xB01C08);
    std::string homePlace = "home";
    std::string sleepAction = "HomeSleep";
    std::vector<HomeLevel> homeLevels;  // level 0 first
    RentData rent;

    static constexpr int kMaxPrice = 100000;
    static constexpr int kMaxMinutes = 24 * 60;

    // Every member of items.json, required or with its default (docs/content.md).
    static const ContentSchema& Rules();

    // Reads <contentDir>/items.json against its rules.
    static ItemsContent Load(const std::string& contentDir, std::vector<std::string>& problems);
    // The same from text, for tests; `file` names the source in problems. An item's
    // `action` is checked against the cards when the scene is built.
    static ItemsContent Parse(const std::string& text, const std::string& file, std::vector<std::string>& problems);
    // The same for a document already parsed (a JSON object).
    static ItemsContent Read(const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems);

    const DurableItemData* FindItem(int id) const;
};

}  // namespace game
